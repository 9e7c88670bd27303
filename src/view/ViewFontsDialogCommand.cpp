// The "Change Font" command of texts and data boxes: the selection's font
// described for the dialog and the dialog's choices applied after OK.

#include "view/FontDialogCommand.h"

#include "app/CMainFrame.h"
#include "model/DocColorSlots.h"
#include "model/FormObjectBehaviour.h"
#include "model/SymbolSets.h"
#include "model/FontLookup.h"
#include "fonts/PrinterFontFaces.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "fonts/ui/CFormatFont.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/archive/OCArray.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "model/DataFieldTable.h"
#include "model/FieldReferences.h"
#include "model/dataTable.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/MessageBox.h"
#include <iterator>
#include <optional>

#include "platform/richedit/RichEditControl.h"

namespace {

// The text a described selection's font and colour come from.
struct FontDialogReference {
    // Null when no text or data box is described. The pointer is borrowed from the document, and
    // OnFontDialog compares it with the selected object after the dialog closes.
    const CFormText* text = nullptr;
    bool dataBox = false;
    // Stays 1 when nothing is selected; 0 means that no run font was found. OnFontDialog reads
    // both as font 1.
    int font = 1;
    bool hasColour = false;
    ColorReference colour{};
};

FontDialogReference DescribeFontDialogText(const CFormText& text, bool dataBox)
{
    FontDialogReference ref;
    ref.text = &text;
    ref.dataBox = dataBox;
    ref.font = 0;
    if (text.runs.IsEmpty())
        return ref;
    // A bulleted text is described by its first paragraph, not the bullet.
    const text_data_record& run = text.runs[text.bulleted && text.runs.GetSize() >= 2 ? 1 : 0];
    ref.font = run.SetsFont() ? run.fontNumber : 0;
    if (run.SetsColour()) {
        ref.hasColour = true;
        ref.colour.slot = run.ColourSlot();
    }
    return ref;
}

constexpr uint32_t kFontDialogTransformMismatch = 15481;
constexpr uint32_t kFontDialogBoldWeight = 10;

// The barcode group of a barcode font choice (0-11) and of a field's
// barcode transform (0-9); the two must agree.
constexpr int kFontDialogFontGroups[] = {0, 3, 2, 0, 1, 0, 0, 0, 0, 5, 6, 4};
constexpr int kFontDialogTransformGroups[] = {0, 1, 2, 3, 3, 4, 4, 4, 5, 6};

// Only warns: the font stays applied.
void WarnOfBarcodeTransformMismatch(const CDravikDoc& doc, const CFormDataBox& box, int fontChoice)
{
    // The data runs hold the reference; the display runs may hold the merged record.
    const OCArray<text_data_record>& runs = box.runs;
    // The run texts are joined before the search, so a field reference split over two runs is
    // still found.
    CString text;
    for (int i = 0; i < runs.GetSize(); ++i)
        text += runs[i].text;
    const FieldReferenceScan field = FindNextFieldReference(doc.DataState.fields, text);
    if (!field.found || field.rowIndex < 0 || field.rowIndex >= doc.DataState.fields.Count())
        return;
    // The transform number starts at bit 3: a masked value of 24 gives 24 >> 3 = 3, which is group
    // 3. Font choice 1 is in group 3 too, so that pair shows no message.
    const auto transform = static_cast<size_t>((doc.DataState.fields.rows[field.rowIndex].flags & kRowBarcodeMask) >> 3);
    const auto choice = static_cast<size_t>(fontChoice);
    // Both numbers index the tables below. A negative font choice becomes a huge size_t in the
    // cast, so the upper bound alone turns it away too.
    if (transform >= std::size(kFontDialogTransformGroups) || choice >= std::size(kFontDialogFontGroups))
        return;
    if (kFontDialogFontGroups[choice] != kFontDialogTransformGroups[transform])
        platform::ShowMessageBox(platform::LoadString(kFontDialogTransformMismatch), {}, MB_OK | MB_ICONWARNING);
}

}  // namespace

// Weights from 10 up are bold, 5 to 9 regular and below 5 light. For the font at the caret
// OnFontDialog passes only 10 or 7, so that font never gets a light name.
CString FontStyleNameOf(uint32_t weight, bool italic)
{
    if (weight >= 10)
        return italic ? u"Bold-Italic" : u"Bold";
    if (weight < 5)
        return italic ? u"Light-Italic" : u"Light";
    return italic ? u"Italic" : u"Regular";
}

// Lightness is not kept: "Light" clears both flags and "Light-Italic" sets only italic. A name not
// listed here clears both as well.
void FontStyleFlagsOf(std::u16string_view style, bool& bold, bool& italic)
{
    bold = style == u"Bold" || style == u"Bold-Italic";
    italic = style == u"Italic" || style == u"Light-Italic" || style == u"Bold-Italic";
}

