// Layers, outlines, destinations, links and notes of a document.
#include <algorithm>

#include "platform/pdflib/module/Document.h"
#include "platform/text/Utf.h"

namespace pdfmodule {

namespace {
// The stamp type passed to AddStamp is an index into this table, so the order is part of the
// interface: 0 gives "Approved", 4 "Draft" and 13 "TopSecret". New names can go only at the end
// without changing what existing numbers mean.
constexpr const char* kStampNames[] = {
    "Approved", "AsIs", "Confidential", "Departmental", "Draft", "Experimental", "Expired",
    "Final", "ForComment", "ForPublicRelease", "NotApproved", "NotForPublicRelease", "Sold", "TopSecret",
};

// Outline items and annotations both keep their colour under the C key, so one helper serves both.
// Putting a fresh array replaces any colour set before. Components are written as given; PDF
// expects each between 0 and 1. The calls can throw, so run it inside mu_.Try, as its callers do.
void PutColour(fz_context* ctx, pdf_obj* dictionary, double r, double g, double b)
{
    pdf_obj* colour = pdf_dict_put_array(ctx, dictionary, PDF_NAME(C), 3);
    pdf_array_push_real(ctx, colour, r);
    pdf_array_push_real(ctx, colour, g);
    pdf_array_push_real(ctx, colour, b);
}
}  // namespace

// Gives a borrowed object that the caller must not drop. The lookups can raise a MuPDF error, so
// call it only inside a mu_.Try.
pdf_obj* Document::Catalog() { return pdf_dict_get(ctx_, pdf_trailer(ctx_, pdf_), PDF_NAME(Root)); }

// Gives the catalog's layer dictionary, built on first use. A dictionary that is already there is
// returned as it stands, with no check of its entries. Borrowed, and to be called inside mu_.Try.
pdf_obj* Document::OcProperties()
{
    pdf_obj* catalog = Catalog();
    pdf_obj* properties = pdf_dict_get(ctx_, catalog, PDF_NAME(OCProperties));
    if (pdf_is_dict(ctx_, properties))
        return properties;
    properties = pdf_dict_put_dict(ctx_, catalog, PDF_NAME(OCProperties), 2);
    // A new dictionary gets its arrays at once: OCGs lists every group, D/Order sets how viewers
    // list them and D/OFF names the hidden ones. NewOptionalContentGroup pushes to the first two
    // without creating them.
    pdf_dict_put_array(ctx_, properties, PDF_NAME(OCGs), 2);
    pdf_obj* defaults = pdf_dict_put_dict(ctx_, properties, PDF_NAME(D), 3);
    pdf_dict_put_array(ctx_, defaults, PDF_NAME(Order), 2);
    pdf_dict_put_array(ctx_, defaults, PDF_NAME(OFF), 2);
    return properties;
}

// ---- layers

int32_t Document::NewOptionalContentGroup(const std::u16string& name)
{
    // Converted before the Try because MuPDF reports errors with longjmp, which skips C++
    // destructors; a string built inside the lambda could leak. The other methods that take text
    // do the same.
    const std::string utf8 = platform::Utf16ToUtf8(name);
    pdf_obj* ref = nullptr;
    if (!mu_.Try([&] {
            pdf_obj* group = pdf_new_dict(ctx_, pdf_, 2);
            fz_try(ctx_)
            {
                pdf_dict_put(ctx_, group, PDF_NAME(Type), PDF_NAME(OCG));
                pdf_dict_put_text_string(ctx_, group, PDF_NAME(Name), utf8.c_str());
                // The group becomes an indirect object, since OCGs, Order, OFF and page resources
                // must all point at the same one. The local reference to the dictionary is still
                // ours and is dropped in fz_always.
                ref = pdf_add_object(ctx_, pdf_, group);
                pdf_obj* properties = OcProperties();
                pdf_array_push(ctx_, pdf_dict_get(ctx_, properties, PDF_NAME(OCGs)), ref);
                pdf_array_push(ctx_, pdf_dict_getp(ctx_, properties, "D/Order"), ref);
            }
            fz_always(ctx_) { pdf_drop_obj(ctx_, group); }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        })) {
        // The reference is still null if the error came before the object was added; pdf_drop_obj
        // accepts that.
        pdf_drop_obj(ctx_, ref);
        return 0;
    }
    // The id is drawn only after success, and groups_ takes over the reference. Groups, outlines
    // and destinations all draw their ids from ids_.
    const int32_t id = ids_.Next();
    groups_.emplace(id, ref);
    return id;
}

// Sets the state a viewer starts with. A group is visible unless D/OFF lists it, so showing
// removes it from that array and hiding adds it. Returns 0 for an unknown group id.
int32_t Document::SetOptionalContentGroupVisible(int32_t group, bool visible)
{
    auto found = groups_.find(group);
    if (found == groups_.end())
        return 0;
    pdf_obj* ref = found->second;
    return mu_.Try([&] {
        pdf_obj* off = pdf_dict_getp(ctx_, OcProperties(), "D/OFF");
        if (!pdf_is_array(ctx_, off))
            off = pdf_dict_put_array(ctx_, pdf_dict_get(ctx_, OcProperties(), PDF_NAME(D)), PDF_NAME(OFF), 1);
        // The position found guards both changes: hiding a hidden group adds no second entry, and
        // showing a visible one deletes nothing.
        const int at = pdf_array_find(ctx_, off, ref);
        if (visible && at >= 0)
            pdf_array_delete(ctx_, off, at);
        if (!visible && at < 0)
            pdf_array_push(ctx_, off, ref);
    }) ? 1 : 0;
}

// Appends a stream to the selected page and makes it current. The number returned counts from 1
// while currentStream_ counts from 0: with two streams present, the new one has index 2 and the
// caller gets 3. Returns 0 when no page is selected.
int32_t Document::NewContentStream()
{
    if (selectedPage_ < 1)
        return 0;
    Stream();
    streams_.emplace_back(precision_, true);
    currentStream_ = static_cast<int>(streams_.size()) - 1;
    return currentStream_ + 1;
}

// Takes the numbers that NewContentStream returns, from 1 to 64. The upper bound also limits how
// many streams the loop below can open for one call.
int32_t Document::SelectContentStream(int32_t stream)
{
    if (selectedPage_ < 1 || stream < 1 || stream > 64)
        return 0;
    Stream();
    // A stream number taken from an earlier page opens that many streams here.
    while (static_cast<int32_t>(streams_.size()) < stream)
        streams_.emplace_back(precision_, true);
    // With one stream on the page and 3 asked for, the loop has added two, and index 2 becomes
    // current.
    currentStream_ = stream - 1;
    return 1;
}

// Ties the current stream to a layer. The stream keeps the group's id, and the page's Properties
// resources map a name made from that id to the group object, for example "OC7" for group 7. Fails
// without a selected page or for an unknown id.
int32_t Document::SetContentStreamOptional(int32_t group)
{
    auto found = groups_.find(group);
    if (found == groups_.end() || selectedPage_ < 1)
        return 0;
    Stream().SetGroup(group);
    UseResource("Properties", "OC" + std::to_string(group), found->second);
    return 1;
}

// ---- outlines and destinations

pdf_obj* Document::DestinationArray(int32_t page, double position)
{
    // Builds an explicit XYZ destination. Both callers test the page with PageObject first, and
    // run this inside their own Try because the calls below can throw.
    pdf_obj* target = PageObject(page);
    if (target == nullptr)
        return nullptr;
    // MediaBox may sit on a parent node of the page tree rather than on the page, hence the
    // inheritable lookup.
    fz_rect box = pdf_to_rect(ctx_, pdf_dict_get_inheritable(ctx_, target, PDF_NAME(MediaBox)));
    pdf_obj* array = pdf_new_array(ctx_, pdf_, 5);
    pdf_array_push(ctx_, array, target);
    pdf_array_push(ctx_, array, PDF_NAME(XYZ));
    // A null left coordinate, like the null zoom pushed last, tells the viewer to keep its present
    // value; only the vertical position is set.
    pdf_array_push(ctx_, array, PDF_NULL);
    // With origin_ 1 positions run down from the top edge, otherwise up from the bottom. On a box
    // from 0 to 842, position 100 becomes 742 in the first case and stays 100 in the second.
    pdf_array_push_real(ctx_, array, origin_ == 1 ? box.y1 - position : box.y0 + position);
    pdf_array_push(ctx_, array, PDF_NULL);
    // The caller owns the array; both callers pass it straight to pdf_dict_put_drop.
    return array;
}

// Adds an item as the last child of the given outline, or at the top level when parent is 0.
// Parent and page are checked before anything is changed. Each ancestor's Count then rises by one:
// a first child under a lone top-level item takes that item from 0 to 1 and the root from 1 to 2.
int32_t Document::NewOutline(int32_t parent, const std::u16string& title, int32_t page, double position)
{
    if (parent != 0 && outlines_.count(parent) == 0)
        return 0;
    if (PageObject(page) == nullptr)
        return 0;
    const std::string utf8 = platform::Utf16ToUtf8(title);
    pdf_obj* parentRef = parent != 0 ? outlines_[parent].ref : nullptr;
    pdf_obj* ref = nullptr;
    if (!mu_.Try([&] {
            pdf_obj* catalog = Catalog();
            // Top-level items hang from the catalog's Outlines root, which is created when the
            // document has none. It is made an indirect object because its children refer back to
            // it through Parent.
            if (parentRef == nullptr) {
                parentRef = pdf_dict_get(ctx_, catalog, PDF_NAME(Outlines));
                if (!pdf_is_dict(ctx_, parentRef)) {
                    pdf_obj* root = pdf_new_dict(ctx_, pdf_, 3);
                    pdf_dict_put(ctx_, root, PDF_NAME(Type), PDF_NAME(Outlines));
                    pdf_dict_put_drop(ctx_, catalog, PDF_NAME(Outlines), pdf_add_object_drop(ctx_, pdf_, root));
                    // Read back because pdf_dict_put_drop gave our reference to the catalog;
                    // parentRef is borrowed, whichever way it was found.
                    parentRef = pdf_dict_get(ctx_, catalog, PDF_NAME(Outlines));
                }
            }
            pdf_obj* item = pdf_new_dict(ctx_, pdf_, 6);
            fz_try(ctx_)
            {
                pdf_dict_put_text_string(ctx_, item, PDF_NAME(Title), utf8.c_str());
                pdf_dict_put_drop(ctx_, item, PDF_NAME(Dest), DestinationArray(page, position));
                pdf_dict_put(ctx_, item, PDF_NAME(Parent), parentRef);
                ref = pdf_add_object(ctx_, pdf_, item);
                // Siblings form a doubly linked list, so the old Last must be read before it is
                // overwritten below. Adding B after A sets A's Next to B and B's Prev to A; under
                // an empty parent, B becomes both First and Last.
                pdf_obj* last = pdf_dict_get(ctx_, parentRef, PDF_NAME(Last));
                if (pdf_is_dict(ctx_, last)) {
                    pdf_dict_put(ctx_, last, PDF_NAME(Next), ref);
                    pdf_dict_put(ctx_, ref, PDF_NAME(Prev), last);
                } else {
                    pdf_dict_put(ctx_, parentRef, PDF_NAME(First), ref);
                }
                pdf_dict_put(ctx_, parentRef, PDF_NAME(Last), ref);
                // Counts of open items, up the tree.
                for (pdf_obj* node = parentRef; pdf_is_dict(ctx_, node);
                     node = pdf_dict_get(ctx_, node, PDF_NAME(Parent)))
                    pdf_dict_put_int(ctx_, node, PDF_NAME(Count), pdf_dict_get_int(ctx_, node, PDF_NAME(Count)) + 1);
            }
            fz_always(ctx_) { pdf_drop_obj(ctx_, item); }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        })) {
        pdf_drop_obj(ctx_, ref);
        return 0;
    }
    // The map takes over the reference, which SetOutlineColour and SetOutlineStyle later write
    // through. The parent id is kept beside it.
    const int32_t id = ids_.Next();
    outlines_.emplace(id, Outline{ref, parent});
    return id;
}

int32_t Document::SetOutlineColour(int32_t id, double r, double g, double b)
{
    auto found = outlines_.find(id);
    if (found == outlines_.end())
        return 0;
    return mu_.Try([&] { PutColour(ctx_, found->second.ref, r, g, b); }) ? 1 : 0;
}

// Writes the F flags of the item, bit 1 for italic and bit 2 for bold, so both together give 3.
// The whole value is replaced: passing false clears a style set earlier.
int32_t Document::SetOutlineStyle(int32_t id, bool italic, bool bold)
{
    auto found = outlines_.find(id);
    if (found == outlines_.end())
        return 0;
    return mu_.Try([&] { pdf_dict_put_int(ctx_, found->second.ref, PDF_NAME(F), (italic ? 1 : 0) | (bold ? 2 : 0)); })
               ? 1
               : 0;
}

// Builds a destination array and keeps it under an id for AddLinkToDestination and
// NewNamedDestination. Types 2 to 5 fit the page, a horizontal line, a vertical line or a
// rectangle; any other type gives a position with a zoom. Arguments that the chosen type has no
// place for are ignored.
int32_t Document::NewDestination(int32_t page, int32_t zoom, int32_t type, double left, double top, double right,
                                 double bottom)
{
    pdf_obj* target = PageObject(page);
    if (target == nullptr)
        return 0;
    // Declared outside the lambda so that the failure branch can drop a half-filled array.
    pdf_obj* array = nullptr;
    if (!mu_.Try([&] {
            const fz_rect box = pdf_to_rect(ctx_, pdf_dict_get_inheritable(ctx_, target, PDF_NAME(MediaBox)));
            // Only vertical values depend on the origin, as in DestinationArray; left and right
            // are written unchanged.
            auto y = [&](double v) { return origin_ == 1 ? box.y1 - v : box.y0 + v; };
            array = pdf_new_array(ctx_, pdf_, 6);
            pdf_array_push(ctx_, array, target);
            switch (type) {
            case 2: pdf_array_push(ctx_, array, PDF_NAME(Fit)); break;
            case 3:
                pdf_array_push(ctx_, array, PDF_NAME(FitH));
                pdf_array_push_real(ctx_, array, y(top));
                break;
            case 4:
                pdf_array_push(ctx_, array, PDF_NAME(FitV));
                pdf_array_push_real(ctx_, array, left);
                break;
            case 5:
                // FitR wants left, bottom, right, top, which is not the order of the parameters.
                pdf_array_push(ctx_, array, PDF_NAME(FitR));
                pdf_array_push_real(ctx_, array, left);
                pdf_array_push_real(ctx_, array, y(bottom));
                pdf_array_push_real(ctx_, array, right);
                pdf_array_push_real(ctx_, array, y(top));
                break;
            default:
                pdf_array_push(ctx_, array, PDF_NAME(XYZ));
                pdf_array_push_real(ctx_, array, left);
                pdf_array_push_real(ctx_, array, y(top));
                // Zoom arrives in percent, so 150 is written as 1.5. A zoom of 0 stays 0, which
                // PDF reads as keeping the current zoom.
                pdf_array_push_real(ctx_, array, zoom / 100.0);
                break;
            }
        })) {
        pdf_drop_obj(ctx_, array);
        return 0;
    }
    const int32_t id = ids_.Next();
    destinations_.emplace(id, array);
    return id;
}

// Files a destination under a name in the catalog's Dests dictionary, creating that dictionary if
// needed. The name is the key, so using it again replaces the earlier entry. An empty name or an
// unknown destination id returns 0.
int32_t Document::NewNamedDestination(const std::u16string& name, int32_t destination)
{
    auto found = destinations_.find(destination);
    if (found == destinations_.end() || name.empty())
        return 0;
    const std::string utf8 = platform::Utf16ToUtf8(name);
    return mu_.Try([&] {
        pdf_obj* catalog = Catalog();
        pdf_obj* dests = pdf_dict_get(ctx_, catalog, PDF_NAME(Dests));
        if (!pdf_is_dict(ctx_, dests)) {
            pdf_dict_put_drop(ctx_, catalog, PDF_NAME(Dests), pdf_add_new_dict(ctx_, pdf_, 4));
            dests = pdf_dict_get(ctx_, catalog, PDF_NAME(Dests));
        }
        // The dictionary takes its own reference to the array; destinations_ keeps its own, so the
        // id stays usable.
        pdf_dict_puts(ctx_, dests, utf8.c_str(), found->second);
    }) ? 1 : 0;
}

// ---- links and notes

bool Document::RectangleFor(double left, double top, double width, double height, fz_rect& rect) const
{
    // The output rectangle is left unset on failure, so callers must test the result before using
    // it.
    if (selectedPage_ < 1)
        return false;
    // The top edge is converted and the height taken off it, because the box extends downwards
    // while PDF's y grows upwards. If PdfY gives 700 and the height is 20, the box runs from 680
    // to 700.
    const double y1 = PdfY(top);
    const double x0 = PdfX(left), x1 = PdfX(left) + width, y0 = y1 - height;
    // Sorting the corners keeps the rectangle valid for negative sizes: from 700, a height of -20
    // gives 700 to 720 rather than an inverted box.
    rect = fz_make_rect(static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                        static_cast<float>(std::max(x0, x1)), static_cast<float>(std::max(y0, y1)));
    return true;
}

// Shared last step for links and stamps: adds the finished dictionary to the document and lists it
// in the selected page's Annots. It runs its own Try, so it is called after the caller's Try has
// ended. The caller keeps its reference and must drop it whether this succeeds or not.
int32_t Document::AddAnnotation(pdf_obj* dictionary)
{
    pdf_obj* page = PageObject(selectedPage_);
    if (page == nullptr)
        return 0;
    return mu_.Try([&] {
        pdf_obj* annots = pdf_dict_get(ctx_, page, PDF_NAME(Annots));
        if (!pdf_is_array(ctx_, annots))
            annots = pdf_dict_put_array(ctx_, page, PDF_NAME(Annots), 4);
        pdf_dict_put(ctx_, dictionary, PDF_NAME(P), page);
        // pdf_add_object returns a new reference, and the push releases it, leaving Annots as the
        // holder.
        pdf_array_push_drop(ctx_, annots, pdf_add_object(ctx_, pdf_, dictionary));
    }) ? 1 : 0;
}

// Makes a link to a place on a page of this document. The dictionary is built in one guarded step
// and attached by AddAnnotation in a second, so a failure while building leaves the page
// untouched.
int32_t Document::AddLinkToPage(double left, double top, double width, double height, int32_t page, double position,
                                int32_t options)
{
    fz_rect rect;
    if (!RectangleFor(left, top, width, height, rect) || PageObject(page) == nullptr)
        return 0;
    pdf_obj* link = nullptr;
    if (!mu_.Try([&] {
            link = pdf_new_dict(ctx_, pdf_, 5);
            pdf_dict_put(ctx_, link, PDF_NAME(Subtype), PDF_NAME(Link));
            pdf_dict_put_rect(ctx_, link, PDF_NAME(Rect), rect);
            // The Border array holds two corner radii and a line width. A non-zero options value
            // gives a width of 1; zero writes a width of 0, which means no visible frame.
            pdf_obj* border = pdf_dict_put_array(ctx_, link, PDF_NAME(Border), 3);
            pdf_array_push_int(ctx_, border, 0);
            pdf_array_push_int(ctx_, border, 0);
            pdf_array_push_int(ctx_, border, options != 0 ? 1 : 0);
            pdf_dict_put_drop(ctx_, link, PDF_NAME(Dest), DestinationArray(page, position));
        })) {
        pdf_drop_obj(ctx_, link);
        return 0;
    }
    const int32_t result = AddAnnotation(link);
    pdf_drop_obj(ctx_, link);
    return result;
}

// Like AddLinkToPage, but with a destination made earlier by NewDestination, whose fit and zoom
// the link then uses.
int32_t Document::AddLinkToDestination(double left, double top, double width, double height, int32_t destination,
                                       int32_t options)
{
    fz_rect rect;
    auto found = destinations_.find(destination);
    if (found == destinations_.end() || !RectangleFor(left, top, width, height, rect))
        return 0;
    pdf_obj* link = nullptr;
    if (!mu_.Try([&] {
            link = pdf_new_dict(ctx_, pdf_, 5);
            pdf_dict_put(ctx_, link, PDF_NAME(Subtype), PDF_NAME(Link));
            pdf_dict_put_rect(ctx_, link, PDF_NAME(Rect), rect);
            pdf_obj* border = pdf_dict_put_array(ctx_, link, PDF_NAME(Border), 3);
            pdf_array_push_int(ctx_, border, 0);
            pdf_array_push_int(ctx_, border, 0);
            pdf_array_push_int(ctx_, border, options != 0 ? 1 : 0);
            // A plain put, not put_drop: destinations_ still owns the array, so several links can
            // share one destination.
            pdf_dict_put(ctx_, link, PDF_NAME(Dest), found->second);
        })) {
        pdf_drop_obj(ctx_, link);
        return 0;
    }
    const int32_t result = AddAnnotation(link);
    pdf_drop_obj(ctx_, link);
    return result;
}

// kind: "GoToR" (another PDF file at a page), "Launch" (any file), "URI".
int32_t Document::AddLinkAction(double left, double top, double width, double height, const std::string& kind,
                                const std::u16string& target, int32_t page, int32_t newWindow, int32_t options)
{
    // All three kinds share the rectangle and border, and differ only in the action dictionary. An
    // empty target is refused.
    fz_rect rect;
    if (!RectangleFor(left, top, width, height, rect) || target.empty())
        return 0;
    const std::string utf8 = platform::Utf16ToUtf8(target);
    pdf_obj* link = nullptr;
    if (!mu_.Try([&] {
            link = pdf_new_dict(ctx_, pdf_, 5);
            pdf_dict_put(ctx_, link, PDF_NAME(Subtype), PDF_NAME(Link));
            pdf_dict_put_rect(ctx_, link, PDF_NAME(Rect), rect);
            pdf_obj* border = pdf_dict_put_array(ctx_, link, PDF_NAME(Border), 3);
            pdf_array_push_int(ctx_, border, 0);
            pdf_array_push_int(ctx_, border, 0);
            pdf_array_push_int(ctx_, border, options != 0 ? 1 : 0);
            pdf_obj* action = pdf_dict_put_dict(ctx_, link, PDF_NAME(A), 4);
            // The kind is written unchecked as the action's type, so callers must pass one of the
            // three names exactly.
            pdf_dict_put_name(ctx_, action, PDF_NAME(S), kind.c_str());
            if (kind == "URI") {
                // A URI is stored as its plain bytes. A text string could be re-encoded as UTF-16
                // for characters outside PDF's own encoding. The return leaves only the lambda, so
                // the attaching step still runs.
                pdf_dict_put_string(ctx_, action, PDF_NAME(URI), utf8.c_str(), utf8.size());
                return;
            }
            pdf_dict_put_text_string(ctx_, action, PDF_NAME(F), utf8.c_str());
            if (newWindow != 0)
                pdf_dict_put_bool(ctx_, action, PDF_NAME(NewWindow), 1);
            if (kind == "GoToR") {
                pdf_obj* destination = pdf_dict_put_array(ctx_, action, PDF_NAME(D), 2);
                // A page in another file has no object here to point at, so it is given as a
                // number from 0: page 1 becomes 0, and 0 or a negative page is also written as 0.
                pdf_array_push_int(ctx_, destination, std::max(0, page - 1));
                pdf_array_push(ctx_, destination, PDF_NAME(Fit));
            }
        })) {
        pdf_drop_obj(ctx_, link);
        return 0;
    }
    const int32_t result = AddAnnotation(link);
    pdf_drop_obj(ctx_, link);
    return result;
}

// Adds a text note with an icon box of 24 by 24 units and a separate popup window at its own
// place. Both start open or closed together. It doesn't use AddAnnotation because two linked
// objects must be added.
int32_t Document::AddNote(double left, double top, const std::u16string& title, const std::u16string& contents,
                          double popupLeft, double popupTop, double popupWidth, double popupHeight, double r,
                          double g, double b, bool open)
{
    fz_rect rect, popupRect;
    if (!RectangleFor(left, top, 24, 24, rect) ||
        !RectangleFor(popupLeft, popupTop, popupWidth, popupHeight, popupRect))
        return 0;
    const std::string titleUtf8 = platform::Utf16ToUtf8(title);
    const std::string contentsUtf8 = platform::Utf16ToUtf8(contents);
    pdf_obj* page = PageObject(selectedPage_);
    return mu_.Try([&] {
        pdf_obj* annots = pdf_dict_get(ctx_, page, PDF_NAME(Annots));
        if (!pdf_is_array(ctx_, annots))
            annots = pdf_dict_put_array(ctx_, page, PDF_NAME(Annots), 4);
        // Both dictionaries are indirect from the start, because the note names its popup and the
        // popup names its parent; as direct objects they would contain each other.
        pdf_obj* note = pdf_add_new_dict(ctx_, pdf_, 8);
        pdf_obj* popup = nullptr;
        // popup is assigned inside fz_try and read in fz_always. Without fz_var its value after a
        // longjmp would be undefined, and the drop could act on a stale pointer.
        fz_var(popup);
        fz_try(ctx_)
        {
            pdf_dict_put(ctx_, note, PDF_NAME(Subtype), PDF_NAME(Text));
            pdf_dict_put_rect(ctx_, note, PDF_NAME(Rect), rect);
            pdf_dict_put_name(ctx_, note, PDF_NAME(Name), "Note");
            pdf_dict_put_text_string(ctx_, note, PDF_NAME(T), titleUtf8.c_str());
            pdf_dict_put_text_string(ctx_, note, PDF_NAME(Contents), contentsUtf8.c_str());
            pdf_dict_put_bool(ctx_, note, PDF_NAME(Open), open);
            pdf_dict_put(ctx_, note, PDF_NAME(P), page);
            PutColour(ctx_, note, r, g, b);
            popup = pdf_add_new_dict(ctx_, pdf_, 5);
            pdf_dict_put(ctx_, popup, PDF_NAME(Subtype), PDF_NAME(Popup));
            pdf_dict_put_rect(ctx_, popup, PDF_NAME(Rect), popupRect);
            pdf_dict_put(ctx_, popup, PDF_NAME(Parent), note);
            pdf_dict_put_bool(ctx_, popup, PDF_NAME(Open), open);
            pdf_dict_put(ctx_, note, PDF_NAME(Popup), popup);
            // Both go into Annots, so one note raises AnnotationCount by 2. On a page that had
            // none, the note is index 1 and its popup index 2 for SetAnnotationColour.
            pdf_array_push(ctx_, annots, note);
            pdf_array_push(ctx_, annots, popup);
        }
        fz_always(ctx_)
        {
            pdf_drop_obj(ctx_, popup);
            pdf_drop_obj(ctx_, note);
        }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    }) ? 1 : 0;
}

int32_t Document::AddStamp(double left, double top, double width, double height, int32_t type,
                           const std::u16string& title, const std::u16string& contents, double r, double g, double b)
{
    fz_rect rect;
    if (!RectangleFor(left, top, width, height, rect))
        return 0;
    // A type outside the table, such as -1 or 14, falls back to "Draft" instead of failing.
    const char* name = type >= 0 && type < static_cast<int32_t>(std::size(kStampNames))
                           ? kStampNames[type]
                           : "Draft";
    const std::string titleUtf8 = platform::Utf16ToUtf8(title);
    const std::string contentsUtf8 = platform::Utf16ToUtf8(contents);
    pdf_obj* stamp = nullptr;
    if (!mu_.Try([&] {
            stamp = pdf_new_dict(ctx_, pdf_, 6);
            pdf_dict_put(ctx_, stamp, PDF_NAME(Subtype), PDF_NAME(Stamp));
            pdf_dict_put_rect(ctx_, stamp, PDF_NAME(Rect), rect);
            pdf_dict_put_name(ctx_, stamp, PDF_NAME(Name), name);
            pdf_dict_put_text_string(ctx_, stamp, PDF_NAME(T), titleUtf8.c_str());
            pdf_dict_put_text_string(ctx_, stamp, PDF_NAME(Contents), contentsUtf8.c_str());
            PutColour(ctx_, stamp, r, g, b);
        })) {
        pdf_drop_obj(ctx_, stamp);
        return 0;
    }
    const int32_t result = AddAnnotation(stamp);
    pdf_drop_obj(ctx_, stamp);
    return result;
}

// Counts every entry in the selected page's Annots, popups included. The count starts at 0 and
// stays there when there is no page, no array or a MuPDF error.
int32_t Document::AnnotationCount()
{
    pdf_obj* page = PageObject(selectedPage_);
    int count = 0;
    if (page != nullptr)
        mu_.Try([&] { count = pdf_array_len(ctx_, pdf_dict_get(ctx_, page, PDF_NAME(Annots))); });
    return count;
}

// The index counts from 1, up to AnnotationCount, and follows the order of the Annots array; index
// 1 reads array element 0.
int32_t Document::SetAnnotationColour(int32_t index, double r, double g, double b)
{
    pdf_obj* page = PageObject(selectedPage_);
    if (page == nullptr || index < 1 || index > AnnotationCount())
        return 0;
    return mu_.Try([&] {
        pdf_obj* annotation = pdf_array_get(ctx_, pdf_dict_get(ctx_, page, PDF_NAME(Annots)), index - 1);
        PutColour(ctx_, annotation, r, g, b);
    }) ? 1 : 0;
}

}  // namespace pdfmodule
