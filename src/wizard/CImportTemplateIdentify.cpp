/*
 * Runs the two wizard pages that name the project and its front and back files; the simple one
 * also sets orientation, bleed and marks. The shared base checks the names and shows which files
 * exist, and calls ShowWayForward and OnTwoSidedChanged, which each page answers in its own way.
 * Job name edits are only noted at first and checked after a pause or on leaving the box. The
 * simple page writes its changes straight into the selected template, then brings the size page's
 * texts, its own labels and the choose page's preview into line, so those copies must change
 * together.
 */
#include "wizard/CImportTemplateIdentify.h"

#include <cstdlib>

#include "core/FileNames.h"
#include "model/MeasurementTexts.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "data/FileNameChecks.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/TemplatePageRules.h"
#include "wizard/TemplatePreviewCutter.h"
#include "wizard/TemplateTypeNames.h"
#include "workspace/Workspace.h"

namespace {

using B = CImportTemplateIdentifyBase;
using S = CImportTemplatePageSimple;
using platform::ControlKind;
namespace ctl = platform::ctl;

// Shared by the base and both pages: whichever way the page is left, the timer with this id has to
// be stopped.
constexpr UINT_PTR kJobNameTimer = 20;
// The smallest bleed room that counts as known. With 18749 the overlap question is never asked;
// with 18750 it can be.
constexpr int32_t kBleedLimitThreshold = 18750;

std::vector<platform::ControlTemplate> IdentifyControls()
{
    return {
        {ControlKind::Static, 0, u"Template:", {7, 7, 57, 17}},
        {ControlKind::Edit, B::kTemplateName, u"", {60, 7, 250, 27}, ctl::ReadOnly | ctl::MultiLine},
        {ControlKind::Static, B::kNumber, u"", {255, 7, 310, 17}},
        {ControlKind::Static, 0, u"Job Name:", {7, 34, 57, 44}},
        {ControlKind::Edit, B::kJobName, u"", {60, 32, 200, 44}},
        {ControlKind::CheckBox, B::kProjectExists, u"Project file exists", {205, 32, 310, 42}, ctl::Disabled | ctl::Hidden},
        {ControlKind::PushButton, B::kUseJobName, u"Use Job-Name In Front/Back", {60, 48, 200, 60}, ctl::Hidden},
        {ControlKind::Static, 0, u"Front:", {7, 66, 57, 76}},
        {ControlKind::ComboBox, B::kFront, u"", {60, 64, 200, 140}, ctl::DropDown},
        {ControlKind::CheckBox, B::kFrontExists, u"Front file exists", {205, 64, 310, 74}, ctl::Disabled},
        {ControlKind::Static, 0, u"Back:", {7, 82, 57, 92}},
        {ControlKind::ComboBox, B::kBack, u"", {60, 80, 200, 150}, ctl::DropDown},
        {ControlKind::CheckBox, B::kBackExists, u"Back file exists", {205, 80, 310, 90}, ctl::Disabled},
        {ControlKind::CheckBox, B::kTwoSided, u"Two sided project", {60, 98, 200, 108}},
    };
}

platform::DialogTemplate IdentifyTemplate(UINT id, std::vector<platform::ControlTemplate> extra)
{
    std::vector<platform::ControlTemplate> controls = IdentifyControls();
    // The extra controls go behind the common ones, so the base class finds its own ids in the
    // dialog of either page.
    for (auto& c : extra)
        controls.push_back(std::move(c));
    return platform::DialogTemplate{id, u"Template Identify Pages", {0, 0, 320, 200}, std::move(controls)};
}

std::vector<platform::ControlTemplate> SimpleControls()
{
    return {
        {ControlKind::Static, 0, u"Paper:", {7, 116, 47, 126}},
        {ControlKind::Static, S::kPaper, u"", {50, 116, 150, 126}},
        {ControlKind::Static, 0, u"Page:", {160, 116, 200, 126}},
        {ControlKind::Static, S::kPage, u"", {203, 116, 310, 126}},
        // The buttons turn each up, and the sheet under them with it.
        {ControlKind::Static, 0, u"Page orientation (one up):", {7, 132, 105, 142}},
        {ControlKind::RadioButton, S::kLandscape, u"Landscape", {108, 132, 163, 142}, ctl::Group},
        {ControlKind::RadioButton, S::kPortrait, u"Portrait", {166, 132, 216, 142}},
        {ControlKind::Static, 0, u"the sheet turns with it", {219, 132, 316, 142}},
        {ControlKind::CheckBox, S::kBleed, u"&Bleed", {7, 148, 47, 158}},
        {ControlKind::Edit, S::kBleedValue, u"", {50, 146, 90, 158}},
        {ControlKind::Static, S::kBleedUnit, u"Inch", {93, 148, 120, 158}},
        {ControlKind::CheckBox, S::kCropMarks, u"Crop Marks", {130, 148, 200, 158}},
        {ControlKind::CheckBox, S::kShowCutMark, u"Show Cut-Mark", {205, 148, 290, 158}},
        {ControlKind::CheckBox, S::kLongEdgeFeed, u"Long edge feed", {7, 164, 90, 174}},
        {ControlKind::CheckBox, S::kMiravel, u"VoruVod Miravel template", {130, 164, 260, 174}},
    };
}

uint32_t UnitCodeOf(uint32_t unit)
{
    // Only unit 1 gets the millimetre flag added; the other values are already valid codes and
    // pass through.
    return unit == 1 ? (1 | kUnitMillimetreFlag) : unit;
}

CString WithoutProjectExtension(const CString& name)
{
    const NameAndExtension parts = SplitFileExtension(name);
    // Only the project extension is cut, in any letter case: "job.HVJ" becomes "job", while
    // "job.v2" keeps its ending because that is part of the name.
    return platform::EqualsNoCase(parts.extension, u"hvj") ? parts.name : name;
}

}  // namespace

