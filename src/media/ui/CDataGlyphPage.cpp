/*
 * Runs the dialog page that chooses how a box's data is shown, as text or as a 2-D symbology, and
 * edits the settings and data rows that go with it. The controls of the different symbologies lie
 * over each other in one hidden layout, and choosing a symbology hides one set and shows another.
 * The list's rows, `rowTexts` and `rowEncodings` run in parallel by row number and have to be
 * changed together. While `ready_` is false, the guarded handlers ignore changes the page makes
 * itself; `modified_` decides whether Cancel asks first. Number fields are checked when left and
 * again on OK, before the dialog's own OnOK ends the page.
 */
#include "media/ui/CDataGlyphPage.h"

#include <algorithm>
#include <new>

#include "model/CurrentDocument.h"
#include "core/DialogFontMetrics.h"
#include "core/MessageBoxes.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "data/DataBoxMerge.h"
#include "model/CDravikDoc.h"
#include "data/DocumentRecord.h"
#include "media/BarcodeEncodingModes.h"
#include "media/BarcodeFieldValues.h"
#include "media/ui/CQRCodeTemplate.h"
#include "model/CFormDataBox.h"
#include "model/DocumentServices.h"
#include "model/CFormText.h"
#include "model/Symbology.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
using P = CDataGlyphPage;
namespace ctl = platform::ctl;

// Counted with one place to spare: text that is not merged is cut to 511 characters.
constexpr size_t kGlyphMergeCapacity = 512;
// Kinds are one above the list index from 1 on, so index 1 is kind 2 and index 6 is kind 7; text
// is kind 0.
constexpr int kGlyphKindByIndex[] = {0, 2, 3, 4, 5, 6, 7};
// Indexes into DataMatrixSizes of the oblong sizes, such as 3 for 8x18 and 15 for 16x48. Inserting
// a size there shifts these numbers.
constexpr int kRectangularSizes[] = {3, 5, 7, 10, 12, 15};
// Added to a control's id to make the id of its label, so that the label can be shown and hidden
// as well.
constexpr UINT kGlyphLabel = 20000;

// The controls shown for each symbology kind (2-7), labels included.
struct GlyphOptionControl {
    // One bit for each kind that shows the control, so a control shared by several kinds needs a
    // single row.
    UINT id;
    unsigned kinds;
};
// The bit number is the kind: kind 6 tests 1u << 6, which is kQr.
constexpr unsigned kPdf = 1u << 2, kMaxi = 1u << 3, kMatrix = 1u << 4, kMail = 1u << 5, kQr = 1u << 6;
constexpr GlyphOptionControl kGlyphOptionControls[] = {
    {3343, kPdf | kQr}, {P::kDataList, kPdf | kQr}, {3344, kPdf | kQr}, {P::kEncoding, kPdf | kQr},
    {1586, kPdf | kQr}, {3345, kPdf | kQr}, {P::kContent, kPdf | kQr}, {3370, kPdf | kQr}, {P::kValue, kPdf | kQr},
    {P::kPdfCompression, kPdf}, {kGlyphLabel + P::kPdfCompression, kPdf}, {P::kPdfErrorLevel, kPdf},
    {kGlyphLabel + P::kPdfErrorLevel, kPdf}, {2737, kPdf}, {P::kPdfRows, kPdf}, {kGlyphLabel + P::kPdfRows, kPdf},
    {2741, kPdf}, {P::kPdfColumns, kPdf}, {kGlyphLabel + P::kPdfColumns, kPdf}, {2742, kPdf},
    {P::kPdfWidthAspect, kPdf}, {kGlyphLabel + P::kPdfWidthAspect, kPdf}, {2745, kPdf}, {P::kPdfHeightAspect, kPdf},
    {kGlyphLabel + P::kPdfHeightAspect, kPdf}, {2746, kPdf},
    {3353, kMaxi}, {P::kMaxiCodeMode, kMaxi},
    {3383, kMatrix}, {P::kDataMatrixScale, kMatrix}, {4079, kMatrix}, {P::kDataMatrixSize, kMatrix},
    {P::kImb65, kMail}, {P::kImbRoutingInTracking, kMail}, {3369, kMail}, {P::kImbTracking, kMail},
    {3356, kMail}, {P::kImbRouting, kMail}, {3357, kMail}, {P::kImbAlignment, kMail}, {1607, kMail},
    {P::kImbTrackingSize, kMail},
    {P::kQrScale, kQr}, {kGlyphLabel + P::kQrScale, kQr}, {P::kQrScaleSpin, kQr}, {3349, kQr},
    {P::kQrErrorCorrection, kQr}, {3350, kQr}, {P::kQrVersion, kQr}, {P::kQrVersionSpin, kQr},
    {P::kQrCreateHeader, kQr}, {P::kQrUppercase, kQr}, {3351, kQr}, {P::kQrMask, kQr}, {P::kQrTemplates, kQr},
    {P::kQrStructured, kQr},
};
// One options group serves every symbology under its own caption.
constexpr UINT kOptionsGroup = 3358;
// The table's settings of a symbology stand one under the other from here.
constexpr int kSettingsTop = 138;
constexpr int kSettingsStep = 16;

// A symbology of the page's kind (2-7); none for text.
const Symbology* SymbologyOfKind(int kind)
{
    // Kind 2 is symbology 1, so apart from text the symbology number equals the list index.
    return kind >= 2 ? FindSymbology(static_cast<SymbologyId>(kind - 1)) : nullptr;
}

// These names are data as well as labels: the list's first column stores a row's encoding as this
// text, and EncodingOfName reads it back. A number above 2 reads "Mixed".
const char16_t* EncodingName(int encoding)
{
    switch (encoding) {
    case 0: return u"Text";
    case 1: return u"Byte";
    case 2: return u"Numeric";
    default: return u"Mixed";
    }
}

BarCodeEncoding EncodingOfName(const CString& name)
{
    for (int encoding = 0; encoding < 4; ++encoding)
        if (name == EncodingName(encoding))
            return static_cast<BarCodeEncoding>(encoding);
    // A text that is none of the four names, an empty one included, has no encoding.
    return kBarCodeUnknown;
}

platform::ControlTemplate Hidden(ControlKind kind, UINT id, const char16_t* text, CRect rect,
                                 std::uint32_t options = 0, std::vector<CString> items = {})
{
    // Controls start hidden, because those of several symbologies share the same places;
    // SetSymbologyOptionsShown brings up the ones needed.
    return {kind, id, text, rect, options | ctl::Hidden, std::move(items)};
}

