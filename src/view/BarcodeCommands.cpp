// The Insert Barcode button and its menu of symbologies, and the 2-D
// barcode properties of the selected text or data box.

#include "view/BarcodeCommands.h"

#include <algorithm>
#include <vector>

#include "app/CMainFrame.h"
#include "model/FieldReferences.h"
#include "data/FieldUse.h"
#include "model/Code39FullAscii.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/Symbology.h"
#include "core/NumberTexts.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/FillTwoDBarcodePage.h"
#include "view/CDravikView.h"
#include "view/TextFormatCommands.h"
#include "view/ViewCommandIds.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"

namespace {

// Option word 2 packs three barcode choices side by side: full ASCII in bit 25, density in bits
// 26-27 and symbology in bits 28-31. Symbology 10 is stored as 0xA0000000.
constexpr uint32_t kBarcodeCommandsSymbologyShift = 28;
constexpr uint32_t kBarcodeCommandsSymbologyMask = 0xFu << kBarcodeCommandsSymbologyShift;
constexpr uint32_t kBarcodeCommandsFullAscii = 1u << 25;
constexpr uint32_t kBarcodeCommandsDensityShift = 26;


// Indexed by the two density bits, so four letters cover every possible value; 1 and 3 both give
// M.
constexpr char16_t kBarcodeCommandsDensity[4] = {u'L', u'M', u'H', u'M'};

// The cast keeps the low 16 bits only: 65537 typed in the dialog would be stored as 1.
uint16_t BarcodeCommandsNumber(const CString& text)
{
    return static_cast<uint16_t>(TextToInt(text));
}

}  // namespace

// Built on the first call and unchanged afterwards, so the span and pointers to its entries stay
// valid for later callers.
std::span<const BarcodeMenuEntry> BarcodeMenuEntries()
{
    static const std::vector<BarcodeMenuEntry> entries = [] {
        std::vector<BarcodeMenuEntry> made(std::begin(kFontBarcodeMenuEntries), std::end(kFontBarcodeMenuEntries));
        // Ids are tried from 1 until one has no row, so a gap in the numbering would end the menu
        // there. The id doubles as the quick-key type, which keeps these entries non-zero while
        // the font barcodes have 0.
        for (int id = 1; const Symbology* symbology = FindSymbology(static_cast<SymbologyId>(id)); ++id)
            made.push_back({symbology->insertCommand, id, -1, -1, nullptr, symbology->insertCaption.data()});
        return made;
    }();
    return entries;
}

std::span<const UINT> BarcodeMenuCommands()
{
    static const std::vector<UINT> ids = [] {
        std::vector<UINT> made;
        for (const BarcodeMenuEntry& entry : BarcodeMenuEntries())
            made.push_back(entry.id);
        return made;
    }();
    return ids;
}

