/*
 * Shows the chosen import settings before the user presses Finish. SummaryControls lays out one
 * label and one field per row, and each activation fills the fields again from the sheet's other
 * pages, through ShowLineData for data type 1 and ShowDelimited otherwise. The two share rows: the
 * break row, for instance, carries the field count of delimited data. As the user can go back and
 * change the type, each branch must set again the captions and the visibility that the other one
 * alters.
 */
#include "dataui/CDataImportFinish.h"

#include "data/DelimiterText.h"
#include "dataui/CDataInputPropSheet.h"
#include "dataui/ImportSummaryTexts.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using SummaryPage = CDataImportFinish;

constexpr int kSummaryLabelLeft = 7;
constexpr int kSummaryFieldLeft = 110;

// Builds the intro text and the rows from a table. A label gets an id of its own where code may
// need to find it again; the others have 0 and keep their captions.
std::vector<platform::ControlTemplate> SummaryControls()
{
    struct Row {
        UINT label;
        const char16_t* caption;
        UINT field;
    };
    const Row rows[] = {
        {0, u"Data File:", SummaryPage::kFileField},
        {0, u"Data Type:", SummaryPage::kTypeField},
        {0, u"Delimiter:", SummaryPage::kDelimiterField},
        {SummaryPage::kQualifierLabel, u"Text Qualifier:", SummaryPage::kQualifierField},
        {0, u"Group Size:", SummaryPage::kGroupField},
        {0, u"Grid Size:", SummaryPage::kGridField},
        {0, u"Remove Lead/Trail Spaces:", SummaryPage::kSpacesField},
        {SummaryPage::kBreakLabel, u"Record Break:", SummaryPage::kBreakField},
        {SummaryPage::kSettingsLabel, u"Break Settings:", SummaryPage::kSettingsField},
        {SummaryPage::kRecordsLabel, u"Records Used:", SummaryPage::kRecordsField},
        {SummaryPage::kPrefixLabel, u"Prefix:", SummaryPage::kPrefixField},
        {SummaryPage::kOverprintLabel, u"Overprint:", SummaryPage::kOverprintField},
        {SummaryPage::kDjdeLabel, u"DJDE Processing:", SummaryPage::kDjdeField},
    };
    std::vector<platform::ControlTemplate> controls{
        {ControlKind::Static, 0,
         u"These are the parameters set for importing this data file. If they are correct, press Finish. If you "
         u"need to make any changes, press the Back button and select Show Advanced Settings for the wizard to "
         u"give you more choices.",
         {7, 4, 313, 30}},
    };
    // Rows are 10 high and 11 apart. The thirteenth starts at 34 + 12 * 11 = 166 and ends at 176,
    // within the page height of 190, so little room is left for more.
    int top = 34;
    for (const Row& row : rows) {
        // This row is created hidden; being the last, it leaves no gap.
        const bool djde = row.field == SummaryPage::kDjdeField;
        const std::uint32_t hidden = djde ? platform::ctl::Hidden : 0;
        controls.push_back({ControlKind::Static, row.label, row.caption, {kSummaryLabelLeft, top, 105, top + 10},
                            hidden});
        controls.push_back({ControlKind::Static, row.field, u"N/A", {kSummaryFieldLeft, top, 313, top + 10}, hidden});
        top += 11;
    }
    return controls;
}

const platform::DialogTemplate& CDataImportFinishTemplate()
{
    static const platform::DialogTemplate kCDataImportFinishTemplate{SummaryPage::IDD, u"Import Data - Summary", {0, 0, 320, 190},
                                                              SummaryControls()};
    return kCDataImportFinishTemplate;
}

CString YesNo(bool on) { return on ? u"Yes" : u"No"; }

// A character with a code of 1 to 31 as '\' and its code.
CString ShownDelimiterCharacter(char16_t c)
{
    // A tab, code 9, is shown as \9. Code 0 stands for no character and gives an empty string.
    if (c >= 1 && c <= 31)
        return platform::Format(u"\\%u", static_cast<unsigned>(c));
    return c ? CString(1, c) : CString();
}

}  // namespace

CDataImportFinish::CDataImportFinish(CDataInputPropSheet& sheet)
    : CPropertyPage(CDataImportFinishTemplate()), sheet_(sheet)
{
}

bool CDataImportFinish::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    CPropertyPage::OnSetActive();
    const CDataImport& type = sheet_.m_typePage;
    // Without the advanced pages the parameters page may not have been opened, and so not have
    // analysed the sample. It is done here, at each activation, before m_fieldCount is shown.
    if (!type.m_showAdvanced)
        sheet_.AnalyseSample(m_fieldCount);
    CString file = type.m_fileName;
    const CString& folder = sheet_.m_dataFolder;
    if (!folder.empty() && file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0)
        file = file.substr(folder.size());
    SetDlgItemText(kFileField, file);
    // Only type 1 gets the line data text; any other value shares the second string, matching the
    // branch below.
    CString typeText = platform::LoadString(type.m_dataType == 1 ? 25293 : 25083);
    if (type.m_unicode)
        typeText += platform::Format(u", Unicode[%s]", type.m_codePageText);
    SetDlgItemText(kTypeField, typeText);
    if (type.m_dataType == 1)
        ShowLineData();
    else
        ShowDelimited();
    return true;
}