std::vector<CString> DataMatrixSizes()
{
    // The position in this list is the value kept in `dataMatrixSize`, so the order must not
    // change. The oblong entries are listed again by index in kRectangularSizes.
    return {u"Auto Size", u"10x10", u"12x12", u"8x18",   u"14x14",  u"8x32",   u"16x16",  u"12x26",
            u"18x18",     u"20x20", u"12x36", u"22x22",  u"16x36",  u"24x24",  u"26x26",  u"16x48",
            u"32x32",     u"36x36", u"40x40", u"44x44",  u"48x48",  u"52x52",  u"64x64",  u"72x72",
            u"80x80",     u"88x88", u"96x96", u"104x104", u"120x120", u"132x132"};
}

// "Text", then the symbologies by their numbers, which are the list's
// indexes.
std::vector<CString> ShowDataAsChoices()
{
    std::vector<CString> choices{u"Text"};
    // Stops at the first number without a row, so symbologies must be numbered from 1 without
    // gaps; one behind a gap would not be offered, and indexes would no longer equal numbers.
    for (int id = 1; const Symbology* symbology = FindSymbology(static_cast<SymbologyId>(id)); ++id)
        choices.emplace_back(symbology->choice);
    return choices;
}

// The controls of the table's settings: a label, an edit and its spin
// buttons for a number, or a check box.
void AddSettingControls(std::vector<platform::ControlTemplate>& controls)
{
    for (const Symbology& symbology : Symbologies()) {
        // The top starts again for each symbology, so their settings overlap; that works because
        // one symbology is shown at a time. The third setting of any of them stands at 138 + 2 *
        // 16 = 170.
        int top = kSettingsTop;
        for (const SymbologySetting& setting : symbology.settings) {
            if (setting.control == SymbologySetting::Control::Check) {
                controls.push_back(Hidden(ControlKind::CheckBox, setting.id, setting.caption.data(),
                                          {12, top + 2, 120, top + 12}));
            } else {
                controls.push_back(Hidden(ControlKind::Static, setting.labelId, setting.caption.data(),
                                          {12, top + 2, 80, top + 12}));
                controls.push_back(Hidden(ControlKind::Edit, setting.id, u"", {82, top, 110, top + 12}));
                controls.push_back(
                    Hidden(ControlKind::Spin, setting.spinId, u"", {110, top, 120, top + 12}, ctl::AutoBuddy));
            }
            top += kSettingsStep;
        }
    }
}