CImportTemplateIdentifyBase::CImportTemplateIdentifyBase(platform::DialogTemplate dialogTemplate, bool simple)
    : CPropertyPage(std::move(dialogTemplate)), simple_(simple)
{
}

CImportTemplatePropSheet& CImportTemplateIdentifyBase::Sheet() const
{
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

const MessageMap& CImportTemplateIdentifyBase::ClassMessageMap()
{
    // The change notifications follow each keystroke and do light work; the ones sent when a box
    // loses the focus lead to the checks that may rewrite its text.
    static const MessageMap map = MessageMapOf<B>(CPropertyPage::ClassMessageMap())
        .Control(kJobName, EN_CHANGE, &B::OnJobNameChange)
        .Control(kJobName, EN_KILLFOCUS, &B::ValidateJobName)
        .Control(kUseJobName, BN_CLICKED, &B::OnUseJobName)
        .Control(kFront, CBN_EDITCHANGE, &B::OnFrontChange)
        .Control(kFront, CBN_SELCHANGE, &B::OnFrontChange)
        .Control(kFront, CBN_KILLFOCUS, &B::OnFrontLeave)
        .Control(kBack, CBN_EDITCHANGE, &B::OnBackChange)
        .Control(kBack, CBN_SELCHANGE, &B::OnBackChange)
        .Control(kBack, CBN_KILLFOCUS, &B::OnBackLeave)
        .Control(kTwoSided, BN_CLICKED, &B::OnTwoSided);
    return map;
}

void CImportTemplateIdentifyBase::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kTemplateName, TemplateName);
    DDX_Text(pDX, kNumber, NumberText);
    DDX_Text(pDX, kJobName, JobName);
    DDX_CBString(pDX, kFront, FrontForm);
    DDX_CBString(pDX, kBack, BackForm);
    // Names are completed only on the way from the controls to the fields. When the controls are
    // being filled, the fields are shown as they are.
    if (pDX->m_bSaveAndValidate) {
        FrontForm = TypedFormFileName(FrontForm);
        BackForm = TypedFormFileName(BackForm);
    }
    DDX_Check(pDX, kTwoSided, TwoSided);
}

bool CImportTemplateIdentifyBase::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    GetDlgItem(kBack)->EnableWindow(TwoSided != 0);
    if (NumberText.empty())
        GetDlgItem(kNumber)->ShowWindow(SW_HIDE);
    RefreshExistence();
    return true;
}

bool CImportTemplateIdentifyBase::OnSetActive()
{
    const bool result = CPropertyPage::OnSetActive();
    ShownThisPass = true;
    // The job name alone decides here whether the user can go on when the page is shown.
    ShowWayForward(!JobName.empty());
    RefreshExistence();
    return result;
}

