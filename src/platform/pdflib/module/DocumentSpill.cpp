// Long documents: the pages a run has finished with leave memory for a spill
// file, with the content drawn on them, and come back only when something
// reads them again. A MuPDF document otherwise keeps every page until it is
// saved.
#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/pdflib/module/Document.h"
#include "platform/pdflib/module/ObjectPrinter.h"

namespace pdfmodule {

namespace {
// Recent pages stay, for a run that goes back to them; so does the first
// page, which thumbnails and viewer settings look at.
constexpr size_t kRecentPagesInMemory = 64;
constexpr size_t kLargestSpillBuffer = 1024 * 1024;

// A free entry's offsets mean nothing to MuPDF in a document made here (it
// never reuses free numbers and reads a free object as null), so a spilled
// object's entry keeps where it lies in the spill file, marked by a stream
// offset no stream has.
constexpr int64_t kDocumentSpillMark = INT64_MIN + 0x5350;

// The object's entry is made free: MuPDF keeps its number and nothing else,
// and reads it as null until it is taken back.
void ReleaseSpilledObject(fz_context* ctx, pdf_document* pdf, int object, uint64_t at)
{
    pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, pdf, object);
    pdf_drop_obj(ctx, entry->obj);
    entry->obj = nullptr;
    fz_drop_buffer(ctx, entry->stm_buf);
    entry->stm_buf = nullptr;
    entry->type = 'f';
    entry->ofs = static_cast<int64_t>(at);
    entry->stm_ofs = kDocumentSpillMark;
}

void RestoreSpilledObject(fz_context* ctx, pdf_document* pdf, fz_stream* spill, int object, int64_t at)
{
    pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, pdf, object);
    entry->ofs = 0;
    entry->stm_ofs = 0;
    fz_seek(ctx, spill, at, SEEK_SET);
    int number = 0, generation = 0, repaired = 0;
    int64_t streamAt = 0;
    pdf_obj* obj = pdf_parse_ind_obj(ctx, pdf, spill, &number, &generation, &streamAt, &repaired);
    fz_buffer* data = nullptr;
    pdf_obj* ref = nullptr;
    fz_var(data);
    fz_var(ref);
    fz_try(ctx)
    {
        if (number != object)
            fz_throw(ctx, FZ_ERROR_GENERIC, "spilled object %d read as %d", object, number);
        pdf_update_object(ctx, pdf, object, obj);
        if (streamAt > 0) {
            const size_t length = static_cast<size_t>(pdf_dict_get_int(ctx, obj, PDF_NAME(Length)));
            fz_seek(ctx, spill, streamAt, SEEK_SET);
            data = fz_new_buffer(ctx, length > 0 ? length : 1);
            data->len = fz_read(ctx, spill, data->data, length);
            ref = pdf_new_indirect(ctx, pdf, object, generation);
            pdf_update_stream(ctx, pdf, ref, data, 1);
        }
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, data);
        pdf_drop_obj(ctx, ref);
        pdf_drop_obj(ctx, obj);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
}
}  // namespace

void Document::NoteFinishedPage()
{
    if (!spillable_ || selectedPage_ < 2 || pageObject_ == nullptr)
        return;
    finishedPages_.emplace_back(selectedPage_, pdf_to_num(ctx_, pageObject_));
    while (finishedPages_.size() > kRecentPagesInMemory) {
        const auto [page, object] = finishedPages_.front();
        finishedPages_.pop_front();
        if (SpilledAt(object) || object == pdf_to_num(ctx_, pageObject_))
            continue;
        if (SpillPage(object)) {
            if (spilled_.pages.size() <= static_cast<size_t>(page))
                spilled_.pages.resize(static_cast<size_t>(page) + 1024, false);
            spilled_.pages[static_cast<size_t>(page)] = true;
        }
    }
}

