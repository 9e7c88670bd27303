/*
 * Runs the wizard page that settles the name of a new template and, in Miravel mode, the Instaset
 * bar its layout comes from. Typed text goes through CheckName, while names set by code go through
 * SetTemplateText, which mutes the change handler. UpdateButtons offers Next only when a name or
 * self naming is present and Miravel mode has its bar. Bar choices are written straight into the
 * sheet's selected template and its sibling pages, and leaving the page hands the name to both.
 * The flag handlers_ decides whether control events act, and leaving_ marks a leave in progress.
 */
#include "wizard/CImportTemplateCustom.h"

#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "imposition/ui/CInstasetBars.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/CustomTemplateNames.h"
#include "workspace/Workspace.h"

namespace {

using N = CImportTemplateCustom;
using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CustomPageTemplate()
{
    static const platform::DialogTemplate kCustomPageTemplate{N::IDD, u"Custom/Bespoke Template", {0, 0, 300, 170}, {
        {ControlKind::Static, 0, u"Template:", {7, 9, 57, 19}},
        {ControlKind::Edit, N::kTemplate, u"", {60, 7, 280, 19}},
        {ControlKind::Static, 0, u"Type:", {7, 25, 57, 35}},
        {ControlKind::Edit, N::kType, u"", {60, 23, 180, 35}, ctl::ReadOnly},
        {ControlKind::CheckBox, N::kSelfNaming, u"Self naming template", {190, 25, 290, 35}},
        {ControlKind::Static, N::kStatus, u"", {7, 41, 290, 61}},
        {ControlKind::Static, 0, u"Manuset #:", {7, 67, 57, 77}},
        {ControlKind::Edit, N::kManuset, u"", {60, 65, 100, 77}},
        {ControlKind::PushButton, N::kSelectFromList, u"Select from list...", {105, 65, 180, 77}},
        {ControlKind::CheckBox, N::kFlexMode, u"FlexMode", {190, 67, 260, 77}},
        {ControlKind::CheckBox, N::kMiravel, u"VoruVod Miravel template", {7, 83, 150, 93}},
        {ControlKind::Static, N::kBarLabel, u"Instaset Bar:", {7, 99, 67, 109}, ctl::Hidden},
        {ControlKind::ComboBox, N::kBars, u"", {70, 97, 220, 150}, ctl::DropList | ctl::Hidden},
        {ControlKind::PushButton, N::kBarsButton, u"Instaset Bars...", {225, 97, 290, 109}, ctl::Hidden},
        {ControlKind::Static, N::kBarNote, u"Select an Instaset Bar before continuing.", {7, 115, 290, 125}, ctl::Hidden},
    }};
    return kCustomPageTemplate;
}

// Shown and hidden together by OnMiravel; they start hidden in the dialog template, so a new bar
// control needs both the Hidden style and an entry here.
constexpr UINT kBarControls[] = {N::kBarLabel, N::kBars, N::kBarsButton, N::kBarNote};

}  // namespace

CImportTemplateCustom::CImportTemplateCustom() : CPropertyPage(CustomPageTemplate()) {}

// The cast is unchecked: the page must already belong to a CImportTemplatePropSheet when this is
// called.
CImportTemplatePropSheet& CImportTemplateCustom::Sheet() const
{
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

const MessageMap& CImportTemplateCustom::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<N>(CPropertyPage::ClassMessageMap())
        .Control(kTemplate, EN_CHANGE, &N::OnTemplateChange)
        .Control(kSelfNaming, BN_CLICKED, &N::OnSelfNaming)
        .Control(kMiravel, BN_CLICKED, &N::OnMiravel)
        .Control(kBars, CBN_SELCHANGE, &N::OnBarChoice)
        .Control(kBarsButton, BN_CLICKED, &N::OnEditBars);
    return map;
}

// SelfNaming and SelectedBar are not exchanged here; OnSelfNaming and OnBarChoice read them from
// their controls.
void CImportTemplateCustom::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kTemplate, TemplateText);
    DDX_Text(pDX, kType, TypeText);
    DDX_Text(pDX, kManuset, ManusetText);
    DDX_Check(pDX, kFlexMode, FlexMode);
    DDX_Check(pDX, kMiravel, Miravel);
}

bool CImportTemplateCustom::OnInitDialog()
{
    TypeText = Sheet().TemplateTypeNameText;
    // Miravel is held back as 0 during the base call, so the box starts unchecked and the switch
    // is then made by OnMiravel, which also shows the bar controls.
    const int miravel = Miravel;
    Miravel = 0;
    CPropertyPage::OnInitDialog();
    // Must come before the calls below, since OnMiravel and OnSelfNaming return at once while this
    // is false.
    handlers_ = true;
    if (miravel) {
        // Setting a check box from code sends no click, so the handler is called by hand; it reads
        // the new state back from the box.
        CheckDlgButton(kMiravel, 1);
        OnMiravel();
    }
    if (SelfNaming) {
        SelfNaming = 0;
        CheckDlgButton(kSelfNaming, 1);
        OnSelfNaming();
    }
    return true;
}