// The result points into the static list, so callers may keep it and must not free it.
const BarcodeMenuEntry* FindBarcodeMenuEntry(UINT id)
{
    for (const BarcodeMenuEntry& entry : BarcodeMenuEntries())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// Shifts the density bits down and masks off the symbology above them: 0x08000000 gives index 2,
// the letter H.
char16_t BarcodeDensityLetter(uint32_t optionWord2)
{
    return kBarcodeCommandsDensity[(optionWord2 >> kBarcodeCommandsDensityShift) & 3];
}

int BarcodeSymbology(const Preferences_record& preferences)
{
    return static_cast<int>((preferences.OptionWords[2] & kBarcodeCommandsSymbologyMask) >>
                            kBarcodeCommandsSymbologyShift);
}

// Settings the entry marks as -1 or null keep their earlier values, so a 2-D entry changes the
// quick-key type alone. Picking Code39 (Full ASCII) with density index 2 writes type 0, symbology
// 2, the font "WASP 39 H" and sets bit 25.
void ChooseBarcodeSymbology(Preferences_record& preferences, const BarcodeMenuEntry& entry)
{
    preferences.QuickkeyBarcodeType = static_cast<uint16_t>(entry.quickkeyType);
    uint32_t& word = preferences.OptionWords[2];
    if (entry.symbology >= 0)
        word = (word & ~kBarcodeCommandsSymbologyMask) |
               (static_cast<uint32_t>(entry.symbology) << kBarcodeCommandsSymbologyShift);
    if (entry.fontName) {
        const CString pattern = entry.fontName;
        // Only names with a %c placeholder go through formatting; "WASP UPC EAN JAN" has none and
        // is copied as it stands. The density bits in the word were not touched above, so the
        // letter follows the density already in the preferences.
        const CString name = pattern.find(u"%c") == CString::npos
                                 ? pattern
                                 : platform::FormatRuntime(pattern, BarcodeDensityLetter(word));
        platform::CopyToField(preferences.QuickkeyBarcodeFont, name);
    }
    if (entry.fullAscii == 1)
        word |= kBarcodeCommandsFullAscii;
    else if (entry.fullAscii == 0)
        word &= ~kBarcodeCommandsFullAscii;
}

bool IsBarcodeSymbologyCurrent(const Preferences_record& preferences, const BarcodeMenuEntry& entry)
{
    if (preferences.QuickkeyBarcodeType != entry.quickkeyType)
        return false;
    // A non-zero type belongs to a single table row, so it settles the match. The font barcodes
    // share type 0 and need the symbology compared as well.
    if (entry.quickkeyType != 0)
        return true;
    if (BarcodeSymbology(preferences) != entry.symbology)
        return false;
    // Both Code39 entries have symbology 2 and differ only in the full-ASCII bit; the other font
    // entries ignore that bit.
    if (entry.fullAscii < 0)
        return true;
    return ((preferences.OptionWords[2] & kBarcodeCommandsFullAscii) != 0) == (entry.fullAscii == 1);
}

// The bit alone is not enough: choosing Code128 after Code39 (Full ASCII) leaves bit 25 set, so
// the symbology must be 2 too. In other cases the text's full-ASCII setting is switched off.
void ApplyCode39Choice(const Preferences_record& preferences, CFormText& text)
{
    constexpr int kCode39 = 2;
    SetCode39FullAscii(text, BarcodeSymbology(preferences) == kCode39 &&
                                 (preferences.OptionWords[2] & kBarcodeCommandsFullAscii) != 0);
}

// The table row holds a pointer to the member with the scale, so one expression reads the right
// field for each symbology.
int GetBarcodeScale(const CFormText& text)
{
    const Symbology* symbology = ScaledSymbologyOf(text);
    return symbology ? text.*symbology->scale : 0;
}

void CopyBarcodeSettings(const CDataGlyphPage& dialog, CFormText& text)
{
    const int kind = dialog.symbologyIndex;
    // Rewrites every symbology flag so that at most one stays set; an index without a table row
    // clears them all and the object stops being a 2-D barcode.
    for (const Symbology& symbology : Symbologies())
        text.*symbology.flag = static_cast<uint8_t>(symbology.id == static_cast<SymbologyId>(kind));
    // The table's settings are kept for the symbology chosen only.
    if (const Symbology* chosen = FindSymbology(static_cast<SymbologyId>(kind)))
        for (const SymbologySetting& setting : chosen->settings)
            if (const auto value = dialog.settingValues.find(setting.id); value != dialog.settingValues.end())
                SetSettingValue(text, setting, value->second);
    // From here on the fields are copied whichever symbology was chosen.
    text.pdf417Compression = dialog.pdfCompression;
    // The dialog's list starts at mode 2, so index 0 is stored as 2 and index 2 as 4.
    text.maxiCodeMode = static_cast<uint16_t>(dialog.maxiCodeModeIndex + 2);
    text.dataMatrixSquare = static_cast<uint8_t>(dialog.dataMatrixSquare != 0);
    text.dataMatrixScale = BarcodeCommandsNumber(dialog.dataMatrixScale);
    text.dataMatrixSize = static_cast<uint16_t>(dialog.dataMatrixSize);
    text.uspsRoutingCode = dialog.imbRouting;
    text.uspsAlignment = dialog.imbAlignment;
    text.uspsRoutingInTracking = static_cast<uint8_t>(dialog.imbRoutingInTracking != 0);
    text.usps65 = static_cast<uint8_t>(dialog.imb65Characters != 0);
    // The record keeps "no header" set.
    text.qrCreateHeader = static_cast<uint8_t>(dialog.qrCreateHeader == 0);
    text.qrUppercase = static_cast<uint8_t>(dialog.qrUppercase != 0);
    text.qrScale = BarcodeCommandsNumber(dialog.qrScale);
    text.qrVersion = BarcodeCommandsNumber(dialog.qrVersion);
    text.qrErrorCorrection = static_cast<uint16_t>(dialog.qrErrorCorrection);
    // Cleared first because the new mask may have fewer digits than the old. "1,3" fills the first
    // two slots with 1 and 3; other characters are skipped and digits beyond the last slot are
    // dropped.
    std::fill(std::begin(text.qrMaskPatterns), std::end(text.qrMaskPatterns), uint8_t{0});
    size_t slot = 0;
    for (const char16_t c : dialog.qrMask) {
        if (slot >= std::size(text.qrMaskPatterns))
            break;
        if (c >= u'0' && c <= u'9')
            text.qrMaskPatterns[slot++] = static_cast<uint8_t>(c - u'0');
    }
    const CString* pdfTexts[5] = {&dialog.pdfErrorLevel, &dialog.pdfRows, &dialog.pdfColumns, &dialog.pdfWidthAspect,
                                  &dialog.pdfHeightAspect};
    for (int i = 0; i < 5; ++i)
        text.texts[i] = platform::TrimRight(*pdfTexts[i]);
}

// Copies the dialog's settings, then lets the content decide the object's kind: a data box that
// refers to no field becomes a text, and a text that refers to one may become a data box. The
// selection and the local pointer must follow each such swap, as the bounds and repaint steps at
// the end use them.
void CDravikView::ApplyBarcodeSettings(CDataGlyphPage& dialog, CDravikDoc& doc, bool isDataBox)
{
    auto* text = static_cast<CFormText*>(selectedObject);
    if (!text)
        return;
    // Scale and rectangle are taken before anything changes; the repaint at the end needs them to
    // cover the old symbol.
    const int oldScale = GetBarcodeScale(*text);
    const RECT oldRect = text->displayRect;
    undo.SaveUndoSnapshot(doc, true, true, false);
    CString joined;
    for (int i = 0; i < text->runs.GetSize(); ++i)
        joined += text->runs[i].text;
    // A data box refers while its content names any field, defined yet or
    // not, so that a box designed before its data file keeps its merge.
    const auto refersTo = [&](const CString& content) {
        if (!isDataBox)
            return IsFieldReferenceDefined(doc.DataState.fields, content, false);
        const FieldReferenceScan scan = FindNextFieldReference(doc.DataState.fields, content);
        return scan.found || scan.unresolved != 0;
    };
    CString rows;
    for (const CString& row : dialog.rowTexts)
        rows += row;
    // For a data box, newly entered rows take precedence over the old runs; a text is judged by
    // its old runs here.
    bool referring = refersTo(isDataBox && !rows.empty() ? rows : joined);
    // These must be read before the settings are copied, which overwrites the flags; comparing
    // both states shows whether the symbology is newly chosen.
    const bool wasQr = text->qrCode != 0;
    const bool wasPdf417 = text->pdf417 != 0;
    CopyBarcodeSettings(dialog, *text);
    const bool newQr = !wasQr && text->qrCode;
    if ((!wasPdf417 && text->pdf417) || text->aztec || newQr)
        RejoinMarkedRuns(doc.WindowMerged(), *text, isDataBox);
    if (newQr) {
        ResetToDefaultPrinterFont(doc, *text);
        CheckNewBarcodeDataLength(doc.WindowMerged(), *text, isDataBox);
    } else if (wasQr == (text->qrCode != 0) && text->IsBarcode()) {
        ResetToDefaultPrinterFont(doc, *text);
    }
    // A QR text gets a second look at the rows just entered, since the first test saw only its old
    // runs.
    if (!referring && text->qrCode)
        referring = refersTo(rows);
    // A filled-in routing code counts as a reference even if the content names no field.
    if (!referring && dialog.symbologyIndex != 0 && !dialog.imbRouting.empty())
        referring = true;
    if (!referring && isDataBox) {
        // Content without a field is a text: the box gives way to one.
        auto* box = static_cast<CFormDataBox*>(text);
        // The new rows go into the box before it is converted, so the conversion starts from the
        // edited content.
        if (!dialog.rowTexts.empty()) {
            RebuildBarcodeRuns(*box, dialog.rowTexts);
            doc.WindowMerged().Forget(*box);
        }
        if (CFormText* made = box->MakeStaticText(doc)) {
            // The box leaves the document once its replacement exists, and the selection is moved
            // to the new text so that it no longer points at the removed box.
            doc.RemoveDataBox(box);
            selectedObject = made;
            selectedKind = KindText;
            text = made;
        }
    } else if (!(referring && !isDataBox) && !dialog.rowTexts.empty()) {
        // Reached by a box that still refers to a field and by a text that does not. The merge
        // state of a box is forgotten because its runs were replaced.
        RebuildBarcodeRuns(*text, dialog.rowTexts);
        if (CFormDataBox* box = AsDataBox(text))
            doc.WindowMerged().Forget(*box);
    } else if (referring && !isDataBox) {
        bool converted = false;
        if (CFormDataBox* box = FindObjectFieldReference(doc, text, false, true, false, converted);
            box && converted) {
            selectedObject = box;
            selectedKind = KindDataBox;
            text = box;
        }
    }
    text->CalcBounds(doc);
    // Tests the selected kind rather than the parameter, because the object may have changed kind
    // above.
    if (IsDataBoxKind(selectedKind))
        static_cast<CFormDataBox*>(text)->NormalizeBounds(doc, false);
    else
        text->NormalizeBounds(doc, true);
    doc.SetModifiedFlag(true);
    // With an unchanged scale, repainting the old and new rectangles is enough; otherwise the
    // whole view is redrawn.
    if (GetBarcodeScale(*text) == oldScale)
        rendering.InvalidateRects(&oldRect, &text->displayRect);
    else
        InvalidateRect(nullptr);
}

void CDravikView::RebuildBarcodeRuns(CFormText& text, const CStringArray& rows)
{
    // Copied by value before the runs are removed, so its formatting survives for the new runs; an
    // object without runs starts from a default record.
    const text_data_record first = text.runs.GetSize() > 0 ? text.runs[0] : text_data_record{};
    text.runs.RemoveAll();
    for (size_t i = 0; i < rows.size(); ++i) {
        text_data_record run = first;
        // The first run keeps only the colour bit of the old flags; each later row is marked with
        // a hard line end.
        run.flags = i == 0 ? (9u | (first.flags & text_data_record::kSetsColour))
                           : text_data_record::kHardLineEnd;
        run.text = rows[i];
        // Lengths are 16-bit and follow the text: "ABC" gives 3 and 4.
        run.length = static_cast<uint16_t>(run.text.size());
        run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
        text.runs.Add(run);
    }
}

// Arms the tool first and asks afterwards; if the tip returns false, the view goes back to plain
// selection. The tool's 1-D symbology is refreshed only while the preferences hold a font barcode,
// type 0.
void CDravikView::TakeUpBarcodeTool()
{
    Workspace* workspace = GetWorkspace();
    toolMode = ViewTools::kToolBarcode;
    editMode = EditMode::ToolArmed;
    if (workspace && workspace->m_Preferences.QuickkeyBarcodeType == 0)
        barcodeToolSymbology = BarcodeSymbology(workspace->m_Preferences);
    tools.ResetToolState();
    if (!ViewTools::ShowBarcodePlacementTip()) {
        toolMode = KindNone;
        editMode = EditMode::Selection;
    }
}

void CDravikView::OnInsertBarcode()
{
    // Pressing the button again while the tool is armed puts it down without showing the tip.
    if (toolMode == ViewTools::kToolBarcode) {
        toolMode = KindNone;
        editMode = EditMode::Selection;
        return;
    }
    TakeUpBarcodeTool();
}

void CDravikView::OnUpdateInsertBarcode(CCmdUI& cmdUI)
{
    // No command sets a drawing lock on the document, so only the placement
    // mode greys it.
    cmdUI.Enable(!multiUpPlacementMode);
    cmdUI.SetCheck(toolMode == ViewTools::kToolBarcode ? 1 : 0);
}

// Unlike the button, picking a symbology while the tool is armed keeps it armed, now with the new
// choice.
void CDravikView::OnBarcodeSymbology(UINT id)
{
    const BarcodeMenuEntry* entry = FindBarcodeMenuEntry(id);
    Workspace* workspace = GetWorkspace();
    if (!entry || !workspace)
        return;
    ChooseBarcodeSymbology(workspace->m_Preferences, *entry);
    TakeUpBarcodeTool();
}

void CDravikView::OnUpdateBarcodeSymbology(CCmdUI& cmdUI)
{
    const BarcodeMenuEntry* entry = FindBarcodeMenuEntry(cmdUI.m_nID);
    const Workspace* workspace = GetWorkspace();
    cmdUI.SetCheck(entry && workspace && IsBarcodeSymbologyCurrent(workspace->m_Preferences, *entry) ? 1 : 0);
}

void CDravikView::OnBarcodeProperties()
{
    CDravikDoc* doc = GetDravikDoc();
    // The cast below relies on this kind check, since other kinds of object are not texts.
    if (!doc || !selectedObject || !IsTextObjectKind(selectedKind))
        return;
    auto* text = static_cast<CFormText*>(selectedObject);
    CDataGlyphPage dialog(this);
    // Declared as a local so that the pause lasts through the modal dialog and the applying of its
    // results.
    const DeferredTimerPause pause(GetMainFrame());
    dialog.document = doc;
    dialog.barcodeObject = text;
    if (text->runs.GetSize() > 0)
        dialog.imbTracking = text->runs[0].text;
    dialog.isTextObject = IsPlainTextKind(selectedKind);
    const std::unique_ptr<BarcodeFieldValues> record = FillTwoDBarcodePage(*doc, GetWorkspace(), dialog);
    if (dialog.DoModal() == IDOK)
        ApplyBarcodeSettings(dialog, *doc, IsDataBoxKind(selectedKind));
}

void CDravikView::OnUpdateBarcodeProperties(CCmdUI& cmdUI)
{
    cmdUI.Enable(selectedObject != nullptr && IsTextObjectKind(selectedKind));
}
