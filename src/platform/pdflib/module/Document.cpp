#include "platform/pdflib/module/Document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace pdfmodule {

namespace {
constexpr double kDefaultWidth = 595.0;   // A4 in points
constexpr double kDefaultHeight = 842.0;

// Adds a blank page of the given size at index `at` (-1 appends).
void InsertBlankPage(fz_context* ctx, pdf_document* pdf, int at, double width, double height)
{
    pdf_obj* resources = pdf_new_dict(ctx, pdf, 1);
    pdf_obj* page = nullptr;
    fz_var(page);
    fz_try(ctx)
    {
        page = pdf_add_page(ctx, pdf, fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                            0, resources, nullptr);
        pdf_insert_page(ctx, pdf, at, page);
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, page);
        pdf_drop_obj(ctx, resources);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
}

// New pages hang under the last of the page tree's intermediate nodes of at
// most kChunk pages each, so that finding a page by number walks a few
// hundred nodes rather than every page.
constexpr int kChunk = 64;

// A node for kChunk pages hung last under the root. Returns it (kept).
pdf_obj* NewPageNode(fz_context* ctx, pdf_document* pdf, pdf_obj* rootRef, pdf_obj* root)
{
    pdf_obj* chunk = pdf_add_new_dict(ctx, pdf, 4);
    fz_try(ctx)
    {
        pdf_dict_put(ctx, chunk, PDF_NAME(Type), PDF_NAME(Pages));
        pdf_dict_put_array(ctx, chunk, PDF_NAME(Kids), kChunk);
        pdf_dict_put_int(ctx, chunk, PDF_NAME(Count), 0);
        pdf_dict_put(ctx, chunk, PDF_NAME(Parent), rootRef);
        pdf_array_push(ctx, pdf_dict_get(ctx, root, PDF_NAME(Kids)), chunk);
    }
    fz_catch(ctx)
    {
        pdf_drop_obj(ctx, chunk);
        fz_rethrow(ctx);
    }
    return chunk;
}

fz_rect BoxOf(fz_context* ctx, pdf_obj* page, pdf_obj* key)
{
    return pdf_to_rect(ctx, pdf_dict_get_inheritable(ctx, page, key));
}

pdf_obj* BoxKey(int32_t box)
{
    switch (box) {
    case 1: return PDF_NAME(MediaBox);
    case 2: return PDF_NAME(CropBox);
    case 3: return PDF_NAME(BleedBox);
    case 4: return PDF_NAME(TrimBox);
    case 5: return PDF_NAME(ArtBox);
    default: return nullptr;
    }
}

// The matrix that turns a page shown with /Rotate into an upright page whose
// box starts at 0, 0.
fz_matrix UprightMatrix(fz_rect box, int rotate)
{
    const float w = box.x1 - box.x0;
    const float h = box.y1 - box.y0;
    fz_matrix m = fz_translate(-box.x0, -box.y0);
    switch (rotate) {
    case 90: return fz_concat(m, fz_make_matrix(0, -1, 1, 0, 0, w));
    case 180: return fz_concat(m, fz_make_matrix(-1, 0, 0, -1, w, h));
    case 270: return fz_concat(m, fz_make_matrix(0, 1, -1, 0, h, 0));
    default: return m;
    }
}

// Turns the page's annotations with its content: each rectangle goes where
// the matrix takes it, and each appearance turns by the matrix's turn, so
// that it fills the turned rectangle without being stretched.
void TurnPageAnnotations(fz_context* ctx, pdf_obj* page, fz_matrix m)
{
    pdf_obj* annots = pdf_dict_get(ctx, page, PDF_NAME(Annots));
    const fz_matrix turn = fz_make_matrix(m.a, m.b, m.c, m.d, 0, 0);
    const auto turnAppearance = [&](pdf_obj* stream) {
        if (!pdf_is_stream(ctx, stream))
            return;
        const fz_matrix own = pdf_dict_get_matrix(ctx, stream, PDF_NAME(Matrix));
        pdf_dict_put_matrix(ctx, stream, PDF_NAME(Matrix), fz_concat(own, turn));
    };
    for (int i = 0, n = pdf_array_len(ctx, annots); i < n; ++i) {
        pdf_obj* annot = pdf_array_get(ctx, annots, i);
        pdf_obj* rect = pdf_dict_get(ctx, annot, PDF_NAME(Rect));
        if (!pdf_is_array(ctx, rect))
            continue;
        pdf_dict_put_rect(ctx, annot, PDF_NAME(Rect), fz_transform_rect(pdf_to_rect(ctx, rect), m));
        pdf_obj* appearances = pdf_dict_get(ctx, annot, PDF_NAME(AP));
        for (pdf_obj* key : {PDF_NAME(N), PDF_NAME(R), PDF_NAME(D)}) {
            pdf_obj* appearance = pdf_dict_get(ctx, appearances, key);
            if (pdf_is_dict(ctx, appearance) && !pdf_is_stream(ctx, appearance))
                for (int state = 0, states = pdf_dict_len(ctx, appearance); state < states; ++state)
                    turnAppearance(pdf_dict_get_val(ctx, appearance, state));
            else
                turnAppearance(appearance);
        }
    }
}

// Makes the page's /Contents an array and returns it (borrowed).
pdf_obj* ContentsArray(fz_context* ctx, pdf_document* pdf, pdf_obj* page)
{
    pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
    if (pdf_is_array(ctx, contents))
        return contents;
    pdf_obj* array = pdf_new_array(ctx, pdf, 4);
    if (pdf_is_stream(ctx, contents))
        pdf_array_push(ctx, array, contents);
    pdf_dict_put_drop(ctx, page, PDF_NAME(Contents), array);
    return array;
}

// Adds a stream of the given text to the document and returns its reference.
pdf_obj* AddTextStream(fz_context* ctx, pdf_document* pdf, const char* text, size_t length)
{
    fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text), length);
    pdf_obj* ref = nullptr;
    fz_try(ctx) { ref = pdf_add_stream(ctx, pdf, buffer, nullptr, 0); }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return ref;
}

