// Applying the current font to one text or data box: the reference run (the
// first, or the second after a bullet) takes the resolved font, the runs
// after it are remapped, and the object is measured and bounded again.

#include "view/CDravikView.h"

#include <utility>

#include "app/CMainFrame.h"
#include "model/CompactDocumentFonts.h"
#include "commands/ResolveStyledFont.h"
#include "model/FormObjectBehaviour.h"
#include "model/NumberedMessages.h"
#include "data/DataBoxMeasure.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/FontTableBits.h"
#include "fonts/PrinterFontFaces.h"
#include "model/PrinterFontNames.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "platform/gdi/CDC.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormDDGraph.h"
#include "model/CFormOMR.h"
#include "model/ApplyTextTabStops.h"
#include "richtext/TextRunOperations.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/PositionAttachedText.h"
#include "workspace/Workspace.h"

namespace {

// Puts a font change on one object and refits it. ApplyFontToTextObject hands graphs and OMR marks
// to the single-font routine; for texts it either steps the size of each run or resolves one font
// for the reference run and remaps those after it. New attributes come from the frame's workspace,
// kept ones mostly from the reference run's old font. Both text paths repaint before and after
// Remeasure, because the display rectangle may change in between. The style and mirror commands
// write the workspace first and then go through SetCurrentFont, so the workspace must be up to
// date before a font is applied.
constexpr uint32_t kFallbackFontMessage = 15663;
constexpr int kApplyFontOnePoint = 100;  // hundredths
constexpr int kApplyFontBoldWeight = 10;

// With bullets on, run 0 is the bullet itself. A lone run is its own reference, so the index is
// valid whenever there is a run at all.
int ReferenceRunIndex(const CFormText& text) { return text.bulleted && text.runs.GetSize() > 1 ? 1 : 0; }

// Runs after the reference run that set a font take the change; with
// bullets on, the run after a line end (the next bullet) keeps its font.
bool RemapFurtherRuns(CDravikDoc& doc, CFormText& text, int reference, const RunFontChange& change)
{
    bool remapped = false;
    for (int i = reference + 1; i < text.runs.GetSize(); ++i) {
        // The line-end flag sits on the run before the bullet. In bullet, text with line end,
        // bullet, text, the reference is run 1, run 2 is passed over and run 3 is remapped.
        if (text.bulleted && (text.runs[i - 1].flags & text_data_record::kHardLineEnd) != 0)
            continue;
        text_data_record& run = text.runs[i];
        if (!run.SetsFont())
            continue;
        const int number = RemapRunFont(doc, run, change);
        // A run already on the right font does not count, so the result tells the caller whether
        // neighbouring runs may now be worth joining.
        if (number != run.fontNumber) {
            run.fontNumber = static_cast<int16_t>(number);
            MarkFontUsed(doc, number);
            remapped = true;
        }
    }
    return remapped;
}

int OrientationCodeOfLetter(char16_t letter)
{
    switch (letter) {
    case u'L': return 0;
    case u'J': return 2;
    case u'I': return 3;
    default: return 1;
    }
}

// Every run's printer font one point larger or smaller; a run whose font is
// no sized printer name keeps it.
bool StepRunSizes(CDravikDoc& doc, CFormText& text, int step)
{
    bool stepped = false;
    for (text_data_record& run : text.runs) {
        // Runs that set no font and numbers outside the table are passed over before the slot
        // lookup.
        if (!run.SetsFont() || run.fontNumber <= 0 || run.fontNumber >= kFontPositions)
            continue;
        const font_record* record = SlotOrFontZero(doc.FontTable, run.fontNumber);
        if (!record)
            continue;
        const CString variant = GetFontVariantName(record);
        if (variant.empty())
            continue;
        const DecodedFontName decoded = DecodePrinterFontName(doc, variant);
        // Sizes are hundredths of a point: 1000 with step 100 becomes 1100, while a run at 100
        // cannot step down, since 0 is refused.
        if (!decoded.decoded || decoded.pointSize + step <= 0)
            continue;
        SizedIdentifierRequest request =
            RequestForDecodedName(decoded, OrientationCodeOfLetter(decoded.orientationLetter));
        request.pointSize += step;
        const int number = DefineFontSlot(doc, MakePrinterFontIdentifier(doc, decoded.baseName, request), false,
                                          false, true);
        // When no slot could be defined this run keeps its font and the loop goes on, so some runs
        // may step while others stay.
        if (number == -1)
            continue;
        run.fontNumber = static_cast<int16_t>(number);
        MarkFontUsed(doc, number);
        stepped = true;
    }
    return stepped;
}

void Remeasure(CDravikDoc& doc, Workspace& workspace, CFormText& text, CFormDataBox* box)
{
    // Only a box the window currently shows merged needs this, and it comes first because the
    // measuring below works on the displayed runs.
    if (box && doc.WindowMerged().Find(*box)) {
        // The displayed runs are made again from the template runs for the
        // current record (a conditional box by the branch that holds).
        DocumentRecord record(doc, workspace);
        MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
    }
    if (text.columnWidthOn && !text.IsBarcode())
        ApplyTextTabStops(doc, text, false);
    if (box) {
        MeasureDataBox(doc, *box, false, false);
    } else {
        ComputeTextObjectExtent(doc, text, 0);
    }
    // The order matters: tab stops before measuring, the extent before the text is positioned, and
    // the bounds last, as they follow from both.
    PositionAttachedText(doc, text, box != nullptr, true);
    text.CalcBounds(doc);
    if (box)
        box->NormalizeBounds(doc, true);
    else
        text.NormalizeBounds(doc, false);
}

// What the command does not change comes from the reference font. Reverse
// background and mirror are the identifier's two markers.
FontStyleRequest ApplyFontStyle(CDravikDoc& doc, const Workspace& current, int referenceFont, int changeFlags)
{
    // Starts wholly from the workspace; the blocks below put back what the flags leave unchanged.
    // A size-only change thus takes the workspace's size but the old font's bold, italic,
    // underscore and plus. Reverse and mirror stay the workspace's whatever the flags say.
    FontStyleRequest style{current.m_CurrentFontSize, current.m_CurrentBold, current.m_CurrentItalic,
                           current.m_CurrentReverse, current.m_CurrentMirror};
    const FontStyleRequest own = StyleOfFont(doc, referenceFont);
    if ((changeFlags & kFontChangeStyle) == 0) {
        // Bold or italic of the old font is dropped when the current family has no such member.
        style.bold = own.bold && !current.m_FamilyLacksBold;
        style.italic = own.italic && !current.m_FamilyLacksItalic;
        style.underscore = own.underscore;
        style.plus = own.plus;
    }
    if ((changeFlags & kFontChangeSize) == 0)
        style.pointSize = own.pointSize;
    return style;
}

CString ApplyFontFamily(CDravikDoc& doc, std::u16string_view face, int referenceFont, int changeFlags)
{
    CString family(face);
    if ((changeFlags & kFontChangeFace) == 0) {
        // Without a face change the old font's family is kept; if it cannot be mapped, the face
        // passed in stands.
        WindowsFontMapping mapped;
        if (MapPrinterFontToWindowsFont(doc, referenceFont, mapped))
            family = mapped.face;
    }
    return family;
}

}  // namespace

