// Outline entries, links and notes over the objects that carry them.
#include "data/MergeDataFields.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ImagePlacement.h"
#include "pdf/render/LinkTargets.h"
#include "pdf/render/PdfColourValues.h"
#include "units/Length.h"

namespace {

constexpr size_t kLinkTextCapacity = 1024;
constexpr int32_t kNoteOffsetDots = 100;
constexpr double kNotePopupWidth = 144, kNotePopupHeight = 96;

}  // namespace

// Searches backward for the latest entry of a lower level. After levels 1, 2, 3, 2 a new level 3
// goes under the last entry, while a new level 2 goes under the first. Returns 0 when there is no
// such entry.
int32_t CPDFGenerator::FindParentOutline(int16_t level) const
{
    for (size_t i = outlineLevels.size(); i-- > 0;)
        if (outlineLevels[i] < level)
            return outlineIds[i];
    return 0;
}

void CPDFGenerator::AddOutlineEntry(const CString& title, int16_t level, int16_t style, uint32_t colour, DotPoint at)
{
    const int32_t parent = FindParentOutline(level);
    const int32_t id = pdf_.DPLNewOutline(parent, title.c_str(), pdf_.DPLPageCount(), Length::FromDots(at.y).Points());
    // A failed entry is not recorded, so later entries cannot become its children and the two
    // lists stay the same length.
    if (id == 0)
        return;
    outlineIds.push_back(id);
    outlineLevels.push_back(level);
    if (colour != 0) {
        const RgbFractions c = RgbFractionsOf(colour);
        pdf_.DPLSetOutlineColor(id, c.red, c.green, c.blue);
    }
    // Style 1 sets the first flag, 2 the second and 3 both.
    if (style != 0)
        pdf_.DPLSetOutlineStyle(id, style & 1, style >= 2 ? 1 : 0);
}

void CPDFGenerator::AddImageOutline(const ImagePlacementFields& image, DotPoint at)
{
    if (!image.outline)
        return;
    // While a form is being collected the entry is stored instead of added, because its final page
    // and place are not known yet. AddCapturedFormOutlines adds it when the form is placed.
    if (collectingForm >= 0) {
        const auto index = static_cast<size_t>(collectingForm);
        if (capturedFormUses.size() <= index)
            capturedFormUses.resize(index + 1);
        // The height is stored relative to the composition origin: y 500 with origin 200 is kept
        // as 300, and placing the form at y 1000 puts the entry at 1300.
        capturedFormUses[index].RecordOutline(
            {image.outlineTitle, image.outlineLevel, image.outlineStyle, image.outlineColour,
             at.y - run.compositionOriginY});
        return;
    }
    AddOutlineEntry(image.outlineTitle, image.outlineLevel, image.outlineStyle, image.outlineColour, at);
}

// Runs once per placement, so a form placed twice gets its entries twice. Each one passes through
// AddOutlineEntry, where its parent is found among the entries present at that moment.
void CPDFGenerator::AddCapturedFormOutlines(size_t index, DotPoint origin)
{
    if (index >= capturedFormUses.size())
        return;
    for (const CapturedFormUses::Outline& outline : capturedFormUses[index].Outlines())
        AddOutlineEntry(outline.title, outline.level, outline.style, outline.colour,
                        DotPoint{origin.x, origin.y + outline.y});
}

// Without a current record the text is returned with its field markers untouched.
CString CPDFGenerator::MergeRecordText(const CString& text, bool validate) const
{
    if (recordFields == nullptr)
        return text;
    return MergeDataFieldsIntoText(*recordFields, text, kLinkTextCapacity, validate, nullptr);
}

// Returns the library's result, or 0 for an unknown kind or a web address that is not allowed.
// Kinds 1 and 3 differ in whether the merged name is validated; kinds 2 and 4 differ in the link
// call, and kind 4 does not use the page value.
int CPDFGenerator::AddLinkOrNote(DotPoint at, int32_t width, int32_t height, const CString& linkText,
                                 const CString& secondText, int kind, int32_t pageValue, int32_t options,
                                 uint32_t colour)
{
    const double left = Length::FromDots(at.x).Points(), top = Length::FromDots(at.y).Points();
    const double w = Length::FromDots(width).Points(), h = Length::FromDots(height).Points();
    int result = 0;
    switch (kind) {
    case 0:
        result = pdf_.DPLAddLinkToPage(left, top, w, h, pageValue, 0.0, options);
        break;
    case 1:
    case 3: {
        const CString name = MergeRecordText(linkText, kind == 3);
        const int32_t destination = pdf_.DPLNewDestination(pageValue, 0, 2, 0.0, 0.0, 0.0, 0.0);
        // The name is registered for the destination, but the link itself uses the destination's
        // id.
        pdf_.DPLNewNamedDestination(name.c_str(), destination);
        result = pdf_.DPLAddLinkToDestination(left, top, w, h, destination, options);
        break;
    }
    case 2:
    case 4: {
        // A path that the record's data made is linked as it stands: data
        // never decides which files are copied into the project.
        const CString merged = MergeRecordText(secondText, true);
        // The comparison is true when merging left the text unchanged, which tells the resolver
        // that the path came from the document and not from the record.
        const CString file = ResolveLinkFilePath(*doc_, merged, merged == secondText);
        result = kind == 2 ? pdf_.DPLAddLinkToFile(left, top, w, h, file.c_str(), pageValue, 0.0, 1, options)
                           : pdf_.DPLAddLinkToLocalFile(left, top, w, h, file.c_str(), options);
        break;
    }
    case 5: {
        const CString address = MergeRecordText(linkText, false);
        // Checked after merging, so the address is judged in the form that would be linked.
        if (!IsAllowedWebAddress(address))
            return 0;
        result = pdf_.DPLAddLinkToWeb(left, top, w, h, address.c_str(), options);
        break;
    }
    case 6:
        // The popup opens 100 dots to the right of and below the note. The note text is used
        // without merging.
        result = pdf_.DPLAddNoteAnnotation(left, top, 0, Length::FromDots(at.x + kNoteOffsetDots).Points(),
                                           Length::FromDots(at.y + kNoteOffsetDots).Points(), kNotePopupWidth,
                                           kNotePopupHeight, u"", linkText.c_str(), 0, 0, 1.0, 1);
        break;
    default:
        return 0;
    }
    if (result == 1 && options != 0 && colour != 0) {
        const RgbFractions c = RgbFractionsOf(colour);
        // The annotation count serves as the index of the one just added, so no other annotation
        // may be added between the link and this call.
        pdf_.DPLSetAnnotBorderColor(pdf_.DPLAnnotationCount(), c.red, c.green, c.blue);
    }
    return result;
}