const platform::DialogTemplate& GlyphLayout()
{
    // Built on first use and then shared by every page, so nothing that depends on a single box
    // may go in here.
    static const platform::DialogTemplate layout = [] {
        platform::DialogTemplate made{P::IDD, u"2-D Barcodes", {0, 0, 320, 260}, {
            {ControlKind::Static, 0, u"Show Data As:", {7, 9, 60, 19}},
            {ControlKind::ComboBox, P::kShowDataAs, u"", {62, 7, 200, 19}, ctl::DropList, ShowDataAsChoices()},
            // Data rows (PDF417, QR Code).
            Hidden(ControlKind::GroupBox, 3343, u"Data", {7, 26, 313, 122}),
            Hidden(ControlKind::ListView, P::kDataList, u"", {12, 36, 308, 80}, ctl::SingleSel),
            Hidden(ControlKind::Static, 3344, u"Type:", {12, 84, 40, 94}),
            Hidden(ControlKind::ComboBox, P::kEncoding, u"", {42, 82, 110, 94}, ctl::DropList | ctl::Disabled,
                   {u"Text", u"Byte", u"Numeric", u"Mixed"}),
            Hidden(ControlKind::Static, 1586, u"Note: select a data row above to view Content and Value.",
                   {114, 84, 308, 94}),
            Hidden(ControlKind::Static, 3345, u"Content:", {12, 98, 50, 108}),
            Hidden(ControlKind::Edit, P::kContent, u"", {52, 96, 308, 108}),
            Hidden(ControlKind::Static, 3370, u"Value:", {12, 110, 50, 120}),
            Hidden(ControlKind::Edit, P::kValue, u"", {52, 108, 308, 120}, ctl::ReadOnly),
            // PDF417.
            Hidden(ControlKind::GroupBox, kOptionsGroup, u"2-D BarCode Options", {7, 126, 313, 232}),
            Hidden(ControlKind::Static, kGlyphLabel + P::kPdfCompression, u"Com&pression:", {12, 138, 70, 148}),
            Hidden(ControlKind::ComboBox, P::kPdfCompression, u"", {72, 136, 150, 148}, ctl::DropList,
                   {u"Automatic", u"Text", u"Numeric", u"Byte"}),
            Hidden(ControlKind::Static, kGlyphLabel + P::kPdfErrorLevel, u"&Error level:", {12, 154, 70, 164}),
            Hidden(ControlKind::Edit, P::kPdfErrorLevel, u"", {72, 152, 100, 164}),
            Hidden(ControlKind::Spin, 2737, u"", {100, 152, 110, 164}, ctl::AutoBuddy),
            Hidden(ControlKind::Static, kGlyphLabel + P::kPdfRows, u"&Rows:", {12, 170, 70, 180}),
            Hidden(ControlKind::Edit, P::kPdfRows, u"", {72, 168, 100, 180}),
            Hidden(ControlKind::Spin, 2741, u"", {100, 168, 110, 180}, ctl::AutoBuddy),
            Hidden(ControlKind::Static, kGlyphLabel + P::kPdfColumns, u"&Columns:", {12, 186, 70, 196}),
            Hidden(ControlKind::Edit, P::kPdfColumns, u"", {72, 184, 100, 196}),
            Hidden(ControlKind::Spin, 2742, u"", {100, 184, 110, 196}, ctl::AutoBuddy),
            Hidden(ControlKind::Static, kGlyphLabel + P::kPdfWidthAspect, u"&Width Aspect:", {160, 154, 220, 164}),
            Hidden(ControlKind::Edit, P::kPdfWidthAspect, u"", {222, 152, 250, 164}),
            Hidden(ControlKind::Spin, 2745, u"", {250, 152, 260, 164}, ctl::AutoBuddy),
            Hidden(ControlKind::Static, kGlyphLabel + P::kPdfHeightAspect, u"&Height Aspect:", {160, 170, 220, 180}),
            Hidden(ControlKind::Edit, P::kPdfHeightAspect, u"", {222, 168, 250, 180}),
            Hidden(ControlKind::Spin, 2746, u"", {250, 168, 260, 180}, ctl::AutoBuddy),
            // MaxiCode.
            Hidden(ControlKind::Static, 3353, u"M&ode:", {12, 140, 40, 150}),
            Hidden(ControlKind::ComboBox, P::kMaxiCodeMode, u"", {42, 138, 200, 150}, ctl::DropList,
                   {u"2 (US Carrier)", u"3 (International Carrier)", u"4 (Standard Symbol)", u"5 (Secure Symbol)",
                    u"6 (Reader Program)"}),
            // DataMatrix.
            Hidden(ControlKind::Static, 3383, u"Scale:", {12, 140, 40, 150}),
            Hidden(ControlKind::Edit, P::kDataMatrixScale, u"", {42, 138, 80, 150}),
            Hidden(ControlKind::Static, 4079, u"Symbol size:", {12, 156, 60, 166}),
            Hidden(ControlKind::ComboBox, P::kDataMatrixSize, u"", {62, 154, 140, 166}, ctl::DropList, DataMatrixSizes()),
            Hidden(ControlKind::CheckBox, P::kDataMatrixSquare, u"&Square Symbol", {150, 156, 240, 166}),
            // Intelligent Mail.
            Hidden(ControlKind::CheckBox, P::kImb65, u"USPS 65 Characters", {12, 138, 200, 148}),
            Hidden(ControlKind::CheckBox, P::kImbRoutingInTracking, u"Routing-Code is last 5-11 digits of Tracking-Code",
                   {12, 152, 300, 162}),
            Hidden(ControlKind::Static, 3369, u"Tracking Code:", {12, 170, 80, 180}),
            Hidden(ControlKind::Edit, P::kImbTracking, u"", {82, 168, 308, 180}, ctl::Disabled),
            Hidden(ControlKind::Static, 3356, u"Routing/Zip Code:", {12, 186, 80, 196}),
            Hidden(ControlKind::ComboBox, P::kImbRouting, u"", {82, 184, 308, 196}, ctl::DropDown),
            Hidden(ControlKind::Static, 3357, u"Alignment:", {12, 202, 80, 212}),
            Hidden(ControlKind::ComboBox, P::kImbAlignment, u"", {82, 200, 180, 212}, ctl::DropList,
                   {u"Top Left", u"Top Center", u"Top Right", u"Center Left", u"Center Center", u"Center Right",
                    u"Bottom Left", u"Bottom Center", u"Bottom Right"}),
            Hidden(ControlKind::Static, 1607, u"Tracking size:", {12, 218, 80, 228}),
            Hidden(ControlKind::Edit, P::kImbTrackingSize, u"", {82, 216, 120, 228}, ctl::ReadOnly),
            // QR Code.
            Hidden(ControlKind::Static, kGlyphLabel + P::kQrScale, u"Scale:", {12, 138, 60, 148}),
            Hidden(ControlKind::Edit, P::kQrScale, u"", {62, 136, 100, 148}),
            Hidden(ControlKind::Spin, P::kQrScaleSpin, u"", {100, 136, 110, 148}, ctl::AutoBuddy),
            Hidden(ControlKind::Static, 3349, u"Error correction:", {12, 154, 70, 164}),
            Hidden(ControlKind::ComboBox, P::kQrErrorCorrection, u"", {72, 152, 150, 164}, ctl::DropList,
                   {u"Least", u"Medium", u"Medium High", u"Highest"}),
            Hidden(ControlKind::Static, 3350, u"Version:", {12, 170, 60, 180}),
            Hidden(ControlKind::Edit, P::kQrVersion, u"", {62, 168, 100, 180}),
            Hidden(ControlKind::Spin, P::kQrVersionSpin, u"", {100, 168, 110, 180}, ctl::AutoBuddy),
            Hidden(ControlKind::CheckBox, P::kQrCreateHeader, u"Create Header", {160, 138, 260, 148}),
            Hidden(ControlKind::CheckBox, P::kQrUppercase, u"Uppercase letters", {160, 154, 260, 164}),
            Hidden(ControlKind::Static, 3351, u"Mask Pattern:", {12, 186, 60, 196}),
            Hidden(ControlKind::Edit, P::kQrMask, u"", {62, 184, 140, 196}),
            Hidden(ControlKind::PushButton, P::kQrTemplates, u"QRCode Templates...", {160, 184, 260, 198}),
            Hidden(ControlKind::CheckBox, P::kQrStructured, u"", {264, 186, 276, 196}, ctl::Disabled),
        }};
        AddSettingControls(made.controls);
        // The buttons are added after the table's settings and without the hidden option, as they
        // serve every symbology.
        made.controls.push_back({ControlKind::PushButton, IDOK, u"OK", {206, 240, 256, 254}, ctl::DefaultButton});
        made.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {262, 240, 312, 254}});
        return made;
    }();
    return layout;
}

bool IsWholeNumber(const CString& text)
{
    return IsNumericText(text, false);
}

}  // namespace

int CDataGlyphPage::KindOfIndex(int index)
{
    // Any other index, such as the -1 of an empty selection, counts as text.
    return index >= 0 && index < 7 ? kGlyphKindByIndex[index] : 0;
}

CDataGlyphPage::CDataGlyphPage(CWnd* parent) : CDialog(GlyphLayout(), parent)
{
    // Gives each setting its starting value before the dialog exchange reads the map for the first
    // time.
    for (const Symbology& symbology : Symbologies())
        for (const SymbologySetting& setting : symbology.settings)
            settingValues[setting.id] = setting.placedValue;
}

