// The font a new text or data box takes from the ribbon, and the in-place
// editor's typing font for a new text.

#include "app/CMainFrame.h"
#include "view/PageFixUps.h"
#include "app/FrameCommandIds.h"
#include "model/DocColorSlots.h"
#include "core/StringHelpers.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "fonts/PrinterFontVariants.h"
#include "model/font_record.h"
#include "model/doc_font_table.h"
#include "model/CDravikDoc.h"
#include "model/doc_color_table.h"
#include "platform/richedit/RichDocument.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kNewTextFontSize = 1200;
constexpr size_t kNewTextFontNameChars = 67;
// The cell heights (hundredths of a point) a catalogue font is used at by name.
constexpr int kNewTextLowestCell = 200;
constexpr int kNewTextHighestCell = 25500;
constexpr int kNewTextBoldWeight = 10;

CString NewTextFallbackName()
{
    const Workspace* workspace = GetWorkspace();
    const bool noTrueType =
        workspace && (workspace->m_Preferences.OptionWords[1] & Preferences::kNoTrueType) != 0;
    return noTrueType ? u"Courier" : u"Arial";
}

}  // namespace

int ViewFonts::GetNewTextFontIndex(CDC&, CDravikDoc& doc)
{
    int size = kNewTextFontSize;
    CString name;
    bool bold = false;
    bool italic = false;
    CMainFrame* frame = GetMainFrame();
    if (frame) {
        const Workspace& settings = frame->m_Workspace;
        if (settings.m_CurrentFontSize != -1)
            size = settings.m_CurrentFontSize;
        name = CopyBounded(settings.m_CurrentFontName, kNewTextFontNameChars);
        bold = settings.m_CurrentBold;
        italic = settings.m_CurrentItalic;
    }
    bool identifier = true;
    // A font the document holds already is the base of the variant.
    const font_record* base = nullptr;
    if (name.empty()) {
        name = NewTextFallbackName();
    } else if (LookupPrinterFont(doc, name)) {
        // A printer font: its sized identifier names the variant.
    } else if ((base = LookupFontRecordNotLogo(doc, name))) {
        // Its identifier names the variant wanted of it.
    } else if (size >= kNewTextLowestCell && size <= kNewTextHighestCell) {
        // A catalogue font (fontconfig answers every family) renders at the
        // size asked for: that is its cell height.
        identifier = false;
    } else {
        name = NewTextFallbackName();
    }
    if (!frame) {
        bold = false;
        italic = false;
    }
    int orientation = static_cast<int>(doc.GetFontModeFlags() & 3);
    int undone = 0;
    bool turned = false;
    CompensateDesignRotation(view_.designRotation, orientation, undone, turned);
    if (identifier) {
        SizedIdentifierRequest request;
        request.pointSize = size;
        request.bold = bold;
        request.italic = italic;
        // Reverse background and mirror are the identifier's two markers.
        if (frame) {
            request.underscore = frame->m_Workspace.m_CurrentReverse;
            request.plus = frame->m_Workspace.m_CurrentMirror;
        }
        request.orientationCode = orientation;
        name = MakePrinterFontIdentifier(doc, name, request);
        if (base && base->family) {
            CString baseName = name;
            const int variant = FindFontVariant(doc, base->family, baseName, size, bold ? kNewTextBoldWeight : 7,
                                                italic, orientation);
            if (variant != -1) {
                MarkFontUsed(doc, variant);
                return variant;
            }
        }
        const int found = FindFontForRecord(doc, name);
        if (found != -1) {
            MarkFontUsed(doc, found);
            return found;
        }
    } else {
        const int found = FindFontNumber(doc, name);
        if (found > 0 && found <= static_cast<int>(doc.FontTable.fontCount)) {
            MarkFontUsed(doc, found);
            return found;
        }
    }
    const int number = DefineFontSlot(doc, name, false, false, true);
    if (number != -1)
        MarkFontUsed(doc, number);
    return number;
}

void ViewFonts::SetEditorFont(CMainFrame* frame, CDravikDoc& doc, bool fixedPitch)
{
    if (!view_.inPlaceText.inPlaceEditor.IsWindow() || !frame)
        return;
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    const Workspace& settings = frame->m_Workspace;
    control.SetTypeface(fixedPitch ? CString(u"Courier New") : settings.m_CurrentFontName);
    control.SetSizeTwips(settings.m_CurrentFontSize / 5);
    control.SetStyle(platform::kRichItalic, settings.m_CurrentItalic);
    control.SetStyle(platform::kRichBold, settings.m_CurrentBold);
    // Subscript wins over superscript.
    control.SetStyle(platform::kRichLowered, settings.m_CurrentSubscript);
    control.SetStyle(platform::kRichRaised, settings.m_CurrentSuperscript && !settings.m_CurrentSubscript);
    control.SetStyle(platform::kRichUnderline, settings.m_CurrentUnderline);
    // The document keeps no current text colour slot: slot 0 gives the colour.
    control.SetColour(GetDocColorValue(doc, ColorReference{}, false));
}

void ViewFonts::ClearRibbonBoxesOnClose()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    for (const UINT id : {ID_FRONT_BACKGROUND_FORM, ID_BACK_BACKGROUND_FORM, IDC_DATA_FILENAME, IDC_DATA_DELIMITER})
        frame->ClearRibbonEditText(id);
    // The further record a document may link has no named values to reset
    // here; the ribbon shows the emptied boxes as they are.
}
