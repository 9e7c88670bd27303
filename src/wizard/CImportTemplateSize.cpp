/*
 * Runs the wizard page on which paper size, design size, orientations, bleed and minimum margin
 * are set, and fits the design on the paper. Typed text waits in an edit until a timer runs out,
 * the focus leaves or the page is left; its validator then compares it with the last accepted
 * text, corrects or refuses it, and usually calls Refit. The result stays in fit_, from which
 * OnKillActive decides whether the page may be left and, in custom mode, fills the template. Two
 * flags steer most handlers: customise_ (the layout may be changed) and cutterRules_ (card cutter
 * limits apply). Lengths are integers, 300000 to the inch.
 */
#include "wizard/CImportTemplateSize.h"

#include <algorithm>
#include <cstdlib>

#include "model/MeasurementTexts.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/PaperSizes.h"
#include "imposition/VoruVodFitMessages.h"
#include "imposition/VoruVodLimits.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/TemplatePageRules.h"
#include "wizard/TemplateTypeNames.h"
#include "workspace/Workspace.h"

namespace {

using Z = CImportTemplateSize;
using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr int32_t kSizeLimitThreshold = 18750;
constexpr int32_t kCustomCutterMaxBleed = 82677;  // 7 mm
// A cutter template refuses a design side below this when that side does not take the
// kVoruVodMinFeedCut minimum; see ValidateDesignSide.
constexpr int32_t kMinCutAcrossFeed = 531496;     // 45 mm
constexpr int32_t kLargestSheet = 22500000;       // 75 in
// 0.2 inch at 300000 units to the inch. With the cut mark shown, OnKillActive wants a feed margin
// above this, so exactly 60000 is still refused.
constexpr int32_t kCutMarkClearance = 60000;

// The static is built on the first call and shared afterwards. Controls marked Hidden start out of
// sight and are shown by OnInitDialog, OnSetActive or ShowDesignSizes when the template or the
// bleed box calls for them.
const platform::DialogTemplate& SizePageTemplate()
{
    static const platform::DialogTemplate kSizePageTemplate{Z::IDD, u"Page & Paper Sizes", {0, 0, 330, 230}, {
        {ControlKind::Static, 0, u"Note: Margins and Pitch are to be defined in Next page to finalize parameters.", {7, 2, 320, 12}},
        {ControlKind::Static, 0, u"Template:", {7, 16, 57, 26}},
        {ControlKind::Edit, Z::kTemplateName, u"", {60, 14, 240, 26}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Page Format:", {7, 32, 57, 42}},
        {ControlKind::ComboBox, Z::kPageFormat, u"", {60, 30, 140, 90}, ctl::DropList},
        {ControlKind::Static, Z::kExpectedLabel, u"Expected Multi-up:", {150, 32, 230, 42}, ctl::Hidden},
        {ControlKind::Static, Z::kExpected, u"", {232, 32, 300, 42}, ctl::Hidden},
        {ControlKind::GroupBox, 0, u"Paper Size", {7, 48, 160, 140}},
        {ControlKind::ComboBox, Z::kPaperOrientation, u"", {12, 58, 100, 120}, ctl::DropList},
        {ControlKind::ComboBox, Z::kPaperSize, u"", {12, 74, 155, 130}, ctl::DropList},
        {ControlKind::Edit, Z::kPaperWidth, u"", {12, 90, 70, 102}},
        {ControlKind::Edit, Z::kPaperHeight, u"", {80, 90, 140, 102}},
        // A row of its own, so that its caption is never cut.
        {ControlKind::CheckBox, Z::kLongEdgeFeed, u"Long edge feed", {12, 108, 155, 118}},
        {ControlKind::GroupBox, 0, u"Form Layout", {165, 48, 325, 140}},
        {ControlKind::Static, 0, u"Front:", {170, 60, 200, 70}},
        {ControlKind::ComboBox, Z::kFrontOrientation, u"", {202, 58, 290, 120}, ctl::DropList},
        {ControlKind::Static, Z::kBackLabel, u"Back:", {170, 76, 200, 86}},
        {ControlKind::ComboBox, Z::kBackOrientation, u"", {202, 74, 290, 130}, ctl::DropList},
        {ControlKind::ComboBox, Z::kPageSize, u"", {170, 92, 320, 150}, ctl::DropList},
        {ControlKind::Edit, Z::kDesignWidth, u"", {170, 108, 230, 120}},
        {ControlKind::Edit, Z::kDesignHeight, u"", {240, 108, 300, 120}},
        {ControlKind::CheckBox, Z::kDesignRotated, u"Design 90\u00b0 CW", {170, 124, 260, 134}},
        {ControlKind::Static, Z::kDesignSizeLabel, u"Design Sizes:", {7, 148, 67, 158}, ctl::Hidden},
        {ControlKind::Edit, Z::kDesignSizeWidth, u"", {70, 146, 130, 158}, ctl::ReadOnly | ctl::Hidden},
        {ControlKind::Edit, Z::kDesignSizeHeight, u"", {140, 146, 200, 158}, ctl::ReadOnly | ctl::Hidden},
        {ControlKind::CheckBox, Z::kBleed, u"&Bleed", {7, 166, 47, 176}},
        {ControlKind::Edit, Z::kBleedValue, u"", {50, 164, 100, 176}},
        {ControlKind::Static, Z::kMinimumMarginLabel, u"Minimum Margin:", {110, 166, 180, 176}, ctl::Hidden},
        {ControlKind::Edit, Z::kMinimumMargin, u"", {182, 164, 230, 176}, ctl::Hidden},
        {ControlKind::CheckBox, Z::kCropMarks, u"Crop Marks", {7, 184, 77, 194}},
        {ControlKind::CheckBox, Z::kShowCutMark, u"Show Cut-Mark", {80, 184, 160, 194}},
        {ControlKind::CheckBox, Z::kBooklet, u"Booklet Imposition", {165, 184, 260, 194}, ctl::Hidden},
        {ControlKind::Static, 0, u"Unit:", {7, 202, 37, 212}},
        {ControlKind::ComboBox, Z::kUnit, u"", {40, 200, 120, 250}, ctl::DropList},
    }};
    return kSizePageTemplate;
}

// The row number is the stored orientation, so the order must stay: odd rows are the portrait
// ones, which the tests with "& 1" rely on, and one step down the list is a quarter turn.
const std::u16string_view kOrientationTexts[] = {u"Landscape", u"Portrait", u"Inverse Landscape", u"Inverse Portrait"};
// Rows 1 and 2 are the two-sided formats. OnPaperOrientation swaps them by computing 3 minus the
// row, so they must stay at these places.
const std::u16string_view kPageFormatTexts[] = {u"Simplex", u"Duplex", u"Tumble Duplex"};
// UnitCode and the default bleed text take row 1 to be millimetres.
const std::u16string_view kUnitTexts[] = {u"Inches", u"Millimeters", u"Dots"};

// One row of the size combos. The code is what PaperCode keeps, and it does not follow the row
// number: Ledger is row 2 with code 6, A3 is row 4 with code 2.
struct SizePaperRow {
    std::u16string_view text;
    int code;
};
// The paper list of both size combos.
constexpr SizePaperRow kSizePaperRows[] = {
    {u"Letter (8.5\"x11\")", 0},
    {u"Legal (8.5\"x14\")", 1},
    {u"Ledger (11\"x17\")", 6},
    {u"A4 (210x297 mm)", 3},
    {u"A3 (297x420 mm)", 2},
    {u"SRA3 (320x450 mm)", 14},
    {u"SRA4 (225x320 mm)", 15},
    {u"Oficio (216x330 mm)", 22},
    {u"Custom", 16},
};

// Turns a paper code into its combo row, for example 16 (Custom) into 8. A code that is not listed
// gives 9, one past the last row.
int RowOfPaperCode(int code)
{
    for (size_t i = 0; i < std::size(kSizePaperRows); ++i)
        if (kSizePaperRows[i].code == code)
            return static_cast<int>(i);
    return static_cast<int>(std::size(kSizePaperRows));
}

// Empties the combo first, so filling it twice does not double the rows.
void FillTexts(CComboBox& combo, std::initializer_list<std::u16string_view> texts)
{
    combo.ResetContent();
    for (const auto t : texts)
        combo.AddString(CString(t));
}

// The model sits in bits 4 to 7 of the option word: a word of 0x230 gives 3. Without a workspace
// the answer is 15, the highest value those four bits can hold.
int CutterModelOfPreferences()
{
    const Workspace* ws = GetWorkspace();
    return ws ? static_cast<int>((ws->m_Preferences.OptionWords[3] >> 4) & 0xF) : 15;
}

// The fallback of 37500 is 0.125 inch, the same bleed that OnInitDialog writes as text.
int32_t DefaultBleedOfWorkspace()
{
    const Workspace* ws = GetWorkspace();
    return ws ? ws->m_DefaultBleed : 37500;
}

}  // namespace

CImportTemplateSize::CImportTemplateSize() : CPropertyPage(SizePageTemplate()) {}

// The position in this table is the slot used in committed_ and pending_, and the validators name
// their slots by number (0 and 1 design, 2 and 3 paper, 4 bleed, 5 minimum margin). Reordering the
// rows would make a validator compare with another edit's text. Each edit needs its own timer id,
// because OnTimer finds the edit by it.
const std::array<CImportTemplateSize::SizeEdit, 6>& CImportTemplateSize::SizeEdits()
{
    static const std::array<SizeEdit, 6> edits{{
        {kDesignWidth, 20, &Z::ValidateDesignWidth},
        {kDesignHeight, 21, &Z::ValidateDesignHeight},
        {kPaperWidth, 22, &Z::ValidatePaperWidth},
        {kPaperHeight, 23, &Z::ValidatePaperHeight},
        {kBleedValue, 24, &Z::ValidateBleed},
        {kMinimumMargin, 25, &Z::ValidateMinimumMargin},
    }};
    return edits;
}

// The map is assembled once, on the first call, and chained to the base page's map. Taking the
// edits from SizeEdits gives a new row in that table its change and focus handling without further
// entries here.
const MessageMap& CImportTemplateSize::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<Z> m(CPropertyPage::ClassMessageMap());
        for (const SizeEdit& e : SizeEdits()) {
            m.ControlRange(e.control, e.control, EN_CHANGE, &Z::OnEditChange);
            m.ControlRange(e.control, e.control, EN_KILLFOCUS, &Z::OnEditKillFocus);
        }
        m.Control(kBleed, BN_CLICKED, &Z::OnBleedBox)
            .Control(kPaperOrientation, CBN_SELCHANGE, &Z::OnPaperOrientation)
            .Control(kPaperSize, CBN_SELCHANGE, &Z::OnPaperSize)
            .Control(kFrontOrientation, CBN_SELCHANGE, &Z::OnFrontOrientation)
            .Control(kPageFormat, CBN_SELCHANGE, &Z::OnPageFormat)
            .Control(kUnit, CBN_SELCHANGE, &Z::OnUnit);
        // These boxes can share one handler because OnSwitch reads all of them again and finds out
        // by comparison which one changed.
        for (const UINT id : {kLongEdgeFeed, kCropMarks, kShowCutMark, kBooklet, kDesignRotated})
            m.Control(id, BN_CLICKED, &Z::OnSwitch);
        return MessageMap(m);
    }();
    return map;
}