const MessageMap& CDataGlyphPage::ClassMessageMap()
{
    // Built once for the class. The checked number fields appear twice: each change only marks the
    // page as modified, and the range is checked when the field loses the focus.
    static const MessageMap map = [] {
        auto made = MessageMapOf<P>(CDialog::ClassMessageMap())
            .Control(kShowDataAs, CBN_SELCHANGE, &P::OnShowDataAs)
            .Notify(kDataList, NM_CLICK, &P::OnRowClick)
            .Control(kEncoding, CBN_SELCHANGE, &P::OnEncodingChange)
            .Control(kContent, EN_CHANGE, &P::OnContentChange)
            .Control(kImb65, BN_CLICKED, &P::OnImb65)
            .Control(kImbRoutingInTracking, BN_CLICKED, &P::OnImbRoutingInTracking)
            .Control(kImbRouting, CBN_SELCHANGE, &P::OnRoutingChosen)
            .Control(kQrScale, EN_KILLFOCUS, &P::OnQrScale)
            .Control(kQrScale, EN_CHANGE, &P::OnChangeMarksModified)
            .Control(kQrVersion, EN_KILLFOCUS, &P::OnQrVersion)
            .Control(kQrVersion, EN_CHANGE, &P::OnChangeMarksModified)
            .Control(kQrTemplates, BN_CLICKED, &P::OnQrTemplates)
            .Control(kDataMatrixSize, CBN_SELCHANGE, &P::OnDataMatrixSize)
            .Control(kPdfErrorLevel, EN_KILLFOCUS, &P::OnPdfErrorLevel)
            .Control(kPdfErrorLevel, EN_CHANGE, &P::OnChangeMarksModified)
            .Control(kPdfRows, EN_KILLFOCUS, &P::OnPdfRows)
            .Control(kPdfRows, EN_CHANGE, &P::OnChangeMarksModified)
            .Control(kPdfColumns, EN_KILLFOCUS, &P::OnPdfColumns)
            .Control(kPdfColumns, EN_CHANGE, &P::OnChangeMarksModified)
            .Control(kQrErrorCorrection, CBN_SELCHANGE, &P::OnChangeMarksModified)
            .Control(kQrMask, EN_CHANGE, &P::OnChangeMarksModified)
            .Control(kQrCreateHeader, BN_CLICKED, &P::OnChangeMarksModified)
            .Control(kQrUppercase, BN_CLICKED, &P::OnChangeMarksModified);
        // Settings from the table get their handlers here, so a new row needs no entry above.
        // Check boxes report a click, edits a change.
        for (const Symbology& symbology : Symbologies())
            for (const SymbologySetting& setting : symbology.settings)
                made.Control(setting.id,
                             setting.control == SymbologySetting::Control::Check ? BN_CLICKED : EN_CHANGE,
                             &P::OnChangeMarksModified);
        return made;
    }();
    return map;
}

void CDataGlyphPage::DoDataExchange(CDataExchange* pDX)
{
    // The symbology choice, the routing code and the data rows are not exchanged here;
    // OnInitDialog and the handlers move them by hand.
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kPdfCompression, pdfCompression);
    DDX_Text(pDX, kPdfErrorLevel, pdfErrorLevel);
    DDX_Text(pDX, kPdfRows, pdfRows);
    DDX_Text(pDX, kPdfColumns, pdfColumns);
    DDX_Text(pDX, kPdfWidthAspect, pdfWidthAspect);
    DDX_Text(pDX, kPdfHeightAspect, pdfHeightAspect);
    DDX_CBIndex(pDX, kMaxiCodeMode, maxiCodeModeIndex);
    DDX_Text(pDX, kDataMatrixScale, dataMatrixScale);
    DDX_CBIndex(pDX, kDataMatrixSize, dataMatrixSize);
    DDX_Check(pDX, kDataMatrixSquare, dataMatrixSquare);
    DDX_Check(pDX, kImb65, imb65Characters);
    DDX_Check(pDX, kImbRoutingInTracking, imbRoutingInTracking);
    DDX_Text(pDX, kImbTracking, imbTracking);
    DDX_CBIndex(pDX, kImbAlignment, imbAlignment);
    DDX_Text(pDX, kQrScale, qrScale);
    DDX_CBIndex(pDX, kQrErrorCorrection, qrErrorCorrection);
    DDX_Text(pDX, kQrVersion, qrVersion);
    DDX_Text(pDX, kQrMask, qrMask);
    DDX_Check(pDX, kQrCreateHeader, qrCreateHeader);
    DDX_Check(pDX, kQrUppercase, qrUppercase);
    for (const Symbology& symbology : Symbologies())
        for (const SymbologySetting& setting : symbology.settings) {
            // A reference into the map, so that the exchange can both show the value and store the
            // one entered.
            int& value = settingValues[setting.id];
            if (setting.control == SymbologySetting::Control::Check)
                DDX_Check(pDX, setting.id, value);
            else
                DDX_Text(pDX, setting.id, value);
        }
}

CString CDataGlyphPage::Merged(const CString& text) const
{
    // Without field values nothing can be merged, and the text is shown as written, cut to the
    // length a merge would allow.
    if (!values)
        return text.substr(0, kGlyphMergeCapacity - 1);
    return values->Merge(text, kGlyphMergeCapacity, nullptr);
}

bool CDataGlyphPage::OnInitDialog()
{
    // The base call comes first, because everything below needs the controls to exist.
    const bool result = CDialog::OnInitDialog();
    if (!document)
        document = GetCurrentDocument();
    if (auto* routing = GetDlgItemAs<CComboBox>(kImbRouting)) {
        for (const CString& name : fieldNames)
            routing->AddString(name);
        // Set after the names are added, since the stored routing code may be typed digits or a
        // field reference that matches no entry.
        routing->SetWindowText(imbRouting);
    }
    if (KindOfIndex(symbologyIndex) == 5)
        CheckTrackingCode();
    if (auto* show = GetDlgItemAs<CComboBox>(kShowDataAs))
        show->SetCurSel(symbologyIndex);
    if (auto* list = GetDlgItemAs<CListCtrl>(kDataList)) {
        // Widths in sevenths of the dialog font's average character.
        const int average = AverageCharWidthOfDialogFont(this);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, u"Compression", LVCFMT_LEFT, 114 * average / 7);
        list->InsertColumn(1, u"Text", LVCFMT_LEFT, 416 * average / 7);
    }
    // The columns must be in place by now, as AddDataRow writes the text into the second one.
    FillDataRows();
    shownKind_ = KindOfIndex(symbologyIndex);
    ShowSymbologyOptions(shownKind_);
    if (shownKind_ == 6) {
        CString joined;
        int64_t start = 0;
        int64_t end = 0;
        // Called for its effect on `content`, whose kind tells whether the data is a structured
        // text; the joined text is not needed here.
        ParseCurrentBarcodeContent(joined, start, end);
        CheckDlgButton(kQrStructured, content.kind != kContentNone ? 1 : 0);
    }
    if (shownKind_ == 5) {
        // The 65-character form and routing digits inside the tracking code exclude each other,
        // and either one replaces the separate routing field.
        if (imb65Characters) {
            GetDlgItem(kImbRoutingInTracking)->EnableWindow(false);
            GetDlgItem(kImbRouting)->EnableWindow(false);
        } else if (imbRoutingInTracking) {
            GetDlgItem(kImb65)->EnableWindow(false);
            GetDlgItem(kImbRouting)->EnableWindow(false);
        }
        SetDlgItemText(kImbTrackingSize, platform::Format(u"%u", static_cast<unsigned>(imbTracking.size())));
    }
    if (isTextObject)
        SetWindowText(u"2D Barcodes <Static Text>");
    // Set last: the writes above can send change messages, which would otherwise mark an untouched
    // page as modified.
    ready_ = true;
    return result;
}

