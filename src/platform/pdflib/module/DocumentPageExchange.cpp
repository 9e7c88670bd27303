// Pages taken from other documents, and pages captured for drawing.
#include <cmath>
#include <numbers>

#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

namespace {
// A copy of a page of the same document, with the attributes it inherits
// made its own, inserted at the end.
void AppendCopyOfPage(fz_context* ctx, pdf_document* pdf, pdf_obj* page)
{
    // Only the dictionary itself is copied: its entries, Contents among them, still refer to the
    // same objects as those of the original page, so both pages show the same streams.
    pdf_obj* copy = pdf_copy_dict(ctx, page);
    pdf_obj* ref = nullptr;
    // Set inside fz_try and read in fz_always: without fz_var, the value could be lost when an
    // error jumps out of the block.
    fz_var(ref);
    fz_try(ctx)
    {
        pdf_obj* inherited[] = {PDF_NAME(Resources), PDF_NAME(MediaBox), PDF_NAME(CropBox), PDF_NAME(Rotate)};
        for (pdf_obj* key : inherited) {
            pdf_obj* value = pdf_dict_get_inheritable(ctx, page, key);
            if (value != nullptr)
                pdf_dict_put(ctx, copy, key, value);
        }
        // The copy must not stay tied to the original's node in the page tree; pdf_insert_page
        // gives it a Parent of its own. Annotations are left out because they would otherwise
        // belong to two pages.
        pdf_dict_del(ctx, copy, PDF_NAME(Parent));
        pdf_dict_del(ctx, copy, PDF_NAME(Annots));
        ref = pdf_add_object(ctx, pdf, copy);
        pdf_insert_page(ctx, pdf, -1, ref);
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, ref);
        pdf_drop_obj(ctx, copy);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
}

// All content streams of a page as one buffer.
fz_buffer* PageContent(fz_context* ctx, pdf_obj* page)
{
    fz_buffer* content = fz_new_buffer(ctx, 1024);
    fz_buffer* part = nullptr;
    fz_var(part);
    fz_try(ctx)
    {
        pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
        // Contents may be one stream or an array of them. A page without any gives a count of 1
        // and a null stream, which the check below skips, so the result is an empty buffer.
        const int count = pdf_is_array(ctx, contents) ? pdf_array_len(ctx, contents) : 1;
        for (int i = 0; i < count; ++i) {
            pdf_obj* stream = pdf_is_array(ctx, contents) ? pdf_array_get(ctx, contents, i) : contents;
            if (!pdf_is_stream(ctx, stream))
                continue;
            part = pdf_load_stream(ctx, stream);
            fz_append_buffer(ctx, content, part);
            // Keeps the last token of one stream apart from the first of the next: "Q" followed by
            // "q" would otherwise read as "Qq".
            fz_append_byte(ctx, content, '\n');
            fz_drop_buffer(ctx, part);
            // Cleared so that fz_always does not drop the same buffer a second time.
            part = nullptr;
        }
    }
    fz_always(ctx) { fz_drop_buffer(ctx, part); }
    fz_catch(ctx)
    {
        fz_drop_buffer(ctx, content);
        fz_rethrow(ctx);
    }
    return content;
}
}  // namespace

int32_t Document::AppendPagesOf(Document& source, const std::vector<int>& pages)
{
    // The whole list is checked before anything changes, so one bad number returns 0 with no page
    // appended.
    const int32_t available = source.PageCount();
    for (int page : pages)
        if (page < 1 || page > available)
            return 0;
    Settle();
    source.Settle();
    // MuPDF reads a spilled object as null, so the source's objects have to be back in memory
    // before they are copied.
    source.Unspill();
    const bool self = &source == this;
    // One graft map is kept for each source, so a later call for the same source can reuse fonts
    // and images already brought over.
    Graft* graft = self ? nullptr : &grafts_[source.pdf_];
    return mu_.Try([&] {
        if (self) {
            // Copies go in at the end, so the numbers still to be looked up do not shift.
            for (int page : pages)
                AppendCopyOfPage(ctx_, pdf_, pdf_lookup_page_obj(ctx_, pdf_, page - 1));
            return;
        }
        GraftPages(*graft, source.pdf_, pages);
    }) ? 1 : 0;
}

