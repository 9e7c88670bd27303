/*
 * Runs the page on which the user settles the field delimiter. The first activation derives a
 * proposal from two head lines of the sheet's sample and stores it in m_choice and m_otherText;
 * later activations leave the user's answer alone. Radios and edit work as a pair: a fixed choice
 * writes its text into the edit, so the edit carries the delimiter whichever radio is set. Field
 * names are edited in a modal dialog and kept in the document's DataState, and leaving the page
 * tells the sheet that names exist.
 */
#include "dataui/CDataImportDelim.h"

#include "data/DataFileKind.h"
#include "dataui/CDataImportDelimFieldNames.h"
#include "dataui/CDataInputPropSheet.h"
#include "dataui/ImportSampleAnalysis.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DelimPage = CDataImportDelim;

const platform::DialogTemplate& CDataImportDelimTemplate()
{
    static const platform::DialogTemplate kCDataImportDelimTemplate{DelimPage::IDD, u"Import Data - Data Base Delimiter",
        {0, 0, 320, 190}, {
        {ControlKind::GroupBox, 0, u"Field Delimiter", {7, 4, 150, 120}},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[0], u"&Tab", {14, 16, 90, 26}, ctl::Group},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[1], u"&Colon", {14, 30, 90, 40}},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[2], u"&Semi-Colon", {14, 44, 90, 54}},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[3], u"Co&mma", {14, 58, 90, 68}},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[4], u"C&aret", {14, 72, 90, 82}},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[5], u"T&ilde", {14, 86, 90, 96}},
        {ControlKind::RadioButton, DelimPage::kChoiceRadios[6], u"&Other", {14, 100, 60, 110}},
        {ControlKind::Edit, DelimPage::kOtherEdit, u"", {64, 98, 110, 112}, ctl::Group},
        {ControlKind::PushButton, DelimPage::kFieldNamesButton, u"Define Field Names...", {170, 14, 300, 28}},
        {ControlKind::Static, DelimPage::kFieldNamesNote,
         u"Define the field names when the first record of the data file does not hold them.", {170, 34, 313, 70}},
    }};
    return kCDataImportDelimTemplate;
}

}  // namespace

CDataImportDelim::CDataImportDelim(CDataInputPropSheet& sheet)
    : CPropertyPage(CDataImportDelimTemplate()), sheet_(sheet)
{
}

const MessageMap& CDataImportDelim::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<DelimPage>(CPropertyPage::ClassMessageMap())
                                      .ControlRange(DelimPage::kChoiceRadios[0], DelimPage::kChoiceRadios[6], BN_CLICKED, &DelimPage::OnChoice)
                                      .Control(kOtherEdit, EN_KILLFOCUS, &DelimPage::OnLeaveOther)
                                      .Command(kFieldNamesButton, &DelimPage::OnFieldNames);
    return map;
}

bool CDataImportDelim::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    GetDlgItem(kFieldNamesButton)->ShowWindow(SW_SHOW);
    GetDlgItem(kFieldNamesNote)->ShowWindow(SW_SHOW);
    return true;
}

void CDataImportDelim::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, kChoiceRadios[0], m_choice);
    DDX_Text(pDX, kOtherEdit, m_otherText);
}

bool CDataImportDelim::OnSetActive()
{
    // Comes first because the edit is enabled below according to m_choice, which the analysis may
    // change.
    AnalyseOnce();
    CPropertyPage::OnSetActive();
    GetDlgItem(kOtherEdit)->EnableWindow(m_choice == kImportChoiceOther);
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return true;
}

bool CDataImportDelim::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return false;
    // The sheet's flag is only raised here, never lowered: once it is true, a later pass with
    // m_namesDefined false leaves it true.
    sheet_.m_namesDefined = sheet_.m_namesDefined || m_namesDefined;
    return true;
}

void CDataImportDelim::AnalyseOnce()
{
    if (m_analysed)
        return;
    // Set before the sample is read, so a failed read is not tried again. The page then keeps its
    // starting values, choice 3 (comma) with an empty text.
    m_analysed = true;
    const DataFileState& data = sheet_.Document().DataState;
    data_sample_buffer sample{sheet_.Sample().text, 0};
    std::u16string first;
    std::u16string second;
    bool prologue = false;
    if (!ReadImportHeadLines(data, sample, first, second, prologue))
        return;
    const char16_t detected = DetectImportDelimiter(data, first, second);
    // A detected value of 0 means no delimiter was found and leaves the text empty.
    m_otherText = detected ? CString(1, detected) : CString();
    m_choice = ImportDelimiterChoiceOf(detected);
    UpdateData(false);
}

void CDataImportDelim::OnChoice(UINT id)
{
    // The radio ids have a gap: 2262 is the edit and lies inside the mapped range. The index is
    // therefore looked up, not computed from the id; 2265, for example, gives 3.
    for (int i = 0; i < 7; ++i) {
        if (kChoiceRadios[i] != id)
            continue;
        // "Other" keeps the text already in the edit as a starting point for typing.
        if (i < kImportChoiceOther)
            SetDlgItemText(kOtherEdit, kImportChoiceTexts[i]);
        GetDlgItem(kOtherEdit)->EnableWindow(i == kImportChoiceOther);
    }
}

void CDataImportDelim::OnLeaveOther()
{
    if (!GetDlgItemText(kOtherEdit).empty())
        return;
    MessageBox(platform::LoadString(18047), CString(), MB_OK | MB_ICONEXCLAMATION);
    // m_otherText still holds the value of the last data exchange, so that is what comes back. It
    // can be empty when the analysis found nothing, hence the comma.
    if (m_otherText.empty())
        m_otherText = u",";
    SetDlgItemText(kOtherEdit, m_otherText);
}

void CDataImportDelim::OnFieldNames()
{
    CDataImportDelimFieldNames dialog(this);
    dialog.m_dataFileName = sheet_.m_typePage.m_fileName;
    // Lent, not copied: the type page owns the lines, and they outlive this modal dialog.
    dialog.m_sampleLines = &sheet_.m_typePage.ListedLines();
    dialog.m_encodingText = sheet_.m_typePage.EncodingText();
    dialog.m_dataFolder = sheet_.m_dataFolder;
    dialog.m_names = sheet_.Document().DataState.userFieldNames;
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog worked on its own m_names, so cancelling leaves the document's names untouched.
    sheet_.Document().DataState.userFieldNames = dialog.m_names;
    if (!dialog.m_names.empty())
        m_namesDefined = true;
}