bool ViewFonts::ApplyFontToSingleFontObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object,
                                              std::u16string_view face, int changeFlags, int symbolSet)
{
    if (changeFlags == 0 || !object)
        return false;
    // A graph keeps one font in the document's font mode, an OMR mark its
    // letters' font in its own orientation.
    auto* graph = IsGraphKind(kind) ? static_cast<CFormDDGraph*>(object) : nullptr;
    auto* mark = IsOmrFieldKind(kind) ? static_cast<CFormOMR*>(object) : nullptr;
    if (!graph && !mark)
        return false;
    // A reference into the object, so both kinds share the code below and the assignment further
    // down writes straight into the graph or the mark.
    int16_t& font = graph ? graph->fontNumber : mark->textFont;
    const int fontMode = graph ? static_cast<int>(doc.GetFontModeFlags()) : mark->orientation;
    // A number of 0 or less means no font yet, and font 1 serves as the source of the kept
    // attributes.
    const int referenceFont = font > 0 ? font : 1;
    const FontStyleRequest style = ApplyFontStyle(doc, frame.m_Workspace, referenceFont, changeFlags);
    const CString family = ApplyFontFamily(doc, face, referenceFont, changeFlags);
    const ResolvedFont resolved = ResolveStyledFont(doc, family, style, symbolSet, fontMode);
    if (resolved.number == -1)
        return false;
    if (resolved.fallback)
        ReportWarning(doc, kFallbackFontMessage, family, resolved.family);
    MarkFontUsed(doc, resolved.number);
    // The same font again ends here, before any repaint, and the document is not marked modified.
    if (font == resolved.number)
        return false;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    RECT* shown = graph ? &graph->displayRect : &mark->displayRect;
    view_.InvalidateObjectRect(*dc, shown);
    font = static_cast<int16_t>(resolved.number);
    view_.InvalidateObjectRect(*dc, shown);
    CompactDocumentFonts(&view_, doc, kind);
    doc.SetModifiedFlag(true);
    return true;
}