// Adds a stream of Flate-compressed bytes and returns its reference.
pdf_obj* AddCompressedStream(fz_context* ctx, pdf_document* pdf, const char* data, size_t length)
{
    pdf_obj* dict = pdf_new_dict(ctx, pdf, 2);
    fz_buffer* buffer = nullptr;
    pdf_obj* ref = nullptr;
    fz_var(buffer);
    fz_try(ctx)
    {
        pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
        buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(data), length);
        ref = pdf_add_stream(ctx, pdf, buffer, dict, 1);
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, buffer);
        pdf_drop_obj(ctx, dict);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return ref;
}

// A reserved content object as the file holds it, appended to `out`: as
// spilling prints a stream AddTextStream or AddCompressedStream made, so
// that a page's bytes are the same whoever completed its content.
void PrintContentObject(std::string& out, int object, std::string_view bytes, bool compressed)
{
    char head[96];
    const int length = std::snprintf(head, sizeof head, "%d 0 obj\n<<%s/Length %zu>>\nstream\n", object,
                                     compressed ? "/Filter/FlateDecode" : "", bytes.size());
    constexpr std::string_view tail = "\nendstream\nendobj\n";
    out.reserve(out.size() + static_cast<size_t>(length) + bytes.size() + tail.size());
    out.append(head, static_cast<size_t>(length));
    out.append(bytes);
    out.append(tail);
}

// A content stream as the page gets it: in its own graphics state, and
// within its layer.
std::string EnclosedStreamText(const ContentStream& stream)
{
    std::string text = "q\n";
    if (stream.group() != 0)
        text += "/OC /OC" + std::to_string(stream.group()) + " BDC\n";
    stream.AppendCompleted(text);
    if (stream.group() != 0)
        text += "EMC\n";
    text += "Q\n";
    return text;
}

// Encloses the page's present content in q ... Q (optionally after a matrix).
void EncloseContent(fz_context* ctx, pdf_document* pdf, pdf_obj* page, const char* prefix)
{
    pdf_obj* contents = ContentsArray(ctx, pdf, page);
    if (pdf_array_len(ctx, contents) == 0)
        return;
    pdf_obj* before = AddTextStream(ctx, pdf, prefix, strlen(prefix));
    pdf_array_insert_drop(ctx, contents, before, 0);
    pdf_obj* after = AddTextStream(ctx, pdf, "\nQ\n", 3);
    pdf_array_push_drop(ctx, contents, after);
}

// The resources dictionary of the page itself, copied down from the page tree
// when the page only inherits one.
pdf_obj* OwnResources(fz_context* ctx, pdf_document* pdf, pdf_obj* page)
{
    pdf_obj* own = pdf_dict_get(ctx, page, PDF_NAME(Resources));
    if (pdf_is_dict(ctx, own))
        return own;
    pdf_obj* inherited = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
    pdf_obj* copy = pdf_is_dict(ctx, inherited) ? pdf_copy_dict(ctx, inherited) : pdf_new_dict(ctx, pdf, 4);
    pdf_dict_put_drop(ctx, page, PDF_NAME(Resources), copy);
    return copy;
}
}  // namespace

Document::Document(const MuContext& mu, IdSource& ids, Workers& workers, pdf_document* pdf)
    : mu_(mu), ctx_(mu.get()), ids_(ids), pdf_(pdf), workers_(workers)
{
    if (PageCount() > 0)
        SelectPage(1);
}

Document::~Document()
{
    SubmitSymbolBatch();
    // The workers' writes go to this document's spill file.
    FinishSpillWrites();
    auto drop = [this](pdf_obj* obj) { pdf_drop_obj(ctx_, obj); };
    for (auto& [source, graft] : grafts_)
        pdf_drop_graft_map(ctx_, graft.map);
    for (EmbeddedFace* face : EmbeddedFaces())
        drop(face->wholeWidths);
    for (auto& [id, font] : fonts_) {
        fz_drop_font(ctx_, font.face);
        drop(font.ref);
    }
    for (auto& [id, image] : images_)
        drop(image.ref);
    for (auto& [id, page] : captured_)
        drop(page.ref);
    for (RecentQRCode& recent : recentQRCodes_)
        drop(recent.form);
    for (auto& separation : separations_)
        drop(separation.ref);
    for (pdf_obj* ref : overprintRefs_)
        drop(ref);
    drop(winAnsiToUnicode_);
    drop(pageObject_);
    ForgetTreeEnd();
    fz_drop_buffer(ctx_, spillBuffer_);
    for (auto& [id, group] : groups_)
        drop(group);
    for (auto& [id, outline] : outlines_)
        drop(outline.ref);
    for (auto& [id, destination] : destinations_)
        drop(destination);
    pdf_drop_document(ctx_, pdf_);
}