// The tracking value as the page opens on an Intelligent Mail box.
void CDataGlyphPage::CheckTrackingCode()
{
    if (imbRoutingInTracking)
        GetDlgItem(kImbRouting)->EnableWindow(false);
    // A tracking code that is just a field's name is accepted without checking its length.
    for (const CString& name : fieldNames)
        if (name == imbTracking)
            return;
    if (imbTracking.empty()) {
        ShowOkBox(platform::LoadString(15337), u"Torvanis", platform::MessageIcon::Stop);
        return;
    }
    // The length that counts is that of the merged text, not of the field reference typed in the
    // box.
    const CString merged = Merged(imbTracking);
    imbTrackingLength = static_cast<int>(merged.size());
    int length = imbTrackingLength;
    const bool combined = length >= 25 && length <= 31;
    if (imbRoutingInTracking && length > 20) {
        length = combined ? 20 : length;
    } else {
        // Reached for a code of at most 20 characters or one without the routing option. There is
        // no routing part to split off, and the 65-character choice stays open only from 65
        // characters on.
        GetDlgItem(kImbRoutingInTracking)->EnableWindow(false);
        if (length < 65)
            GetDlgItem(kImb65)->EnableWindow(false);
    }
    // A length of 25 to 31 means that routing digits follow the 20 of the tracking code, as in 20
    // + 11 = 31. The option is turned on for the user and the separate routing code emptied, so
    // that routing is not given twice.
    if (combined && !imbRoutingInTracking) {
        imbRoutingInTracking = 1;
        CheckDlgButton(kImbRoutingInTracking, 1);
        if (!imbRouting.empty()) {
            imbRouting.clear();
            SetDlgItemText(kImbRouting, u"");
        }
    }
    const int checked = imbTrackingLength;
    // Accepted are 20, 25 to 31 and 65 characters. Any other length brings a message, but the page
    // still opens so that the code can be corrected.
    if (checked != 20 && !(checked >= 25 && checked <= 31) && checked != 65)
        ShowOkBox(platform::FormatRuntime(platform::LoadString(15339), imbTracking, static_cast<unsigned>(checked)),
                  u"Torvanis", platform::MessageIcon::Stop);
    if (imb65Characters)
        GetDlgItem(kImbRoutingInTracking)->EnableWindow(false);
}

void CDataGlyphPage::ShowSymbologyOptions(int kind)
{
    SetSymbologyOptionsShown(kind, true);
}

void CDataGlyphPage::HideSymbologyOptions(int kind)
{
    SetSymbologyOptionsShown(kind, false);
}

void CDataGlyphPage::SetSymbologyOptionsShown(int kind, bool show)
{
    // An id of 0 or one without a control is passed over, which lets the loops below handle
    // settings that lack a label or spin buttons.
    const auto shown = [&](UINT id) {
        if (CWnd* window = id != 0 ? GetDlgItem(id) : nullptr)
            window->ShowWindow(show ? SW_SHOW : SW_HIDE);
    };
    // Text has no symbology, so for kind 0 nothing but the square flag is touched.
    if (const Symbology* symbology = SymbologyOfKind(kind)) {
        // The one group box serves all symbologies, so its caption is changed when a kind is shown
        // and left alone when one is hidden.
        if (CWnd* group = GetDlgItem(kOptionsGroup); group && show)
            group->SetWindowText(CString(symbology->optionsCaption));
        shown(kOptionsGroup);
        for (const GlyphOptionControl& control : kGlyphOptionControls)
            if ((control.kinds & (1u << kind)) != 0)
                shown(control.id);
        for (const SymbologySetting& setting : symbology->settings) {
            shown(setting.labelId);
            shown(setting.id);
            shown(setting.spinId);
        }
    }
    // The square flag follows the size and is never shown.
    if (CWnd* square = GetDlgItem(kDataMatrixSquare))
        square->ShowWindow(SW_HIDE);
}

void CDataGlyphPage::UpdateEncodingChoices(int kind)
{
    auto* encoding = GetDlgItemAs<CComboBox>(kEncoding);
    if (!encoding)
        return;
    // "Mixed" is offered for QR Code and taken away for PDF417. The count is tested first, so
    // repeated calls neither add it twice nor delete another entry. Other kinds leave the list as
    // it is, since they do not show it.
    if (kind == 6 && encoding->GetCount() < 4)
        encoding->InsertString(3, u"Mixed");
    else if (kind == 2 && encoding->GetCount() >= 4)
        encoding->DeleteString(3);
}

void CDataGlyphPage::AddDataRow(int row, int encoding, const CString& text)
{
    auto* list = GetDlgItemAs<CListCtrl>(kDataList);
    if (!list)
        return;
    try {
        // The text goes to the index InsertItem returns, which need not be the one asked for.
        const int index = list->InsertItem(row, EncodingName(encoding));
        list->SetItemText(index, 1, text);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Add text to list box");
    }
}

void CDataGlyphPage::ClearDataRows()
{
    if (auto* list = GetDlgItemAs<CListCtrl>(kDataList))
        list->DeleteAllItems();
}