// Copies between controls and members in the direction pDX holds. The two size combos are left
// out: their row is not the paper code, so OnInitDialog and the handlers set the row through
// RowOfPaperCode.
void CImportTemplateSize::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kTemplateName, TemplateName);
    DDX_CBIndex(pDX, kPageFormat, PageFormat);
    DDX_CBIndex(pDX, kPaperOrientation, PaperOrientation);
    DDX_Check(pDX, kLongEdgeFeed, LongEdgeFeed);
    DDX_Text(pDX, kPaperWidth, PaperWidthText);
    DDX_Text(pDX, kPaperHeight, PaperHeightText);
    DDX_CBIndex(pDX, kFrontOrientation, FrontOrientation);
    DDX_CBIndex(pDX, kBackOrientation, BackOrientation);
    DDX_Text(pDX, kDesignWidth, DesignWidthText);
    DDX_Text(pDX, kDesignHeight, DesignHeightText);
    DDX_Text(pDX, kDesignSizeWidth, DesignSizeWidthText);
    DDX_Text(pDX, kDesignSizeHeight, DesignSizeHeightText);
    DDX_Check(pDX, kDesignRotated, DesignRotated);
    DDX_Check(pDX, kBleed, BleedOn);
    DDX_Text(pDX, kBleedValue, BleedText);
    DDX_Text(pDX, kMinimumMargin, MinimumMarginText);
    DDX_Check(pDX, kCropMarks, CropMarks);
    DDX_Check(pDX, kShowCutMark, ShowCutMark);
    DDX_Check(pDX, kBooklet, Booklet);
    DDX_CBIndex(pDX, kUnit, UnitIndex);
}

