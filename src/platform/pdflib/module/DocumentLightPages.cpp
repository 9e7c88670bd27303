// Pages a long document appends, kept out of MuPDF until something reads
// them: a run draws thousands of pages alike but for their numbers, and
// building each page's dictionary, printing it for the spill file and
// dropping it again cost the writer more than drawing the page.
#include <algorithm>
#include <cstdio>

#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

namespace {
// Names MuPDF prints as they are, with no character escaped.
bool PrintsPlain(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

void AppendReference(std::string& out, int object, int generation)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%d %d R", object, generation);
    out.append(text, static_cast<size_t>(length));
}
}  // namespace

// The page drawn on is the newest, the page spilled the oldest.
Document::LightPage* Document::LightPageOf(int object)
{
    if (!lightPages_.empty() && lightPages_.back().object == object)
        return &lightPages_.back();
    for (LightPage& page : lightPages_)
        if (page.object == object)
            return &page;
    return nullptr;
}

Document::LightPage* Document::SelectedLightPage()
{
    if (lightPages_.empty() || pageObject_ == nullptr || lightPages_.back().object != pdf_to_num(ctx_, pageObject_))
        return nullptr;
    return &lightPages_.back();
}

bool Document::NoteLightResource(LightPage& page, const char* kind, const std::string& name, pdf_obj* ref)
{
    if (!pdf_is_indirect(ctx_, ref) || !PrintsPlain(kind) || !PrintsPlain(name))
        return false;
    LightPage::Resource& entry = page.resources.emplace_back();
    entry.kind = kind;
    entry.name = name;
    entry.object = pdf_to_num(ctx_, ref);
    entry.generation = pdf_to_gen(ctx_, ref);
    return true;
}

bool Document::MakeMuPage(int object)
{
    const auto found = std::find_if(lightPages_.begin(), lightPages_.end(),
                                    [&](const LightPage& page) { return page.object == object; });
    if (found == lightPages_.end())
        return true;
    const LightPage page = std::move(*found);
    lightPages_.erase(found);
    // In the order AppendBlankPage, UseResource and WriteStreams put them.
    return mu_.Try([&] {
        pdf_obj* dict = pdf_new_dict(ctx_, pdf_, 6);
        fz_try(ctx_)
        {
            pdf_dict_put(ctx_, dict, PDF_NAME(Type), PDF_NAME(Page));
            pdf_dict_put_rect(ctx_, dict, PDF_NAME(MediaBox), fz_make_rect(0, 0, page.width, page.height));
            pdf_dict_put_int(ctx_, dict, PDF_NAME(Rotate), 0);
            pdf_obj* resources = pdf_dict_put_dict(ctx_, dict, PDF_NAME(Resources), 1);
            page.ForEachResourceKind([&](const std::string& kind) {
                pdf_obj* group = pdf_dict_puts_dict(ctx_, resources, kind.c_str(), 4);
                for (const LightPage::Resource& entry : page.resources)
                    if (entry.kind == kind)
                        pdf_dict_puts_drop(ctx_, group, entry.name.c_str(),
                                           pdf_new_indirect(ctx_, pdf_, entry.object, entry.generation));
            });
            pdf_dict_put_drop(ctx_, dict, PDF_NAME(Parent), pdf_new_indirect(ctx_, pdf_, page.parent, 0));
            if (!page.contents.empty()) {
                pdf_obj* contents = pdf_dict_put_array(ctx_, dict, PDF_NAME(Contents), 4);
                for (const int content : page.contents)
                    pdf_array_push_drop(ctx_, contents, pdf_new_indirect(ctx_, pdf_, content, 0));
            }
            pdf_update_object(ctx_, pdf_, page.object, dict);
        }
        fz_always(ctx_) { pdf_drop_obj(ctx_, dict); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
}

bool Document::MakeMuPages()
{
    bool made = true;
    while (!lightPages_.empty())
        made = MakeMuPage(lightPages_.front().object) && made;
    // Pages handed to the workers with their content come back printed.
    if (handedPages_ > 0) {
        while (!pendingContent_.empty())
            made = CompleteOldestContent() && made;
        made = TakeInHeldContent() && made;
    }
    return made;
}

const std::shared_ptr<const std::string>* Document::LightBox(float width, float height)
{
    if (lightBox_ != nullptr && lightBoxSize_ == std::pair(width, height))
        return &lightBox_;
    fz_buffer* printed = nullptr;
    const bool boxPrinted = mu_.Try([&] {
        pdf_obj* box = pdf_new_rect(ctx_, pdf_, fz_make_rect(0, 0, width, height));
        fz_output* output = nullptr;
        fz_var(output);
        fz_try(ctx_)
        {
            printed = fz_new_buffer(ctx_, 64);
            output = fz_new_output_with_buffer(ctx_, printed);
            pdf_print_obj(ctx_, output, box, 1, 0);
            fz_close_output(ctx_, output);
        }
        fz_always(ctx_)
        {
            fz_drop_output(ctx_, output);
            pdf_drop_obj(ctx_, box);
        }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    if (boxPrinted) {
        unsigned char* data = nullptr;
        const size_t length = fz_buffer_storage(ctx_, printed, &data);
        // A new string: pages handed to the workers hold the one before.
        lightBox_ = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), length);
        lightBoxSize_ = {width, height};
    }
    fz_drop_buffer(ctx_, printed);
    return boxPrinted ? &lightBox_ : nullptr;
}

// As PrintIndirectObject prints the page MakeMuPage makes. The box's
// numbers are printed by MuPDF, once for each size.
bool Document::PrintLightPage(const LightPage& page, std::string& out)
{
    const std::shared_ptr<const std::string>* box = LightBox(page.width, page.height);
    if (box == nullptr)
        return false;
    out.clear();
    PrintLightPageText(page, **box, out);
    return true;
}

// Any thread: it reads nothing of the document.
void Document::PrintLightPageText(const LightPage& page, std::string_view box, std::string& out)
{
    out += std::to_string(page.object);
    out += " 0 obj\n<</Type/Page/MediaBox";
    out += box;
    out += "/Rotate 0/Resources<<";
    page.ForEachResourceKind([&](const std::string& kind) {
        out += '/';
        out += kind;
        out += "<<";
        for (const LightPage::Resource& entry : page.resources) {
            if (entry.kind != kind)
                continue;
            out += '/';
            out += entry.name;
            out += ' ';
            AppendReference(out, entry.object, entry.generation);
        }
        out += ">>";
    });
    out += ">>/Parent ";
    AppendReference(out, page.parent, 0);
    if (!page.contents.empty()) {
        out += "/Contents[";
        for (size_t i = 0; i < page.contents.size(); ++i) {
            if (i > 0)
                out += ' ';
            AppendReference(out, page.contents[i], 0);
        }
        out += ']';
    }
    out += ">>\nendobj\n";
}

}  // namespace pdfmodule
