// The text commands: their selection tests, the case of a group's texts,
// the line spacing of the selection and the removal of word wrapping and
// of paragraph markers.

#include <memory>

#include "app/CMainFrame.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "data/DataBoxMeasure.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "richtext/TextCase.h"
#include "model/font_record.h"
#include "model/CFormDataBox.h"
#include "model/ComputeTextObjectExtent.h"
#include "platform/gdi/CDC.h"
#include "platform/text/FixedField.h"
#include "platform/ui/MessageBox.h"
#include "model/ApplyTextTabStops.h"
#include "view/GroupEditing.h"
#include "view/TextFormatCommands.h"
#include "view/ViewCommandIds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/Symbology.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageMap.h"
#include "app/FrameCommandIds.h"
#include "commands/FormatCommandIds.h"
#include "view/BarcodeCommands.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Run flags a joined run must not carry: its own font or colour, tabs,
// underline, super- and subscript.
constexpr uint32_t kTextFormatKeepsApart = text_data_record::kSetsFont | text_data_record::kSetsColour
    | text_data_record::kTabBefore | text_data_record::kUnderlined | text_data_record::kTabsBefore
    | text_data_record::kSuperscript | text_data_record::kSubscript;
// What the earlier run takes over from the run joined to it.
constexpr uint32_t kTextFormatTakenOver = text_data_record::kTabBefore | text_data_record::kHardLineEnd
    | text_data_record::kTabsBefore | text_data_record::kTabCountMask;
// The document's column width of a new wrapping text, in dots.
constexpr int16_t kTextFormatColumnWide = 2700;
// Picked by TextFormatDefaultColumn when bit 0 of the document's font mode flags is set.
constexpr int16_t kTextFormatColumnNarrow = 1950;
constexpr int kTextFormatColumnKind = 25;

// Folds each run marked with a soft line end into the run before it and tells whether any was
// folded. The runs "Hello ", "wor" (soft) and "ld" (soft and hard) end as one run "Hello world"
// with a hard line end: "wor" is appended first, then "ld" moves to index 1 and is appended as
// well.
bool TextFormatJoinRuns(OCArray<text_data_record>& runs)
{
    bool joined = false;
    for (int i = 0; i < runs.GetSize();) {
        text_data_record& run = runs[i];
        // A run without the soft mark stays as it is and becomes the run that later marked ones
        // are appended to.
        if ((run.flags & text_data_record::kSoftLineEnd) == 0) {
            ++i;
            continue;
        }
        // The first run has nothing before it to join. A run with a font, colour, tab, underline
        // or shift of its own must stay apart, since a joined run holds just one set of these.
        if (i == 0 || (run.flags & kTextFormatKeepsApart) != 0) {
            // A run that stays apart and also has a hard line end loses the soft mark, so its line
            // end counts as a plain hard one again. Without a hard line end it keeps the mark.
            if (run.flags & text_data_record::kHardLineEnd)
                run.flags &= ~text_data_record::kSoftLineEnd;
            ++i;
            continue;
        }
        text_data_record& before = runs[i - 1];
        before.text += run.text;
        // Both length fields repeat the size of the text, so they have to be set again whenever
        // the text changes.
        before.length = static_cast<uint16_t>(before.text.size());
        before.lengthPlus1 = static_cast<uint16_t>(before.text.size() + 1);
        // The joined run now ends where the later run ended, so the later run decides whether a
        // hard line end follows.
        before.flags = (before.flags & ~kTextFormatTakenOver) | (run.flags & kTextFormatTakenOver);
        // The index stays where it is, because the next run moves into this place and may be
        // joined too. The reference `run` must not be used for the joined run after this call.
        runs.RemoveAt(i);
        joined = true;
    }
    return joined;
}

// The width that OnRemoveParagraphMarkers compares with to see whether a text still has the
// standard column and no chosen one.
int16_t TextFormatDefaultColumn(const CDravikDoc& doc)
{
    return (doc.GetFontModeFlags() & 1) ? kTextFormatColumnNarrow : kTextFormatColumnWide;
}