// Runs inside MuContext::Try; a map that a failed graft leaves is dropped.
void Document::GraftPages(Graft& graft, pdf_document* source, const std::vector<int>& pages)
{
    fz_try(ctx_)
    {
        // Objects the source gained since the map was made are unknown to it.
        const int objects = pdf_xref_len(ctx_, source);
        // The new map starts empty: objects already brought over through the old one are copied
        // again when a page needs them.
        if (graft.map != nullptr && graft.sourceObjects != objects) {
            pdf_drop_graft_map(ctx_, graft.map);
            graft.map = nullptr;
        }
        if (graft.map == nullptr) {
            graft.map = pdf_new_graft_map(ctx_, pdf_);
            graft.sourceObjects = objects;
        }
        for (int page : pages)
            pdf_graft_mapped_page(ctx_, graft.map, -1, source, page - 1);
    }
    fz_catch(ctx_)
    {
        pdf_drop_graft_map(ctx_, graft.map);
        graft.map = nullptr;
        fz_rethrow(ctx_);
    }
}

void Document::ForgetSource(const Document& source)
{
    // The key is the address of the source's pdf_document. Left in place, the entry could be found
    // by another document later made at that address, and its map would name the wrong objects.
    const auto found = grafts_.find(source.pdf_);
    if (found == grafts_.end())
        return;
    pdf_drop_graft_map(ctx_, found->second.map);
    grafts_.erase(found);
}

int32_t Document::CapturePage(int32_t page)
{
    const int32_t count = PageCount();
    if (page < 1 || page > count)
        return 0;
    const int32_t previous = selectedPage_;
    SelectPage(page);
    NormalizePage();
    Settle();
    pdf_obj* pageObject = PageObject(page);
    CapturedPage captured;
    const bool made = mu_.Try([&] {
        const fz_rect box = pdf_to_rect(ctx_, pdf_dict_get_inheritable(ctx_, pageObject, PDF_NAME(MediaBox)));
        fz_buffer* content = PageContent(ctx_, pageObject);
        fz_try(ctx_)
        {
            pdf_obj* resources = pdf_dict_get_inheritable(ctx_, pageObject, PDF_NAME(Resources));
            // The form takes the page's content and its resources, inherited ones included, so it
            // can be drawn after the page is gone.
            captured.ref = pdf_new_xobject(ctx_, pdf_, box, fz_identity, resources, content);
            captured.width = box.x1 - box.x0;
            captured.height = box.y1 - box.y0;
            // Deleted last, so a failure while making the form leaves the page in the document.
            pdf_delete_page(ctx_, pdf_, page - 1);
        }
        fz_always(ctx_) { fz_drop_buffer(ctx_, content); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    // Pages after the deleted one move down by one: with page 3 captured, a selected page 5
    // becomes 4, while page 2 stays 2.
    Reselect(previous > page ? previous - 1 : previous);
    if (!made) {
        // The form may already exist when deleting the page fails, so its reference is given up
        // here.
        pdf_drop_obj(ctx_, captured.ref);
        return 0;
    }
    const int32_t id = ids_.Next();
    captured_.emplace(id, captured);
    return id;
}

int32_t Document::DrawCapturedPage(int32_t id, double left, double top, double width, double height)
{
    auto found = captured_.find(id);
    if (found == captured_.end() || selectedPage_ < 1 || found->second.width <= 0 || found->second.height <= 0)
        return 0;
    const CapturedPage& page = found->second;
    // The size check above keeps these divisions from dividing by zero. A page 600 wide drawn at
    // width 300 gets sx = 0.5.
    const double sx = width / page.width, sy = height / page.height;
    const std::string& name = PageResourceName("XObject", "CP", id, page.ref);
    // PDF's y axis points up and the form is placed by its bottom-left corner, hence top minus
    // height. The q and Q keep the scaling from reaching what is drawn next.
    Stream().Op("q").Num(sx).Num(0).Num(0).Num(sy).Num(PdfX(left)).Num(PdfY(top) - height).Op("cm").Name(name)
        .Op("Do Q");
    return 1;
}

// The page's bottom-left corner goes to (left, bottom) and the page turns
// anticlockwise about it.
int32_t Document::DrawRotatedCapturedPage(int32_t id, double left, double bottom, double width, double height,
                                          double angle)
{
    auto found = captured_.find(id);
    if (found == captured_.end() || selectedPage_ < 1 || found->second.width <= 0 || found->second.height <= 0)
        return 0;
    const CapturedPage& page = found->second;
    const double sx = width / page.width, sy = height / page.height;
    const double radians = angle * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const std::string& name = PageResourceName("XObject", "CP", id, page.ref);
    // The matrix scales first and turns afterwards, so the page keeps its proportions along its
    // own sides. At 90 degrees it is 0 sx -sy 0: the page's width runs upwards and its height to
    // the left.
    Stream().Op("q").Num(sx * cosine).Num(sx * sine).Num(-sy * sine).Num(sy * cosine).Num(PdfX(left))
        .Num(PdfY(bottom)).Op("cm").Name(name).Op("Do Q");
    return 1;
}

}  // namespace pdfmodule