// Label and field change together, so no caption is left without its value.
void CDataImportFinish::ShowLineDataRow(UINT label, UINT field, bool shown)
{
    GetDlgItem(label)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    GetDlgItem(field)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CDataImportFinish::ShowDelimited()
{
    const CDataImportDelim& delim = sheet_.m_delimPage;
    const CDataImportDelimSub& params = sheet_.m_paramsPage;
    ShowLineDataRow(kRecordsLabel, kRecordsField, false);
    ShowLineDataRow(kPrefixLabel, kPrefixField, false);
    ShowLineDataRow(kOverprintLabel, kOverprintField, false);
    // The row that ShowLineData uses for the record break holds the field count here, so its
    // caption is replaced too.
    SetDlgItemText(kBreakLabel, u"Field Count:");
    SetDlgItemText(kBreakField, platform::Format(u"%u", m_fieldCount));
    // Tries three sources in turn: a name for the delimiter text, the character code parsed from
    // it, and the first character of the text itself. If the text is empty and the first two give
    // nothing, character 0 leaves the field blank.
    CString name = DelimiterTextName(delim.m_otherText);
    if (name.empty()) {
        const std::optional<uint8_t> c = ParseDelimiterText(delim.m_otherText);
        name = ShownDelimiterCharacter(c ? static_cast<char16_t>(*c)
                                         : (delim.m_otherText.empty() ? char16_t{0} : delim.m_otherText[0]));
    }
    SetDlgItemText(kDelimiterField, name);
    SetDlgItemText(kQualifierLabel, u"Text Qualifier:");
    // The three texts have consecutive ids, so index 2 loads 25086. The clamp keeps a stray index
    // from reaching 25087, the group text used below, and turns -1, no selection, into 0.
    SetDlgItemText(kQualifierField, platform::LoadString(25084 + static_cast<uint32_t>(
                                                                      std::clamp(params.m_textQualifier, 0, 2))));
    // Group sizes of 0 and 1 are both shown as a plain 1.
    SetDlgItemText(kGroupField, params.m_recordsPerGroup < 2
                                    ? CString(u"1")
                                    : platform::FormatRuntime(platform::LoadString(25087),
                                                              static_cast<unsigned>(params.m_recordsPerGroup)));
    SetDlgItemText(kSpacesField, YesNo(params.m_removeSpaces != 0));
    // These two rows are filled only for line data; blanking them removes what an earlier visit
    // with that type wrote.
    SetDlgItemText(kGridField, u"");
    SetDlgItemText(kSettingsField, u"");
}

void CDataImportFinish::ShowLineData()
{
    const ImportLineDataValues& line = sheet_.m_lineData;
    const CString& other = sheet_.m_delimPage.m_otherText;
    ShowLineDataRow(kRecordsLabel, kRecordsField, true);
    ShowLineDataRow(kPrefixLabel, kPrefixField, true);
    ShowLineDataRow(kOverprintLabel, kOverprintField, true);
    CString delimiter = u"None";
    // The delimiter counts only when switched on. A known name is preferred, then the parsed
    // character if its code is 32 to 127; for other codes the text is shown as entered, since the
    // character itself might not be visible.
    if (line.delimiterOn) {
        delimiter = DelimiterTextName(other);
        if (delimiter.empty()) {
            const std::optional<uint8_t> c = ParseDelimiterText(other);
            delimiter = c && *c >= 32 && *c < 128 ? CString(1, static_cast<char16_t>(*c)) : other;
        }
    }
    SetDlgItemText(kDelimiterField, delimiter);
    // The qualifier row is reused for tab processing, with the tab spacing as its value.
    SetDlgItemText(kQualifierLabel, platform::LoadString(25090));
    SetDlgItemText(kQualifierField, line.tabProcessing ? platform::FormatRuntime(platform::LoadString(25091),
                                                                                 static_cast<unsigned>(line.tabSpacing))
                                                       : CString(u"N/A"));
    SetDlgItemText(kBreakLabel, u"Record Break:");
    SetDlgItemText(kBreakField, RecordBreakText(line));
    // The break code text matters only in break modes 1 and 2; other modes show N/A.
    const bool breakLine = line.breakMode == 1 || line.breakMode == 2;
    SetDlgItemText(kSettingsField, breakLine ? BreakSettingsText(line.breakCodeText) : CString(u"N/A"));
    CString grid = platform::FormatRuntime(platform::LoadString(25096), static_cast<unsigned>(line.charactersPerLine),
                                           static_cast<unsigned>(line.linesPerPage));
    // The fixed length note is added to the grid text because it has no row of its own.
    if (line.fixedRecordLength)
        grid += platform::LoadString(25095);
    SetDlgItemText(kGridField, grid);
    // Start 1 with interval 1 has a fixed text; any other pair, such as 1 and 2, is shown with
    // both numbers.
    SetDlgItemText(kRecordsField, line.startRecord == 1 && line.recordInterval == 1
                                      ? platform::LoadString(25098)
                                      : platform::FormatRuntime(platform::LoadString(25097), line.startRecord,
                                                                line.recordInterval));
    SetDlgItemText(kPrefixField, line.prefixOn ? platform::FormatRuntime(platform::LoadString(25099),
                                                                         line.prefixStart, line.prefixLength)
                                               : CString(u"None"));
    SetDlgItemText(kOverprintField, YesNo(line.overprint));
    SetDlgItemText(kDjdeField, YesNo(line.processDjde));
}