// A data box's display runs again from its template for the current record.
void TextFormatMergeAgain(CDravikDoc& doc, CFormDataBox& box, bool editingInPlace)
{
    // Without a workspace no record can be built, and the box keeps the display runs it has.
    if (Workspace* workspace = GetWorkspace()) {
        DocumentRecord record(doc, *workspace);
        MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), box, editingInPlace);
    }
}

// The flag must agree with the object's real type, because the text is cast to a data box on its
// word alone.
void TextFormatMeasure(CDravikDoc& doc, CFormText& text, bool dataBox)
{
    if (dataBox)
        MeasureDataBox(doc, static_cast<CFormDataBox&>(text), false, false);
    else
        ComputeTextObjectExtent(doc, text, 0);
}

// Wider than the text kinds alone: graphs and OMR fields count too. Code that goes on to cast the
// object to CFormText has to test IsTextObjectKind instead.
bool TextFormatCarriesText(int kind)
{
    return IsTextObjectKind(kind) || IsGraphKind(kind) || IsOmrFieldKind(kind);
}

bool TextFormatIsBarcode(int kind, const CObject* object)
{
    // The order of the tests matters: the kind has to prove that the object is a CFormText before
    // the cast reads it.
    return object && IsTextObjectKind(kind) && static_cast<const CFormText*>(object)->IsBarcode();
}

}  // namespace

// Looks at the group when the view is in selection mode and the group has members, otherwise at
// the single selected object. One member that fits is enough for either answer, so a group of a
// plain text and a barcode text returns true and also sets `barcode`.
bool ViewTextFormatting::SelectionCarriesText(bool* barcode) const
{
    // Cleared before anything else, so the caller reads a defined value even when nothing is
    // selected.
    if (barcode)
        *barcode = false;
    const CDravikDoc* doc = view_.GetDravikDoc();
    bool carries = false;
    const auto look = [&](int kind, const CObject* object) {
        if (!TextFormatCarriesText(kind))
            return;
        carries = true;
        if (barcode && TextFormatIsBarcode(kind, object))
            *barcode = true;
    };
    // A filled group takes the place of the single selection here. In any other edit mode the
    // group is ignored, even if it has members.
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            look(member.kind, member.object);
    } else if (view_.selectedObject) {
        look(view_.selectedKind, view_.selectedObject);
    }
    return carries;
}

// One bordered member is enough for a group. A group without one answers false at once and does
// not fall back to the selected object.
bool ViewTextFormatting::SelectionHasBorderKind() const
{
    // The range test relies on the numeric order of the kinds: a kind added between KindLine and
    // KindDataBox would count as bordered without any change here.
    const auto bordered = [](int kind) { return (kind >= KindLine && kind <= KindDataBox) || IsPictureKind(kind) || IsOmrFieldKind(kind); };
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            if (bordered(member.kind))
                return true;
        return false;
    }
    return view_.selectedObject && bordered(view_.selectedKind);
}

// The two paths decide differently: a group is judged by the kind range of its members alone, a
// single object by its behaviour, which looks at the object itself.
bool ViewTextFormatting::SelectionCanBeTied() const
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            if (member.kind >= KindDataBox && member.kind <= KindDDGraph)
                return true;
        return false;
    }
    if (!view_.selectedObject)
        return false;
    // A kind may have no behaviour, and such an object cannot be tied.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
    return behaviour && behaviour->CanBeTied(*view_.selectedObject);
}

bool ViewTextFormatting::SelectionCanRotate() const
{
    // This too depends on the order of the kinds, from KindPath up to KindDDGraph, with the OMR
    // fields added separately.
    const auto turns = [](int kind) { return (kind >= KindPath && kind <= KindDDGraph) || IsOmrFieldKind(kind); };
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            if (turns(member.kind))
                return true;
        return false;
    }
    return view_.selectedObject && turns(view_.selectedKind);
}

// True as soon as one member of a group is a barcode, even when the others are plain texts.
bool ViewTextFormatting::SelectionIsBarcodeText() const
{
    bool barcode = false;
    SelectionCarriesText(&barcode);
    return barcode;
}

