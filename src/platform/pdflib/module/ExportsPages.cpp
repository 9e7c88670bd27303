// Pages of the selected document, captured pages and layers.
#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

// Passes page, captured page, layer and content stream calls on to the instance's document, which
// does the work and keeps the selection between calls. Whole-number answers fall back to 0 and
// measures to 0.0. Several calls name no page or stream, so what they act on depends on what was
// selected before. A few calls are accepted and change nothing.
int32_t DPLNewPage(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.NewPage(); });
}

int32_t DPLPageCount(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.PageCount(); });
}

int32_t DPLSelectPage(int32_t instance, int32_t page)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SelectPage(page); });
}

int32_t DPLSelectedPage(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SelectedPage(); });
}

int32_t DPLSetPageDimensions(int32_t instance, double width, double height)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SetPageDimensions(width, height); });
}

double DPLPageWidth(int32_t instance)
{
    // The fallback is written 0.0 so that the answer's type is double; a plain 0 would make it a
    // whole number and cut off fractions of the page size.
    return OnDocument(instance, 0.0, [](Document& d) { return d.PageWidth(); });
}

double DPLPageHeight(int32_t instance)
{
    return OnDocument(instance, 0.0, [](Document& d) { return d.PageHeight(); });
}

int32_t DPLSetPageBox(int32_t instance, int32_t boxType, double left, double top, double width, double height)
{
    // Takes left, top, width and height, so a caller holding two corners has to subtract first.
    return OnDocument(instance, 0, [&](Document& d) { return d.SetPageBox(boxType, left, top, width, height); });
}

double DPLGetPageBox(int32_t instance, int32_t boxType, int32_t dimension)
{
    // Gives one measure per call, picked by dimension, so reading a whole box takes several calls.
    // The fallback is 0.0 to keep the answer a double.
    return OnDocument(instance, 0.0, [&](Document& d) { return d.GetPageBox(boxType, dimension); });
}

int32_t DPLNormalizePage(int32_t instance, int32_t)
{
    return OnDocument(instance, 0, [](Document& d) { return d.NormalizePage(); });
}

int32_t DPLRotatePage(int32_t instance, int32_t angle)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.RotatePage(angle); });
}

int32_t DPLDeletePages(int32_t instance, int32_t first, int32_t count)
{
    // Pages count from 1 and the second number is a count, not a last page: first 2 with count 3
    // means pages 2, 3 and 4.
    return OnDocument(instance, 0, [&](Document& d) { return d.DeletePages(first, count); });
}

int32_t DPLInsertPages(int32_t instance, int32_t after, int32_t count)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.InsertPages(after, count); });
}

int32_t DPLMovePage(int32_t instance, int32_t position)
{
    // Only the new position is given; which page moves is left to the document.
    return OnDocument(instance, 0, [&](Document& d) { return d.MovePage(position); });
}

// Content is gathered per page and written when the page is left, so a
// bracket needs no work of its own.
int32_t DPLBeginPageUpdate(int32_t instance)
{
    // Still goes through OnDocument, so an instance that gives no document gets the fallback 0 and
    // not 1.
    return OnDocument(instance, 0, [](Document&) { return 1; });
}

int32_t DPLEndPageUpdate(int32_t instance)
{
    // Answers 1 without checking that a bracket was begun, as neither call keeps a record.
    return OnDocument(instance, 0, [](Document&) { return 1; });
}

int32_t DPLUseUnsafeContentStreams(int32_t instance, int32_t)
{
    // The setting is accepted so that callers can go on, but no value of it changes how content is
    // written.
    return OnDocument(instance, 0, [](Document&) { return 1; });
}

int32_t DPLCapturePage(int32_t instance, int32_t page)
{
    // The answer is what the two drawing calls below take as captured, so capture first.
    return OnDocument(instance, 0, [&](Document& d) { return d.CapturePage(page); });
}

int32_t DPLDrawCapturedPage(int32_t instance, int32_t captured, double left, double top, double width, double height)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawCapturedPage(captured, left, top, width, height); });
}

int32_t DPLDrawRotatedCapturedPage(int32_t instance, int32_t captured, double left, double bottom, double width,
                                   double height, double angle)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Measured from the bottom edge, where DPLDrawCapturedPage takes the top. The same numbers
        // therefore mean different places in the two calls.
        return d.DrawRotatedCapturedPage(captured, left, bottom, width, height, angle);
    });
}

int32_t DPLNewOptionalContentGroup(int32_t instance, const char16_t* name)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.NewOptionalContentGroup(Text(name)); });
}

int32_t DPLSetOptionalContentGroupVisible(int32_t instance, int32_t group, int32_t visible)
{
    // Any nonzero value shows the group.
    return OnDocument(instance, 0, [&](Document& d) { return d.SetOptionalContentGroupVisible(group, visible != 0); });
}

int32_t DPLNewContentStream(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.NewContentStream(); });
}

int32_t DPLSelectContentStream(int32_t instance, int32_t stream)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SelectContentStream(stream); });
}

int32_t DPLSetContentStreamOptional(int32_t instance, int32_t group)
{
    // Names a group but no stream, so the stream has to be chosen beforehand with
    // DPLSelectContentStream or a new one made.
    return OnDocument(instance, 0, [&](Document& d) { return d.SetContentStreamOptional(group); });
}