bool ViewFonts::ApplyFontToTextObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object,
                                        std::u16string_view face, int changeFlags, int symbolSet)
{
    // These kinds have no runs, so they must leave before the cast to CFormText below.
    if (IsGraphKind(kind) || IsOmrFieldKind(kind))
        return ApplyFontToSingleFontObject(doc, frame, kind, object, face, changeFlags, symbolSet);
    if (!IsTextObjectKind(kind))
        return false;
    // For a text kind the caller must pass an object, as it is dereferenced here; the null test
    // stands only in the single-font routine.
    auto& text = static_cast<CFormText&>(*object);
    auto* box = IsDataBoxKind(kind) ? static_cast<CFormDataBox*>(&text) : nullptr;
    if (changeFlags == 0 || text.runs.IsEmpty() || text.IsBarcode())
        return false;

    const int reference = ReferenceRunIndex(text);
    text_data_record& referenceRun = text.runs[reference];
    // A reference run that sets no font counts as font 1, as in the single-font routine.
    const int referenceFont = referenceRun.SetsFont() ? referenceRun.fontNumber : 1;
    const FontStyleRequest style = ApplyFontStyle(doc, frame.m_Workspace, referenceFont, changeFlags);
    const CString family = ApplyFontFamily(doc, face, referenceFont, changeFlags);
    if (changeFlags & (kFontChangeOnePointLarger | kFontChangeOnePointSmaller)) {
        // A one-point step overrides the other flags, and larger wins if both are set. Each run
        // moves from its own size, so a text mixing 1000 and 1400 becomes 1100 and 1500 rather
        // than one size.
        const int step = (changeFlags & kFontChangeOnePointLarger) ? kApplyFontOnePoint : -kApplyFontOnePoint;
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        RedrawTextObject(*dc, doc, object);
        if (!StepRunSizes(doc, text, step))
            return false;
        Remeasure(doc, frame.m_Workspace, text, box);
        RedrawTextObject(*dc, doc, object);
        CompactDocumentFonts(&view_, doc, kind);
        doc.SetModifiedFlag(true);
        return true;
    }

    const int fontMode = text.fontOrientation;
    const ResolvedFont resolved = ResolveStyledFont(doc, family, style, symbolSet, fontMode);
    // No usable font was found; the runs are still untouched, so the object stays as it was.
    if (resolved.number == -1)
        return false;
    if (resolved.fallback)
        ReportWarning(doc, kFallbackFontMessage, family, resolved.family);
    MarkFontUsed(doc, resolved.number);

    // Only the reference run is compared. If it already has the font the whole command counts as
    // no change, and the runs after it are not looked at.
    if (referenceRun.SetsFont() && referenceRun.fontNumber == resolved.number)
        return false;
    const RunFontChange change{resolved.number, family, changeFlags, style, symbolSet, fontMode};
    const auto applyToRuns = [&] {
        const int first = ReferenceRunIndex(text);
        // The flag is set along with the number, because a run without it is treated as setting no
        // font and its number would be ignored.
        text.runs[first].flags |= text_data_record::kSetsFont;
        text.runs[first].fontNumber = static_cast<int16_t>(resolved.number);
        // Joining can shorten the run list, so it waits until the remapping, which walks by index,
        // has finished.
        if ((changeFlags & kFontChangeFirstRunOnly) == 0 && RemapFurtherRuns(doc, text, first, change))
            CoalesceTextRuns(text.runs);
    };
    // A data box's runs are its design: the merge shows the font for the
    // record.
    applyToRuns();
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The runs already hold the new font but displayRect is still the old one, so this covers the
    // old area; the call after Remeasure covers the new.
    RedrawTextObject(*dc, doc, object);
    Remeasure(doc, frame.m_Workspace, text, box);
    RedrawTextObject(*dc, doc, object);
    CompactDocumentFonts(&view_, doc, kind);
    doc.SetModifiedFlag(true);
    return true;
}