// Unlike SelectionHasTextKind this never looks at the single selected object: outside selection
// mode, or with an empty group, the answer is false.
bool ViewTextFormatting::GroupHasTextKind() const
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || view_.editMode != EditMode::Selection)
        return false;
    for (const s_FormGroupElements& member : doc->GroupMembers[0])
        if (TextFormatCarriesText(member.kind))
            return true;
    return false;
}

// With an empty group the work goes to ApplyTextCaseToSelection. Otherwise the text members are
// changed one after the other, and members of other kinds are passed over.
bool ViewTextFormatting::ChangeCaseOfSelection(int mode)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return false;
    OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    if (members.IsEmpty())
        return ApplyTextCaseToSelection(mode);
    // Taken once before the loop, so a single undo step covers the whole group.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    bool changed = false;
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        const int kind = members[i].kind;
        // Graphs and OMR fields may be in the group as well; only the kinds that pass here may be
        // cast to CFormText.
        if (!IsTextObjectKind(kind))
            continue;
        auto& text = *static_cast<CFormText*>(members[i].object);
        // A copy, not a reference: displayRect can be different after the change, and the old area
        // has to be repainted together with the new one.
        const RECT before = text.displayRect;
        if (ApplyTextCase(*doc, GetWorkspace(), text, IsDataBoxKind(kind), mode, view_.editingInPlace)) {
            changed = true;
            view_.rendering.InvalidateRects(&before, &text.displayRect);
        }
    }
    return changed;
}

// The menu is off during editing in place. For a group it is on when at least one member is a text
// that is no barcode; a single object has to be such a text itself.
void ViewTextFormatting::OnUpdateLineSpacingMenu(CCmdUI& cmdUI)
{
    if (view_.editingInPlace) {
        cmdUI.Enable(false);
        return;
    }
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        bool usable = false;
        // Once a usable member is found the value stays true, so barcodes later in the group
        // cannot switch the menu off again.
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            usable = usable
                || (IsTextObjectKind(member.kind)
                    && !TextFormatIsBarcode(member.kind, member.object));
        cmdUI.Enable(usable);
        return;
    }
    cmdUI.Enable(view_.selectedObject && IsTextObjectKind(view_.selectedKind)
                 && !TextFormatIsBarcode(view_.selectedKind, view_.selectedObject));
}

// Undoes the wrapping of a text: first its column widths go, then the runs marked soft are joined.
// OnRemoveWrapping uses it, and ApplyQuickBarcode does so before it turns a text into certain 2-D
// codes. Neither measures here, so the caller has to do what follows, such as measuring and
// bounds.
bool RejoinMarkedRuns(MergedRecord& merged, CFormText& text, bool dataBox)
{
    // Read before the record is touched, because it decides whether the record may go. An indented
    // text keeps its column record, which also holds the indentation, and loses only the widths.
    const bool indented = text.columns && (text.columns->flags & text_column_record::kIndentation) != 0;
    if (indented)
        text.columns->widths.RemoveAll();
    else
        text.ReleaseColumnRecord();
    // A plain text has one run array, and it is joined whether or not the text is indented.
    if (!dataBox)
        return TextFormatJoinRuns(text.runs);
    auto& box = static_cast<CFormDataBox&>(text);
    // A data box can have a second run array, the merged one on display. Without it only the box's
    // own runs are left to join, and those stay as they are when the box is indented.
    OCArray<text_data_record>* shown = merged.Find(box);
    if (!shown)
        return !indented && TextFormatJoinRuns(box.runs);
    // Each join stands in its own statement, so the second array is joined even when the first one
    // already gave true. The displayed runs are left alone for an indented box, the box's own runs
    // are not.
    const bool joined = !indented && TextFormatJoinRuns(*shown);
    const bool designJoined = TextFormatJoinRuns(box.runs);
    return designJoined || joined;
}