bool CImportTemplateIdentifyBase::OnQueryCancel()
{
    // The timer is stopped only after the user agrees to leave. If the exit is declined, a pending
    // job name check still has to run.
    if (!Sheet().AskExit())
        return false;
    KillTimer(kJobNameTimer);
    return true;
}

bool CImportTemplateIdentifyBase::FormExists(const CString& name) const
{
    if (name.empty())
        return false;
    // The name is resolved against the document first, so a relative name is found where the
    // project would look for it. A name that cannot be resolved counts as missing.
    const auto path = ResolveResourcePath(Sheet().Document(), name, 1, false);
    return path && platform::IsExistingFile(*path);
}

void CImportTemplateIdentifyBase::RefreshExistence()
{
    CheckDlgButton(kFrontExists, FormExists(FrontForm) ? 1 : 0);
    CheckDlgButton(kBackExists, FormExists(BackForm) ? 1 : 0);
    // The extension is removed and added again, so "job" and "job.hvj" both look for "job.hvj" and
    // never for "job.hvj.hvj".
    const bool project = !JobName.empty() && FormExists(WithoutProjectExtension(JobName) + u".hvj");
    CheckDlgButton(kProjectExists, project ? 1 : 0);
    // The box is disabled and hidden by default; it works as a notice that appears only when a
    // project of that name is found.
    GetDlgItem(kProjectExists)->ShowWindow(project ? SW_SHOW : SW_HIDE);
}

void CImportTemplateIdentifyBase::OnJobNameChange()
{
    const CString text = GetDlgItemText(kJobName);
    // JobName keeps its last value when the box is emptied, so that ValidateJobName can put it
    // back. Only the way forward is closed meanwhile.
    if (text.empty()) {
        ShowWayForward(false);
        GetDlgItem(kUseJobName)->ShowWindow(SW_HIDE);
    } else if (text != JobName) {
        JobName = text;
        JobChanged = Changed = true;
        GetDlgItem(kProjectExists)->ShowWindow(SW_HIDE);
        GetDlgItem(kUseJobName)->ShowWindow(SW_SHOW);
        ShowWayForward(true);
    }
    jobPending_ = true;
    // Setting a timer again under the same id restarts it, so the check comes three seconds after
    // the last keystroke, not after the first.
    SetTimer(kJobNameTimer, 3000);
}

void CImportTemplateIdentifyBase::OnTimer(UINT_PTR id)
{
    if (id != kJobNameTimer) {
        CPropertyPage::OnTimer(id);
        return;
    }
    KillTimer(id);
    ValidateJobName();
}

void CImportTemplateIdentifyBase::ValidateJobName()
{
    // The timer and the loss of focus both lead here. The flag lets whichever comes first do the
    // work and turns the other into a no-op until the next edit.
    if (!jobPending_)
        return;
    jobPending_ = false;
    KillTimer(kJobNameTimer);
    CString text = GetDlgItemText(kJobName);
    // The simple page keeps leading and trailing blanks in the job name; the other page drops
    // them.
    if (!simple_)
        text = platform::Trim(text);
    // An empty box falls back to the last job name, and the user can go on only if there is one.
    if (text.empty()) {
        SetDlgItemText(kJobName, JobName);
        ShowWayForward(!JobName.empty());
        RefreshExistence();
        return;
    }
    const CString typed = text;
    const FileNameCheck check = StripInvalidFileNameChars(text, false);
    // A refused name is still stored as typed, but the user cannot go on with it. Names that are
    // merely cleaned take the path below and are shown in their cleaned form.
    if (check.refused) {
        JobName = typed;
        GetDlgItem(kUseJobName)->ShowWindow(SW_HIDE);
        ShowWayForward(false);
        return;
    }
    if (text != typed)
        SetDlgItemText(kJobName, text);
    JobName = text;
    ShowWayForward(true);
    RefreshExistence();
}

void CImportTemplateIdentifyBase::OnUseJobName()
{
    // A job called "job.hvj" gives "job.dtd" and "job_back.dtd". Both names are set even if the
    // project is one-sided and the back combo is disabled.
    const CString base = WithoutProjectExtension(JobName);
    CString front = base + u".dtd";
    CString back = base + u"_back.dtd";
    // The job name may hold characters that a file name cannot, so the derived names are stripped
    // before they are stored and shown.
    StripInvalidFileNameChars(front, false);
    StripInvalidFileNameChars(back, false);
    FrontForm = front;
    BackForm = back;
    SetDlgItemText(kFront, FrontForm);
    SetDlgItemText(kBack, BackForm);
    GetDlgItem(kUseJobName)->ShowWindow(SW_HIDE);
    Changed = true;
    RefreshExistence();
}

