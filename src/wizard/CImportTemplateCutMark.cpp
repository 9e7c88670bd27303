/*
 * Runs the wizard page for crop mark settings: whether marks are created, how they repeat, their
 * line numbers and their custom sizes. Members are loaded into the controls when the dialog
 * starts, and click and selection handlers copy choices back and then call EnableMarkControls,
 * which derives the enabled state from the controls themselves. The length and offset boxes are
 * checked when they lose focus. The page can be the wizard's last, in which case it offers Finish
 * and saves a custom template through the sheet.
 */
#include "wizard/CImportTemplateCutMark.h"

#include "model/MeasurementTexts.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePropSheet.h"

namespace {

using K = CImportTemplateCutMark;
using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CutMarkPageTemplate()
{
    static const platform::DialogTemplate kCutMarkPageTemplate{K::IDD, u"Crop Marks", {0, 0, 300, 150}, {
        {ControlKind::Static, 0, u"Template:", {7, 7, 57, 17}},
        {ControlKind::Edit, K::kTemplateName, u"", {60, 5, 240, 17}, ctl::ReadOnly},
        {ControlKind::CheckBox, K::kDoNotCreate, u"&Do not create Crop Marks", {7, 24, 150, 34}},
        {ControlKind::Static, 0, u"Multiple Up:", {7, 42, 67, 52}},
        {ControlKind::ComboBox, K::kMultipleUp, u"", {70, 40, 150, 90}, ctl::DropList},
        {ControlKind::Static, 0, u"Type:", {160, 42, 190, 52}},
        {ControlKind::ComboBox, K::kType, u"", {192, 40, 270, 90}, ctl::DropList},
        {ControlKind::GroupBox, 0, u"Number Lines", {7, 58, 140, 100}},
        {ControlKind::Static, 0, u"Horizontal:", {12, 70, 62, 80}},
        {ControlKind::Edit, K::kHorizontal, u"", {65, 68, 105, 80}},
        {ControlKind::Static, 0, u"Vertical:", {12, 84, 62, 94}},
        {ControlKind::Edit, K::kVertical, u"", {65, 82, 105, 94}},
        {ControlKind::GroupBox, 0, u"Custom Sizes", {150, 58, 290, 100}},
        {ControlKind::Static, 0, u"Mark Length:", {155, 70, 205, 80}},
        {ControlKind::Edit, K::kLength, u"", {210, 68, 270, 80}},
        {ControlKind::Static, 0, u"Edge Offset:", {155, 84, 205, 94}},
        {ControlKind::Edit, K::kOffset, u"", {210, 82, 270, 94}},
    }};
    return kCutMarkPageTemplate;
}

}  // namespace

CImportTemplateCutMark::CImportTemplateCutMark() : CPropertyPage(CutMarkPageTemplate()) {}

// The cast is unchecked: the page must already belong to a CImportTemplatePropSheet when this is
// called.
CImportTemplatePropSheet& CImportTemplateCutMark::Sheet() const
{
    return *static_cast<CImportTemplatePropSheet*>(GetSheet());
}

const MessageMap& CImportTemplateCutMark::ClassMessageMap()
{
    // Both combo boxes share OnType, which reads both. The one-control ranges make the handler
    // receive the control's id, so one method serves length and offset. Checking on EN_KILLFOCUS
    // spares the user a report on half-typed numbers.
    static const MessageMap map = MessageMapOf<K>(CPropertyPage::ClassMessageMap())
        .Control(kDoNotCreate, BN_CLICKED, &K::OnDoNotCreate)
        .Control(kType, CBN_SELCHANGE, &K::OnType)
        .Control(kMultipleUp, CBN_SELCHANGE, &K::OnType)
        .ControlRange(kLength, kLength, EN_KILLFOCUS, &K::OnMeasureChange)
        .ControlRange(kOffset, kOffset, EN_KILLFOCUS, &K::OnMeasureChange);
    return map;
}

void CImportTemplateCutMark::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kTemplateName, TemplateName);
    DDX_Text(pDX, kHorizontal, HorizontalText);
    DDX_Text(pDX, kVertical, VerticalText);
    DDX_Text(pDX, kOffset, OffsetText);
    DDX_Text(pDX, kLength, LengthText);
    DDX_CBIndex(pDX, kMultipleUp, MultipleUp);
    DDX_CBIndex(pDX, kType, Type);
    DDX_Check(pDX, kDoNotCreate, DoNotCreate);
}