std::unique_ptr<Document> Document::CreateNew(const MuContext& mu, IdSource& ids, Workers& workers)
{
    fz_context* ctx = mu.get();
    pdf_document* pdf = nullptr;
    const bool made = mu.Try([&] {
        pdf = pdf_create_document(ctx);
        InsertBlankPage(ctx, pdf, -1, kDefaultWidth, kDefaultHeight);
    });
    if (!made) {
        pdf_drop_document(ctx, pdf);
        return nullptr;
    }
    auto document = std::make_unique<Document>(mu, ids, workers, pdf);
    document->spillable_ = true;
    document->wrappedPages_.insert(pdf_to_num(ctx, document->PageObject(1)));
    return document;
}

std::unique_ptr<Document> Document::Open(const MuContext& mu, IdSource& ids, Workers& workers, const std::string& path,
                                         const std::string& password, int32_t& errorCode)
{
    fz_context* ctx = mu.get();
    pdf_document* pdf = nullptr;
    int pages = 0;
    const bool opened = mu.Try([&] {
        pdf = pdf_open_document(ctx, path.c_str());
        if (pdf_needs_password(ctx, pdf) && !pdf_authenticate_password(ctx, pdf, password.c_str()))
            fz_throw(ctx, FZ_ERROR_GENERIC, "wrong password");
        pages = pdf_count_pages(ctx, pdf);
    });
    if (!opened || pages <= 0) {
        if (pdf != nullptr)
            errorCode = pdf_needs_password(ctx, pdf) ? 3 : 2;
        else
            errorCode = 1;
        pdf_drop_document(ctx, pdf);
        return nullptr;
    }
    return std::make_unique<Document>(mu, ids, workers, pdf);
}

// ---- pages

int32_t Document::PageCount() const
{
    int count = 0;
    mu_.Try([&] { count = pdf_count_pages(ctx_, pdf_); });
    return count;
}

pdf_obj* Document::PageObject(int32_t page)
{
    pdf_obj* obj = nullptr;
    if (page < 1)
        return nullptr;
    if (page == selectedPage_ && pageObject_ != nullptr) {
        if (SelectedLightPage() != nullptr)
            MakeMuPage(pdf_to_num(ctx_, pageObject_));
        return pageObject_;
    }
    // Finding a page walks the tree, which reads every page.
    MakeMuPages();
    if (IsSpilled(page))
        Unspill();
    mu_.Try([&] { obj = pdf_lookup_page_obj(ctx_, pdf_, page - 1); });
    return obj;
}

void Document::LoadSelectedPageBox()
{
    uprightPage_ = nullptr;
    mediaBox_ = fz_make_rect(0, 0, 0, 0);
    if (const LightPage* light = SelectedLightPage()) {
        mediaBox_ = fz_make_rect(0, 0, light->width, light->height);
        return;
    }
    pdf_obj* page = PageObject(selectedPage_);
    if (page != nullptr)
        mu_.Try([&] { mediaBox_ = BoxOf(ctx_, page, PDF_NAME(MediaBox)); });
}

void Document::ResetStreams()
{
    // The page's numbers are written by whoever completes its text: the
    // workers, when there are any. The first stream's room is kept.
    if (streams_.empty()) {
        streams_.push_back(spareStreams_->Take(precision_));
    } else {
        streams_.erase(streams_.begin() + 1, streams_.end());
        streams_.front().Clear();
        streams_.front().SetPrecision(precision_);
        streams_.front().SetGroup(0);
    }
    streams_.front().Reserve(lastPageStream_);
    currentStream_ = 0;
    pageResources_.clear();
    pageResourceNames_.clear();
    saved_.clear();
    hasPath_ = false;
    path_.clear();
}

int32_t Document::SelectPage(int32_t page)
{
    if (page < 1 || page > PageCount())
        return 0;
    if (page == selectedPage_ && !streams_.empty())
        return 1;
    Flush();
    pdf_drop_obj(ctx_, pageObject_);
    pageObject_ = nullptr;
    pdf_obj* object = PageObject(page);
    pageObject_ = pdf_keep_obj(ctx_, object);
    selectedPage_ = page;
    ResetStreams();
    LoadSelectedPageBox();
    return 1;
}

void Document::Reselect(int32_t page)
{
    pdf_drop_obj(ctx_, pageObject_);
    pageObject_ = nullptr;
    selectedPage_ = 0;
    // Symbols already drawn are encoded all the same: later ones may wait
    // for them.
    SubmitSymbolBatch();
    streams_.clear();
    const int32_t count = PageCount();
    if (count > 0)
        SelectPage(std::min(std::max(page, 1), count));
}

ContentStream& Document::Stream()
{
    if (streams_.empty())
        ResetStreams();
    return streams_[static_cast<size_t>(currentStream_)];
}

ContentStream& Document::Scratch()
{
    scratch_.Clear();
    scratch_.SetPrecision(precision_);
    return scratch_;
}