// The spacing starts as the line height of the font in the first run, and a custom spacing then
// replaces it.
void ViewTextFormatting::GetSelectionLineSpacing(int32_t& lineHeight, int32_t& spacing, uint32_t& unit)
{
    const Workspace* workspace = GetWorkspace();
    unit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : 0;
    // The results are set before the early return, so the caller has defined values without a
    // selected text as well.
    lineHeight = 0;
    spacing = -1;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    const auto& text = *static_cast<const CFormText*>(view_.selectedObject);
    // Font 1 is the font of a text whose first run sets none, or that has no runs.
    int font = 1;
    if (!text.runs.IsEmpty() && text.runs[0].SetsFont())
        font = text.runs[0].fontNumber;
    // Without the font's entry there is no line height: only a custom
    // spacing is known. A run naming an empty slot is measured in font 0.
    if (const font_record* measured = SlotOrFontZero(doc->FontTable, font)) {
        const font_record& record = *measured;
        // A record with resolution 0 is taken as one of 300, so the conversion never gets a zero
        // resolution.
        lineHeight = ToDots300(record.cellHeight, record.resolution ? record.resolution : 300);
        spacing = Length::FromDots(lineHeight).MilliDots();
    }
    // Comes after the font's part on purpose: the custom spacing wins, and it is known even when
    // no font entry was found.
    if (text.customLineSpacingOn)
        spacing = ResolveValueUnit(*doc, text.lineSpacing);
    // Only units up to UnitPoint are handed on for showing the value; with a higher one the form
    // unit set at the start remains.
    if (text.lineSpacing.Unit() <= UnitPoint)
        unit = text.lineSpacing.Unit();
}

// The spacing is in the internal units that GetSelectionLineSpacing returns. The repaint and the
// selection feedback run even when the values are the same; undo, the modified flag and measuring
// depend on a real change.
void ViewTextFormatting::SetSelectionLineSpacing(bool on, int32_t spacing)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    // Switching off what is already off ends here, without a repaint or an undo step.
    if (!on && !text.customLineSpacingOn)
        return;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // The old area is invalidated before measuring replaces displayRect. The margin of 32 on each
    // side is used again for the new area below.
    CRect before(text.displayRect);
    before.InflateRect(32, 32);
    view_.InvalidateObjectRect(*dc, &before);
    // The stored value is resolved before it is compared, so the same distance kept in another
    // unit is no change and makes no undo step.
    if (text.customLineSpacingOn != (on ? 1 : 0) || ResolveValueUnit(*doc, text.lineSpacing) != spacing) {
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        doc->SetModifiedFlag(true);
        text.customLineSpacingOn = on ? 1 : 0;
        // Measuring follows this line because it has to see both the switch and the new spacing.
        // Without a workspace the value is stored with unit 0.
        text.lineSpacing = value_unit::Resolved(spacing, GetWorkspace() ? GetWorkspace()->m_Preferences.FormUnit() : 0);
        TextFormatMeasure(*doc, text, IsDataBoxKind(view_.selectedKind));
    }
    CRect after(text.displayRect);
    after.InflateRect(32, 32);
    view_.InvalidateObjectRect(*dc, &after);
    // The feedback is drawn last, when the object has its new extent.
    view_.selection.SelectObjectWithFeedback(*dc, *doc, view_.selectedObject);
}

// Works in a fixed order: undo snapshot, joining the runs, merging a data box again, measuring,
// then bounds. Each later step reads what the earlier one left in the text.
void ViewTextFormatting::OnRemoveWrapping()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    // A text without an active column width and a column record has no wrapping to remove, so
    // nothing is saved or repainted.
    if (!text.columnWidthOn || !text.columns)
        return;
    const bool dataBox = IsDataBoxKind(view_.selectedKind);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // Done while the object still has its old bounds. The feedback for the new bounds follows at
    // the end through SelectObjectWithFeedback.
    view_.selection.RedrawSelectionFeedback(*dc, *doc, view_.selectedObject, false);
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const RECT before = text.displayRect;
    // The result is not needed: even when no run was joined, the column widths are gone and the
    // text has to be measured again.
    RejoinMarkedRuns(doc->WindowMerged(), text, dataBox);
    // The merge builds the display from the box's runs, so it comes after the join and before the
    // measuring.
    if (dataBox)
        TextFormatMergeAgain(*doc, static_cast<CFormDataBox&>(text), view_.editingInPlace);
    TextFormatMeasure(*doc, text, dataBox);
    // Without wrapping the active width follows the measured one, which is why it is taken only
    // after measuring.
    text.activeColumnWidth = text.measuredWidth;
    text.CalcBounds(*doc);
    text.NormalizeBounds(*doc, false);
    view_.rendering.InvalidateRects(&before, &text.displayRect);
    view_.selection.SelectObjectWithFeedback(*dc, *doc, view_.selectedObject);
    doc->SetModifiedFlag(true);
}

