#include "pdf/run/ui/CPDFOptions.h"

#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using O = CPDFOptions;

constexpr uint32_t kEndBeforeStart = 15526;
constexpr uint32_t kMethodDescriptions[] = {28006, 28007, 28008};

// TODO(pdf/run): the order preview, the direction list, the starting
// corners and the spin buttons.
const platform::DialogTemplate kCPDFOptionsTemplate{O::IDD, u"PDF Creation Options", {0, 0, 300, 214}, {
    {ControlKind::Static, 0, u"Data file:", {7, 9, 50, 19}},
    {ControlKind::Edit, O::kDataFile, u"", {54, 7, 290, 21}},
    {ControlKind::CheckBox, O::kNoData, u"&No Data", {7, 28, 60, 40}},
    {ControlKind::Edit, O::kNoDataCount, u"", {66, 27, 110, 41}},
    {ControlKind::Static, O::kRecordsLabel, u"Records", {114, 29, 150, 39}},
    {ControlKind::RadioButton, O::kRangePages, u"Pages", {7, 50, 60, 60}, ctl::Group},
    {ControlKind::RadioButton, O::kRangeData, u"Data", {66, 50, 120, 60}},
    {ControlKind::RadioButton, O::kRangeAll, u"All", {7, 66, 60, 76}, ctl::Group},
    {ControlKind::RadioButton, O::kRangeSpecific, u"Specific", {66, 66, 120, 76}},
    {ControlKind::Static, 0, u"From:", {124, 66, 150, 76}},
    {ControlKind::Edit, O::kRangeFrom, u"", {152, 64, 200, 78}},
    {ControlKind::Static, 0, u"To:", {204, 66, 220, 76}},
    {ControlKind::Edit, O::kRangeTo, u"", {222, 64, 270, 78}},
    {ControlKind::CheckBox, O::kSuppressColours, u"Suppress 5th/6th color", {7, 86, 140, 96}},
    {ControlKind::CheckBox, O::kSuppressTemplateInfo, u"Suppress template info", {7, 100, 140, 110}},
    {ControlKind::CheckBox, O::kAbortOnMissing, u"Abort on missing resources", {150, 86, 290, 96}},
    {ControlKind::CheckBox, O::kStopOnError, u"Stop if error occurs", {150, 100, 290, 110}},
    {ControlKind::Static, 0, u"Method:", {7, 122, 50, 132}},
    {ControlKind::ComboBox, O::kMethod, u"", {54, 120, 120, 134}, ctl::DropList},
    {ControlKind::Static, 0, u"Stack Size:", {130, 122, 170, 132}},
    {ControlKind::Edit, O::kStackSize, u"", {172, 120, 210, 134}},
    {ControlKind::Static, 0, u"Data Repeat:", {7, 140, 60, 150}},
    {ControlKind::Edit, O::kDataRepeat, u"", {64, 138, 100, 152}},
    {ControlKind::Static, 0, u"times", {104, 140, 130, 150}},
    {ControlKind::Static, O::kMethodText, u"", {7, 158, 290, 176}},
    {ControlKind::PushButton, IDOK, u"OK", {180, 192, 230, 206}, ctl::DefaultButton},
    {ControlKind::PushButton, IDCANCEL, u"Cancel", {240, 192, 290, 206}},
}};

int OptionsNumber(const CString& text)
{
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9' || value > 99999999)
            break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

CPDFOptions::Method ImpositionMethodOfStack(int16_t stackSetting)
{
    if (stackSetting == 0)
        return CPDFOptions::kMethodPage;
    return stackSetting < 0 ? CPDFOptions::kMethodLine : CPDFOptions::kMethodStack;
}

int16_t StackSettingOfMethod(CPDFOptions::Method method, int stackSize, int16_t current)
{
    switch (method) {
    case CPDFOptions::kMethodLine:
        return current < 0 ? current : int16_t{-1};
    case CPDFOptions::kMethodStack:
        return static_cast<int16_t>(stackSize < 1 ? 1 : stackSize > 32767 ? 32767 : stackSize);
    default:
        return 0;
    }
}

CPDFOptions::CPDFOptions(CWnd* parent) : CDialog(kCPDFOptionsTemplate, parent) {}

const MessageMap& CPDFOptions::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<O>(CDialog::ClassMessageMap())
                                      .Control(kNoData, BN_CLICKED, &O::OnNoData)
                                      .Control(kRangeAll, BN_CLICKED, &O::OnRangeChoice)
                                      .Control(kRangeSpecific, BN_CLICKED, &O::OnRangeChoice)
                                      .Control(kMethod, CBN_SELCHANGE, &O::OnMethod);
    return map;
}

void CPDFOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kDataFile, DataFileName);
    DDX_Check(pDX, kNoData, NoData);
    DDX_Text(pDX, kNoDataCount, NoDataRecordCount);
    DDX_Radio(pDX, kRangePages, RangeKind);
    DDX_Radio(pDX, kRangeAll, RangeSpecific);
    DDX_Text(pDX, kRangeFrom, RangeFrom);
    DDX_Text(pDX, kRangeTo, RangeTo);
    DDX_Check(pDX, kSuppressColours, Suppress5th6thColor);
    DDX_Check(pDX, kSuppressTemplateInfo, SuppressTemplateInfo);
    DDX_Check(pDX, kAbortOnMissing, AbortOnMissingResources);
    DDX_Check(pDX, kStopOnError, StopIfErrorOccurs);
    DDX_CBIndex(pDX, kMethod, ImpositionMethod);
    DDX_Text(pDX, kStackSize, StackSize);
    DDX_Text(pDX, kDataRepeat, DataRepeat);
}

bool CPDFOptions::OnInitDialog()
{
    if (auto* method = GetDlgItemAs<CComboBox>(kMethod)) {
        method->ResetContent();
        for (const char16_t* name : {u"Page", u"Line", u"Stack"})
            method->AddString(name);
    }
    const bool result = CDialog::OnInitDialog();
    if (CWnd* hidden = GetDlgItem(kSuppressColours))
        hidden->ShowWindow(SW_HIDE);
    for (UINT id : {kMethod, kStackSize})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(Imposed);
    EnableNoDataFields();
    OnRangeChoice();
    OnMethod();
    return result;
}

void CPDFOptions::EnableNoDataFields()
{
    const bool noData = IsDlgButtonChecked(kNoData) != 0 && !DataIsPDF;
    for (UINT id : {kNoDataCount, kRecordsLabel})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(noData);
    for (UINT id : {kDataFile, kDataRepeat})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!noData);
}

void CPDFOptions::OnNoData()
{
    if (IsDlgButtonChecked(kNoData) != 0)
        SetDlgItemText(kDataFile, u"");
    EnableNoDataFields();
}

void CPDFOptions::OnRangeChoice()
{
    const bool specific = IsDlgButtonChecked(kRangeSpecific) != 0;
    for (UINT id : {kRangeFrom, kRangeTo})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(specific);
}

void CPDFOptions::OnMethod()
{
    const auto* method = GetDlgItemAs<CComboBox>(kMethod);
    const int index = method ? method->GetCurSel() : 0;
    if (index >= 0 && index < 3)
        SetDlgItemText(kMethodText, platform::LoadString(kMethodDescriptions[index]));
    if (CWnd* stack = GetDlgItem(kStackSize)) {
        stack->EnableWindow(Imposed && index == kMethodStack);
        if (index != kMethodStack)
            SetDlgItemText(kStackSize, u"Auto");
        else
            SetDlgItemText(kStackSize, platform::Format(u"%d", StackSize));
    }
}

bool CPDFOptions::RangeInOrder()
{
    const CString from = GetDlgItemText(kRangeFrom);
    const CString to = GetDlgItemText(kRangeTo);
    if (from.empty() || to.empty() || OptionsNumber(from) <= OptionsNumber(to))
        return true;
    platform::ShowMessageBox(platform::FormatRuntime(platform::LoadString(kEndBeforeStart), to, from), u"", MB_OK);
    return false;
}

void CPDFOptions::OnOK()
{
    if (IsDlgButtonChecked(kRangeSpecific) != 0 && !RangeInOrder())
        return;
    const auto* method = GetDlgItemAs<CComboBox>(kMethod);
    if (method && method->GetCurSel() != kMethodStack)
        SetDlgItemText(kStackSize, u"0");
    CDialog::OnOK();
}