bool Document::WriteStreams(bool finished)
{
    pdf_obj* page = SelectedLightPage() != nullptr ? pageObject_ : PageObject(selectedPage_);
    if (page == nullptr)
        return false;
    const int number = pdf_to_num(ctx_, page);
    const bool enclose = wrappedPages_.insert(number).second;
    if (enclose)
        MakeMuPage(number);
    LightPage* light = LightPageOf(number);
    // With workers, the page's text is completed and compressed by them
    // while the caller goes on to the next page.
    const bool drawn = std::any_of(streams_.begin(), streams_.end(),
                                   [](const ContentStream& stream) { return !stream.empty(); });
    if (drawn && workers_.available())
        return WriteStreamsLater(page, enclose, finished);
    SubmitSymbolBatch();
    std::vector<std::string> texts;
    for (const ContentStream& stream : streams_)
        if (!stream.empty())
            texts.push_back(EnclosedStreamText(stream));
    // Compressed now, so that the document in memory stays small.
    std::vector<bool> compressed(texts.size(), false);
    for (size_t i = 0; i < texts.size(); ++i)
        if (auto deflated = contentDeflater_.Compress(texts[i])) {
            texts[i] = std::move(*deflated);
            compressed[i] = true;
        }
    if (texts.empty())
        return true;
    std::vector<int> objects(texts.size(), 0);
    const bool written = mu_.Try([&] {
        if (enclose)
            EncloseContent(ctx_, pdf_, page, "q\n");
        pdf_obj* contents = light != nullptr ? nullptr : ContentsArray(ctx_, pdf_, page);
        for (size_t i = 0; i < texts.size(); ++i) {
            pdf_obj* stream = compressed[i] ? AddCompressedStream(ctx_, pdf_, texts[i].data(), texts[i].size())
                                            : AddTextStream(ctx_, pdf_, texts[i].data(), texts[i].size());
            objects[i] = pdf_to_num(ctx_, stream);
            if (contents != nullptr)
                pdf_array_push_drop(ctx_, contents, stream);
            else
                pdf_drop_obj(ctx_, stream);
        }
    });
    if (written && light != nullptr)
        light->contents.insert(light->contents.end(), objects.begin(), objects.end());
    if (written)
        NoteDrawnContent(page, objects);
    return written;
}

void Document::NoteDrawnContent(pdf_obj* page, const std::vector<int>& objects)
{
    if (!spillable_)
        return;
    std::vector<int>& drawn = drawnContent_[pdf_to_num(ctx_, page)];
    drawn.insert(drawn.end(), objects.begin(), objects.end());
}

// The page gets its content objects now, numbered as if they were written
// at once, and the workers complete and compress their text; the oldest
// pages are filled in when too many wait.
bool Document::WriteStreamsLater(pdf_obj* page, bool enclose, bool finished)
{
    // The objects are reserved before the page's record is taken, so that
    // a failure leaves no record behind.
    const size_t partCount = static_cast<size_t>(std::count_if(
        streams_.begin(), streams_.end(), [](const ContentStream& stream) { return !stream.empty(); }));
    std::vector<int>& objects = contentObjects_;
    objects.assign(partCount, 0);
    LightPage* light = LightPageOf(pdf_to_num(ctx_, page));
    const bool reserved = mu_.Try([&] {
        if (enclose)
            EncloseContent(ctx_, pdf_, page, "q\n");
        pdf_obj* contents = light != nullptr ? nullptr : ContentsArray(ctx_, pdf_, page);
        for (int& object : objects) {
            object = pdf_create_object(ctx_, pdf_);
            if (contents != nullptr)
                pdf_array_push_drop(ctx_, contents, pdf_new_indirect(ctx_, pdf_, object, 0));
        }
    });
    if (!reserved) {
        SubmitSymbolBatch();
        return false;
    }
    if (light != nullptr)
        light->contents.insert(light->contents.end(), objects.begin(), objects.end());
    NoteDrawnContent(page, objects);
    const size_t place = ungiven_.count;
    UngivenPage& given = ungiven_.Add();
    // Their text is copied in one go to spare streams for the workers' task,
    // which gives them back; the page's own streams stay, so that the next
    // page is written into memory the writer has just used (a stream back
    // from a worker cost a cache miss every few numbers).
    for (ContentStream& stream : streams_)
        if (!stream.empty())
            given.parts.emplace_back(spareStreams_->Take(precision_)).TakeFrom(stream);
    // A finished light page (the newest) is printed with its content; its
    // record changes place with the emptied one the batch held.
    const std::shared_ptr<const std::string>* box = nullptr;
    if (finished && light != nullptr && light == &lightPages_.back())
        box = LightBox(light->width, light->height);
    if (box != nullptr) {
        given.objects.push_back(light->object);
        given.objects.insert(given.objects.end(), objects.begin(), objects.end());
        given.withPage = true;
        std::swap(given.page, *light);
        given.box = *box;
        pendingContent_.push_back({given.page.object, given.objects, {}, place, true});
        spareLightPage_ = std::move(lightPages_.back());
        lightPages_.pop_back();
        ++handedPages_;
    } else {
        given.objects.assign(objects.begin(), objects.end());
        pendingContent_.push_back({pdf_to_num(ctx_, page), given.objects, {}, place});
    }
    // A page's symbols are encoded by its task: it goes at once, so that
    // the workers share the symbols out.
    if (!symbolBatch_.empty() || ungiven_.count >= kPagesGivenTogether)
        GiveUngivenPages();
    bool completed = true;
    while (pendingContent_.size() > kMostPendingPages)
        completed = CompleteOldestContent() && completed;
    return completed;
}

Document::UngivenPage& Document::PageBatch::Add()
{
    if (count == pages.size())
        pages.emplace_back();
    UngivenPage& page = pages[count++];
    page.objects.clear();
    page.parts.clear();
    page.withPage = false;
    return page;
}