void CDataGlyphPage::FillDataRows()
{
    ClearDataRows();
    // Emptied together with the list, because both are filled again in step and share their row
    // numbers.
    rowTexts.clear();
    if (!barcodeObject)
        return;
    CString row;
    bool collecting = false;
    const auto encodingOf = [&](int number) {
        // Encodings already known for a row are kept, and one above Mixed is shown as Byte. A row
        // without an entry gets Byte added, so `rowEncodings` grows along with the rows.
        if (static_cast<size_t>(number) < rowEncodings.size()) {
            const BarCodeEncoding encoding = rowEncodings[static_cast<size_t>(number)];
            return encoding > kBarCodeMixed ? kBarCodeByte : encoding;
        }
        rowEncodings.push_back(kBarCodeByte);
        return kBarCodeByte;
    };
    const auto finish = [&] {
        // The number is taken before the push, so it is the index the row gets in both the list
        // and `rowTexts`.
        const int number = static_cast<int>(rowTexts.size());
        AddDataRow(number, encodingOf(number), row);
        rowTexts.push_back(row);
        row.clear();
        collecting = false;
    };
    for (int i = 0; i < barcodeObject->runs.GetSize(); ++i) {
        const text_data_record& run = barcodeObject->runs[i];
        // Runs are joined until one ends the line: "AB" without an end and "C" with a hard end
        // make the single row "ABC".
        row += run.text;
        collecting = true;
        // For plain text an end that is also soft does not close the row, so a wrapped line stays
        // whole; for symbologies every hard end does.
        const bool endsRow = (run.flags & text_data_record::kHardLineEnd) != 0 &&
                             !(symbologyIndex == 0 && (run.flags & text_data_record::kSoftLineEnd) != 0);
        if (endsRow)
            finish();
    }
    // The last run may lack a line end; its text still becomes a row, while an empty rest does
    // not.
    if (collecting && !row.empty())
        finish();
    size_t length = 0;
    for (int i = 0; i < barcodeObject->runs.GetSize(); ++i)
        length += barcodeObject->runs[i].text.size();
    // 5, 9 and 11 are the digit counts of a routing code. The sum runs over all runs, without line
    // ends.
    routingLengthText = length == 5 || length == 9 || length == 11;
}

void CDataGlyphPage::OnShowDataAs()
{
    if (!ready_)
        return;
    const auto* show = GetDlgItemAs<CComboBox>(kShowDataAs);
    const int index = show ? show->GetCurSel() : symbologyIndex;
    // Hiding comes before showing, because PDF417 and QR Code share controls: in the other order
    // the shared ones would end up hidden.
    HideSymbologyOptions(shownKind_);
    symbologyIndex = index;
    shownKind_ = KindOfIndex(index);
    ShowSymbologyOptions(shownKind_);
    UpdateEncodingChoices(shownKind_);
    auto* list = GetDlgItemAs<CListCtrl>(kDataList);
    if (list && selectedRow >= 0 && selectedRow < list->GetItemCount()) {
        BarCodeEncoding encoding = EncodingOfName(list->GetItemText(selectedRow, 0));
        // The selected row's encoding is checked again for its text and falls back to Byte if the
        // two do not agree. List and `rowEncodings` are both updated.
        if (!IsDataValidForEncoding(rowTexts[static_cast<size_t>(selectedRow)], encoding))
            encoding = kBarCodeByte;
        list->SetItemText(selectedRow, 0, EncodingName(encoding));
        if (static_cast<size_t>(selectedRow) < rowEncodings.size())
            rowEncodings[static_cast<size_t>(selectedRow)] = encoding;
    }
    // A tracking code taken from a field may merge to the 65-character form, recognised by its
    // length and a first letter of A, D, F or T. The option is then set for the user.
    if (shownKind_ == 5 && !imb65Characters && FieldReferenceNameOf(imbTracking)) {
        const CString merged = Merged(imbTracking);
        if (merged.size() == 65 && CString(u"ADFT").find(merged[0]) != CString::npos) {
            // Setting the check from code sends no click, so OnImb65 is called directly. It reads
            // the check box, which therefore has to be set first.
            CheckDlgButton(kImb65, 1);
            imbTrackingLength = 65;
            OnImb65();
            SetDlgItemText(kImbTrackingSize, u"65");
        }
    }
    modified_ = true;
}

void CDataGlyphPage::OnRowClick(NMHDR& header, LRESULT& result)
{
    result = 0;
    const int row = static_cast<NMITEMACTIVATE&>(header).iItem;
    // A click beside the rows has no item and leaves the selection alone.
    if (row < 0)
        return;
    selectedRow = row;
    auto* list = GetDlgItemAs<CListCtrl>(kDataList);
    // Filling the content field would otherwise reach OnContentChange and be taken for an edit by
    // the user.
    ready_ = false;
    currentEncoding = EncodingOfName(list->GetItemText(row, 0));
    if (static_cast<size_t>(row) < rowEncodings.size())
        rowEncodings[static_cast<size_t>(row)] = currentEncoding;
    if (auto* combo = GetDlgItemAs<CComboBox>(kEncoding)) {
        // The search starts at the top of the list. The box is disabled until a row has been
        // chosen, as there is nothing to encode before.
        currentEncodingIndex = combo->SelectString(-1, list->GetItemText(row, 0));
        combo->EnableWindow(true);
    }
    const CString text = rowTexts[static_cast<size_t>(row)];
    SetDlgItemText(kContent, text);
    // Content shows the text with its field references, Value what it merges to, in capitals when
    // the QR Code option asks for them.
    CString value = Merged(text);
    if (IsDlgButtonChecked(kQrUppercase))
        value = platform::ToUpper(value);
    SetDlgItemText(kValue, value);
    ready_ = true;
}

void CDataGlyphPage::OnEncodingChange()
{
    auto* list = GetDlgItemAs<CListCtrl>(kDataList);
    const auto* combo = GetDlgItemAs<CComboBox>(kEncoding);
    if (!ready_ || !list || !combo || selectedRow < 0 || selectedRow >= list->GetItemCount())
        return;
    BarCodeEncoding encoding = EncodingOfName(combo->GetLBText(combo->GetCurSel()));
    // An encoding that cannot hold the row's text is refused with a message, and Byte is set in
    // the box and in the row.
    if (!IsDataValidForEncoding(rowTexts[static_cast<size_t>(selectedRow)], encoding)) {
        ShowOkBox(platform::LoadString(15300), u"Torvanis", platform::MessageIcon::Exclamation);
        encoding = kBarCodeByte;
        SetTextQuietly(kEncoding, EncodingName(encoding));
        if (auto* choice = GetDlgItemAs<CComboBox>(kEncoding))
            choice->SelectString(-1, EncodingName(encoding));
    }
    // Compared before the row is rewritten, so choosing the same encoding again does not mark the
    // page as modified.
    if (EncodingOfName(list->GetItemText(selectedRow, 0)) != encoding)
        modified_ = true;
    list->SetItemText(selectedRow, 0, EncodingName(encoding));
    if (static_cast<size_t>(selectedRow) < rowEncodings.size())
        rowEncodings[static_cast<size_t>(selectedRow)] = encoding;
}

