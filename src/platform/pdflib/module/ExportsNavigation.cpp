// Outlines, destinations, links and notes.
#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

// Passes outline, destination, link and annotation calls on to the instance's document, with 0 as
// the fallback answer. Items are referred to by number: an outline names its parent, and named
// destinations and links name a destination, so the thing referred to has to be made first. Texts
// are turned into strings on the way, null into an empty one, and whole-number switches into true
// or false.
int32_t DPLNewOutline(int32_t instance, int32_t parent, const char16_t* title, int32_t page, double position)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.NewOutline(parent, Text(title), page, position); });
}

int32_t DPLSetOutlineColor(int32_t instance, int32_t outline, double red, double green, double blue)
{
    // Colour parts go on as given here; the clamping done for drawing colours is not applied.
    return OnDocument(instance, 0, [&](Document& d) { return d.SetOutlineColour(outline, red, green, blue); });
}

int32_t DPLSetOutlineStyle(int32_t instance, int32_t outline, int32_t italic, int32_t bold)
{
    // Any nonzero value turns a style on. Both are passed each time, so a call meant to change
    // only bold must repeat the wanted italic.
    return OnDocument(instance, 0, [&](Document& d) { return d.SetOutlineStyle(outline, italic != 0, bold != 0); });
}

int32_t DPLNewDestination(int32_t instance, int32_t page, int32_t zoom, int32_t destinationType, double left,
                          double top, double right, double bottom)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The four edges go on in the order left, top, right, bottom. These are positions, unlike
        // the width and height that the links take.
        return d.NewDestination(page, zoom, destinationType, left, top, right, bottom);
    });
}

int32_t DPLNewNamedDestination(int32_t instance, const char16_t* name, int32_t destination)
{
    // Ties a name to a destination that already has a number, so DPLNewDestination comes first.
    return OnDocument(instance, 0, [&](Document& d) { return d.NewNamedDestination(Text(name), destination); });
}

int32_t DPLAddLinkToPage(int32_t instance, double left, double top, double width, double height, int32_t page,
                         double position, int32_t options)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Names the page and position directly, so no destination has to be made beforehand.
        return d.AddLinkToPage(left, top, width, height, page, position, options);
    });
}

int32_t DPLAddLinkToDestination(int32_t instance, double left, double top, double width, double height,
                                int32_t destination, int32_t options)
{
    return OnDocument(instance, 0, [&](Document& d) {
        return d.AddLinkToDestination(left, top, width, height, destination, options);
    });
}

int32_t DPLAddLinkToFile(int32_t instance, double left, double top, double width, double height,
                         const char16_t* fileName, int32_t page, double, int32_t newWindow, int32_t options)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The three links that leave the document share AddLinkAction and differ by PDF action
        // type. GoToR opens another PDF at a place in it, which is why this one alone passes a
        // page and a window choice.
        return d.AddLinkAction(left, top, width, height, "GoToR", Text(fileName), page, newWindow, options);
    });
}

int32_t DPLAddLinkToLocalFile(int32_t instance, double left, double top, double width, double height,
                              const char16_t* fileName, int32_t options)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Launch opens a file of whatever kind, so page and window choice have no meaning and are
        // passed as 0.
        return d.AddLinkAction(left, top, width, height, "Launch", Text(fileName), 0, 0, options);
    });
}

int32_t DPLAddLinkToWeb(int32_t instance, double left, double top, double width, double height,
                        const char16_t* address, int32_t options)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // URI hands over an address. The text must stay in the same argument as the file names
        // above, since AddLinkAction takes the target there for each type.
        return d.AddLinkAction(left, top, width, height, "URI", Text(address), 0, 0, options);
    });
}

int32_t DPLAddNoteAnnotation(int32_t instance, double left, double top, int32_t, double popupLeft, double popupTop,
                             double popupWidth, double popupHeight, const char16_t* title, const char16_t* contents,
                             double red, double green, double blue, int32_t open)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The order changes here: title and contents move ahead of the popup's measures. The
        // neighbouring doubles all look alike to the compiler, so check both parameter lists when
        // changing either.
        return d.AddNote(left, top, Text(title), Text(contents), popupLeft, popupTop, popupWidth, popupHeight, red,
                         green, blue, open != 0);
    });
}

int32_t DPLAddStampAnnotation(int32_t instance, double left, double top, double width, double height,
                              int32_t stampType, const char16_t* title, const char16_t* contents, double red,
                              double green, double blue)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // The texts come after the stamp type and before the colour, unlike in AddNote, where they
        // precede the popup's measures.
        return d.AddStamp(left, top, width, height, stampType, Text(title), Text(contents), red, green, blue);
    });
}

int32_t DPLAnnotationCount(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.AnnotationCount(); });
}

int32_t DPLSetAnnotBorderColor(int32_t instance, int32_t annotation, double red, double green, double blue)
{
    // The colour is given to the annotation as a whole through SetAnnotationColour, with nothing
    // here that limits it to a border.
    return OnDocument(instance, 0, [&](Document& d) { return d.SetAnnotationColour(annotation, red, green, blue); });
}