void Document::PageBatch::Clear(SpareStreams& streams)
{
    for (size_t i = 0; i < count; ++i) {
        UngivenPage& page = pages[i];
        for (ContentStream& part : page.parts)
            streams.Give(std::move(part));
        page.parts.clear();
        page.objects.clear();
        page.withPage = false;
        page.page.resources.clear();
        page.page.contents.clear();
        page.box.reset();
    }
    count = 0;
    symbols.clear();
    spills.clear();
}

Document::PageBatch Document::SpareBatches::Take()
{
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            PageBatch batch = std::move(spare_.back());
            spare_.pop_back();
            return batch;
        }
    }
    PageBatch batch;
    batch.pages.reserve(kPagesGivenTogether);
    batch.symbols.reserve(kLargestSymbolBatch);
    batch.spills.reserve(kPagesGivenTogether * 2);
    return batch;
}

void Document::SpareBatches::Give(PageBatch&& batch, SpareStreams& streams)
{
    batch.Clear(streams);
    const std::lock_guard lock(mutex_);
    if (spare_.capacity() == 0)
        spare_.reserve(kMostKept);
    if (spare_.size() < kMostKept)
        spare_.push_back(std::move(batch));
}

void Document::GiveUngivenPages()
{
    if (ungiven_.count == 0) {
        SubmitSymbolBatch();
        return;
    }
    const bool spillsGiven = !spillWrites_.empty();
    // The symbols and spill writes go with the batch, and the emptied lists
    // it held take their place.
    std::swap(ungiven_.symbols, symbolBatch_);
    std::swap(ungiven_.spills, spillWrites_);
    // The task first encodes the symbols drawn since the last one, and
    // last writes the pages spilled since the last one.
    auto data = workers_.Submit([this, batch = std::move(ungiven_), spare = spareStreams_,
                                 spareBatches = spareBatches_]() mutable {
        for (const std::shared_ptr<QRSymbol>& symbol : batch.symbols)
            QRSymbol::Encode(symbol);
        // Each worker keeps its compressor: making one costs more than
        // compressing a page.
        thread_local Deflater deflater(Deflater::Effort::PageContent);
        std::vector<PrintedContent> printed;
        printed.reserve(batch.count);
        for (size_t p = 0; p < batch.count; ++p) {
            const UngivenPage& page = batch.pages[p];
            PrintedContent& content = printed.emplace_back();
            // The page's own object first, then its content's.
            const size_t own = page.withPage ? 1 : 0;
            if (page.withPage) {
                content.starts.push_back(0);
                PrintLightPageText(page.page, *page.box, content.bytes);
            }
            for (size_t i = 0; i < page.parts.size() && i + own < page.objects.size(); ++i) {
                const std::string text = EnclosedStreamText(page.parts[i]);
                const std::optional<std::string> deflated = deflater.Compress(text);
                content.starts.push_back(content.bytes.size());
                PrintContentObject(content.bytes, page.objects[i + own], deflated ? *deflated : text,
                                   deflated.has_value());
            }
        }
        WriteSpillPieces(batch.spills);
        spareBatches->Give(std::move(batch), *spare);
        return printed;
    });
    ungiven_ = spareBatches_->Take();
    while (!spillTasks_.empty() && spillTasks_.front().Ready())
        spillTasks_.pop_front();
    if (spillsGiven)
        spillTasks_.push_back(data);
    for (PendingContent& pending : pendingContent_)
        if (!pending.data)
            pending.data = data;
}

bool Document::CompleteOldestContent()
{
    if (!pendingContent_.front().data)
        GiveUngivenPages();
    PendingContent pending = std::move(pendingContent_.front());
    pendingContent_.pop_front();
    const std::vector<PrintedContent>& pages = pending.data->Get();
    if (pending.page >= pages.size() || pages[pending.page].starts.size() != pending.objects.size()) {
        if (pending.withPage)
            --handedPages_;
        return false;
    }
    // A document that spills keeps it printed for the spill file.
    if (spillable_) {
        heldContent_[pending.pageObject].push_back(std::move(pending));
        return true;
    }
    return TakeIn(pending);
}

bool Document::Flush(bool finished)
{
    if (streams_.empty())
        return true;
    if (!streams_.front().empty())
        lastPageStream_ = streams_.front().extent();
    const bool written = WriteStreams(finished);
    // The page keeps its resources and the streams their room and layers;
    // they start afresh.
    for (ContentStream& stream : streams_) {
        stream.Clear();
        stream.SetPrecision(precision_);
    }
    streams_.front().Reserve(lastPageStream_);
    saved_.clear();
    return written;
}

bool Document::Settle()
{
    // Whatever follows may change the page list.
    ForgetTreeEnd();
    bool settled = Flush();
    while (!pendingContent_.empty())
        settled = CompleteOldestContent() && settled;
    settled = MakeMuPages() && settled;
    return TakeInHeldContent() && settled;
}

std::string Document::UseResource(const char* kind, const std::string& name, pdf_obj* ref)
{
    const std::string key = std::string(kind) + "/" + name;
    if (pageResources_.insert(key).second) {
        if (LightPage* light = SelectedLightPage(); light != nullptr && NoteLightResource(*light, kind, name, ref))
            return name;
        pdf_obj* page = PageObject(selectedPage_);
        if (page == nullptr)
            return name;
        mu_.Try([&] {
            pdf_obj* resources = OwnResources(ctx_, pdf_, page);
            pdf_obj* group = pdf_dict_gets(ctx_, resources, kind);
            if (!pdf_is_dict(ctx_, group))
                group = pdf_dict_puts_dict(ctx_, resources, kind, 4);
            pdf_dict_puts(ctx_, group, name.c_str(), ref);
        });
    }
    return name;
}