// Neither the pointer nor the type is checked, so the page must already belong to a
// CImportTemplatePropSheet.
CImportTemplatePropSheet& CImportTemplateSize::Sheet() const
{
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

// Null without a sheet as well as before a template has been selected, so callers have to test the
// result.
ImportTemplateStructure* CImportTemplateSize::Template() const
{
    return GetSheet() ? Sheet().SelectedTemplate() : nullptr;
}

// Millimetres are code 1 with kUnitMillimetreFlag added; inches (0) and dots (2) are their row
// numbers unchanged.
uint32_t CImportTemplateSize::UnitCode() const
{
    return UnitIndex == 1 ? (1 | kUnitMillimetreFlag) : static_cast<uint32_t>(UnitIndex);
}

// Reads a text in the unit now selected, a blank one as 0. Axis 0 is used for widths and 1 for
// heights; kind is 0 for design sides, 2 for the bleed, 29 for the minimum margin and 30 for paper
// sides, and has to be the same wherever a field is read.
int32_t CImportTemplateSize::Parse(const CString& text, int axis, int kind) const
{
    return ParseMeasurement(*Document, text.empty() ? CString(u"0") : text, UnitCode(), kind, axis);
}

CString CImportTemplateSize::Format(int32_t value, int axis) const
{
    return FormatMeasurement(*Document, value, UnitCode(), axis, false, false);
}

// Writes an edit on the program's behalf. Reactions are muted so that the change notification does
// not start a validation timer, and the earlier state is put back instead of true, so a call made
// while the page is already muted leaves it muted.
void CImportTemplateSize::SetText(UINT id, const CString& text)
{
    const bool reacting = reacting_;
    reacting_ = false;
    SetDlgItemText(id, text);
    reacting_ = reacting;
    // The text also becomes the accepted one, so TakeTypedValue will not take it for something the
    // user typed. Callers that may need the old text must copy it before calling.
    for (size_t i = 0; i < SizeEdits().size(); ++i)
        if (SizeEdits()[i].control == id)
            committed_[i] = text;
}

// The combos are filled before the base call, because that call puts the members into the controls
// and a row can only be selected once it exists.
bool CImportTemplateSize::OnInitDialog()
{
    FillTexts(*GetDlgItemAs<CComboBox>(kPageFormat), {kPageFormatTexts[0], kPageFormatTexts[1], kPageFormatTexts[2]});
    for (const UINT id : {kPaperOrientation, kFrontOrientation, kBackOrientation})
        FillTexts(*GetDlgItemAs<CComboBox>(id),
                  {kOrientationTexts[0], kOrientationTexts[1], kOrientationTexts[2], kOrientationTexts[3]});
    FillTexts(*GetDlgItemAs<CComboBox>(kUnit), {kUnitTexts[0], kUnitTexts[1], kUnitTexts[2]});
    for (const UINT id : {kPaperSize, kPageSize}) {
        auto* combo = GetDlgItemAs<CComboBox>(id);
        for (const SizePaperRow& row : kSizePaperRows)
            combo->AddString(CString(row.text));
    }
    if (MinimumMarginText.empty())
        MinimumMarginText = u"0.0";
    const ImportTemplateStructure* seeded = Template();
    // A default bleed goes in when the text is blank. It also replaces the text of a template
    // without bleed if the unit is not inches or the choice page is metric. The number suits the
    // unit: 3 with millimetres selected, otherwise 0.125.
    if (BleedText.empty() || (seeded && !seeded->hasBleed && (UnitIndex != 0 || Sheet().ChoosePage.Metric)))
        BleedText = UnitIndex == 1 ? u"3" : u"0.125";
    // Keeps the index on one of the three rows; anything else becomes Simplex.
    if (PageFormat < 0 || PageFormat > 2)
        PageFormat = 0;
    CPropertyPage::OnInitDialog();
    GetDlgItemAs<CComboBox>(kPaperSize)->SetCurSel(RowOfPaperCode(PaperCode));
    GetDlgItemAs<CComboBox>(kPageSize)->SetCurSel(RowOfPaperCode(PageCode));
    // A back orientation only matters for a two-sided format; OnPageFormat repeats this when the
    // user changes the format.
    const bool twoSided = PageFormat == 1 || PageFormat == 2;
    GetDlgItem(kBackOrientation)->ShowWindow(twoSided ? SW_SHOW : SW_HIDE);
    GetDlgItem(kBackLabel)->ShowWindow(twoSided ? SW_SHOW : SW_HIDE);
    if (const ImportTemplateStructure* templ = Template()) {
        // Kept in the order left, top, right, bottom, which RestoreCreationMargins reads back.
        // They must be taken before ValidateDesignSide starts shifting the template's margins.
        creationMargins_ = {templ->marginLeft, templ->marginTop, templ->marginRight, templ->marginBottom};
        cutterRules_ = templ->type == kTemplateVoruVod;
        GetDlgItem(kBooklet)->ShowWindow(templ->type == kTemplatePdf ? SW_SHOW : SW_HIDE);
    }
    ShowDesignSizes();
    // Taken from the controls after all of them are filled, so that the first comparison is with
    // what the user really sees.
    for (size_t i = 0; i < SizeEdits().size(); ++i)
        committed_[i] = GetDlgItemText(SizeEdits()[i].control);
    previousUnit_ = UnitIndex;
    previousBleed_ = std::abs(Parse(BleedText, 0, 2));
    // Switched on last: until here the page's own writing must not start validation timers.
    reacting_ = true;
    return true;
}

// Runs on each visit to the page and derives the per-visit state anew from the selected template,
// since the user may have gone back and chosen another one.
bool CImportTemplateSize::OnSetActive()
{
    // The base call may write the edits again, and that must not count as typing.
    reacting_ = false;
    const bool result = CPropertyPage::OnSetActive();
    reacting_ = true;
    ShownThisPass = true;
    goingBack_ = false;
    // Allows the bleed overlap question once more; within one visit it is asked at most once.
    overlapAsked_ = false;
    CImportTemplatePropSheet& sheet = Sheet();
    const ImportTemplateStructure* templ = Template();
    // Templates that are not built in and new custom ones may be changed straight away. A built-in
    // one stays locked until AskToCustomise gets a Yes.
    customise_ = (templ && !templ->builtIn) || sheet.CustomMode();
    cutterRules_ = templ && UsesCardCutterLimits(templ->type);
    // Starting points from which the orientation handlers tell a quarter turn from a half turn.
    previousPaperOrientation_ = PaperOrientation;
    previousFrontOrientation_ = FrontOrientation;
    OrvexDoc_struct& doc = sheet.Document();
    SetPaperSizeCode(doc.PageSetup, false, PaperCode);
    doc.PageSetup.SetOrientation(static_cast<uint32_t>(PaperOrientation));
    const bool expected = customise_ && sheet.CustomMode();
    GetDlgItem(kExpected)->ShowWindow(expected ? SW_SHOW : SW_HIDE);
    GetDlgItem(kExpectedLabel)->ShowWindow(expected ? SW_SHOW : SW_HIDE);
    // Finish takes the place of Next on the last page. As page index 1 of 2, 1 + 1 < 2 is false,
    // so the flags are Back and Finish (5); with a third page they are Back and Next (3).
    const bool pagesAfter = sheet.GetPageIndex(this) + 1 < sheet.GetPageCount();
    sheet.PostWizardButtons(PSWIZB_BACK | (pagesAfter ? PSWIZB_NEXT : PSWIZB_FINISH));
    const bool edit = customise_;
    for (const UINT id : {kPaperSize, kFrontOrientation, kDesignRotated, kDesignWidth, kDesignHeight, kPageSize,
                          kPaperWidth, kPaperHeight, kBackOrientation})
        GetDlgItem(id)->EnableWindow(edit);
    // For these types the page format stays fixed even while the rest of the layout may be
    // changed.
    const bool formatFixed = templ
        && (templ->type == kTemplateLabels || templ->type == kTemplateLetter1 || templ->type == kTemplateEnvelope);
    GetDlgItem(kPageFormat)->EnableWindow(edit && !formatFixed);
    GetDlgItem(kMinimumMargin)->ShowWindow(customise_ ? SW_SHOW : SW_HIDE);
    GetDlgItem(kMinimumMarginLabel)->ShowWindow(customise_ ? SW_SHOW : SW_HIDE);
    // The template's own margin is shown only while the edit reads as zero, so a value typed on an
    // earlier visit is kept.
    if (customise_ && templ && Parse(MinimumMarginText, 0, 29) == 0 && templ->minimumMargin != 0)
        SetText(kMinimumMargin, Format(templ->minimumMargin, 0));
    // fit_ must describe the current sizes even if the user changes nothing, because OnKillActive
    // writes its margins, rows and gaps into a custom template.
    if (sheet.CustomMode())
        Refit(false);
    return result;
}

// True when exactly one of portrait and long edge feed holds. Portrait alone or landscape with
// long edge feed gives true; portrait with long edge feed or landscape alone gives false.
bool CImportTemplateSize::FeedAcross() const
{
    return ((PaperOrientation & 1) != 0) != (LongEdgeFeed != 0);
}

// Reads the control and not BleedText, so text not yet accepted counts too. A minus sign is
// dropped, and a cleared box means 0 whatever the edit says.
int32_t CImportTemplateSize::CurrentBleed() const
{
    return BleedOn ? std::abs(Parse(GetDlgItemText(kBleedValue), 0, 2)) : 0;
}

// Replaces the rows and columns of the last fit. A gap of 0 means "keep the present one", so a gap
// cannot be set to zero this way.
void CImportTemplateSize::SetFittedLayout(int32_t rows, int32_t columns, int32_t gapH, int32_t gapV)
{
    fit_.rows = rows;
    fit_.columns = columns;
    if (gapH)
        fit_.gapH = gapH;
    if (gapV)
        fit_.gapV = gapV;
}

void CImportTemplateSize::RestoreCreationMargins(ImportTemplateStructure& templ) const
{
    templ.marginLeft = creationMargins_[0];
    templ.marginTop = creationMargins_[1];
    templ.marginRight = creationMargins_[2];
    templ.marginBottom = creationMargins_[3];
}

// Asks nothing once the layout may be changed. After a No the callers still carry on; customise_
// simply stays false, which then decides how Refit and the other handlers behave.
void CImportTemplateSize::AskToCustomise()
{
    if (customise_)
        return;
    if (MessageBox(platform::LoadString(22048), {}, MB_YESNO | MB_ICONQUESTION) == IDYES)
        customise_ = true;
}

// Fits the ups on the paper once more; false when a cut is larger than the
// paper or the minimum margin question was answered No.
bool CImportTemplateSize::Refit(bool bleedOnly)
{
    // With no template, or with a single or custom arrangement that is not being customised, there
    // is nothing to fit: the result is true and fit_ keeps its earlier content.
    ImportTemplateStructure* templ = Template();
    if (!templ)
        return true;
    const bool several = templ->multiUpMode != kMultiUpNone && templ->multiUpMode != kMultiUpCustom;
    if (!several && !customise_)
        return true;
    // Sizes come from the controls, but the bleed box, cut mark, orientation and long edge feed
    // come from the members. A handler must therefore store its switch in the member before it
    // calls Refit.
    UpsOnPaperInput input;
    input.paperWidth = Parse(GetDlgItemText(kPaperWidth), 0, 30);
    input.paperHeight = Parse(GetDlgItemText(kPaperHeight), 1, 30);
    input.designWidth = Parse(GetDlgItemText(kDesignWidth), 0, 0);
    input.designHeight = Parse(GetDlgItemText(kDesignHeight), 1, 0);
    input.bleedBoxOn = BleedOn != 0;
    input.bleed = CurrentBleed();
    input.minimumMargin = Parse(GetDlgItemText(kMinimumMargin), 0, 29);
    input.feedAcross = FeedAcross();
    input.showCutMark = ShowCutMark != 0;
    input.customising = customise_;
    input.cutterRules = cutterRules_;
    input.bleedOnly = bleedOnly;
    // The search needs at least one row and one column to start from, so a template holding 0
    // starts at 1.
    input.startRows = std::max<int32_t>(1, static_cast<int32_t>(templ->upRows));
    input.startColumns = std::max<int32_t>(1, static_cast<int32_t>(templ->upColumns));
    input.templateType = templ->type;
    input.multiple = templ->upRows > 1 || templ->upColumns > 1;
    input.model = CutterModelOfPreferences();
    input.defaultBleed = DefaultBleedOfWorkspace();
    // A second round is only made after the user agrees to ignore the minimum margin; every other
    // outcome leaves the loop.
    for (;;) {
        fit_ = FitUpsOnPaper(input);
        if (fit_.outcome == UpsOnPaperOutcome::AskIgnoreMinimumMargin) {
            if (MessageBox(platform::LoadString(15603), {}, MB_YESNO | MB_ICONQUESTION) != IDYES) {
                // Remembered so that OnKillActive refuses to go on, even where the caller ignores
                // the false returned here.
                fit_.fitFailed = true;
                return false;
            }
            // Zeroed in the input for the next round and in the edit for later calls, which would
            // otherwise read the old margin and could ask again.
            input.minimumMargin = 0;
            SetText(kMinimumMargin, u"0");
            continue;
        }
        if (fit_.outcome == UpsOnPaperOutcome::CutTooLarge) {
            MessageBox(platform::LoadString(fit_.messageId), {}, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        break;
    }
    // Only this warning gets a box here; any other id stays in fit_ unannounced.
    if (fit_.warningId == 15531)
        MessageBox(platform::LoadString(15531), {}, MB_OK | MB_ICONINFORMATION);
    UpdateExpected();
    return true;
}

void CImportTemplateSize::UpdateExpected()
{
    SetDlgItemText(kExpected, ExpectedMultiUpText(fit_));
}

// The design with bleed on both edges: 3.5 inch (1050000) with a bleed of 0.125 inch (37500)
// becomes 1125000, or 3.75 inch. OnKillActive stores these texts as the custom template's design
// size when bleed is on, so they must be refreshed after a change of design side or bleed.
void CImportTemplateSize::ShowDesignSizes()
{
    const int32_t bleed = CurrentBleed();
    DesignSizeWidthText = Format(Parse(GetDlgItemText(kDesignWidth), 0, 0) + 2 * bleed, 0);
    DesignSizeHeightText = Format(Parse(GetDlgItemText(kDesignHeight), 1, 0) + 2 * bleed, 1);
    SetText(kDesignSizeWidth, DesignSizeWidthText);
    SetText(kDesignSizeHeight, DesignSizeHeightText);
    for (const UINT id : {kDesignSizeWidth, kDesignSizeHeight, kDesignSizeLabel})
        GetDlgItem(id)->ShowWindow(BleedOn ? SW_SHOW : SW_HIDE);
}

// Does not validate yet. Setting the same timer again restarts it, so the check comes three
// seconds after the last change and a half-typed number is not refused.
void CImportTemplateSize::OnEditChange(UINT id)
{
    if (!reacting_)
        return;
    for (size_t i = 0; i < SizeEdits().size(); ++i)
        if (SizeEdits()[i].control == id) {
            pending_[i] = true;
            SetTimer(SizeEdits()[i].timer, 3000);
        }
}

// Leaving the edit validates at once, but only if something was typed since the last check.
void CImportTemplateSize::OnEditKillFocus(UINT id)
{
    for (size_t i = 0; i < SizeEdits().size(); ++i)
        if (SizeEdits()[i].control == id && pending_[i]) {
            KillTimer(SizeEdits()[i].timer);
            pending_[i] = false;
            (this->*SizeEdits()[i].validate)();
        }
}

void CImportTemplateSize::OnTimer(UINT_PTR id)
{
    for (size_t i = 0; i < SizeEdits().size(); ++i)
        if (SizeEdits()[i].timer == id) {
            // A timer repeats until it is killed, and one run is enough.
            KillTimer(id);
            // A timer message already queued can still arrive after the focus handler has killed
            // the timer and validated; the flag stops a second check.
            if (pending_[i]) {
                // Cleared before validating, because a message box opened by the validator takes
                // the focus from the edit, and OnEditKillFocus would otherwise validate the same
                // text again.
                pending_[i] = false;
                (this->*SizeEdits()[i].validate)();
            }
            return;
        }
    CPropertyPage::OnTimer(id);
}

// Validates in slot order what is still waiting for its timer, so that OnKillActive does not judge
// an outdated fit.
void CImportTemplateSize::FlushPendingEdits()
{
    for (size_t i = 0; i < SizeEdits().size(); ++i)
        if (pending_[i]) {
            KillTimer(SizeEdits()[i].timer);
            pending_[i] = false;
            (this->*SizeEdits()[i].validate)();
        }
}

// The typed text of an edit as a value; nothing when it is unchanged, or
// not a number (reported, the previous text back).
std::optional<int32_t> CImportTemplateSize::TakeTypedValue(UINT id, CString& committed, bool blankIsZero)
{
    CString text = GetDlgItemText(id);
    if (text.empty() && blankIsZero)
        text = u"0";
    // Texts are compared, not values: "3.0" after "3" counts as a change.
    if (text == committed)
        return std::nullopt;
    if (!IsNumericText(text, false)) {
        ReportInvalidNumber(text);
        SetText(id, committed);
        return std::nullopt;
    }
    // The 0 is not the typed value but only says that a new numeric text is present. Callers parse
    // the text themselves, with their own axis and kind.
    return 0;
}

// Handles both design sides, width in slot 0 and height in slot 1. A side larger than the paper is
// cut down to it, while one too small for the cutter is refused and the previous text put back.
void CImportTemplateSize::ValidateDesignSide(bool width)
{
    const size_t slot = width ? 0 : 1;
    const UINT id = SizeEdits()[slot].control;
    // A copy is needed because SetText overwrites the slot, and the old value is used again for
    // the refusal and for the margins.
    const CString previous = committed_[slot];
    if (!TakeTypedValue(id, committed_[slot], false))
        return;
    const int axis = width ? 0 : 1;
    AskToCustomise();
    int32_t value = Parse(GetDlgItemText(id), axis, 0);
    const int32_t paper = Parse(GetDlgItemText(width ? kPaperWidth : kPaperHeight), axis, 30);
    OrvexDoc_struct& doc = Sheet().Document();
    // A paper side of 0 gives nothing to compare with, so the check is skipped.
    if (paper > 0 && value > paper) {
        const CString text = platform::FormatRuntime(platform::LoadString(width ? 23083 : 23084),
                                                     Format(value, axis), Format(paper, axis));
        MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
        value = paper;
    }
    const bool feed = FeedAcross();
    // The minimum depends on how the sheet is fed. In portrait without long edge feed FeedAcross
    // is true, so the width takes kVoruVodMinFeedCut and the height 45 mm; in landscape without it
    // the two change places.
    const int32_t minimum = (width == feed) ? kVoruVodMinFeedCut : kMinCutAcrossFeed;
    if (cutterRules_ && value < minimum) {
        const CString text = platform::FormatRuntime(platform::LoadString(width ? 23088 : 23089),
                                                     Format(value, axis), Format(minimum, axis));
        MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
        SetText(id, previous);
        return;
    }
    SetText(id, Format(value, axis));
    (width ? DesignWidthText : DesignHeightText) = committed_[slot];
    if (ImportTemplateStructure* templ = Template()) {
        const int32_t old = Parse(previous, axis, 0);
        // The design grows or shrinks about its centre, so each opposite margin takes half the
        // change. Going from 3.5 to 4 inch adds 150000 units, and two margins of 100000 become
        // 25000 each. A margin that would go below zero stops at 0.
        const int32_t half = (value - old) / 2;
        int32_t& a = width ? templ->marginLeft : templ->marginTop;
        int32_t& b = width ? templ->marginRight : templ->marginBottom;
        a = std::max(0, a - half);
        b = std::max(0, b - half);
    }
    (void)doc;
    ShowDesignSizes();
    Refit(false);
}

// Handles both paper sides, width in slot 2 and height in slot 3. Unlike a design side, a paper
// side outside its limits is never adjusted: the previous text comes back and nothing else
// changes.
void CImportTemplateSize::ValidatePaperSide(bool width)
{
    const size_t slot = width ? 2 : 3;
    const UINT id = SizeEdits()[slot].control;
    const CString previous = committed_[slot];
    if (!TakeTypedValue(id, committed_[slot], false))
        return;
    const int axis = width ? 0 : 1;
    AskToCustomise();
    const int32_t value = Parse(GetDlgItemText(id), axis, 30);
    int32_t maximum = kLargestSheet;
    if (cutterRules_) {
        // Fed across, the width is the cutter's short range and the height
        // its long one; fed along, the other way round.
        const VoruVodSizeLimits limits = GetVoruVodSizeLimits(CutterModelOfPreferences(), false, false);
        // Two cases give the short range: the width when fed across and the height when fed along.
        // For them both flags are equal.
        const bool shortRange = FeedAcross() == width;
        maximum = shortRange ? std::min(limits.a2, limits.c2) : std::max(limits.a2, limits.c2);
    }
    OrvexDoc_struct& doc = Sheet().Document();
    // Used for both limits. It relies on the copy in previous, since SetText replaces the accepted
    // text.
    const auto refuse = [&](bool tooLarge, int32_t limit) {
        CString text = platform::FormatRuntime(
            platform::LoadString(width ? 17042 : 17052), Format(value, axis), UnitNameText(UnitIndex),
            CString(tooLarge ? u"maximum" : u"minimum"), Format(limit, axis));
        // The user is told whose limit refused a sheet another job takes.
        if (cutterRules_)
            text += u" (a limit of the card cutter)";
        MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
        SetText(id, previous);
    };
    if (value > maximum) {
        refuse(true, maximum);
        return;
    }
    // The lower limit applies to cutter templates only.
    if (cutterRules_ && value < kVoruVodMinSheetSide) {
        refuse(false, kVoruVodMinSheetSide);
        return;
    }
    (width ? PaperWidthText : PaperHeightText) = GetDlgItemText(id);
    if (ImportTemplateStructure* templ = Template())
        (width ? templ->paperWidth : templ->paperHeight) = value;
    // The code is worked out from both sides again, so the combo and the document's page setup
    // follow sizes typed by hand.
    PaperCode = ClassifyPaperSize(Parse(GetDlgItemText(kPaperWidth), 0, 30), Parse(GetDlgItemText(kPaperHeight), 1, 30));
    GetDlgItemAs<CComboBox>(kPaperSize)->SetCurSel(RowOfPaperCode(PaperCode));
    SetPaperSizeCode(doc.PageSetup, false, PaperCode);
    Refit(false);
}

// Checks the typed bleed in steps: sign, the cutter's maximum, overlap between ups, and last the
// gaps or a new fit. BleedText holds the last accepted text until the end, so a failure in the
// last step can go back to it.
void CImportTemplateSize::ValidateBleed()
{
    const ImportTemplateStructure* templ = Template();
    const bool several = templ && templ->multiUpMode != kMultiUpNone && templ->multiUpMode != kMultiUpCustom;
    if (!several && !customise_)
        return;
    const size_t slot = 4;
    if (!TakeTypedValue(kBleedValue, committed_[slot], true))
        return;
    CString text = GetDlgItemText(kBleedValue);
    int32_t bleed = Parse(text, 0, 2);
    // A negative bleed is reported and used without its sign, so -0.125 becomes 0.125.
    if (bleed < 0) {
        ReportNumberMustBeNonNegative(text);
        bleed = -bleed;
        SetText(kBleedValue, Format(bleed, 0));
        limitKnown_ = false;
    }
    // The bleed up to which no overlap question is asked. room_ is measured in OnBleedBox and is
    // used here only while limitKnown_ is set.
    const int32_t twiceRoom = 2 * room_;
    const bool severalUps = fit_.rows > 1 || fit_.columns > 1;
    if (customise_ && cutterRules_) {
        if (bleed > kCustomCutterMaxBleed) {
            const CString limitText = Format(kCustomCutterMaxBleed, 0);
            // With the box cleared the value is still brought down to 7 mm, but without a message.
            if (BleedOn)
                MessageBox(platform::FormatRuntime(platform::LoadString(15546), limitText), {},
                           MB_OK | MB_ICONEXCLAMATION);
            // Clearing the flag also skips the overlap question below, so this correction is not
            // followed at once by a second box, and makes OnBleedBox measure the room again.
            if (previousBleed_ < kCustomCutterMaxBleed)
                limitKnown_ = false;
            bleed = kCustomCutterMaxBleed;
            SetText(kBleedValue, limitText);
        }
        // Asked only if the bleed has grown, several ups lie side by side and the question has not
        // come up during this visit. A No keeps the typed bleed.
        if (limitKnown_ && severalUps && bleed > twiceRoom && bleed > previousBleed_ && !overlapAsked_) {
            overlapAsked_ = true;
            const CString offer = Format(twiceRoom, 0);
            if (MessageBox(platform::FormatRuntime(platform::LoadString(15539), offer), {},
                           MB_YESNO | MB_ICONQUESTION) == IDYES) {
                bleed = twiceRoom;
                SetText(kBleedValue, offer);
            }
        }
    }
    // An uncustomised template keeps its arrangement, so the bleed has to suit its existing gaps.
    // Only whether there is a proposal matters here; the last accepted text returns, not the
    // proposed value.
    if (BleedOn && !customise_ && templ) {
        const int32_t w = Parse(GetDlgItemText(kDesignWidth), 0, 0);
        const int32_t h = Parse(GetDlgItemText(kDesignHeight), 1, 0);
        if (BleedProposalForGaps(*templ, w, h, bleed)) {
            MessageBox(platform::LoadString(15537), {}, MB_OK | MB_ICONWARNING);
            SetText(kBleedValue, BleedText);
            return;
        }
    } else if (BleedOn) {
        // When customising, the ups may be rearranged to make room, so a bleed is refused only if
        // that fit fails.
        if (!Refit(true)) {
            SetText(kBleedValue, BleedText);
            return;
        }
    }
    // The accepted text and value are recorded together, as later checks compare with all three.
    BleedText = GetDlgItemText(kBleedValue);
    committed_[slot] = BleedText;
    previousBleed_ = bleed;
    ShowDesignSizes();
}

// A blank edit counts as 0. The text is recorded before Refit, which may replace it with 0 if the
// user agrees to ignore the margin; after a No, fitFailed keeps the page from being left with
// Next.
void CImportTemplateSize::ValidateMinimumMargin()
{
    if (!TakeTypedValue(kMinimumMargin, committed_[5], true))
        return;
    if (!customise_)
        return;
    MinimumMarginText = GetDlgItemText(kMinimumMargin);
    committed_[5] = MinimumMarginText;
    Refit(false);
}

void CImportTemplateSize::OnBleedBox()
{
    BleedOn = IsDlgButtonChecked(kBleed);
    ImportTemplateStructure* templ = Template();
    // Clearing the box leaves the bleed text in its edit, so ticking it again brings the same
    // value back.
    if (!BleedOn) {
        ShowDesignSizes();
        return;
    }
    const int32_t defaultBleed = DefaultBleedOfWorkspace();
    // The room is measured once and kept until limitKnown_ is cleared: from the current fit when
    // customising, else from the template. A result of 0 or less is not kept, so the next tick
    // measures again.
    if (!limitKnown_ && templ) {
        const int32_t room = customise_ ? ComputeMaximumBleed(fit_, defaultBleed) : BleedRoomOfTemplate(*templ, defaultBleed);
        if (room > 0) {
            room_ = room;
            bleedLimit_ = std::max(0, room - kSizeLimitThreshold);
            limitKnown_ = true;
        }
    }
    int32_t bleed = CurrentBleed();
    // With room_ at 30000 the offer is 60000 (0.2 inch), so a bleed of 0.25 inch asks and one of
    // exactly 0.2 inch does not.
    if (!overlapAsked_ && limitKnown_ && (fit_.rows > 1 || fit_.columns > 1) && bleed > 2 * room_) {
        overlapAsked_ = true;
        const CString offer = Format(2 * room_, 0);
        if (MessageBox(platform::FormatRuntime(platform::LoadString(15539), offer), {}, MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
            bleed = 2 * room_;
            SetText(kBleedValue, offer);
        }
    }
    if (!customise_ && templ) {
        const int32_t w = Parse(GetDlgItemText(kDesignWidth), 0, 0);
        const int32_t h = Parse(GetDlgItemText(kDesignHeight), 1, 0);
        // Ticking the box takes over the proposed bleed, with a negative proposal becoming 0,
        // whereas ValidateBleed returns to the earlier text.
        if (const auto proposal = BleedProposalForGaps(*templ, w, h, bleed)) {
            MessageBox(platform::LoadString(15537), {}, MB_OK | MB_ICONWARNING);
            SetText(kBleedValue, Format(std::max(0, *proposal), 0));
            BleedText = GetDlgItemText(kBleedValue);
            return;
        }
    }
    ShowDesignSizes();
    // Cutter templates are refitted here only in custom mode.
    if (customise_ && (!cutterRules_ || Sheet().CustomMode())) {
        if (!Refit(true)) {
            // Without a fit the tick is taken back in both the member and the control, since later
            // code reads the member.
            BleedOn = 0;
            CheckDlgButton(kBleed, 0);
            ShowDesignSizes();
        }
    }
    BleedText = GetDlgItemText(kBleedValue);
}

void CImportTemplateSize::OnPaperOrientation()
{
    const int now = GetDlgItemAs<CComboBox>(kPaperOrientation)->GetCurSel();
    const int before = previousPaperOrientation_;
    if (now == before)
        return;
    ImportTemplateStructure* templ = Template();
    // An odd difference is a quarter turn, such as Landscape (0) to Portrait (1). From 0 to 2 is a
    // half turn, which leaves width and height as they are.
    const bool quarter = ((now - before) & 1) != 0;
    if (quarter) {
        if (templ && cutterRules_)
            ToggleFeedCode(templ->feedCode);
        if (PageFormat == 1 || PageFormat == 2) {
            // Duplex (1) and Tumble Duplex (2) change places: 3 - 1 = 2 and 3 - 2 = 1. Simplex is
            // kept out by the condition.
            PageFormat = 3 - PageFormat;
            GetDlgItemAs<CComboBox>(kPageFormat)->SetCurSel(PageFormat);
        }
        // In custom mode only the paper is turned. Its sides are exchanged as texts, and
        // OnKillActive writes them into the template later.
        if (Sheet().CustomMode()) {
            const CString w = GetDlgItemText(kPaperWidth), h = GetDlgItemText(kPaperHeight);
            SetText(kPaperWidth, h);
            SetText(kPaperHeight, w);
            PaperWidthText = h;
            PaperHeightText = w;
        } else if (templ) {
            // A list template is turned as a whole: its stored paper and design sides are
            // exchanged and the front orientation moves on one step, with Inverse Portrait (3)
            // wrapping round to Landscape (0).
            templ->paperOrientation = RotateTemplateQuarterTurn(*templ, templ->paperOrientation, cutterRules_);
            std::swap(templ->paperWidth, templ->paperHeight);
            std::swap(templ->designWidth, templ->designHeight);
            FrontOrientation = (FrontOrientation + 1) % 4;
            GetDlgItemAs<CComboBox>(kFrontOrientation)->SetCurSel(FrontOrientation);
            const CString w = GetDlgItemText(kDesignWidth), h = GetDlgItemText(kDesignHeight);
            SetText(kDesignWidth, h);
            SetText(kDesignHeight, w);
            DesignWidthText = h;
            DesignHeightText = w;
            ShowDesignSizes();
        }
    }
    PaperOrientation = now;
    previousPaperOrientation_ = now;
    if (templ)
        templ->paperOrientation = static_cast<uint32_t>(now);
    OrvexDoc_struct& doc = Sheet().Document();
    doc.PageSetup.SetOrientation(static_cast<uint32_t>(now));
    // The low bit of the orientation replaces the portrait flag directly, which relies on
    // kPortrait being bit 0.
    doc.PageSetup.flags = (doc.PageSetup.flags & ~MultiUpSettings_record::kPortrait) | (static_cast<uint32_t>(now) & 1);
    if (Sheet().CustomMode())
        Refit(false);
}

void CImportTemplateSize::OnFrontOrientation()
{
    const int now = GetDlgItemAs<CComboBox>(kFrontOrientation)->GetCurSel();
    const int before = previousFrontOrientation_;
    // Stored before the half-turn return below, so the next change is measured from this choice in
    // either case.
    previousFrontOrientation_ = now;
    FrontOrientation = now;
    if (((now - before) & 1) == 0)
        return;
    const CString w = GetDlgItemText(kDesignWidth), h = GetDlgItemText(kDesignHeight);
    SetText(kDesignWidth, h);
    SetText(kDesignHeight, w);
    DesignWidthText = h;
    DesignHeightText = w;
    // The back follows the front only while both were the same; a back orientation chosen
    // separately stays.
    if (BackOrientation == before) {
        BackOrientation = now;
        GetDlgItemAs<CComboBox>(kBackOrientation)->SetCurSel(now);
    }
    AskToCustomise();
    ImportTemplateStructure* templ = Template();
    // If the user declined to customise, the paper is turned along with the design, so their
    // relation is kept. If customising, the paper stays and Refit arranges the turned design on
    // it.
    if (!customise_ && templ) {
        const CString pw = GetDlgItemText(kPaperWidth), ph = GetDlgItemText(kPaperHeight);
        SetText(kPaperWidth, ph);
        SetText(kPaperHeight, pw);
        PaperWidthText = ph;
        PaperHeightText = pw;
        const uint32_t turned = RotateTemplateQuarterTurn(*templ, static_cast<uint32_t>(PaperOrientation), cutterRules_);
        std::swap(templ->paperWidth, templ->paperHeight);
        PaperOrientation = static_cast<int>(turned);
        // The next change in OnPaperOrientation has to be measured from this turned paper, not
        // from the one before.
        previousPaperOrientation_ = PaperOrientation;
        templ->paperOrientation = turned;
        GetDlgItemAs<CComboBox>(kPaperOrientation)->SetCurSel(PaperOrientation);
    }
    ShowDesignSizes();
    Refit(false);
}

void CImportTemplateSize::OnPageFormat()
{
    PageFormat = GetDlgItemAs<CComboBox>(kPageFormat)->GetCurSel();
    const bool twoSided = PageFormat == 1 || PageFormat == 2;
    GetDlgItem(kBackOrientation)->ShowWindow(twoSided ? SW_SHOW : SW_HIDE);
    GetDlgItem(kBackLabel)->ShowWindow(twoSided ? SW_SHOW : SW_HIDE);
}

// Every value is read before the unit changes, because Parse and Format both use UnitIndex.
// Switching first would read 8.5 inch as 8.5 mm; in this order it becomes 2550000 units and then
// 215.9 mm.
void CImportTemplateSize::OnUnit()
{
    const int now = GetDlgItemAs<CComboBox>(kUnit)->GetCurSel();
    if (now == previousUnit_ || now < 0)
        return;
    struct Converted {
        UINT id;
        int axis;
        int kind;
    };
    // The kinds must match those the validators pass for the same edits.
    const Converted texts[] = {{kDesignWidth, 0, 0},      {kDesignHeight, 1, 0},     {kPaperWidth, 0, 30},
                               {kPaperHeight, 1, 30},     {kBleedValue, 0, 2},       {kMinimumMargin, 0, 29},
                               {kDesignSizeWidth, 0, 0},  {kDesignSizeHeight, 1, 0}};
    std::vector<int32_t> values;
    for (const Converted& c : texts)
        values.push_back(Parse(GetDlgItemText(c.id), c.axis, c.kind));
    UnitIndex = now;
    previousUnit_ = now;
    // SetText also renews the accepted texts, so a converted number is not mistaken for typing.
    for (size_t i = 0; i < std::size(texts); ++i)
        SetText(texts[i].id, Format(values[i], texts[i].axis));
    // Brings the converted texts into the members.
    UpdateData(true);
}

// Compares each box with its member to find the change. Long edge feed alters the feed direction,
// so it may need leave to customise and a new fit; the cut mark needs only the fit, and the
// remaining boxes are just stored.
void CImportTemplateSize::OnSwitch()
{
    const int longEdge = IsDlgButtonChecked(kLongEdgeFeed);
    const bool longEdgeChanged = longEdge != LongEdgeFeed;
    LongEdgeFeed = longEdge;
    CropMarks = IsDlgButtonChecked(kCropMarks);
    const int cutMark = IsDlgButtonChecked(kShowCutMark);
    const bool cutMarkChanged = cutMark != ShowCutMark;
    ShowCutMark = cutMark;
    Booklet = IsDlgButtonChecked(kBooklet);
    DesignRotated = IsDlgButtonChecked(kDesignRotated);
    ImportTemplateStructure* templ = Template();
    if (longEdgeChanged) {
        AskToCustomise();
        if (templ)
            templ->longEdgeFeed = static_cast<uint8_t>(LongEdgeFeed);
        Refit(false);
    } else if (cutMarkChanged) {
        Refit(false);
    }
}

void CImportTemplateSize::OnPaperSize()
{
    const int row = GetDlgItemAs<CComboBox>(kPaperSize)->GetCurSel();
    if (row < 0 || static_cast<size_t>(row) >= std::size(kSizePaperRows))
        return;
    const int code = kSizePaperRows[static_cast<size_t>(row)].code;
    // Custom has no sides of its own, so choosing it leaves the present ones, and choosing the
    // current paper again changes nothing.
    if (code == kPaperCustom || code == PaperCode)
        return;
    // A named paper writes its sides as the paper lies; they are checked as typed ones.
    const PaperSides sides = PaperSizeFromIndex(code);
    // Portrait puts the short side into the width: A4 becomes 210 x 297 mm, and 297 x 210 mm in
    // landscape.
    const bool portrait = (PaperOrientation & 1) != 0;
    SetText(kPaperWidth, Format(portrait ? sides.shortSide : sides.longSide, 0));
    SetText(kPaperHeight, Format(portrait ? sides.longSide : sides.shortSide, 1));
    ValidatePaperSide(true);
    ValidatePaperSide(false);
}

bool CImportTemplateSize::OnKillActive()
{
    // Must come first, since a waiting edit may change fit_, which the checks below judge.
    FlushPendingEdits();
    // The base call brings the controls into the members, whose texts are parsed further down.
    if (!CPropertyPage::OnKillActive())
        return false;
    ImportTemplateStructure* templ = Template();
    if (!templ)
        return true;
    CImportTemplatePropSheet& sheet = Sheet();
    OrvexDoc_struct& doc = sheet.Document();
    // Going back is let through even when nothing fits, so the user can choose another template.
    // Limits with a code of their own get a detailed message; kUpsLimitNoArrangement shares the
    // general one below with a failed fit.
    if (!goingBack_ && fit_.limitCode != 0 && fit_.limitCode != kUpsLimitNoArrangement) {
        VoruVodMessageValues values;
        values.reason = fit_.limitCode;
        values.unit = UnitCode();
        values.limits = GetVoruVodSizeLimits(CutterModelOfPreferences(), LongEdgeFeed != 0, false);
        values.designWidthText = DesignWidthText;
        values.designHeightText = DesignHeightText;
        values.paperWidthText = PaperWidthText;
        values.paperHeightText = PaperHeightText;
        values.bleedText = BleedText;
        values.columns = fit_.columns;
        MessageBox(VoruVodFitMessageText(doc, values), {}, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!goingBack_ && (fit_.fitFailed || fit_.limitCode == kUpsLimitNoArrangement)) {
        const CString text = platform::FormatRuntime(platform::LoadString(15538), CString(u"VoruVod "),
                                                     platform::LoadString(15621));
        MessageBox(text, {}, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A back equal to the front is stored as kBackOrientationNone: front 1 with back 1 gives none,
    // front 1 with back 3 gives 3.
    templ->backOrientation = BackOrientation == FrontOrientation ? kBackOrientationNone
                                                                 : static_cast<uint32_t>(BackOrientation);
    // Only a new custom template takes the whole layout from the page. For a list template just
    // the back orientation and the crop marks are written here; other changes were made by the
    // handlers.
    if (sheet.CustomMode()) {
        templ->paperOrientation = static_cast<uint32_t>(PaperOrientation);
        templ->paperWidth = Parse(PaperWidthText, 0, 30);
        templ->paperHeight = Parse(PaperHeightText, 1, 30);
        templ->paperFlag = 0;
        templ->longEdgeFeed = static_cast<uint8_t>(LongEdgeFeed);
        templ->duplexMode = PageFormat;
        templ->hasBleed = BleedOn ? 1 : 0;
        templ->bleed = BleedOn ? std::abs(Parse(BleedText, 0, 2)) : 0;
        // With bleed on, the stored design includes it on both edges, so 3.5 inch with 0.125 inch
        // of bleed is stored as 3.75 inch.
        templ->designWidth = Parse(BleedOn ? DesignSizeWidthText : DesignWidthText, 0, 0);
        templ->designHeight = Parse(BleedOn ? DesignSizeHeightText : DesignHeightText, 1, 0);
        templ->designOrientation = static_cast<uint32_t>(FrontOrientation);
        templ->minimumMargin = Parse(MinimumMarginText, 0, 29);
        templ->marginLeft = fit_.marginLeft;
        templ->marginRight = fit_.marginRight;
        templ->marginTop = fit_.marginTop;
        templ->marginBottom = fit_.marginBottom;
        if (templ->multiUpMode != kMultiUpNone) {
            templ->upRows = static_cast<uint32_t>(std::max(1, fit_.rows));
            templ->upColumns = static_cast<uint32_t>(std::max(1, fit_.columns));
            // The pitch runs from the start of one up to the start of the next, so it needs the
            // design sizes set above: 1125000 with a gap of 30000 gives 1155000.
            templ->pitchHorizontal = templ->designWidth + fit_.gapH;
            templ->pitchVertical = templ->designHeight + fit_.gapV;
        }
        if (cutterRules_ && IsCutterTemplateType(templ->type) && !goingBack_) {
            // The flag has the opposite sense of the box: 0 when the cut mark is shown, 1 when it
            // is not.
            templ->templateFlag = ShowCutMark ? 0 : 1;
            // The margin on the feed side, where the mark needs its room: the top one when fed
            // across, otherwise the left one. A refusal here comes after the layout was written,
            // and the next attempt to leave writes it again.
            const int32_t feedMargin = FeedAcross() ? fit_.marginTop : fit_.marginLeft;
            if (ShowCutMark && feedMargin <= kCutMarkClearance) {
                MessageBox(platform::LoadString(15558), {}, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
    }
    templ->hasCropMarks = CropMarks ? 1 : 0;
    // Switching the marks off clears only hasCropMarks; the counts keep their earlier values.
    if (CropMarks) {
        templ->cropMarksHor = templ->cropMarksVer = 2;
        templ->wizardNoCropMarks = 0;
    }
    // Reached only after all checks have passed; going back leaves the flag as it was.
    if (!goingBack_)
        LeftWithNext = true;
    return true;
}

// Sets goingBack_, which OnKillActive needs to let the page go unchecked. Leave to customise and
// the measured bleed room end with the visit, and the margins return to those the template had
// when the page was created.
LRESULT CImportTemplateSize::OnWizardBack()
{
    goingBack_ = true;
    customise_ = false;
    limitKnown_ = false;
    if (ImportTemplateStructure* templ = Template())
        RestoreCreationMargins(*templ);
    return 0;
}

bool CImportTemplateSize::OnWizardFinish()
{
    // cropMarksV is reset for any template with a multi-up mode, and this is done before the
    // custom template is saved.
    ImportTemplateStructure* templ = Template();
    if (templ && templ->multiUpMode != kMultiUpNone)
        templ->cropMarksV = 0;
    if (Sheet().CustomMode())
        Sheet().SaveCustomTemplate();
    return true;
}

// The sheet asks the question, and its answer decides: false keeps the wizard open.
bool CImportTemplateSize::OnQueryCancel()
{
    return Sheet().AskExit();
}