void ViewFonts::OnFontDialog()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame)
        return;
    FontDialogReference ref;
    const OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    if (view_.editMode == EditMode::Selection && !members.IsEmpty()) {
        ref.font = 0;
        // Only the last member is looked at. If it is neither a text nor a data box, ref.text
        // stays null and the dialog starts from font 1 without a colour.
        for (int i = members.GetSize() - 1; i >= 0; --i) {
            if (!IsTextObjectKind(members[i].kind))
                break;
            ref = DescribeFontDialogText(*static_cast<const CFormText*>(members[i].object), IsDataBoxKind(members[i].kind));
            break;
        }
    } else if (view_.selectedObject && IsTextObjectKind(view_.selectedKind)) {
        ref = DescribeFontDialogText(*static_cast<const CFormText*>(view_.selectedObject), IsDataBoxKind(view_.selectedKind));
    }

    FormatFontData data;
    // With the editor open, the font at its caret is described.
    std::optional<platform::RichFont> atCaret;
    if (view_.editingInPlace && view_.inPlaceText.inPlaceEditor.IsWindow()) {
        const platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
        atCaret = control.FontInfo(control.FontAtCaret());
    }
    const int number = ref.font > 0 ? ref.font : 1;
    // A number past the slot table gives no record. Without a caret font, the face, size and style
    // then reach the dialog empty.
    const font_record* record = number < kFontSlotCount ? doc->FontTable.fontSlots[number] : nullptr;
    if (atCaret) {
        data.texts[1] = atCaret->face;
        // A twip is a twentieth of a point, so five hundredths: 240 twips become 1200, or 12
        // points. SetCurrentFontSize divides by 5 for the way back.
        data.texts[2] = FormatHundredths(atCaret->twips * 5);
        const bool italic = (atCaret->styles & platform::kRichItalic) != 0;
        data.texts[3] = FontStyleNameOf((atCaret->styles & platform::kRichBold) ? kFontDialogBoldWeight : 7, italic);
        // A face the document holds: its record gives the weight and the rest.
        if (const font_record* held = LookupFontRecordNotLogo(*doc, atCaret->face)) {
            // A substitute's record does not describe the style, so the caret's own bold and
            // italic stay. For other records the weight is reduced to 10 or 7, while italic still
            // comes from the caret.
            if (!held->Has(kFontTrueTypeSubstitute))
                data.texts[3] = FontStyleNameOf(held->Weight() >= kFontDialogBoldWeight ? kFontDialogBoldWeight : 7,
                                                italic);
            data.texts[4] = FormatSymbolSet(held->symbolSet);
            data.texts[7] = held->codePageName;
            data.values[4] = held->Has(kFontInverted) ? 1 : 0;
            data.values[5] = (held->flags2 & kFlags2Mirror) != 0 ? 1 : 0;
        }
    } else if (record) {
        FontNameOfNumber name;
        if (GetFontNameByIndex(*doc, number, name, false, true)) {
            // Template and instantiated printer fonts are shown by their display name, which
            // depends on the text's orientation; 1 stands in when no text is described.
            data.texts[1] = record->Has(kFontPrinterTemplate) || record->Has(kFontInstantiated)
                                ? GetDisplayFontName(*doc, *record, name.name, ref.text ? ref.text->fontOrientation : 1)
                                : name.name;
            // An empty display name falls back to the table's name, because this face is also what
            // the dialog's choice is compared with later.
            if (data.texts[1].empty())
                data.texts[1] = name.name;
        }
        data.texts[2] = FormatHundredths(record->pointSize);
        data.texts[3] = FontStyleNameOf(record->Weight(), (record->style & 1) != 0);
        data.texts[4] = FormatSymbolSet(record->symbolSet);
        data.texts[7] = record->codePageName;
        data.values[4] = record->Has(kFontInverted) ? 1 : 0;
        data.values[5] = (record->flags2 & kFlags2Mirror) != 0 ? 1 : 0;
    }
    if (atCaret) {
        data.values[2] = static_cast<int32_t>(atCaret->rgb);
    } else {
        data.values[2] = ref.hasColour ? static_cast<int32_t>(GetDocColorValue(*doc, ref.colour, false)) : 0;
        data.values[3] = ref.hasColour && IsDocColorCmyk(*doc, ref.colour.slot) ? 1 : 0;
    }
    OCArray<FormatFontData> described;
    described.Add(data);

    CFormatFont dialog(&view_);
    dialog.m_Document = doc;
    dialog.m_FontName = data.texts[1];
    dialog.m_Size = data.texts[2];
    dialog.m_Style = data.texts[3];
    dialog.m_SymbolSet = data.texts[4];
    dialog.m_CodePage = data.texts[7];
    dialog.m_ReverseBackground = data.values[4];
    dialog.m_Mirror = data.values[5];
    dialog.m_Color = static_cast<uint32_t>(data.values[2]);
    dialog.m_CmykFlag = data.values[3] != 0;
    dialog.m_Tint = ref.hasColour ? GetDocColorTint(*doc, ref.colour.slot) : 0;
    bool changed = false;
    {
        // The pause lasts until the end of this block, so it covers applying the choices as well
        // as the open dialog.
        DeferredTimerPause pause(frame);
        // Cancel leaves here, before the undo snapshot and before any current font setting is
        // touched.
        if (dialog.DoModal() != IDOK)
            return;
        changed = ApplyFontDialogResult(*doc, *frame, dialog, described, data.values[4] != 0, data.values[5] != 0);
    }
    // Only a single selected object is remeasured here; a group member that merely served as the
    // description does not equal selectedObject.
    if (changed && ref.text && view_.selectedObject == ref.text)
        view_.textFormatting.RemeasureTextObject(*doc, *const_cast<CFormText*>(ref.text), ref.dataBox);
}