// A font, image or captured page drawn again and again on a page: its name
// is made and put on the page once.
const std::string& Document::PageResourceName(const char* kind, const char* prefix, int32_t id, pdf_obj* ref)
{
    for (const PageResourceNameMemo& memo : pageResourceNames_)
        if (memo.id == id && (memo.kind == kind || std::strcmp(memo.kind, kind) == 0) &&
            (memo.prefix == prefix || std::strcmp(memo.prefix, prefix) == 0))
            return memo.name;
    std::string name = UseResource(kind, prefix + std::to_string(id), ref);
    return pageResourceNames_.emplace_back(PageResourceNameMemo{kind, prefix, id, std::move(name)}).name;
}

// Inside MuContext::Try. The root and the last node as NewPageNode makes
// them; an opened document's last node takes pages while it has room.
Document::PageTreeEnd& Document::TreeEndWithRoom()
{
    if (!treeEnd_) {
        pdf_obj* rootRef = pdf_dict_getp(ctx_, pdf_trailer(ctx_, pdf_), "Root/Pages");
        pdf_obj* root = pdf_resolve_indirect_chain(ctx_, rootRef);
        pdf_obj* kids = pdf_dict_get(ctx_, root, PDF_NAME(Kids));
        pdf_obj* last = pdf_array_get(ctx_, kids, pdf_array_len(ctx_, kids) - 1);
        pdf_obj* lastKids = pdf_resolve_indirect_chain(ctx_, pdf_dict_get(ctx_, last, PDF_NAME(Kids)));
        PageTreeEnd end;
        end.pages = pdf_dict_get_int(ctx_, root, PDF_NAME(Count));
        end.countedByRoot = pdf_count_pages(ctx_, pdf_) == end.pages;
        if (pdf_name_eq(ctx_, pdf_dict_get(ctx_, last, PDF_NAME(Type)), PDF_NAME(Pages)) && lastKids != nullptr &&
            pdf_array_len(ctx_, lastKids) < kChunk) {
            end.nodeRef = pdf_keep_obj(ctx_, last);
            end.node = pdf_keep_obj(ctx_, pdf_resolve_indirect_chain(ctx_, last));
            end.nodeKids = lastKids;
            end.nodeNumber = pdf_to_num(ctx_, last);
            end.nodeKidCount = pdf_array_len(ctx_, lastKids);
            end.nodeCount = pdf_dict_get_int(ctx_, last, PDF_NAME(Count));
        }
        end.rootRef = pdf_keep_obj(ctx_, rootRef);
        end.root = pdf_keep_obj(ctx_, root);
        treeEnd_ = end;
    }
    PageTreeEnd& end = *treeEnd_;
    if (end.nodeRef == nullptr || end.nodeKidCount >= kChunk) {
        pdf_obj* chunk = NewPageNode(ctx_, pdf_, end.rootRef, end.root);
        pdf_drop_obj(ctx_, end.nodeRef);
        pdf_drop_obj(ctx_, end.node);
        end.nodeRef = chunk;
        end.node = pdf_keep_obj(ctx_, pdf_resolve_indirect_chain(ctx_, chunk));
        end.nodeKids = pdf_dict_get(ctx_, end.node, PDF_NAME(Kids));
        end.nodeNumber = pdf_to_num(ctx_, chunk);
        end.nodeKidCount = 0;
        end.nodeCount = 0;
    }
    return end;
}

int Document::HangNewPage(pdf_obj* page, int& parent)
{
    PageTreeEnd& end = TreeEndWithRoom();
    pdf_array_push(ctx_, end.nodeKids, page);
    ++end.nodeKidCount;
    pdf_dict_put_int(ctx_, end.node, PDF_NAME(Count), end.nodeCount + 1);
    ++end.nodeCount;
    pdf_dict_put_int(ctx_, end.root, PDF_NAME(Count), end.pages + 1);
    ++end.pages;
    parent = end.nodeNumber;
    return end.countedByRoot ? end.pages : pdf_count_pages(ctx_, pdf_);
}

void Document::ForgetTreeEnd()
{
    if (!treeEnd_)
        return;
    pdf_drop_obj(ctx_, treeEnd_->rootRef);
    pdf_drop_obj(ctx_, treeEnd_->root);
    pdf_drop_obj(ctx_, treeEnd_->nodeRef);
    pdf_drop_obj(ctx_, treeEnd_->node);
    treeEnd_.reset();
}

// Inside MuContext::Try: a blank page naming the tree's end its parent, its
// resources inside it (one object fewer for MuPDF to keep per page), hung
// there by the caller.
pdf_obj* Document::AppendBlankPage(double width, double height)
{
    pdf_obj* node = TreeEndWithRoom().nodeRef;
    pdf_obj* page = pdf_add_page(ctx_, pdf_, fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                 0, nullptr, nullptr);
    fz_try(ctx_) { pdf_dict_put(ctx_, page, PDF_NAME(Parent), node); }
    fz_catch(ctx_)
    {
        pdf_drop_obj(ctx_, page);
        fz_rethrow(ctx_);
    }
    return page;
}