void CDataGlyphPage::OnContentChange()
{
    auto* list = GetDlgItemAs<CListCtrl>(kDataList);
    if (!ready_ || !list || selectedRow < 0 || selectedRow >= list->GetItemCount())
        return;
    const CString edited = GetDlgItemText(kContent);
    CString joined;
    int64_t start = 0;
    int64_t end = 0;
    // Parses the data as it would be with the edit in place, which brings `content` up to date
    // before the rows are rebuilt from it.
    ParseCurrentBarcodeContent(joined, start, end, &edited, selectedRow);
    // Structured content may change other rows too, so all are rebuilt. If the kind yields no
    // rows, only the edited row is replaced.
    if (!BuildBarcodeContent(content.kind)) {
        list->SetItemText(selectedRow, 1, edited);
        rowTexts[static_cast<size_t>(selectedRow)] = edited;
    }
    modified_ = true;
}

BarcodeContentParse CDataGlyphPage::ParseCurrentBarcodeContent(CString& text, int64_t& start, int64_t& end,
                                                               const CString* replacement, int runNumber)
{
    text.clear();
    for (int i = 0; barcodeObject && i < barcodeObject->runs.GetSize(); ++i) {
        // A line feed stands between runs, not after the last: "A" and "B" become "A\nB". One run
        // can be replaced by text that is still being edited.
        if (i > 0)
            text += u'\n';
        text += replacement && i == runNumber ? *replacement : barcodeObject->runs[i].text;
    }
    // Stands in when the page has no field values, so that the parser still gets an object; fields
    // then have no values.
    BarcodeFieldValues none;
    return ParseBarcodeContent(values ? *values : none, text, content, start, end);
}

bool CDataGlyphPage::BuildBarcodeContent(int kind)
{
    const auto rows = BuildBarcodeContentRows(kind, content);
    // When no rows come back, nothing has been touched, and callers use the false to handle the
    // row themselves.
    if (!rows)
        return false;
    rowTexts = CStringArray(rows->begin(), rows->end());
    // Rebuilt rows are all Byte, in the list as well as here; encodings chosen earlier are
    // dropped.
    rowEncodings.assign(rows->size(), kBarCodeByte);
    ClearDataRows();
    for (size_t i = 0; i < rows->size(); ++i)
        AddDataRow(static_cast<int>(i), kBarCodeByte, (*rows)[i]);
    // The box's runs are rewritten too, so that the next parse, which reads the runs, sees the
    // same data as the list.
    if (barcodeObject)
        RewriteBarcodeRuns(barcodeObject->runs, *rows);
    return true;
}

void CDataGlyphPage::OnImb65()
{
    imb65Characters = IsDlgButtonChecked(kImb65);
    // Routing digits can only be part of the tracking code if it is longer than its own 20 digits,
    // so the option comes back only then.
    GetDlgItem(kImbRoutingInTracking)->EnableWindow(!imb65Characters && imbTrackingLength > 20);
    GetDlgItem(kImbRouting)->EnableWindow(!imb65Characters);
    modified_ = true;
}

void CDataGlyphPage::OnImbRoutingInTracking()
{
    imbRoutingInTracking = IsDlgButtonChecked(kImbRoutingInTracking);
    // Counterpart of OnImb65: turning one option on closes the other and the separate routing
    // field, turning it off opens both.
    GetDlgItem(kImb65)->EnableWindow(!imbRoutingInTracking);
    GetDlgItem(kImbRouting)->EnableWindow(!imbRoutingInTracking);
    modified_ = true;
}

void CDataGlyphPage::OnRoutingChosen()
{
    const auto* routing = GetDlgItemAs<CComboBox>(kImbRouting);
    // Choices made while an earlier one still waits for the timer are ignored, as are messages
    // without a selection.
    if (routingSelecting_ || !routing || routing->GetCurSel() < 0)
        return;
    const CString name = routing->GetLBText(routing->GetCurSel());
    // The chosen name is stored as a field reference: Zip becomes $$Zip. with its closing point.
    imbRouting = name.empty() ? CString() : platform::Format(u"$$%s.", name);
    routingSelecting_ = true;
    timerPending_ = true;
    modified_ = true;
    // The combo box puts the bare name into its edit field after this message, so the reference is
    // written a little later, or that text would replace it.
    SetTimer(kFieldTimer, 300);
}

void CDataGlyphPage::OnTimer(UINT_PTR id)
{
    if (id != kFieldTimer) {
        CDialog::OnTimer(id);
        return;
    }
    RunPendingTimer();
}

void CDataGlyphPage::RunPendingTimer()
{
    // OnOK and OnCancel call this too, so that a waiting reference is written and the timer
    // stopped before the page closes. With nothing waiting it does nothing.
    if (!timerPending_)
        return;
    KillTimer(kFieldTimer);
    SetDlgItemText(kImbRouting, imbRouting);
    timerPending_ = false;
    routingSelecting_ = false;
}

void CDataGlyphPage::SetTextQuietly(UINT id, const CString& text)
{
    // The former state is put back instead of true, so a call made while the page is already quiet
    // does not end that early.
    const bool wasReady = ready_;
    ready_ = false;
    SetDlgItemText(id, text);
    ready_ = wasReady;
}

void CDataGlyphPage::OnQrScale()
{
    // A field left as it opened is not checked again.
    const CString text = ready_ ? GetDlgItemText(kQrScale) : qrScale;
    if (text == qrScale)
        return;
    const bool number = IsWholeNumber(text);
    const int value = number ? TextToInt(text) : 0;
    // The accepted text becomes the new reference value, so leaving the field again without a
    // change is not checked twice.
    if (number && value >= 10 && value <= 2500) {
        modified_ = modified_ || text != qrScale;
        qrScale = text;
        return;
    }
    ShowOkBox(platform::LoadString(15216), u"Torvanis", platform::MessageIcon::Exclamation);
    // Only a whole number below 10 goes to the lower end: "5" becomes 10, while "3000" and a text
    // that is no number become 2500.
    qrScale = number && value < 10 ? u"10" : u"2500";
    SetTextQuietly(kQrScale, qrScale);
    modified_ = true;
}