bool CImportTemplateCustom::OnSetActive()
{
    const bool result = CPropertyPage::OnSetActive();
    if (!leaving_) {
        // Turns the handlers on again after OnWizardBack switched them off, then checks the name
        // afresh against the template list.
        handlers_ = true;
        CheckName();
    }
    UpdateButtons();
    return result;
}

void CImportTemplateCustom::UpdateButtons()
{
    // A name of blanks only counts as no name. With "Card" typed, Miravel checked and SelectedBar
    // at -1, the name passes but the missing bar still leaves just Back.
    const bool noName = platform::TrimRight(GetDlgItemText(kTemplate)).empty() && !SelfNaming;
    const bool noBar = Miravel && SelectedBar < 0;
    Sheet().PostWizardButtons(noName || noBar ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT);
}

void CImportTemplateCustom::SetTemplateText(const CString& text)
{
    // Setting the edit text raises EN_CHANGE, which would run CheckName from within itself when a
    // name is bumped. The earlier state is put back rather than true, so a call made while
    // handlers are off leaves them off.
    const bool handlers = handlers_;
    handlers_ = false;
    SetDlgItemText(kTemplate, text);
    TemplateText = text;
    handlers_ = handlers;
}

// A name that a listed template already has is reported; a numbered one
// is raised to the next number.
void CImportTemplateCustom::CheckName()
{
    const CString name = GetDlgItemText(kTemplate);
    TemplateText = name;
    if (platform::TrimRight(name).empty()) {
        UpdateButtons();
        return;
    }
    bool taken = false;
    // The comparison is exact, and empty slots in the list are skipped.
    for (const auto& templ : Sheet().ChoosePage.Templates())
        if (templ && templ->name == name) {
            taken = true;
            break;
        }
    if (taken) {
        // The message names the text as it was entered, not the raised name that may replace it in
        // the box.
        SetDlgItemText(kStatus, platform::FormatRuntime(platform::LoadString(15486), name));
        if (const auto bumped = BumpNameSuffix(name))
            SetTemplateText(*bumped);
    } else {
        SetDlgItemText(kStatus, {});
    }
    UpdateButtons();
}

void CImportTemplateCustom::OnTemplateChange()
{
    if (handlers_)
        CheckName();
}

void CImportTemplateCustom::RebuildSelfName()
{
    // Does nothing unless self naming is on and a template is selected, so callers can call it
    // after any size change without testing first.
    const ImportTemplateStructure* templ = Sheet().SelectedTemplate();
    if (!SelfNaming || !templ)
        return;
    const Workspace* ws = GetWorkspace();
    const uint32_t unit = ws ? static_cast<uint32_t>(ws->m_Preferences.FormUnit()) : 0;
    // Unit 1 carries the millimetre flag as well; other units are capped at 2, so 0 stays 0 and 5
    // becomes 2. Without a workspace the unit is 0.
    const uint32_t code = unit == 1 ? (1 | kUnitMillimetreFlag) : std::min<uint32_t>(unit, 2);
    SetTemplateText(BuildSelfNamingName(Sheet().Document(), templ->paperWidth, templ->paperHeight,
                                        templ->designWidth, templ->designHeight, templ->hasBleed ? templ->bleed : 0,
                                        code));
}

void CImportTemplateCustom::OnSelfNaming()
{
    if (!handlers_)
        return;
    SetDlgItemText(kStatus, {});
    SelfNaming = IsDlgButtonChecked(kSelfNaming);
    if (SelfNaming) {
        // The typed name is kept so that unchecking the box brings it back; the edit is disabled
        // in the meantime.
        savedName_ = GetDlgItemText(kTemplate);
        RebuildSelfName();
    } else {
        SetTemplateText(savedName_);
    }
    GetDlgItem(kTemplate)->EnableWindow(!SelfNaming);
    UpdateButtons();
}

void CImportTemplateCustom::OnMiravel()
{
    if (!handlers_)
        return;
    Miravel = IsDlgButtonChecked(kMiravel);
    if (Miravel) {
        // The Manuset number is set aside and its box emptied while a bar supplies the layout;
        // unchecking restores it.
        savedManuset_ = GetDlgItemText(kManuset);
        SetDlgItemText(kManuset, {});
        FillBarList();
    } else {
        SetDlgItemText(kManuset, savedManuset_);
    }
    GetDlgItem(kManuset)->EnableWindow(!Miravel);
    GetDlgItem(kSelectFromList)->EnableWindow(!Miravel);
    for (const UINT id : kBarControls)
        GetDlgItem(id)->ShowWindow(Miravel ? SW_SHOW : SW_HIDE);
    Sheet().MiravelTemplate = Miravel != 0;
    RebuildSelfName();
    UpdateButtons();
}

void CImportTemplateCustom::FillBarList()
{
    auto* bars = GetDlgItemAs<CComboBox>(kBars);
    bars->ResetContent();
    // Rows must keep the order of InstasetBars, because OnBarChoice uses the row number as an
    // index into that vector.
    for (const InstasetBar& bar : Sheet().InstasetBars)
        bars->AddString(CString(bar.name));
    if (SelectedBar >= 0)
        bars->SetCurSel(SelectedBar);
}