int32_t Document::NewPage()
{
    Flush(true);
    NoteFinishedPage();
    double width = kDefaultWidth, height = kDefaultHeight;
    if (selectedPage_ > 0 && mediaBox_.x1 > mediaBox_.x0) {
        width = mediaBox_.x1 - mediaBox_.x0;
        height = mediaBox_.y1 - mediaBox_.y0;
    }
    int count = 0;
    int parent = 0;
    pdf_obj* page = nullptr;
    if (!mu_.Try([&] {
            // The node first, if a new one is due, and then the page. A
            // light page is a reference to an object yet to be made, numbered
            // as a blank page would be.
            TreeEndWithRoom();
            page = spillable_ ? pdf_new_indirect(ctx_, pdf_, pdf_create_object(ctx_, pdf_), 0)
                              : AppendBlankPage(width, height);
            count = HangNewPage(page, parent);
        })) {
        pdf_drop_obj(ctx_, page);
        ForgetTreeEnd();
        return 0;
    }
    if (spillable_) {
        // The record of a page handed to the workers, emptied, with its room.
        LightPage& light = lightPages_.emplace_back(std::move(spareLightPage_));
        light.object = pdf_to_num(ctx_, page);
        light.parent = parent;
        light.width = static_cast<float>(width);
        light.height = static_cast<float>(height);
        light.resources.clear();
        light.contents.clear();
    }
    wrappedPages_.insert(pdf_to_num(ctx_, page));
    // The new page is selected without looking it up by number.
    pdf_drop_obj(ctx_, pageObject_);
    pageObject_ = page;
    selectedPage_ = count;
    ResetStreams();
    LoadSelectedPageBox();
    return count;
}

int32_t Document::SetPageDimensions(double width, double height)
{
    if (SelectedLightPage() != nullptr && width > 0 && height > 0) {
        Flush();
        LightPage* light = SelectedLightPage();
        light->width = static_cast<float>(width);
        light->height = static_cast<float>(height);
        LoadSelectedPageBox();
        return 1;
    }
    pdf_obj* page = PageObject(selectedPage_);
    if (page == nullptr || width <= 0 || height <= 0)
        return 0;
    Flush();
    const fz_rect box = fz_make_rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // A run gives every new page the size it already has.
    bool own = false;
    mu_.Try([&] {
        own = pdf_dict_get(ctx_, page, PDF_NAME(CropBox)) == nullptr &&
              pdf_is_array(ctx_, pdf_dict_get(ctx_, page, PDF_NAME(MediaBox)));
    });
    if (own && mediaBox_.x0 == box.x0 && mediaBox_.y0 == box.y0 && mediaBox_.x1 == box.x1 &&
        mediaBox_.y1 == box.y1)
        return 1;
    if (!mu_.Try([&] {
            pdf_dict_put_rect(ctx_, page, PDF_NAME(MediaBox), box);
            pdf_dict_del(ctx_, page, PDF_NAME(CropBox));
        }))
        return 0;
    LoadSelectedPageBox();
    return 1;
}

double Document::PageWidth() { return mediaBox_.x1 - mediaBox_.x0; }
double Document::PageHeight() { return mediaBox_.y1 - mediaBox_.y0; }

int32_t Document::SetPageBox(int32_t box, double left, double top, double width, double height)
{
    pdf_obj* page = PageObject(selectedPage_);
    pdf_obj* key = BoxKey(box);
    if (page == nullptr || key == nullptr || width <= 0 || height <= 0)
        return 0;
    Flush();
    // Positions are measured from the media box's left and (with the top-left
    // origin) top edge, as drawing is.
    const float x0 = static_cast<float>(left);
    const float y1 = static_cast<float>(origin_ == 1 ? mediaBox_.y1 - top : mediaBox_.y0 + top + height);
    const fz_rect rect = fz_make_rect(x0, y1 - static_cast<float>(height), x0 + static_cast<float>(width), y1);
    if (!mu_.Try([&] { pdf_dict_put_rect(ctx_, page, key, rect); }))
        return 0;
    if (box == 1)
        LoadSelectedPageBox();
    return 1;
}

double Document::GetPageBox(int32_t box, int32_t dimension)
{
    pdf_obj* page = PageObject(selectedPage_);
    pdf_obj* key = BoxKey(box);
    if (page == nullptr || key == nullptr)
        return 0;
    fz_rect rect = fz_empty_rect;
    mu_.Try([&] {
        rect = BoxOf(ctx_, page, key);
        if (fz_is_empty_rect(rect) && box != 1)
            rect = BoxOf(ctx_, page, PDF_NAME(MediaBox));
    });
    switch (dimension) {
    case 0: return rect.x0;
    case 1: return origin_ == 1 ? mediaBox_.y1 - rect.y1 : rect.y1;
    case 2: return rect.x1 - rect.x0;
    case 3: return rect.y1 - rect.y0;
    default: return 0;
    }
}