// Marks the hard line ends as soft and then makes sure that the text has a column to wrap in. A
// text that wraps already keeps its width. Merging, measuring and bounds come last, when marks,
// width and tab stops are in place.
void ViewTextFormatting::OnRemoveParagraphMarkers()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    const bool dataBox = IsDataBoxKind(view_.selectedKind);
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const RECT before = text.displayRect;
    // The hard flag stays beside the soft one. The pair is what other code recognises:
    // StartsBulletParagraph sees no paragraph end in it while the text wraps, and
    // TextFormatJoinRuns can turn it back into a plain hard end.
    const auto mark = [](OCArray<text_data_record>& runs) {
        for (text_data_record& run : runs)
            if (run.flags & text_data_record::kHardLineEnd)
                run.flags |= text_data_record::kSoftLineEnd;
    };
    // A data box on display has two run arrays, and both need the marks.
    mark(text.runs);
    if (dataBox)
        if (OCArray<text_data_record>* shown = doc->WindowMerged().Find(static_cast<CFormDataBox&>(text)))
            mark(*shown);
    if (!text.columnWidthOn) {
        // A first column width equal to the standard one counts as not chosen, and the record with
        // it is released.
        const int16_t standard = TextFormatDefaultColumn(*doc);
        if (text.columns && !text.columns->widths.IsEmpty()
            && ResolveValueUnitDots(*doc, text.columns->widths[0]) == standard)
            text.ReleaseColumnRecord();
        // The text wraps at the width it has now unless another width was set. With a standard of
        // 2700 and a measured width of 840, an active width of 2700 or 0 becomes 840, while 1200
        // stays 1200.
        if (text.activeColumnWidth == static_cast<uint16_t>(standard) || text.activeColumnWidth == 0)
            text.activeColumnWidth = text.measuredWidth;
        if (dataBox && text.measuredWidth == 0) {
            // An empty box gets a small frame to wrap in; no mark records it.
            text.activeColumnWidth = 300;
            text.measuredWidth = 300;
            if (text.measuredHeight < 10)
                text.measuredHeight = 150;
        }
        // The width is still 0 for a plain text that measures 0; wrapping then stays off, as there
        // is no width to wrap at.
        if (text.activeColumnWidth != 0) {
            const uint32_t unit = GetWorkspace() ? GetWorkspace()->m_Preferences.FormUnit() : 0;
            text.SetColumnWidth(*doc, static_cast<int16_t>(text.activeColumnWidth), static_cast<int32_t>(unit));
            text.columnWidthOn = 1;
        }
    }
    // Runs after the column width is set and before the merge and the measuring, which work with
    // the text as it stands then.
    ApplyTextTabStops(*doc, text, false);
    if (dataBox)
        TextFormatMergeAgain(*doc, static_cast<CFormDataBox&>(text), view_.editingInPlace);
    TextFormatMeasure(*doc, text, dataBox);
    text.CalcBounds(*doc);
    text.NormalizeBounds(*doc, false);
    view_.rendering.InvalidateRects(&before, &text.displayRect);
    doc->SetModifiedFlag(true);
    // From here on nothing in the text changes. The Column box of the ribbon is only read to
    // decide whether the hint is shown.
    CMainFrame* frame = GetMainFrame();
    const CString column = frame ? frame->GetRibbonEditText(ID_FORMAT_COLUMN) : CString();
    const Workspace* workspace = GetWorkspace();
    const uint32_t unit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : 0;
    // An empty box, a missing frame and a width of 0 or less all lead to the hint. The removal of
    // the markers stands in each case.
    if (column.empty() || ParseMeasurement(*doc, column, unit, kTextFormatColumnKind, 0) <= 0)
        platform::ShowMessageBox(u"A column width needs to be defined for word wrapping; see Format Text > Column",
                                 CString(), MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// The quick barcode types 1-6 are the symbologies' numbers.
uint8_t* TextFormatKindFlag(CFormText& text, int type)
{
    // The table names each flag as a pointer to a member, so the result points into this very text
    // and is usable only as long as the text exists. A number without a symbology gives null.
    const Symbology* symbology = FindSymbology(static_cast<SymbologyId>(type));
    return symbology ? &(text.*symbology->flag) : nullptr;
}

}  // namespace