// The bar's feed width, columns and margins become the template's sheet
// and layout.
void CImportTemplateCustom::OnBarChoice()
{
    CImportTemplatePropSheet& sheet = Sheet();
    SelectedBar = GetDlgItemAs<CComboBox>(kBars)->GetCurSel();
    ImportTemplateStructure* templ = sheet.SelectedTemplate();
    // GetCurSel gives -1 when no row is selected. In that case, or with no template, the layout
    // stays untouched and only the buttons are updated.
    if (SelectedBar < 0 || SelectedBar >= static_cast<int>(sheet.InstasetBars.size()) || !templ) {
        UpdateButtons();
        return;
    }
    const InstasetBar& bar = sheet.InstasetBars[static_cast<size_t>(SelectedBar)];
    const Workspace* ws = GetWorkspace();
    const bool metric = ws && ws->m_Preferences.FormUnit() == 1;
    const InstasetBarSheet paper = PaperForInstasetBar(bar.feedWidth, bar.longEdgeFeed != 0, metric);
    sheet.SizePage.PaperCode = paper.paperCode;
    // Each size is stored twice, as a number in the template and as formatted text on the size or
    // multi-up page, so that both agree. A size added here needs both.
    templ->paperWidth = bar.feedWidth;
    templ->paperHeight = paper.length;
    templ->designWidth = bar.cutSize;
    templ->longEdgeFeed = static_cast<uint8_t>(bar.longEdgeFeed ? 1 : 0);
    CImportTemplateSize& size = sheet.SizePage;
    size.LongEdgeFeed = templ->longEdgeFeed;
    size.PaperOrientation = bar.longEdgeFeed ? 0 : 1;
    size.FrontOrientation = size.BackOrientation = 0;
    size.PaperWidthText = size.Format(templ->paperWidth, 0);
    size.PaperHeightText = size.Format(templ->paperHeight, 1);
    size.DesignWidthText = size.Format(templ->designWidth, 0);
    templ->marginRight = bar.rightMargin;
    templ->upColumns = bar.columns;
    // The left margin is not stored in the bar; it is derived from feed width, cut size, right
    // margin and column count.
    templ->marginLeft = InstasetBarLeftMargin(bar.feedWidth, bar.cutSize, bar.rightMargin,
                                              static_cast<int32_t>(bar.columns));
    CImportTemplateMultiUp& multiUp = sheet.MultiUpPage;
    multiUp.Columns = static_cast<int>(bar.columns);
    multiUp.LeftText = size.Format(templ->marginLeft, 0);
    multiUp.RightText = size.Format(templ->marginRight, 0);
    templ->name = CString(bar.name);
    SetTemplateText(templ->name);
    // Comes after the sizes are set because the self-made name is built from them; with self
    // naming on it replaces the bar's name just entered.
    RebuildSelfName();
    UpdateButtons();
}

LRESULT CImportTemplateCustom::OnWizardBack()
{
    // Edits to the name box stay without effect until OnSetActive turns the handlers on again.
    handlers_ = false;
    return 0;
}

bool CImportTemplateCustom::OnKillActive()
{
    // A second call during the base call below is answered with true at once, and OnSetActive
    // skips its name check while the flag is set.
    if (leaving_)
        return true;
    leaving_ = true;
    const bool result = CPropertyPage::OnKillActive();
    leaving_ = false;
    // When the base class refuses the leave, neither the other pages nor the template receive the
    // name.
    if (!result)
        return false;
    CImportTemplatePropSheet& sheet = Sheet();
    // Each of these pages holds its own copy of the name, so a page that gains a TemplateName must
    // be added to this list.
    for (CString* name : {&sheet.SizePage.TemplateName, &sheet.MultiUpPage.TemplateName,
                          &sheet.DocumentsPage.TemplateName, &sheet.CutMarkPage.TemplateName,
                          &sheet.IdentifyPage.TemplateName, &sheet.SimpleIdentifyPage.TemplateName})
        *name = TemplateText;
    if (ImportTemplateStructure* templ = sheet.SelectedTemplate()) {
        templ->templateNumber = 0;
        templ->name = TemplateText;
    }
    sheet.SizePage.CropMarks = 1;
    return true;
}

bool CImportTemplateCustom::OnQueryCancel()
{
    return Sheet().AskExit();
}

void CImportTemplateCustom::OnEditBars()
{
    CImportTemplatePropSheet& sheet = Sheet();
    CInstasetBars dialog(sheet.Document(), this);
    // The dialog gets pointers to the sheet's own lists, which must outlive DoModal.
    dialog.InchBars = &sheet.InstasetBars;
    dialog.MetricBars = &sheet.MetricInstasetBars;
    dialog.DoModal();
    // An index from before the dialog may no longer match the same bar, so the choice is dropped
    // whatever DoModal returned, and the refilled list has no selection.
    SelectedBar = -1;
    FillBarList();
}