void CDataGlyphPage::OnQrVersion()
{
    const CString text = ready_ ? GetDlgItemText(kQrVersion) : qrVersion;
    if (text == qrVersion)
        return;
    // A text that is no number counts as 0 and is therefore out of range. Every refused entry, 0
    // included, becomes 40.
    const int value = IsWholeNumber(text) ? TextToInt(text) : 0;
    if (value >= 1 && value <= 40) {
        modified_ = modified_ || text != qrVersion;
        qrVersion = text;
        return;
    }
    ShowOkBox(platform::LoadString(15216), u"Torvanis", platform::MessageIcon::Exclamation);
    qrVersion = u"40";
    SetTextQuietly(kQrVersion, qrVersion);
    modified_ = true;
}

void CDataGlyphPage::OnQrTemplates()
{
    CString joined;
    int64_t start = 0;
    int64_t end = 0;
    // Brings `content` up to date with the rows first, because the template dialog works directly
    // on that record through the pointer.
    ParseCurrentBarcodeContent(joined, start, end);
    CQRCodeTemplate templates(this);
    templates.record = &content;
    templates.contentText = joined;
    templates.fieldNames = fieldNames;
    if (templates.DoModal() != IDOK)
        return;
    // Rows are rebuilt after OK only; a data box is then merged again, which static text does not
    // need.
    if (BuildBarcodeContent(content.kind) && !isTextObject)
        RefreshDataBoxForRecord();
    CheckDlgButton(kQrStructured, content.kind != kContentNone ? 1 : 0);
    if (content.kind != kContentNone)
        modified_ = true;
}

// A data box shows its rebuilt content merged for the current record.
void CDataGlyphPage::RefreshDataBoxForRecord()
{
    Workspace* frame = GetWorkspace();
    auto* box = dynamic_cast<CFormDataBox*>(barcodeObject);
    // Without a document, a workspace or a data box there is no record to merge, and the box stays
    // as it is.
    if (!document || !frame || !box)
        return;
    DocumentRecord record(*document, *frame);
    MergeDataIntoDataBox(record.Fields(), record.Conditions(), document->WindowMerged(), *box, false);
}

void CDataGlyphPage::OnDataMatrixSize()
{
    const auto* size = GetDlgItemAs<CComboBox>(kDataMatrixSize);
    if (!size)
        return;
    dataMatrixSize = size->GetCurSel();
    // Index 7, 12x26, is oblong and clears the flag; index 0, the automatic size, counts as
    // square.
    const bool rectangular = std::find(std::begin(kRectangularSizes), std::end(kRectangularSizes), dataMatrixSize) !=
                             std::end(kRectangularSizes);
    const int square = rectangular ? 0 : 1;
    if (square != dataMatrixSquare)
        modified_ = true;
    dataMatrixSquare = square;
    // The check box is never visible, but the exchange reads the flag from it, so it has to follow
    // the member.
    CheckDlgButton(kDataMatrixSquare, square);
}

void CDataGlyphPage::ClampPdfValue(UINT id, const CString& opened, int minimum, int maximum)
{
    if (!ready_)
        return;
    // A field left as it opened is not checked.
    const CString text = GetDlgItemText(id);
    if (text == opened)
        return;
    // Such a text is reported and left in the field for the user to correct, not replaced.
    if (!IsWholeNumber(text)) {
        ReportInvalidNumber(text);
        return;
    }
    const int value = TextToInt(text);
    // Out-of-range numbers are moved to the nearest limit without a message: 45 columns become 30.
    // The member is not changed here, so `opened` remains the value from the last exchange.
    const int clamped = std::clamp(value, minimum, maximum);
    if (clamped != value)
        SetTextQuietly(id, platform::Format(u"%d", clamped));
    modified_ = true;
}

// PDF417 allows error levels 0 to 8, 3 to 90 rows and 1 to 30 columns.
void CDataGlyphPage::OnPdfErrorLevel() { ClampPdfValue(kPdfErrorLevel, pdfErrorLevel, 0, 8); }
void CDataGlyphPage::OnPdfRows() { ClampPdfValue(kPdfRows, pdfRows, 3, 90); }
void CDataGlyphPage::OnPdfColumns() { ClampPdfValue(kPdfColumns, pdfColumns, 1, 30); }

void CDataGlyphPage::OnChangeMarksModified()
{
    // Texts written by the page itself arrive here as well and must not count as the user's
    // changes.
    if (ready_)
        modified_ = true;
}

void CDataGlyphPage::OnOK()
{
    // The number fields are checked as the user leaves them, not at each
    // keystroke (a first digit of "12" is no row count yet); OK checks the
    // one still being typed in.
    if (shownKind_ == 6) {
        OnQrScale();
        OnQrVersion();
    } else if (shownKind_ == 2) {
        OnPdfErrorLevel();
        OnPdfRows();
        OnPdfColumns();
    }
    // An Intelligent Mail code needs its routing from somewhere: the separate field, the tracking
    // code or the 65-character form. With none of them the page stays open.
    if (KindOfIndex(symbologyIndex) == 5 && imbRouting.empty() && !IsDlgButtonChecked(kImb65) &&
        !IsDlgButtonChecked(kImbRoutingInTracking)) {
        imbRouting = GetDlgItemText(kImbRouting);
        if (imbRouting.empty()) {
            ShowOkBox(platform::LoadString(15521), u"Torvanis", platform::MessageIcon::Stop);
            return;
        }
    }
    // Cleared only after the checks, so that a page kept open still shows its rows. The waiting
    // routing text is written before the base call ends the dialog.
    ClearDataRows();
    RunPendingTimer();
    CDialog::OnOK();
}

void CDataGlyphPage::OnCancel()
{
    if (modified_) {
        const auto answer = ShowProgramMessageBox(platform::MessageBoxRequest::FromStyle(
            platform::LoadString(33216), u"Torvanis", MB_YESNO | MB_ICONQUESTION));
        // Only a clear No keeps the page open; if the message box gives no answer, the page
        // closes.
        if (answer && answer->button == IDNO)
            return;
    }
    ClearDataRows();
    RunPendingTimer();
    CDialog::OnCancel();
}