void ViewFonts::RedrawTextObject(CDC& dc, CDravikDoc& doc, CObject* object)
{
    if (!object)
        return;
    const auto& text = static_cast<const CFormText&>(*object);
    if (object == view_.selectedObject)
        view_.statusUpdates.ShowSelectionSizeAgain(doc);
    // A linked text is repainted with its whole chain, since a change in one may show in the
    // others; this path ends before the selection feedback.
    if (!text.name.empty()) {
        InvalidateLinkedGroup(dc, doc, text.nameWord);
        return;
    }
    // Feedback is redrawn only for the selected object, and not while it is being edited in place.
    if (object == view_.selectedObject && IsTextObjectKind(view_.selectedKind) && !view_.editingInPlace)
        view_.selection.RedrawSelectionFeedback(dc, doc, object, true);
    view_.InvalidateObjectRect(dc, &text.displayRect);
}

void ViewFonts::InvalidateLinkedGroup(CDC& dc, CDravikDoc& doc, uint16_t groupWord)
{
    // The chain number is the high byte of the word kept with the link name.
    const auto inChain = [groupWord](const CFormText& linked) {
        // The low byte is ignored: words 0x0302 and 0x0305 both belong to chain 3. Unlinked texts
        // are excluded by their empty name, whatever their word holds.
        return !linked.name.empty() && (linked.nameWord >> 8) == (groupWord >> 8);
    };
    for (CFormText* linked : doc.ListOf<CFormText>().Objects())
        if (inChain(*linked))
            view_.InvalidateObjectRect(dc, &linked->displayRect);
    for (CFormDataBox* linked : doc.ListOf<CFormDataBox>().Objects())
        if (inChain(*linked))
            view_.InvalidateObjectRect(dc, &linked->displayRect);
}

bool ViewFonts::SetCurrentFontStyle(int weight, int italic)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return false;
    const bool bold = weight >= kApplyFontBoldWeight;
    const bool slanted = (italic & 1) != 0;
    // Compared before the two assignments below, which would otherwise make the answer false each
    // time.
    const bool changed = frame->m_Workspace.m_CurrentBold != bold || frame->m_Workspace.m_CurrentItalic != slanted;
    frame->m_Workspace.m_CurrentBold = bold;
    frame->m_Workspace.m_CurrentItalic = slanted;
    if (view_.editingInPlace && view_.inPlaceText.inPlaceEditor.IsWindow()) {
        if ((bold || slanted) && view_.GetDravikDoc()) {
            SetCurrentFont(*frame, *view_.GetDravikDoc(), frame->m_Workspace.m_CurrentFontName, true, kFontChangeStyle, 0);
            view_.inPlaceText.inPlaceEditor.SetFocus();
        }
        // With the in-place editor open the answer is false whether or not the style differed;
        // true is returned only outside editing.
        return false;
    }
    return changed;
}

void ViewFonts::OnMirrorFont()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    // Toggled from the selected text's state, not from the workspace's last value. It must be set
    // before SetCurrentFont, because ApplyFontStyle reads mirror from the workspace.
    frame->m_Workspace.m_CurrentMirror = !view_.statusUpdates.SelectedTextIsMirrored(*doc);
    // Taken before the font is applied, so that undo returns to the text as it was.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    SetCurrentFont(*frame, *doc, frame->m_Workspace.m_CurrentFontName, true, kFontChangeStyle, 0);
}

bool ViewFonts::ApplyFontToEditor(CMainFrame& frame, CDravikDoc&, std::u16string_view face)
{
    // The editor takes a look (family, size, styles) and finds the family's
    // member for it when the text is stored, so the family name stands for
    // the member's face and every style is offered.
    view_.inPlaceText.editorFamilyHasBold = true;
    view_.inPlaceText.editorFamilyHasItalic = true;
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    control.SetTypeface(face);
    // The workspace size is in hundredths of a point and a point has 20 twips, hence the 5: 1200
    // (12 points) gives 240.
    control.SetSizeTwips(frame.m_Workspace.m_CurrentFontSize / 5);
    control.SetStyle(platform::kRichBold, frame.m_Workspace.m_CurrentBold);
    control.SetStyle(platform::kRichItalic, frame.m_Workspace.m_CurrentItalic);
    // Comes after face, size and styles, since each of them can change the room the text needs.
    view_.inPlaceText.FitInPlaceEditor();
    return false;
}
