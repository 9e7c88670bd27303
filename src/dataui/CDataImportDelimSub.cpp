/*
 * Runs the page for the text qualifier, record length, group size and space removal. The two
 * number edits are checked at each change through CheckNumberEdit, while the lower limit for the
 * length waits until Next, since a number being typed passes through smaller values. checking_
 * switches the change handlers off whenever the code itself fills the edits, so code that writes
 * to them must clear it first and set it again afterwards.
 */
#include "dataui/CDataImportDelimSub.h"

#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "dataui/CDataInputPropSheet.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using ParamsPage = CDataImportDelimSub;

// CheckNumberEdit applies this upper limit to the records per group as well as to the record
// length.
constexpr int kImportLongestRecordLength = 65535;

const platform::DialogTemplate& CDataImportDelimSubTemplate()
{
    static const platform::DialogTemplate kCDataImportDelimSubTemplate{ParamsPage::IDD, u"Import Data - Data Base Delimited Parameters",
        {0, 0, 320, 190}, {
        {ControlKind::Static, 0, u"&Text Qualifier:", {7, 9, 100, 19}},
        {ControlKind::ComboBox, ParamsPage::kQualifierList, u"", {105, 7, 200, 60}, ctl::DropList,
         {u"(none)", u"double \"", u"single '"}},
        {ControlKind::Static, 0, u"&Maximum Record Length:", {7, 29, 100, 39}},
        {ControlKind::Edit, ParamsPage::kLengthEdit, u"", {105, 27, 155, 41}},
        {ControlKind::Spin, ParamsPage::kLengthSpin, u"", {155, 27, 165, 41}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0, u"Records/Group:", {7, 49, 100, 59}},
        {ControlKind::Edit, ParamsPage::kGroupEdit, u"", {105, 47, 155, 61}},
        {ControlKind::Spin, ParamsPage::kGroupSpin, u"", {155, 47, 165, 61}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::CheckBox, ParamsPage::kRemoveSpacesCheck, u"Remove Leading/Trailing Spaces in all data fields",
         {7, 70, 300, 80}},
    }};
    return kCDataImportDelimSubTemplate;
}

}  // namespace

CDataImportDelimSub::CDataImportDelimSub(CDataInputPropSheet& sheet)
    : CPropertyPage(CDataImportDelimSubTemplate()), sheet_(sheet)
{
}

const MessageMap& CDataImportDelimSub::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<ParamsPage>(CPropertyPage::ClassMessageMap())
                                      .Control(kLengthEdit, EN_CHANGE, &ParamsPage::OnChangeLength)
                                      .Control(kGroupEdit, EN_CHANGE, &ParamsPage::OnChangeGroup);
    return map;
}

bool CDataImportDelimSub::OnInitDialog()
{
    if (!m_analysed) {
        // The sample is analysed once per page object, before the base class sets up the controls.
        m_analysed = true;
        sheet_.AnalyseSample(sheet_.m_finishPage.m_fieldCount);
    }
    // Filling the edits can raise EN_CHANGE, which must not be taken for typing.
    checking_ = false;
    CPropertyPage::OnInitDialog();
    checking_ = true;
    return true;
}

void CDataImportDelimSub::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kQualifierList, m_textQualifier);
    DDX_Text(pDX, kLengthEdit, m_maxRecordLength);
    DDX_Text(pDX, kGroupEdit, m_recordsPerGroup);
    DDX_Check(pDX, kRemoveSpacesCheck, m_removeSpaces);
}

bool CDataImportDelimSub::OnSetActive()
{
    checking_ = false;
    CPropertyPage::OnSetActive();
    checking_ = true;
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return true;
}

LRESULT CDataImportDelimSub::OnWizardNext()
{
    // Reads the control itself, not m_maxRecordLength. An edit that yields no number is let
    // through.
    const std::optional<int> length = GetDlgItemInt(kLengthEdit);
    if (length && *length < kShortestRecord) {
        const CString text = platform::FormatRuntime(platform::LoadString(15678), *length);
        // Returning -1 keeps the wizard on this page. With 150 typed, Yes replaces it with 200 and
        // goes on, while any other answer leaves 150 to be corrected.
        if (MessageBox(text, CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return -1;
        checking_ = false;
        SetDlgItemText(kLengthEdit, u"200");
        checking_ = true;
    }
    return 0;
}

// Checks one number edit while it is being typed in. member is the value of the last data exchange
// and fallback replaces it when it is below 1. For the length, typing 0 with member 500 reports
// the error and puts 500 back; 70000 becomes 65535 without a message.
void CDataImportDelimSub::CheckNumberEdit(UINT id, int member, int fallback)
{
    if (!checking_)
        return;
    const CString text = GetDlgItemText(id);
    if (text.empty())
        return;  // cleared to be typed again
    // Writing the text would call this method again through EN_CHANGE, so checking is off for the
    // moment.
    const auto rewrite = [&](const CString& shown) {
        checking_ = false;
        SetDlgItemText(id, shown);
        checking_ = true;
    };
    if (!IsNumericText(text, true)) {
        // The text is reported but left as typed.
        ReportInvalidNumber(text);
        return;
    }
    const int32_t number = TextToInt(text);
    if (number <= 0) {
        ReportNumberMustBePositive(text);
        rewrite(platform::Format(u"%d", member < 1 ? fallback : member));
    } else if (number > kImportLongestRecordLength) {
        rewrite(u"65535");
    }
}