void CImportTemplateIdentifyBase::ShowTypedFormName(UINT id, CString& name)
{
    // An entry picked from the list is left alone; only typed text is turned into a file name.
    if (GetDlgItemAs<CComboBox>(id)->GetCurSel() >= 0)
        return;
    const CString typed = GetDlgItemText(id);
    const CString file = TypedFormFileName(typed);
    if (file != typed)
        SetDlgItemText(id, file);
    // The box and the field are compared separately: the text may need rewriting although the
    // field already holds the finished name, and the file lookup is repeated only if the field
    // really changes.
    if (file != name) {
        name = file;
        RefreshExistence();
    }
}

void CImportTemplateIdentifyBase::TakeFormName(UINT id, CString& name)
{
    auto* combo = GetDlgItemAs<CComboBox>(id);
    const int selected = combo->GetCurSel();
    // A typed name stays as typed while the user types; its file name is
    // checked and shown when the box is left.
    CString text = selected >= 0 ? combo->GetLBText(selected) : GetDlgItemText(id);
    // The extension is added to the local copy only. The box is not touched, since rewriting it
    // during typing would disturb the cursor and the input.
    if (selected < 0)
        EnsureDtdExtension(text);
    // A difference in letter case alone is not a new name, so it neither marks the page as changed
    // nor repeats the file lookup.
    if (platform::EqualsNoCase(text, name))
        return;
    name = text;
    Changed = true;
    ShowWayForward(!name.empty());
    RefreshExistence();
}

void CImportTemplateIdentifyBase::OnTwoSided()
{
    TwoSided = IsDlgButtonChecked(kTwoSided);
    GetDlgItem(kBack)->EnableWindow(TwoSided != 0);
    Changed = true;
    // The page's own reaction runs before the existence boxes are refreshed: one page passes the
    // choice to the size page, the other rewrites the built-in template.
    OnTwoSidedChanged();
    RefreshExistence();
}

// --- 1053 ---------------------------------------------------------------

CImportTemplatePage::CImportTemplatePage() : CImportTemplateIdentifyBase(IdentifyTemplate(IDD, {}), false) {}