// Applies the choices in a fixed order: undo snapshot, colour, size, face as current font, style
// flags, and last the font on the selection. The result is true when a flag was set or the font
// was applied, and it decides whether the caller remeasures.
bool ViewFonts::ApplyFontDialogResult(CDravikDoc& doc, CMainFrame& frame, CFormatFont& dialog,
                                        const OCArray<FormatFontData>& described, bool reverseBefore,
                                        bool mirrorBefore)
{
    // The snapshot must come before the colour, the first thing changed. While the in-place editor
    // is open no document snapshot is taken here.
    if (!view_.editingInPlace)
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
    const CString describedFace = described.IsEmpty() ? CString() : described[0].texts[1];
    // An unchanged face starts with no flags, so the size and the style alone decide what is
    // passed on.
    int flags = dialog.m_FontName != describedFace ? kFontChangeFace | kFontChangeFirstRunOnly : 0;
    view_.selectionFormat.ApplyColourToSelection(doc, dialog.m_Color, dialog.m_CmykColor, true, false, dialog.m_CmykFlag, dialog.m_Tint,
                           false);
    const int32_t size = ParseHundredths(dialog.m_Size);
    // The flag follows the frame's current size, not the text's: choosing 1200 while the frame
    // already holds 1200 sets no flag. Zero and negative sizes are left out.
    if (size > 0 && SetCurrentFontSize(size))
        flags |= kFontChangeSize;
    Workspace& workspace = frame.m_Workspace;
    bool bold = false;
    bool italic = false;
    FontStyleFlagsOf(dialog.m_Style, bold, italic);
    // The face becomes current first: a new current face clears the style,
    // and the style chosen with it in the dialog must stay.
    const int symbolSet = dialog.m_SymbolSet.empty() ? 0 : ParseSymbolSet(doc, dialog.m_SymbolSet);
    SetCurrentFont(frame, doc, dialog.m_FontName, false, 0, symbolSet);
    // This compares with the workspace before the lines below overwrite it. After a new face both
    // current flags are false, so choosing Bold counts as a style change and choosing Regular does
    // not.
    const bool styleChanged = bold != workspace.m_CurrentBold || italic != workspace.m_CurrentItalic
                              || (dialog.m_ReverseBackground != 0) != reverseBefore || (dialog.m_Mirror != 0) != mirrorBefore;
    // These must be stored before the second SetCurrentFont call. That call finds the same face
    // already current, so it does not clear them again.
    workspace.m_CurrentBold = bold;
    workspace.m_CurrentItalic = italic;
    workspace.m_CurrentReverse = dialog.m_ReverseBackground != 0;
    workspace.m_CurrentMirror = dialog.m_Mirror != 0;
    if (styleChanged)
        flags |= kFontChangeStyle;
    const bool applied = SetCurrentFont(frame, doc, dialog.m_FontName, true, flags, symbolSet);
    // The check needs one selected data box, since the field reference is read from its runs.
    if (applied && IsDataBoxKind(view_.selectedKind) && view_.selectedObject)
        WarnOfBarcodeTransformMismatch(doc, *static_cast<const CFormDataBox*>(view_.selectedObject), dialog.m_BarcodeFont);
    // "Set As Default" has no document text colour slot to set: new texts
    // take slot 0's colour.
    return flags != 0 || applied;
}