int32_t Document::NormalizePage()
{
    if (SelectedLightPage() != nullptr)
        return 1;
    pdf_obj* page = PageObject(selectedPage_);
    if (page == nullptr)
        return 0;
    // A run normalises before every card: a page found upright stays so
    // until it is turned or its box changes.
    if (page == uprightPage_)
        return 1;
    int rotate = 0;
    fz_rect box = fz_empty_rect;
    mu_.Try([&] {
        rotate = pdf_to_int(ctx_, pdf_dict_get_inheritable(ctx_, page, PDF_NAME(Rotate)));
        box = BoxOf(ctx_, page, PDF_NAME(MediaBox));
    });
    rotate = ((rotate % 360) + 360) % 360;
    if (rotate % 90 != 0)
        rotate = 0;
    // An upright page is left as it is, its drawing still open: a run
    // normalises before every card, and a flush there would give each card a
    // content object of its own.
    if (rotate == 0 && box.x0 == 0 && box.y0 == 0) {
        uprightPage_ = page;
        return 1;
    }
    Flush();
    const fz_matrix m = UprightMatrix(box, rotate);
    const std::string prefix = "q " + FormatNumber(m.a, 6) + " " + FormatNumber(m.b, 6) + " " +
                               FormatNumber(m.c, 6) + " " + FormatNumber(m.d, 6) + " " + FormatNumber(m.e, 6) +
                               " " + FormatNumber(m.f, 6) + " cm\n";
    const bool done = mu_.Try([&] {
        EncloseContent(ctx_, pdf_, page, prefix.c_str());
        const fz_rect upright = fz_transform_rect(box, m);
        pdf_obj* keys[] = {PDF_NAME(CropBox), PDF_NAME(BleedBox), PDF_NAME(TrimBox), PDF_NAME(ArtBox)};
        for (pdf_obj* key : keys) {
            pdf_obj* value = pdf_dict_get_inheritable(ctx_, page, key);
            if (pdf_is_array(ctx_, value))
                pdf_dict_put_rect(ctx_, page, key, fz_intersect_rect(fz_transform_rect(pdf_to_rect(ctx_, value), m),
                                                                     upright));
        }
        pdf_dict_put_rect(ctx_, page, PDF_NAME(MediaBox), upright);
        pdf_dict_put_int(ctx_, page, PDF_NAME(Rotate), 0);
        TurnPageAnnotations(ctx_, page, m);
    });
    LoadSelectedPageBox();
    return done ? 1 : 0;
}

int32_t Document::RotatePage(int32_t angle)
{
    pdf_obj* page = PageObject(selectedPage_);
    if (page == nullptr || angle % 90 != 0)
        return 0;
    uprightPage_ = nullptr;
    return mu_.Try([&] {
        const int current = pdf_to_int(ctx_, pdf_dict_get_inheritable(ctx_, page, PDF_NAME(Rotate)));
        pdf_dict_put_int(ctx_, page, PDF_NAME(Rotate), (((current + angle) % 360) + 360) % 360);
    }) ? 1 : 0;
}

int32_t Document::DeletePages(int32_t first, int32_t count)
{
    const int32_t pages = PageCount();
    if (first < 1 || count < 1 || first > pages)
        return 0;
    Settle();
    Unspill();
    finishedPages_.clear();  // their numbers change
    const int32_t last = std::min(pages, first + count - 1);
    // A document keeps at least one page.
    if (first == 1 && last == pages)
        return 0;
    if (!mu_.Try([&] { pdf_delete_page_range(ctx_, pdf_, first - 1, last); }))
        return 0;
    const int32_t remaining = PageCount();
    const int32_t selected = selectedPage_ > last ? selectedPage_ - (last - first + 1)
                                                  : std::min(selectedPage_, remaining);
    Reselect(selected);
    return remaining;
}

int32_t Document::InsertPages(int32_t after, int32_t count)
{
    const int32_t pages = PageCount();
    if (after < 0 || after > pages || count < 1)
        return 0;
    Settle();
    Unspill();
    finishedPages_.clear();  // their numbers change
    pdf_obj* model = PageObject(after > 0 ? after : 1);
    fz_rect box = fz_make_rect(0, 0, kDefaultWidth, kDefaultHeight);
    if (model != nullptr)
        mu_.Try([&] { box = BoxOf(ctx_, model, PDF_NAME(MediaBox)); });
    const bool done = mu_.Try([&] {
        for (int i = 0; i < count; ++i)
            InsertBlankPage(ctx_, pdf_, after + i, box.x1 - box.x0, box.y1 - box.y0);
    });
    for (int i = 0; i < count; ++i)
        if (pdf_obj* page = PageObject(after + 1 + i))
            wrappedPages_.insert(pdf_to_num(ctx_, page));
    if (selectedPage_ > after) {
        const int32_t selected = selectedPage_ + count;
        Reselect(selected);
    }
    return done ? PageCount() : 0;
}

int32_t Document::MovePage(int32_t position)
{
    const int32_t pages = PageCount();
    if (position < 1 || position > pages || selectedPage_ < 1)
        return 0;
    Settle();
    Unspill();
    finishedPages_.clear();  // their numbers change
    if (position == selectedPage_)
        return 1;
    pdf_obj* page = PageObject(selectedPage_);
    const bool moved = mu_.Try([&] {
        pdf_obj* kept = pdf_keep_obj(ctx_, page);
        fz_try(ctx_)
        {
            pdf_delete_page(ctx_, pdf_, selectedPage_ - 1);
            pdf_insert_page(ctx_, pdf_, position - 1, kept);
        }
        fz_always(ctx_) { pdf_drop_obj(ctx_, kept); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    Reselect(moved ? position : 1);
    return moved ? 1 : 0;
}

int32_t Document::SetOrigin(int32_t origin)
{
    origin_ = origin == 1 ? 1 : 0;
    return 1;
}

int32_t Document::SetPrecision(int32_t digits)
{
    precision_ = std::clamp(digits, 0, 10);
    for (ContentStream& stream : streams_)
        stream.SetPrecision(precision_);
    return 1;
}

}  // namespace pdfmodule