bool CImportTemplateCutMark::OnInitDialog()
{
    // The rows must exist before the base call, which carries MultipleUp and Type into the boxes
    // as row indexes. Their order is fixed by this: Type 1 means "Custom", and EnableMarkControls
    // tests for that number.
    auto* multiple = GetDlgItemAs<CComboBox>(kMultipleUp);
    multiple->AddString(u"Physical");
    multiple->AddString(u"Virtual");
    auto* type = GetDlgItemAs<CComboBox>(kType);
    type->AddString(u"Standard");
    type->AddString(u"Custom");
    // The suffix is added to the members before the base call, so the boxes show the texts with
    // their unit from the start.
    AppendShortUnitSuffix(LengthText, Unit, Unit == 1);
    AppendShortUnitSuffix(OffsetText, Unit, Unit == 1);
    CPropertyPage::OnInitDialog();
    // Has to follow the base call, since it reads the check box and the type list rather than the
    // members.
    EnableMarkControls();
    Initialised = true;
    return true;
}

bool CImportTemplateCutMark::OnSetActive()
{
    const bool result = CPropertyPage::OnSetActive();
    Initialised = true;
    // LastPage must be set before the page becomes active, because the choice between Finish and
    // Next is made here.
    Sheet().PostWizardButtons(PSWIZB_BACK | (LastPage ? PSWIZB_FINISH : PSWIZB_NEXT));
    return result;
}

void CImportTemplateCutMark::EnableMarkControls()
{
    const bool create = !IsDlgButtonChecked(kDoNotCreate);
    for (const UINT id : {kMultipleUp, kType, kHorizontal, kVertical})
        GetDlgItem(id)->EnableWindow(create);
    // The size boxes need both conditions. With marks wanted and Type at 0 the four general
    // controls are enabled and the two sizes are not; with Type at 1 all six are; with "Do not
    // create" checked none are.
    const bool custom = create && GetDlgItemAs<CComboBox>(kType)->GetCurSel() == 1;
    GetDlgItem(kLength)->EnableWindow(custom);
    GetDlgItem(kOffset)->EnableWindow(custom);
}

void CImportTemplateCutMark::OnDoNotCreate()
{
    DoNotCreate = IsDlgButtonChecked(kDoNotCreate);
    EnableMarkControls();
    SetModified();
}

void CImportTemplateCutMark::OnType()
{
    Type = GetDlgItemAs<CComboBox>(kType)->GetCurSel();
    MultipleUp = GetDlgItemAs<CComboBox>(kMultipleUp)->GetCurSel();
    EnableMarkControls();
    SetModified();
}

// A mark length or offset must be a number of at least 0; a bad one is
// reported and cleaned.
void CImportTemplateCutMark::OnMeasureChange(UINT id)
{
    const CString text = GetDlgItemText(id);
    CString number = text;
    // Strips a trailing unit by dropping characters until a digit or a point is last, so "0.25 in"
    // becomes "0.25". The full text is kept for the reports.
    while (!number.empty() && !(number.back() >= u'0' && number.back() <= u'9') && number.back() != u'.')
        number.pop_back();
    // For "-3 mm" the number is "-3": the text is reported, the minus removed, and "3" goes back
    // into the box with the unit suffix added again. This is the only branch that rewrites the
    // box.
    if (!number.empty() && number.front() == u'-') {
        ReportNumberMustBeNonNegative(text);
        number.erase(0, 1);
        CString cleaned = number;
        AppendShortUnitSuffix(cleaned, Unit, Unit == 1);
        SetDlgItemText(id, cleaned);
    } else if (!number.empty() && !IsNumericText(number, false)) {
        ReportInvalidNumber(text);
    }
    SetModified();
}

bool CImportTemplateCutMark::OnWizardFinish()
{
    // Only custom mode has a template to save at this point; in other modes finishing just lets
    // the wizard close.
    if (Sheet().CustomMode())
        Sheet().SaveCustomTemplate();
    return true;
}

bool CImportTemplateCutMark::OnQueryCancel()
{
    // The sheet's answer decides: false keeps the wizard open.
    return Sheet().AskExit();
}