// Copies the quick barcode preferences into the members and then takes one of two ways. Type 0
// applies the Code 39 choice and the font and returns early; any other type switches its symbology
// on or off in the selected text.
void ViewTextFormatting::ApplyQuickBarcode(CDravikDoc& doc)
{
    const Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    const Preferences_record& prefs = workspace->m_Preferences;
    quickBarcodeType = prefs.QuickkeyBarcodeType;
    quickBarcodeFontSize = prefs.QuickkeyBarcodeFontSize;
    quickBarcodeFont = platform::FieldText(prefs.QuickkeyBarcodeFont);
    if (quickBarcodeType == 0) {
        if (view_.selectedObject && IsTextObjectKind(view_.selectedKind))
            ApplyCode39Choice(prefs, *static_cast<CFormText*>(view_.selectedObject));
        CMainFrame* frame = GetMainFrame();
        // A font is set only when the preferences hold both a name and a size.
        if (frame && !quickBarcodeFont.empty() && quickBarcodeFontSize != 0) {
            view_.fonts.SetCurrentFontSize(quickBarcodeFontSize);
            view_.fonts.SetCurrentFont(*frame, doc, quickBarcodeFont, true, 3, 0);
        }
        return;
    }
    uint8_t* wanted = nullptr;
    if (view_.selectedObject && IsTextObjectKind(view_.selectedKind))
        wanted = TextFormatKindFlag(*static_cast<CFormText*>(view_.selectedObject), quickBarcodeType);
    // Null when no text is selected or the type has no symbology; in both cases the text stays as
    // it was.
    if (!wanted)
        return;
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    // Using the command a second time clears this one flag and leaves the settings and the font as
    // they are.
    if (*wanted) {
        *wanted = 0;
    } else {
        const auto quick = static_cast<SymbologyId>(quickBarcodeType);
        // For these three kinds the wrapping is removed and the marked runs are joined before the
        // text becomes a barcode. The other kinds keep their columns and runs.
        if (quick == SymbologyId::Pdf417 || quick == SymbologyId::QrCode || quick == SymbologyId::Aztec)
            RejoinMarkedRuns(doc.WindowMerged(), text, IsDataBoxKind(view_.selectedKind));
        // `wanted` points at one of the flags cleared here, so it can be set only after the loop.
        // This way one symbology of the table is on at a time, whichever was on before.
        for (const Symbology& symbology : Symbologies()) {
            text.*symbology.flag = 0;
            if (symbology.olderFlag)
                text.*symbology.olderFlag = 0;
        }
        *wanted = 1;
        // The table's own starting values go in first; the switch below then writes further
        // fields, and its values stand where both touch the same one.
        if (const Symbology* placed = FindSymbology(quick))
            for (const SymbologySetting& setting : placed->settings)
                SetSettingValue(text, setting, setting.placedValue);
        switch (quick) {
        case SymbologyId::MaxiCode: text.maxiCodeMode = 4; break;
        case SymbologyId::Usps4State:
            text.uspsAlignment = 6;
            text.uspsRoutingCode.clear();
            text.uspsRoutingInTracking = 0;
            text.usps65 = 0;
            break;
        case SymbologyId::QrCode:
            text.qrScale = 100;
            text.qrVersion = 40;
            text.qrErrorCorrection = 0;
            text.word59 = 0xFFFF;
            // Checked after the runs were joined and the QR settings written, so it sees the text
            // in its new form.
            CheckNewBarcodeDataLength(doc.WindowMerged(), text, IsDataBoxKind(view_.selectedKind));
            break;
        default: break;
        }
        ResetToDefaultPrinterFont(doc, text);
    }
    // Both ways, on and off, meet here, because either changes what the text shows.
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, false);
    doc.SetModifiedFlag(true);
    view_.rendering.InvalidateRects(nullptr, nullptr);
}