void CImportTemplatePage::ShowWayForward(bool enabled)
{
    // Leaving out the Next flag is what disables the button; Back stays available in both cases.
    Sheet().PostWizardButtons(enabled ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

void CImportTemplatePage::OnTwoSidedChanged()
{
    Sheet().SizePage.PageFormat = TwoSided ? 1 : 0;
}

bool CImportTemplatePage::OnWizardFinish()
{
    // Picks the front if it exists and otherwise the back, which the test below then checks for
    // itself. One question is asked at most, and if both files exist it names the front.
    const CString& existing = FormExists(FrontForm) ? FrontForm : BackForm;
    if (FormExists(existing)) {
        const CString text = platform::FormatRuntime(platform::LoadString(15640), existing);
        // Returning false keeps the wizard open, so the timer must go on running in that case and
        // is stopped only below.
        if (platform::ShowMessageBox(text, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    KillTimer(kJobNameTimer);
    return true;
}

// --- 30204 --------------------------------------------------------------

CImportTemplatePageSimple::CImportTemplatePageSimple()
    : CImportTemplateIdentifyBase(IdentifyTemplate(IDD, SimpleControls()), true)
{
}

const MessageMap& CImportTemplatePageSimple::ClassMessageMap()
{
    // The base map is the parent, so the handlers for the names keep working on this page too.
    static const MessageMap map = MessageMapOf<S>(CImportTemplateIdentifyBase::ClassMessageMap())
        .Control(kLandscape, BN_CLICKED, &S::OnOrientation)
        .Control(kPortrait, BN_CLICKED, &S::OnOrientation)
        .Control(kBleed, BN_CLICKED, &S::OnBleedToggle)
        .Control(kBleedValue, EN_KILLFOCUS, &S::OnBleedKillFocus)
        .Control(kShowCutMark, BN_CLICKED, &S::OnShowCutMark)
        .Control(kCropMarks, BN_CLICKED, &S::OnCropMarks);
    return map;
}

void CImportTemplatePageSimple::DoDataExchange(CDataExchange* pDX)
{
    CImportTemplateIdentifyBase::DoDataExchange(pDX);
    DDX_Text(pDX, kPaper, PaperName);
    DDX_Text(pDX, kPage, PageName);
    // The group starts at the Landscape button, so Orientation is 0 for landscape and 1 for
    // portrait. OnSetActive and OnOrientation rely on the same numbering.
    DDX_Radio(pDX, kLandscape, Orientation);
    DDX_Check(pDX, kBleed, BleedOn);
    DDX_Text(pDX, kBleedValue, BleedText);
    DDX_Check(pDX, kCropMarks, CropMarks);
    DDX_Check(pDX, kShowCutMark, ShowCutMark);
    DDX_Check(pDX, kLongEdgeFeed, LongEdgeFeed);
    DDX_Check(pDX, kMiravel, Miravel);
}

uint32_t CImportTemplatePageSimple::UnitCode() const
{
    return UnitCodeOf(UnitIndex);
}

bool CImportTemplatePageSimple::OnInitDialog()
{
    CImportTemplateIdentifyBase::OnInitDialog();
    SetDlgItemText(kBleedUnit, UnitIndex == 1 ? u"mm" : (UnitIndex == 2 ? u"Dots" : u"Inch"));
    // The starting text is the first value OnBleedKillFocus compares with and returns to, so
    // leaving the box without an edit does nothing.
    savedBleedText_ = BleedText;
    const ImportTemplateStructure* templ = Sheet().SelectedTemplate();
    if (!templ)
        return true;
    const uint32_t type = templ->type;
    // These types offer no bleed or crop marks here. The two letter types also fix the number of
    // sides, while PDF and envelope templates leave that choice open.
    if (type == kTemplateLetter1 || type == kTemplateLetter2 || type == kTemplatePdf || type == kTemplateEnvelope) {
        for (const UINT id : {kBleed, kBleedValue, kBleedUnit, kCropMarks})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        if (type == kTemplateLetter1 || type == kTemplateLetter2)
            GetDlgItem(kTwoSided)->EnableWindow(false);
    }
    const bool cutter = IsCutterTemplateType(type);
    if (!cutter) {
        GetDlgItem(kMiravel)->ShowWindow(SW_HIDE);
        GetDlgItem(kShowCutMark)->ShowWindow(SW_HIDE);
    }
    const Workspace* ws = GetWorkspace();
    // Negative room is treated as none. The fixed default bleed is used only when there is no
    // workspace to supply one.
    bleedRoom_ = std::max(0, BleedRoomOfTemplate(*templ, ws ? ws->m_DefaultBleed : 37500));
    roomKnown_ = bleedRoom_ >= kBleedLimitThreshold;
    return true;
}

bool CImportTemplatePageSimple::OnSetActive()
{
    const bool result = CImportTemplateIdentifyBase::OnSetActive();
    if (const ImportTemplateStructure* templ = Sheet().SelectedTemplate()) {
        // The template has the last word, since it may have changed on another page. Only the
        // lowest bit tells portrait from landscape, so any higher bits are ignored.
        const int orientation = (templ->designOrientation & 1) ? 1 : 0;
        if (orientation != Orientation) {
            Orientation = orientation;
            CheckRadioButton(kLandscape, kPortrait, orientation ? kPortrait : kLandscape);
        }
        UpdatePreview();
    }
    return result;
}

void CImportTemplatePageSimple::ShowWayForward(bool enabled)
{
    // Finish is always passed in one of its two forms, because this page ends the wizard where the
    // other one leads to Next.
    Sheet().PostWizardButtons(PSWIZB_BACK | (enabled ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH));
}

void CImportTemplatePageSimple::OnTwoSidedChanged()
{
    ImportTemplateStructure* templ = Sheet().SelectedTemplate();
    // Only built-in templates take on the duplex choice. Others keep their mode and name, whatever
    // the box says.
    if (!templ || !templ->builtIn)
        return;
    templ->duplexMode = TwoSided ? 1 : 0;
    // The name carries the duplex choice as a suffix, so it has to change along with duplexMode,
    // and the title box with it.
    templ->name = SetDuplexSuffix(templ->name, TwoSided != 0);
    TemplateName = templ->name;
    SetDlgItemText(kTemplateName, TemplateName);
}

void CImportTemplatePageSimple::OnOrientation()
{
    const int clicked = IsDlgButtonChecked(kPortrait) ? 1 : 0;
    // Clicking the button that is already selected also sends a notification. Without this test
    // the template would be turned again and no longer match the button.
    if (clicked == Orientation)
        return;
    Orientation = clicked;
    Changed = true;
    CImportTemplatePropSheet& sheet = Sheet();
    ImportTemplateStructure* templ = sheet.SelectedTemplate();
    // In custom mode only the choice is recorded; the template and the size page are left as they
    // are.
    if (sheet.CustomMode() || !templ)
        return;
    // The rotation is called while the widths and heights still hold the old way round; the swaps
    // follow. Paper of 8 by 10 then becomes 10 by 8.
    templ->paperOrientation = RotateTemplateQuarterTurn(*templ, templ->paperOrientation, false);
    std::swap(templ->paperWidth, templ->paperHeight);
    std::swap(templ->designWidth, templ->designHeight);
    // Flips the bit that OnSetActive reads: 0 becomes 1 and 1 becomes 0, with the other bits kept.
    templ->designOrientation ^= 1;
    CImportTemplateSize& size = sheet.SizePage;
    // The size page keeps its measurements as texts of their own, so they are swapped in step with
    // the template; RefreshPageLabel builds the labels from them afterwards.
    std::swap(size.DesignWidthText, size.DesignHeightText);
    std::swap(size.DesignSizeWidthText, size.DesignSizeHeightText);
    std::swap(size.PaperWidthText, size.PaperHeightText);
    size.FrontOrientation = static_cast<int>(templ->designOrientation);
    size.PaperOrientation = static_cast<int>(templ->paperOrientation);
    std::swap(RowsText, ColumnsText);
    RefreshPageLabel();
    TurnPreview();
}

std::optional<int32_t> CImportTemplatePageSimple::ParsedBleed(const CString& text) const
{
    // An empty box means no bleed, which differs from an unreadable text: that gives no value at
    // all. The result can be negative, so callers deal with the sign themselves.
    const CString value = text.empty() ? CString(u"0") : text;
    if (!IsNumericText(value, false))
        return std::nullopt;
    return ParseMeasurement(Sheet().Document(), value, UnitCode(), 2, 0);
}

void CImportTemplatePageSimple::AskOverlapOnce(int32_t& bleed)
{
    // A surplus of up to 500 passes without a question. With room for 20000, a bleed of 20500 is
    // accepted and 20501 is asked about.
    if (bleedAsked_ || !roomKnown_ || bleedRoom_ + 500 >= bleed)
        return;
    // Set before the question, so a No is remembered as well and the user is not asked on every
    // later edit.
    bleedAsked_ = true;
    OrvexDoc_struct& doc = Sheet().Document();
    const CString room = FormatMeasurement(doc, bleedRoom_, UnitCode(), 0, false, false);
    const CString text = platform::FormatRuntime(platform::LoadString(15539), room);
    if (platform::ShowMessageBox(text, {}, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // A Yes cuts the caller's bleed down to the room, so callers must go on with the changed
        // value and not with the one they parsed.
        bleed = bleedRoom_;
        BleedText = room;
        SetDlgItemText(kBleedValue, BleedText);
    }
}

// The template's design size holds the bleed on both sides while it is on.
void CImportTemplatePageSimple::OnBleedToggle()
{
    BleedOn = IsDlgButtonChecked(kBleed);
    Changed = true;
    CImportTemplatePropSheet& sheet = Sheet();
    ImportTemplateStructure* templ = sheet.SelectedTemplate();
    if (!templ)
        return;
    OrvexDoc_struct& doc = sheet.Document();
    CImportTemplateSize& size = sheet.SizePage;
    if (!BleedOn) {
        // The size is reduced only if the template really holds a bleed; otherwise the subtraction
        // would shrink the bare page.
        if (templ->hasBleed) {
            templ->designWidth -= 2 * templ->bleed;
            templ->designHeight -= 2 * templ->bleed;
        }
        templ->hasBleed = 0;
    } else {
        int32_t bleed = std::abs(ParsedBleed(GetDlgItemText(kBleedValue)).value_or(0));
        AskOverlapOnce(bleed);
        // The bare page size is worked out first, so a bleed already included is replaced and not
        // added a second time. A page of 100000 with a bleed of 5000 is stored as 110000; changing
        // to 3000 goes back to 100000 and gives 106000.
        const int32_t cellW = templ->designWidth - (templ->hasBleed ? 2 * templ->bleed : 0);
        const int32_t cellH = templ->designHeight - (templ->hasBleed ? 2 * templ->bleed : 0);
        // A returned value means that the bleed does not suit the gaps between the pages. The
        // proposal is put in the box, with negative values shown as 0, and the template stays as
        // it was.
        if (const auto proposal = BleedProposalForGaps(*templ, cellW, cellH, bleed)) {
            platform::ShowMessageBox(platform::LoadString(15537), {}, MB_OK | MB_ICONWARNING);
            BleedText = FormatMeasurement(doc, std::max(0, *proposal), UnitCode(), 0, false, false);
            SetDlgItemText(kBleedValue, BleedText);
            return;
        }
        templ->hasBleed = 1;
        templ->bleed = bleed;
        templ->designWidth = cellW + 2 * bleed;
        templ->designHeight = cellH + 2 * bleed;
    }
    size.DesignSizeWidthText = size.Format(templ->designWidth, 0);
    size.DesignSizeHeightText = size.Format(templ->designHeight, 1);
    RefreshPageLabel();
    UpdatePreview();
}

void CImportTemplatePageSimple::OnBleedKillFocus()
{
    CImportTemplatePropSheet& sheet = Sheet();
    const CString text = GetDlgItemText(kBleedValue);
    // Compared with the last accepted text, so merely passing through the box causes no questions
    // and no new calculation.
    if (text == savedBleedText_)
        return;
    const auto parsed = ParsedBleed(text);
    if (!parsed) {
        ReportInvalidNumber(text);
        BleedOn = 0;
        CheckDlgButton(kBleed, 0);
        return;
    }
    int32_t bleed = *parsed;
    // A minus sign is dropped and the amount kept: "-0.125" is shown and used as "0.125".
    if (bleed < 0) {
        bleed = -bleed;
        SetDlgItemText(kBleedValue, text.substr(text.find(u'-') + 1));
    }
    ImportTemplateStructure* templ = sheet.SelectedTemplate();
    // With the bleed off, the new text is only remembered; OnBleedToggle reads the box when the
    // bleed is switched on.
    if (BleedOn && templ) {
        const int32_t old = templ->hasBleed ? templ->bleed : 0;
        const int32_t cellW = templ->designWidth - 2 * old;
        const int32_t cellH = templ->designHeight - 2 * old;
        AskOverlapOnce(bleed);
        // Here the proposal serves only as a yes or no: a bleed that does not suit the gaps is
        // rejected and the last accepted text comes back.
        if (BleedProposalForGaps(*templ, cellW, cellH, bleed)) {
            platform::ShowMessageBox(platform::LoadString(15537), {}, MB_OK | MB_ICONWARNING);
            SetDlgItemText(kBleedValue, savedBleedText_);
            BleedText = savedBleedText_;
            return;
        }
        templ->hasBleed = 1;
        templ->bleed = bleed;
        templ->designWidth = cellW + 2 * bleed;
        templ->designHeight = cellH + 2 * bleed;
        sheet.SizePage.DesignSizeWidthText = sheet.SizePage.Format(templ->designWidth, 0);
        sheet.SizePage.DesignSizeHeightText = sheet.SizePage.Format(templ->designHeight, 1);
    }
    // Read back from the box because the sign removal or the overlap question may have rewritten
    // it since the first read.
    BleedText = GetDlgItemText(kBleedValue);
    savedBleedText_ = BleedText;
    Changed = true;
    RefreshPageLabel();
    UpdatePreview();
}

void CImportTemplatePageSimple::OnShowCutMark()
{
    ShowCutMark = IsDlgButtonChecked(kShowCutMark);
    Changed = true;
    UpdatePreview();
}

void CImportTemplatePageSimple::OnCropMarks()
{
    CropMarks = IsDlgButtonChecked(kCropMarks);
    Changed = true;
    UpdatePreview();
}

void CImportTemplatePageSimple::UpdatePreview()
{
    CImportTemplatePropSheet& sheet = Sheet();
    const ImportTemplateStructure* templ = sheet.SelectedTemplate();
    if (!templ)
        return;
    // The preview values belong to the choose page. Sheet size, rows and columns are not set here
    // and keep what they already hold.
    TemplatePreviewValues& v = sheet.ChoosePage.Preview;
    v.bleedOn = BleedOn != 0;
    v.bleed = BleedOn ? std::abs(ParsedBleed(BleedText).value_or(0)) : 0;
    v.hPitch = templ->pitchHorizontal;
    v.vPitch = templ->pitchVertical;
    // A design size of 0 means that the template has none, so the page fills the whole sheet in
    // the preview.
    v.cellWidth = templ->designWidth != 0 ? templ->designWidth : v.sheetWidth;
    v.cellHeight = templ->designHeight != 0 ? templ->designHeight : v.sheetHeight;
    v.marginLeft = templ->marginLeft;
    v.marginTop = templ->marginTop;
    v.marginRight = templ->marginRight;
    v.marginBottom = templ->marginBottom;
    // Preset templates show their crop marks even when the box is not ticked.
    v.drawCropMarks = CropMarks != 0 || IsPreSetTemplate(*templ);
    v.showCutMark = ShowCutMark != 0;
    v.cutterBackground = templ->layoutForm1;
    // The cutter data is resolved from the values above, so this has to come after them and before
    // the window is redrawn.
    ResolveTemplatePreviewCutter(sheet.Document(), v);
    Sheet().ChoosePage.RefreshPreviewWindow();
}

// A quarter turn of the sheet: the margins follow the way the sheet turns.
void CImportTemplatePageSimple::TurnPreview()
{
    TemplatePreviewValues& v = Sheet().ChoosePage.Preview;
    // Must be read before the swap, since it decides which way the margins move. A square sheet
    // counts as portrait.
    const bool wasPortrait = !(v.sheetHeight < v.sheetWidth);
    std::swap(v.sheetWidth, v.sheetHeight);
    std::swap(v.cellWidth, v.cellHeight);
    std::swap(v.hPitch, v.vPitch);
    std::swap(v.rows, v.columns);
    const int32_t left = v.marginLeft;
    // The two branches are each other's inverse, so turning there and back restores the margins.
    // Left 1, top 2, right 3, bottom 4 on a landscape sheet become left 4, top 1, right 2, bottom
    // 3; the portrait branch then gives 1, 2, 3, 4 again.
    if (!wasPortrait) {
        v.marginLeft = v.marginBottom;
        v.marginBottom = v.marginRight;
        v.marginRight = v.marginTop;
        v.marginTop = left;
    } else {
        v.marginLeft = v.marginTop;
        v.marginTop = v.marginRight;
        v.marginRight = v.marginBottom;
        v.marginBottom = left;
    }
    ResolveTemplatePreviewCutter(Sheet().Document(), v);
    Sheet().ChoosePage.RefreshPreviewWindow();
}

void CImportTemplatePageSimple::RefreshPageLabel()
{
    const CImportTemplateSize& size = Sheet().SizePage;
    // Built from the size page's texts, so callers must update those first. PageName is more than
    // a label: OnWizardFinish compares the existing design files with it.
    PageName = platform::Format(u"%s x %s", size.DesignWidthText, size.DesignHeightText);
    PaperName = platform::Format(u"%s x %s", size.PaperWidthText, size.PaperHeightText);
    SetDlgItemText(kPage, PageName);
    SetDlgItemText(kPaper, PaperName);
}

bool CImportTemplatePageSimple::OnWizardFinish()
{
    // Brings the latest entries into the fields, with the form names completed, before they are
    // checked.
    UpdateData(true);
    for (const CString* form : {&FrontForm, &BackForm}) {
        // A form that does not exist yet cannot disagree with the page size, and one that matches
        // needs no question; only an existing file of another size is brought up.
        if (!FormExists(*form))
            continue;
        if (DesignFileMatchesPageSize(Sheet().Document(), *form, PageName, UnitCode()))
            continue;
        const CString text = platform::FormatRuntime(platform::LoadString(15641), *form);
        if (platform::ShowMessageBox(text, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        // One Yes covers both forms, so the back is not asked about after the front has been
        // accepted.
        break;
    }
    KillTimer(kJobNameTimer);
    return true;
}