bool Document::SpillPage(int object)
{
    std::vector<int>& objects = spillScratch_.objects;
    objects.assign(1, object);
    if (auto drawn = drawnContent_.find(object); drawn != drawnContent_.end()) {
        objects.insert(objects.end(), drawn->second.begin(), drawn->second.end());
        drawnContent_.erase(drawn);
    }
    // Content the workers are still completing is filled in first.
    const auto completing = [&] {
        return std::any_of(pendingContent_.begin(), pendingContent_.end(), [&](const PendingContent& pending) {
            return std::find_first_of(pending.objects.begin(), pending.objects.end(), objects.begin(),
                                      objects.end()) != pending.objects.end();
        });
    };
    while (completing())
        CompleteOldestContent();
    // The objects in the document are printed here; the content the workers
    // printed goes as it is.
    std::vector<size_t>& starts = spillScratch_.starts;
    starts.assign(objects.size(), 0);
    std::vector<std::optional<std::string_view>>& held = spillScratch_.held;
    held.assign(objects.size(), std::nullopt);
    const auto heldOfPage = heldContent_.find(object);
    if (heldOfPage != heldContent_.end())
        for (const PendingContent& content : heldOfPage->second) {
            const PrintedContent& printed = content.data->Get()[content.page];
            for (size_t i = 0; i < content.objects.size(); ++i) {
                const auto at = std::find(objects.begin(), objects.end(), content.objects[i]);
                const size_t end = i + 1 < printed.starts.size() ? printed.starts[i + 1] : printed.bytes.size();
                if (at != objects.end())
                    held[static_cast<size_t>(at - objects.begin())] =
                        std::string_view(printed.bytes).substr(printed.starts[i], end - printed.starts[i]);
            }
        }
    // A page the workers printed with its content goes as it is: they
    // write it too.
    if (heldOfPage != heldContent_.end() && LightPageOf(object) == nullptr &&
        std::all_of(held.begin(), held.end(), [](const auto& piece) { return piece.has_value(); })) {
        const bool spilled = SpillPrintedPage(objects, held, heldOfPage->second);
        for (const PendingContent& content : heldOfPage->second) {
            if (!spilled)
                TakeIn(content);  // the page stays in memory
            else if (content.withPage)
                --handedPages_;
        }
        heldContent_.erase(heldOfPage);
        if (spilled)
            wrappedPages_.erase(object);
        return spilled;
    }
    // A light page is printed here as MuPDF would print it.
    const LightPage* light = LightPageOf(object);
    if (light != nullptr && !PrintLightPage(*light, lightPrinted_)) {
        MakeMuPage(object);
        light = nullptr;
    }
    // One buffer for every page spilled, its room kept.
    const bool printed = mu_.Try([&] {
        if (spillBuffer_ == nullptr)
            spillBuffer_ = fz_new_buffer(ctx_, 16 * 1024);
        fz_clear_buffer(ctx_, spillBuffer_);
        fz_output* out = fz_new_output_with_buffer(ctx_, spillBuffer_);
        fz_try(ctx_)
        {
            for (size_t i = 0; i < objects.size(); ++i) {
                starts[i] = fz_buffer_storage(ctx_, spillBuffer_, nullptr);
                if (i == 0 && light != nullptr)
                    fz_write_data(ctx_, out, lightPrinted_.data(), lightPrinted_.size());
                else if (held[i])
                    fz_write_data(ctx_, out, held[i]->data(), held[i]->size());
                else
                    PrintIndirectObject(ctx_, pdf_, objects[i], 0, out, nullptr);
            }
            fz_close_output(ctx_, out);
        }
        fz_always(ctx_) { fz_drop_output(ctx_, out); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    std::optional<uint64_t> at;
    if (printed) {
        unsigned char* data = nullptr;
        const size_t length = fz_buffer_storage(ctx_, spillBuffer_, &data);
        at = spilled_.file.Append(data, length);
    }
    // A page of images does not keep its room.
    if (spillBuffer_ != nullptr && spillBuffer_->cap > kLargestSpillBuffer) {
        fz_drop_buffer(ctx_, spillBuffer_);
        spillBuffer_ = nullptr;
    }
    if (!at) {
        // The page stays in memory, and its content with it.
        if (heldOfPage != heldContent_.end()) {
            for (const PendingContent& content : heldOfPage->second)
                TakeIn(content);
            heldContent_.erase(heldOfPage);
        }
        return false;
    }
    spilled_.count += objects.size();
    mu_.Try([&] {
        for (size_t i = 0; i < objects.size(); ++i)
            ReleaseSpilledObject(ctx_, pdf_, objects[i], *at + starts[i]);
    });
    if (heldOfPage != heldContent_.end())
        heldContent_.erase(heldOfPage);
    if (light != nullptr)
        lightPages_.erase(std::find_if(lightPages_.begin(), lightPages_.end(),
                                       [&](const LightPage& page) { return page.object == object; }));
    // Out of the set while spilled; taken back, it goes in again.
    wrappedPages_.erase(object);
    return true;
}

bool Document::SpillPrintedPage(const std::vector<int>& objects,
                                const std::vector<std::optional<std::string_view>>& held,
                                const std::vector<PendingContent>& contents)
{
    size_t total = 0;
    for (const std::optional<std::string_view>& piece : held)
        total += piece->size();
    const std::optional<uint64_t> at = spilled_.file.Reserve(total);
    if (!at)
        return false;
    // One piece for each run of objects printed one after another.
    uint64_t offset = *at;
    for (const std::optional<std::string_view>& piece : held) {
        if (!spillWrites_.empty()) {
            SpillWrite& last = spillWrites_.back();
            if (last.at + last.bytes.size() == offset && last.bytes.data() + last.bytes.size() == piece->data()) {
                last.bytes = std::string_view(last.bytes.data(), last.bytes.size() + piece->size());
                offset += piece->size();
                continue;
            }
        }
        for (const PendingContent& content : contents) {
            const std::string& bytes = content.data->Get()[content.page].bytes;
            if (piece->data() >= bytes.data() && piece->data() < bytes.data() + bytes.size()) {
                spillWrites_.push_back({offset, *piece, *content.data});
                break;
            }
        }
        offset += piece->size();
    }
    spilled_.count += objects.size();
    offset = *at;
    return mu_.Try([&] {
        for (size_t i = 0; i < objects.size(); ++i) {
            ReleaseSpilledObject(ctx_, pdf_, objects[i], offset);
            offset += held[i]->size();
        }
    });
}

void Document::WriteSpillPieces(std::vector<SpillWrite>& writes)
{
    // On a worker: pieces that follow one another in the file go in one call.
    thread_local std::vector<iovec> pieces;
    constexpr size_t kMostPieces = 512;
    for (size_t i = 0; i < writes.size();) {
        const uint64_t from = writes[i].at;
        uint64_t end = from;
        pieces.clear();
        while (i < writes.size() && writes[i].at == end && pieces.size() < kMostPieces) {
            pieces.push_back({const_cast<char*>(writes[i].bytes.data()), writes[i].bytes.size()});
            end += writes[i].bytes.size();
            ++i;
        }
        spilled_.file.WriteAt(from, pieces.data(), static_cast<int>(pieces.size()));
    }
    // The pages' print is freed here, by a worker, as it was made.
    writes.clear();
}

void Document::FinishSpillWrites()
{
    if (!spillWrites_.empty()) {
        if (workers_.available()) {
            spillTasks_.push_back(workers_.Submit([this, spills = std::move(spillWrites_)]() mutable {
                WriteSpillPieces(spills);
                return std::vector<PrintedContent>{};
            }));
        } else {
            WriteSpillPieces(spillWrites_);
        }
        spillWrites_.clear();
    }
    for (const LaterValue<std::vector<PrintedContent>>& task : spillTasks_) {
        try {
            task.Get();
        } catch (...) {
            // A page task that failed: its pages were never spilled.
        }
    }
    spillTasks_.clear();
}

bool Document::TakeIn(const PendingContent& held)
{
    if (held.withPage)
        --handedPages_;
    const PrintedContent& content = held.data->Get()[held.page];
    return mu_.Try([&] {
        fz_stream* printed = fz_open_memory(ctx_, reinterpret_cast<const unsigned char*>(content.bytes.data()),
                                            content.bytes.size());
        fz_try(ctx_)
        {
            for (size_t i = 0; i < held.objects.size(); ++i)
                RestoreSpilledObject(ctx_, pdf_, printed, held.objects[i], static_cast<int64_t>(content.starts[i]));
        }
        fz_always(ctx_) { fz_drop_stream(ctx_, printed); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
}

bool Document::TakeInHeldContent()
{
    bool taken = true;
    for (const auto& [page, contents] : heldContent_)
        for (const PendingContent& content : contents)
            taken = TakeIn(content) && taken;
    heldContent_.clear();
    return taken;
}

bool Document::IsSpilled(int32_t page) const
{
    return page > 0 && static_cast<size_t>(page) < spilled_.pages.size() && spilled_.pages[static_cast<size_t>(page)];
}

std::optional<uint64_t> Document::SpilledAt(int object) const
{
    // Entries below the document's length are found without a throw.
    if (spilled_.count == 0 || object <= 0 || object >= pdf_xref_len(ctx_, pdf_))
        return std::nullopt;
    const pdf_xref_entry* entry = pdf_get_xref_entry(ctx_, pdf_, object);
    if (entry == nullptr || entry->type != 'f' || entry->stm_ofs != kDocumentSpillMark)
        return std::nullopt;
    return static_cast<uint64_t>(entry->ofs);
}

bool Document::Unspill()
{
    if (spilled_.count == 0)
        return true;
    FinishSpillWrites();
    if (!spilled_.file.Flush())
        return false;
    const std::string name = spilled_.file.ReadName();
    std::vector<std::pair<int, int64_t>> objects;
    objects.reserve(spilled_.count);
    const int length = pdf_xref_len(ctx_, pdf_);
    for (int object = 1; object < length; ++object)
        if (const auto at = SpilledAt(object))
            objects.emplace_back(object, static_cast<int64_t>(*at));
    const bool restored = mu_.Try([&] {
        fz_stream* spill = fz_open_file(ctx_, name.c_str());
        fz_try(ctx_)
        {
            for (const auto& [object, at] : objects)
                RestoreSpilledObject(ctx_, pdf_, spill, object, at);
        }
        fz_always(ctx_) { fz_drop_stream(ctx_, spill); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    if (!restored)
        return false;
    for (const auto& [object, at] : objects)
        wrappedPages_.insert(object);  // harmless for content objects
    spilled_.pages.clear();
    spilled_.count = 0;
    spilled_.file.Clear();
    return true;
}

}  // namespace pdfmodule