// The commands this part takes, added to the view's message map.
void ViewTextFormatting::AddCommands(MessageMapOf<CDravikView>& map)
{
    // The mode is captured by value because the returned handler is called long after changeCase
    // has returned. The result of ChangeCaseOfSelection is dropped.
    const auto changeCase = [](int mode) {
        return [mode](ViewTextFormatting& text) { text.ChangeCaseOfSelection(mode); };
    };
    // Case and mirroring are for texts that are no barcodes.
    const auto updateChangeCase = [](ViewTextFormatting& text, CCmdUI& cmdUI) {
        // SelectionCarriesText fills `barcode`, so the call stands in its own statement before the
        // value is read. One barcode in a group switches the command off for the whole group.
        bool barcode = false;
        const bool carries = text.SelectionCarriesText(&barcode);
        cmdUI.Enable(carries && !barcode);
    };
    // Only a barcode switches this off; it stays on when nothing is selected.
    const auto updateParagraph = [](ViewTextFormatting& text, CCmdUI& cmdUI) {
        cmdUI.Enable(!text.SelectionIsBarcodeText());
    };
    // The member of the view that the map has to reach before it calls a handler of this class.
    constexpr auto part = &CDravikView::textFormatting;
    using T = ViewTextFormatting;
    // Some ranges below begin and end with the same command. They are ranges because
    // OnLineSpacingFactor takes the command's id, which the handlers entered through Command do
    // not. Every range relies on its ids being consecutive, so a new id inside one would reach the
    // same handler.
    map.Command(ID_TEXT_LOWER_CASE, part, changeCase(CaseLower))
        .Command(ID_TEXT_UPPER_CASE, part, changeCase(CaseUpper))
        .Command(ID_TEXT_TITLE_CASE, part, changeCase(CaseTitle))
        .Command(ID_TEXT_SENTENCE_CASE, part, changeCase(CaseSentence))
        // Case, paragraph and wrapping.
        .Update(ID_TEXT_CHANGE_CASE, part, updateChangeCase)
        .Update(ID_MIRROR_FONT, part, updateChangeCase)
        .Update(ID_FORMAT_PARAGRAPH, part, updateParagraph)
        .Update(ID_LINE_SPACING_MENU, part, &T::OnUpdateLineSpacingMenu)
        .Command(ID_REMOVE_WRAPPING, part, &T::OnRemoveWrapping)
        .Command(ID_REMOVE_PARAGRAPH_MARKERS, part, &T::OnRemoveParagraphMarkers)
        // Bullets and numbering.
        .Command(ID_BULLETED_LIST, part, &T::OnBulletedList)
        .Command(ID_NUMBERED_LIST, part, &T::OnNumberedList)
        .CommandRange(ID_BULLET_FILLED_CIRCLE, ID_BULLET_CHECK, part, &T::OnBulletStyle)
        .CommandRange(ID_NUMBERING_DIGITS, ID_NUMBERING_ROMAN, part, &T::OnBulletStyle)
        .Command(ID_BULLETS_NONE_SYMBOLS, part, &T::OnBulletsNone)
        .Command(ID_BULLETS_NONE_NUMBERS, part, &T::OnBulletsNone)
        .Update(ID_BULLETED_LIST, part, &T::OnUpdateBulletedList)
        .Update(ID_NUMBERED_LIST, part, &T::OnUpdateNumberedList)
        .UpdateRange(ID_BULLET_FILLED_CIRCLE, ID_BULLET_CHECK, part, &T::OnUpdateBulletStyle)
        .UpdateRange(ID_NUMBERING_DIGITS, ID_NUMBERING_ROMAN, part, &T::OnUpdateBulletStyle)
        .Update(ID_BULLETS_NONE_SYMBOLS, part, &T::OnUpdateBulletsNone)
        .Update(ID_BULLETS_NONE_NUMBERS, part, &T::OnUpdateBulletsNone)
        // Line spacing.
        .CommandRange(ID_TOOLBAR_LINESPACING_1, ID_TOOLBAR_LINESPACING_1, part, &T::OnLineSpacingFactor)
        .CommandRange(ID_TOOLBAR_LINESPACING_115, ID_TOOLBAR_LINESPACING_115, part, &T::OnLineSpacingFactor)
        .CommandRange(ID_TOOLBAR_LINESPACING_15, ID_TOOLBAR_LINESPACING_15, part, &T::OnLineSpacingFactor)
        .CommandRange(ID_TOOLBAR_LINESPACING_2, ID_TOOLBAR_LINESPACING_25, part, &T::OnLineSpacingFactor)
        .CommandRange(ID_TOOLBAR_LINESPACING_3, ID_TOOLBAR_LINESPACING_3, part, &T::OnLineSpacingFactor)
        .Command(ID_TOOLBAR_LINESPACING_OPTIONS, part, &T::OnCustomLineSpacing)
        .Update(ID_TOOLBAR_LINESPACING_1, part, &T::OnUpdateLineSpacingFactor)
        .Update(ID_TOOLBAR_LINESPACING_115, part, &T::OnUpdateLineSpacingFactor)
        .Update(ID_TOOLBAR_LINESPACING_15, part, &T::OnUpdateLineSpacingFactor)
        .UpdateRange(ID_TOOLBAR_LINESPACING_2, ID_TOOLBAR_LINESPACING_25, part, &T::OnUpdateLineSpacingFactor)
        .Update(ID_TOOLBAR_LINESPACING_3, part, &T::OnUpdateLineSpacingFactor)
        .Update(ID_TOOLBAR_LINESPACING_OPTIONS, part, &T::OnUpdateCustomLineSpacing)
        // «Names», the paragraph dialog, spelling, find and replace.
        .Command(ID_MERGE2FIELDS, part, &T::OnReplaceGuillemetNames)
        .Update(ID_MERGE2FIELDS, part, &T::OnUpdateReplaceGuillemetNames)
        .Command(ID_FORMAT_PARAGRAPH, part, &T::OnParagraph)
        .Command(ID_TOOLS_SPELLCHECK, part, &T::OnSpellCheck)
        .Command(ID_EDIT_FIND, part, &T::OnFind)
        .Command(ID_EDIT_REPLACE, part, &T::OnReplace)
        // Text format commands (commands/ViewFormatCommands.cpp).
        .Command(ID_UNDERLINE, part, &T::OnUnderlineCommand)
        .Update(ID_UNDERLINE, part, &T::OnUpdateUnderlineCommand)
        .CommandRange(ID_TOOLBAR_UNDERLINE_SINGLESOLID, ID_TOOLBAR_UNDERLINE_SINGLEBROKEN, part,
                      &T::OnUnderlineStyleCommand)
        .UpdateRange(ID_TOOLBAR_UNDERLINE_SINGLESOLID, ID_TOOLBAR_UNDERLINE_SINGLEBROKEN, part,
                     &T::OnUpdateUnderlineStyleCommand)
        .CommandRange(ID_SUBSCRIPT, ID_SUPERSCRIPT, part, &T::OnShiftCommand)
        .UpdateRange(ID_SUBSCRIPT, ID_SUPERSCRIPT, part, &T::OnUpdateShiftCommand)
        .CommandRange(ID_ALIGN_CENTER, ID_ALIGN_RIGHT, part, &T::OnAlignmentCommand)
        .UpdateRange(ID_ALIGN_CENTER, ID_ALIGN_RIGHT, part, &T::OnUpdateAlignmentCommand)
        .CommandRange(ID_BOLD, ID_ITALIC, part, &T::OnBoldItalicCommand)
        .UpdateRange(ID_BOLD, ID_ITALIC, part, &T::OnUpdateBoldItalicCommand)
        .CommandRange(ID_FONT_INCREASE, ID_FONT_DECREASE, part, &T::OnFontSizeStepCommand)
        .UpdateRange(ID_FONT_INCREASE, ID_FONT_DECREASE, part, &T::OnUpdateFontSizeStepCommand)
        .Command(ID_TOOLBAR_UNDERLINE_OPTIONS, part, &T::OnUnderlineOptions);
}
