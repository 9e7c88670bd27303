// The Import Data wizard driven as a user would, over sample files of each
// kind, and the analysis and texts its pages show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DelimiterText.h"
#include "model/dataTable.h"
#include "dataui/CDataImport.h"
#include "dataui/CDataImportDelim.h"
#include "dataui/CDataImportDelimFieldNames.h"
#include "dataui/CDataImportDelimSub.h"
#include "dataui/CDataImportFinish.h"
#include "dataui/CDataInputPropSheet.h"
#include "dataui/DataImportWizard.h"
#include "dataui/DataUiFixture.h"
#include "dataui/ImportFieldNamesFile.h"
#include "dataui/ImportSampleAnalysis.h"
#include "dataui/ImportSummaryTexts.h"
#include "model/DataFileState.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CButton.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"
#include "model/DataFileFormat.h"

namespace {

using Delim = CDataImportDelim;
using Params = CDataImportDelimSub;
using Summary = CDataImportFinish;
using Names = CDataImportDelimFieldNames;

// Gives each test a data folder, an empty form and helpers to write a sample file and read back
// the resulting fields. The wizard gets its frame state from the base fixture, and the tests steer
// its pages through a script registered with OnSheet before the wizard is run.
class ImportWizard : public DataUiFixture {
protected:
    ImportWizard()
    {
        dataFolder_ = folder_ / "data";
        std::filesystem::create_directories(dataFolder_);
        frame_.m_DataState.dataFolder = platform::FromOsPath(dataFolder_.string() + "/");
    }
    // Closes the data file an import may have left open, also when an ASSERT has ended the test
    // early. This body runs before form_ and the base fixture are destroyed, so both states passed
    // here are still alive.
    ~ImportWizard() override { CloseDataFile(frame_.m_DataState, form_.DataState); }

    // Written in binary so that tabs, line ends and UTF-8 bytes reach the file exactly as given.
    // The stream is closed at the end of the statement, before the path is handed to the wizard.
    CString Sample(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dataFolder_ / name, std::ios::binary) << bytes;
        return platform::FromOsPath((dataFolder_ / name).string());
    }

    // Joins the names with a comma after each, so two fields give "Name,City,". System variables
    // and rows that are not data fields are skipped, which lets a test compare just what the file
    // contributed.
    std::string DataFieldNames() const
    {
        std::string out;
        for (const dataTable& row : form_.DataState.fields.rows) {
            if (row.isDataField && !(row.flags & kRowSystemVariable))
                out += std::string(RowName(row)) + ",";
        }
        return out;
    }

    std::filesystem::path dataFolder_;
    CDravikDoc form_;
};

// Each kind of file through the wizard to the form's definition: the plain
// path (data type, summary, Finish) proposes everything from the sample.
TEST_F(ImportWizard, SampleFilesEndInTheirDefinitions)
{
    // One sample with the settings its import must end in. A qualifier of 0 means that no quoting
    // was found and 1 stands for the double quote; the last member is the delimiter as the summary
    // page words it.
    struct Row {
        const char* name;
        std::string text;
        char delimiter;
        int qualifier;
        const char* fields;
        int records;
        const char* shownDelimiter;
    };
    // With "Ann," this record is 734 characters long, past the usual record length of 500. The
    // import is expected to allow 800 for it.
    const std::string longLine = "Ann," + std::string(730, 'x') + "\n";
    const Row rows[] = {
        {"comma.csv", "Name,City\nAnn,Oslo\nBob,Rome\n", ',', 0, "Name,City,", 2, "Comma"},
        {"tab.csv", "Name\tCity\nAnn\tOslo\n", '\t', 0, "Name,City,", 1, "Tab"},
        {"semi.csv", "Name;City;Zip\nAnn;Oslo;0150\n", ';', 0, "Name,City,Zip,", 1, "Semi-Colon"},
        {"pipe.csv", "Name|City\nAnn|Oslo\n", '|', 0, "Name,City,", 1, "|"},
        {"quoted.csv", "Name,City\n\"Smith, J\",\"Paris\"\n", ',', 1, "Name,City,", 1, "Comma"},
        {"long.csv", "Name,Note\n" + longLine, ',', 0, "Name,Note,", 1, "Comma"},
    };
    for (const Row& row : rows) {
        const CString path = Sample(row.name, row.text);
        // The form is shared by all rows. Left with the earlier file's name, it would make the
        // next import a repeated one, which can open the field mapping dialog, and no script is
        // registered for that.
        form_.DataState.dataFileName.clear();  // each a first import
        CString shown;
        ui_.OnSheet([&](platform::SheetDriver& s) {
            // With the advanced box not ticked, one Next leads from the type page straight to the
            // summary.
            s.Next();
            EXPECT_EQ(s.Sheet().GetActivePage()->GetTemplateId(), Summary::IDD) << row.name;
            shown = s.Page().Text(Summary::kDelimiterField);
            s.Finish();
        });
        ASSERT_EQ(RunDataImportWizard(form_, frame_, path, false), DataImportOutcome::Imported) << row.name;
        const DataFileState& data = form_.DataState;
        EXPECT_EQ(platform::Utf16ToUtf8(shown), row.shownDelimiter) << row.name;
        // The stored delimiter is an unsigned byte, so the expected char is converted to the same
        // type before comparing.
        EXPECT_EQ(data.fieldDelimiter, static_cast<uint8_t>(row.delimiter)) << row.name;
        EXPECT_EQ(data.textQualifier, row.qualifier) << row.name;
        EXPECT_EQ(DataFieldNames(), row.fields) << row.name;
        EXPECT_EQ(data.recordCount, row.records) << row.name;
        // Zero means that fields are parted by the delimiter; a value of 1, as for line data,
        // means that they are placed by column.
        EXPECT_EQ(PlacesFieldsByColumn(data), 0) << row.name;
        EXPECT_EQ(data.recordLength, std::string(row.name) == "long.csv" ? 800 : 500) << row.name;
        EXPECT_EQ(platform::Utf16ToUtf8(data.dataFileName), row.name);
    }
}

// A file without a title record: the advanced pages, the names typed in the
// field-names dialog, and the typed delimiter "\t" read as tab.
TEST_F(ImportWizard, AdvancedPagesNameTheFieldsOfAFileWithoutTitles)
{
    // The blank before the tab in the second line is deliberate: it is what makes the wizard
    // propose removing spaces.
    const CString path = Sample("plain.txt", "Ann \tOslo\nBob \tRome\nCid\tBonn\n");
    ui_.OnSheet([&](platform::SheetDriver& s) {
        // Ticking this box puts the delimiter page and the parameters page between the type page
        // and the summary, hence the three Next steps that follow.
        s.Page().Check(CDataImport::kAdvancedCheck);
        s.Next();
        // The proposal is a real tab character. The script then replaces it with the two
        // characters backslash and t, so both ways of writing the delimiter pass through this
        // edit.
        EXPECT_EQ(s.Page().Text(Delim::kOtherEdit), u"\t");
        s.Page().Click(Delim::kChoiceRadios[6]).Type(Delim::kOtherEdit, u"\\t");
        s.Page().Click(Delim::kFieldNamesButton);
        s.Next();
        EXPECT_EQ(static_cast<CButton&>(s.Page().Control(Params::kRemoveSpacesCheck)).GetCheck(), BST_CHECKED);
        s.Next();
        EXPECT_EQ(s.Page().Text(Summary::kDelimiterField), u"Tab");
        s.Finish();
    });
    // The field names dialog opens from within the sheet's script, but its own script is
    // registered here, before the wizard starts. The second "First" brings up the message box and
    // must not be added, leaving two names for two columns.
    ui_.OnDialog(Names::IDD, [](platform::DialogDriver& d) {
        d.Type(Names::kNameEdit, u"First").Click(Names::kAddButton);
        d.Type(Names::kNameEdit, u"First").Click(Names::kAddButton);  // refused
        d.Type(Names::kNameEdit, u"Second").Click(Names::kAddButton);
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);  // 18023
    ASSERT_EQ(RunDataImportWizard(form_, frame_, path, false), DataImportOutcome::Imported);
    EXPECT_EQ(BoxTexts().at(0), "There is already a field/variable with name 'First'.  Please enter a new name");
    EXPECT_EQ(form_.DataState.fieldDelimiter, '\t');
    EXPECT_EQ(DataFieldNames(), "First,Second,");
    // All three lines count as records, since the names were typed and no line was used up as
    // titles.
    EXPECT_EQ(form_.DataState.recordCount, 3);
    EXPECT_EQ(form_.DataState.trimFields, 1) << "a blank before the delimiter in the second line";
}

// Line data keeps its kind through Finish, and Cancel gives back the whole
// definition the form had, line-data settings included.
TEST_F(ImportWizard, LineDataIsKeptAndCancelRestoresTheDefinition)
{
    const CString report = Sample("report.txt", "REPORT PAGE 1\nfirst detail line\nsecond detail line\n");
    ui_.OnSheet([](platform::SheetDriver& s) {
        s.Next();
        EXPECT_EQ(s.Page().Text(Summary::kTypeField), u"Line-Data/Print Ready");
        s.Finish();
    });
    ASSERT_EQ(RunDataImportWizard(form_, frame_, report, false), DataImportOutcome::Imported);
    EXPECT_EQ(PlacesFieldsByColumn(form_.DataState), 1);

    // A reference into the form, so the checks after Cancel read the live state. The values set
    // here differ from what the sample other.csv would lead to, a comma and a length of 500, so
    // anything left over from the cancelled run would show.
    DataFileState& data = form_.DataState;
    data.fixedLengthRecords = 1;
    data.recordLength = 132;
    data.fieldDelimiter = '~';
    const CString other = Sample("other.csv", "A,B\n1,2\n");
    // Cancel comes after Next, when the wizard has already moved on to the summary for the new
    // file, which makes this more than closing an untouched sheet.
    ui_.OnSheet([](platform::SheetDriver& s) { s.Next().Cancel(); });
    EXPECT_EQ(RunDataImportWizard(form_, frame_, other, false), DataImportOutcome::Cancelled);
    EXPECT_EQ(PlacesFieldsByColumn(data), 1);
    EXPECT_EQ(data.fixedLengthRecords, 1);
    EXPECT_EQ(data.recordLength, 132);
    EXPECT_EQ(data.fieldDelimiter, '~');
    // The file name has to come back as well, or the restored settings would be attached to the
    // wrong file.
    EXPECT_EQ(platform::Utf16ToUtf8(data.dataFileName), "report.txt");
}

TEST_F(ImportWizard, MissingAndEmptyFilesAreRefusedBeforeTheWizard)
{
    // The empty file exists, while its name with an x added does not. Both get the same message
    // with the bare file name, and both fail before a sheet or dialog is opened.
    const CString empty = Sample("empty.csv", "");
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    EXPECT_EQ(RunDataImportWizard(form_, frame_, empty, false), DataImportOutcome::Failed);
    EXPECT_EQ(RunDataImportWizard(form_, frame_, empty + u"x", false), DataImportOutcome::Failed);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid data file : empty.csv", "Invalid data file : empty.csvx"}));
    EXPECT_TRUE(ui_.Dialogs().empty());
}

TEST_F(ImportWizard, TheTypePageListsAtMostAThousandLines)
{
    // The title and 1200 records make 1201 lines, above the limit of 1000. The plus sign in the
    // label tells the user that the file goes on.
    std::string text = "Name,Value\n";
    for (int i = 0; i < 1200; ++i)
        text += "n" + std::to_string(i) + "," + std::to_string(i) + "\n";
    const CString path = Sample("many.csv", text);
    CString label;
    ui_.OnSheet([&](platform::SheetDriver& s) {
        label = s.Page().Text(CDataImport::kLineLabel);
        s.Cancel();
    });
    EXPECT_EQ(RunDataImportWizard(form_, frame_, path, false), DataImportOutcome::Cancelled);
    EXPECT_EQ(label, u"many.csv, Line 1 of 1000+");
}

// A UTF-8 file without a mark reads as the merge reads it: the preview
// shows its accents, calls it Unicode and counts its fields.
TEST_F(ImportWizard, AUtf8FileWithoutAMarkIsPreviewedAsUtf8)
{
    // The e after the last accented byte is written as \x65 because a hex escape takes in all hex
    // digits that follow; a plain e would be read as part of \xB1.
    const CString path = Sample("addresses.csv", "Name,Street,City,State,Zip\n"
                                                 "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1\x65z,\"1 Main St, Apt 2\",Austin,TX,78701\n");
    CString firstRecord;
    CString encoding;
    uint32_t fields = 0;
    ui_.OnSheet([&](platform::SheetDriver& s) {
        auto& sheet = static_cast<CDataInputPropSheet&>(s.Sheet());
        firstRecord = sheet.m_typePage.ListedLines().size() > 1 ? sheet.m_typePage.ListedLines()[1] : CString();
        s.Page().Click(CDataImport::kViewDataButton);
        // The encoding text belongs to the data view and is taken while that window is open,
        // before the second press closes it.
        if (sheet.m_dataView)
            encoding = sheet.m_dataView->m_typeText;
        s.Page().Click(CDataImport::kViewDataButton);
        s.Next();
        // Read after Next, on the summary page. The address "1 Main St, Apt 2" is quoted, so its
        // comma parts nothing and the count is 5, not 6.
        fields = sheet.m_finishPage.m_fieldCount;
        s.Cancel();
    });
    EXPECT_EQ(RunDataImportWizard(form_, frame_, path, false), DataImportOutcome::Cancelled);
    EXPECT_EQ(firstRecord, u"Jos\u00E9 N\u00FA\u00F1ez,\"1 Main St, Apt 2\",Austin,TX,78701");
    EXPECT_EQ(encoding, u"Unicode UTF-8");
    EXPECT_EQ(fields, 5u);
}

// "View Data..." opens the data view beside the wizard with control
// characters written out, and closes it on a second press.
TEST_F(ImportWizard, ViewDataTogglesAWindowOfTheSampleLines)
{
    const CString path = Sample("tabs.csv", "Name\tCity\nAnn\tOslo\n");
    bool opened = false;
    bool closed = false;
    CStringArray shown;
    ui_.OnSheet([&](platform::SheetDriver& s) {
        auto& sheet = static_cast<CDataInputPropSheet&>(s.Sheet());
        s.Page().Click(CDataImport::kViewDataButton);
        // Tests the pointer as well as the window, so a view that was not created gives false
        // instead of a call through null.
        opened = sheet.m_dataView && sheet.m_dataView->IsWindow();
        // The lines are copied out now because the second press releases the view together with
        // its lines.
        if (opened)
            shown = sheet.m_dataView->m_lines;
        s.Page().Click(CDataImport::kViewDataButton);
        closed = !sheet.m_dataView;
        s.Cancel();
    });
    EXPECT_EQ(RunDataImportWizard(form_, frame_, path, false), DataImportOutcome::Cancelled);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    // Each expected line holds a backslash and the letter t where the file has a tab byte.
    EXPECT_EQ(shown, (CStringArray{u"Name\\tCity", u"Ann\\tOslo"}));
}

// The parameters page checks its numbers while they are typed and the
// record length on Next.
TEST_F(ImportWizard, ParametersPageChecksItsNumbers)
{
    const CString path = Sample("p.csv", "A,B\n1,2\n");
    ui_.OnSheet([&](platform::SheetDriver& s) {
        s.Page().Check(CDataImport::kAdvancedCheck);
        // Two steps: from the type page to the delimiter page, then to the parameters page.
        s.Next().Next();
        // Zero is refused with a message and replaced by 1. The length 99999 below is cut to 65535
        // without a message, which is why the box texts hold no line about it.
        s.Page().Type(Params::kGroupEdit, u"0");
        EXPECT_EQ(s.Page().Text(Params::kGroupEdit), u"1");
        s.Page().Type(Params::kLengthEdit, u"99999");
        EXPECT_EQ(s.Page().Text(Params::kLengthEdit), u"65535");
        // 150 is accepted while typing and questioned on Next, since it lies under the minimum of
        // 200. The first Next is answered No and stays on the page; the second is answered Yes and
        // goes on.
        s.Page().Type(Params::kLengthEdit, u"150");
        s.Next();
        EXPECT_EQ(s.Sheet().GetActivePage()->GetTemplateId(), Params::IDD) << "No stays";
        s.Next();
        EXPECT_EQ(s.Sheet().GetActivePage()->GetTemplateId(), Summary::IDD);
        s.Finish();
    });
    // Answers are used up in the order the boxes appear: OK for the zero, then No and Yes for the
    // two length questions.
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    ASSERT_EQ(RunDataImportWizard(form_, frame_, path, false), DataImportOutcome::Imported);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Number must be greater than zero - '0'",
                              "The Max-Record-Length value of 150 must be at least 200; continue?",
                              "The Max-Record-Length value of 150 must be at least 200; continue?"}));
    // Going on in spite of the question does not keep 150; the length is raised to the minimum of
    // 200.
    EXPECT_EQ(form_.DataState.recordLength, 200);
}

// The field-names dialog: names read from a file are appended (a long one
// cut and reported once), arrows reorder, Remove All asks first.
TEST_F(ImportWizard, FieldNamesDialogImportsReordersAndRemoves)
{
    // The first line has five parts, one of them empty and two too long. The second line uses the
    // same separator, so a reader that went past the first line would add names and break the
    // count of 5.
    const CString names = Sample("names.hdr", "First;Second;;" + std::string(70, 'L') + ";" + std::string(80, 'M') +
                                                  "\r\nignored;line\r\n");
    CStringArray afterImport;
    ui_.OnDialog(Names::IDD, [&](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(Names::kViewDataButton)) << "no sample given";
        d.Click(Names::kImportButton);
        // A copy from before the reordering, so the imported order and the final order can be
        // checked separately.
        afterImport = static_cast<Names&>(d.Dialog()).m_names;
        // Second moves from place 1 to 0 and the selection goes with it, which is why Up is
        // disabled straight afterwards.
        d.Select(Names::kNameList, 1).Click(Names::kUpButton);
        EXPECT_FALSE(d.IsEnabled(Names::kUpButton)) << "the first name goes no higher";
        d.Click(Names::kRemoveAllButton);  // No
        d.Click(IDOK);
    });
    // The file dialog is answered with the sample, OK closes the notice about the cut name, and No
    // refuses Remove All, so the names are still there after OK.
    ui_.AnswerFileDialog({names}).AnswerMessageBox(IDOK).AnswerMessageBox(IDNO);
    Names dialog;
    dialog.m_dataFolder = frame_.m_DataState.dataFolder;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(afterImport.size(), 5u);
    // An empty part keeps its place under a numbered name, so the names after it still line up
    // with their columns.
    EXPECT_EQ(afterImport[2], u"<undefined_0>");
    EXPECT_EQ(afterImport[3], CString(67, u'L'));
    EXPECT_EQ(dialog.m_names.at(0), u"Second");
    EXPECT_EQ(dialog.m_names.at(1), u"First");
    // The names of 70 and 80 characters are both too long, yet there is a single notice, for the
    // first of them and with its full text.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Field name (" + std::string(70, 'L') + ") is too long; truncated",
                                                    "Delete all field names?"}));
}

TEST(ImportSampleAnalysis, ProposesLengthQualifierAndSpaces)
{
    struct Row {
        std::string text;
        int32_t length;
        int16_t qualifier;
        uint32_t fields;
        bool removeSpaces;
    };
    // Lengths follow the longest line: 736 characters lead to 800, 60000 stays as it is and 70000
    // is capped at 65535. Qualifier 2 is the single quote, and the apostrophe in O'Brien must not
    // be taken for it. Removing spaces is proposed from the second line alone: "a ,b" counts there
    // but not in the third line. After the marker the names are two, while "Bob;Rome;Oslo" brings
    // the count to 3.
    const Row rows[] = {
        {"A,B\n" + std::string(734, 'x') + ",y\n", 800, 0, 2, false},
        // An unquoted second line gives way to the title line for the count.
        {"A,B\n" + std::string(60000, 'x') + "\n", 60000, 0, 2, false},
        {"A,B\n" + std::string(70000, 'x') + "\n", 65535, 0, 2, false},
        // A delimiter inside a quoted field does not part it.
        {"Name,City\n'Smith, J','Paris'\n", 500, 2, 2, false},
        {"Name,Street,City,State,Zip\n\"Mary O'Brien\",\"12 Long Street, Suite 4, Rear\",Austin,TX,78701\n", 500, 1,
         5, false},
        {"a,b\na ,b\n", 500, 0, 2, true},
        {"a,b\nc,d\na ,b\n", 500, 0, 2, false},
        // After a prologue the lines after the marker name the fields; the
        // count comes from the lines that follow them.
        {"%!PS\nprologue\nSTARTDBM\nName;City\nAnn;Oslo\nBob;Rome;Oslo\n", 500, 0, 3, false},
    };
    DataFileState doc;
    for (const Row& row : rows) {
        data_sample_buffer sample{platform::Utf8ToUtf16(row.text), 0};
        // A new object for each row, so that no value proposed for an earlier sample can carry
        // over.
        ImportAnalysis values;
        // The message takes just the first 20 characters because some samples are tens of
        // thousands long.
        ASSERT_TRUE(AnalyseImportSample(doc, sample, values)) << row.text.substr(0, 20);
        EXPECT_EQ(values.maxRecordLength, row.length) << row.text.substr(0, 20);
        EXPECT_EQ(values.textQualifier, row.qualifier) << row.text.substr(0, 20);
        EXPECT_EQ(values.fieldCount, row.fields) << row.text.substr(0, 20);
        EXPECT_EQ(values.removeSpaces, row.removeSpaces) << row.text.substr(0, 20);
    }
    // The analysis compares a title line with a line after it, so a single line is refused. It
    // must then leave the values alone, shown by the length still at its initial 500.
    data_sample_buffer one{u"only one line\n", 0};
    ImportAnalysis untouched;
    EXPECT_FALSE(AnalyseImportSample(doc, one, untouched));
    EXPECT_EQ(untouched.maxRecordLength, 500);
}

// With no other punctuation in both lines, a blank or one of ":;,.?" that
// both share is proposed, the last of them in the second line.
TEST(ImportSampleAnalysis, ProposesTheDelimiterBothLinesShare)
{
    struct Row {
        const char* text;
        const char16_t* other;
        int choice;
    };
    // In the third row both lines share a full stop and a blank; the blank stands later in
    // "Ann.Paris 75001" and is taken. The last row shares nothing, so the text is empty, though
    // choice 6, the one with a typed delimiter, is still selected.
    const Row rows[] = {
        {"Name|City\nAnn|Paris\n", u"|", 6},
        {"Name City\nAnn Paris\n", u" ", 6},
        {"Name.City Zip\nAnn.Paris 75001\n", u" ", 6},
        {"Name\nAnn\n", u"", 6},
    };
    DataFileState doc;
    for (const Row& row : rows) {
        data_sample_buffer sample{platform::Utf8ToUtf16(row.text), 0};
        ImportAnalysis values;
        ASSERT_TRUE(AnalyseImportSample(doc, sample, values)) << row.text;
        EXPECT_EQ(values.otherText, row.other) << row.text;
        EXPECT_EQ(values.delimiterChoice, row.choice) << row.text;
    }
}

// One reading of delimiter texts for Finish and the summary: "\t" is tab
// on both, and three digits make one code.
TEST(ImportDelimiterTexts, ParsedAndNamedAlike)
{
    struct Row {
        const char16_t* text;
        int code;  // -1: none
        const char* name;
    };
    // A backslash followed by digits is a decimal code, so \124 gives the vertical bar and \59 the
    // semicolon. \300 does not fit in a byte, \x is no known letter, and ab is more than one
    // character, so these give no code. The name is looked up separately: \59 parses but has no
    // name, while a typed semicolon has one.
    const Row rows[] = {
        {u"\\9", 9, "Tab"},         {u"\\t", 9, "Tab"},          {u"\\T", 9, "Tab"},
        {u"\\12", 12, "Form-Feed"}, {u"\\f", 12, "Form-Feed"},   {u"\\10", 10, "Line-Feed"},
        {u"\\124", '|', ""},        {u"\\59", ';', ""},          {u":", ':', "Colon"},
        {u";", ';', "Semi-Colon"},  {u",", ',', "Comma"},        {u"^", '^', "Caret"},
        {u"~", '~', "Tilde"},       {u"\t", 9, "Tab"},           {u"\\300", -1, ""},
        {u"\\x", -1, ""},           {u"ab", -1, ""},
    };
    for (const Row& row : rows) {
        const std::optional<uint8_t> parsed = ParseDelimiterText(row.text);
        // The byte is widened to int so that -1 can stand for no result without clashing with a
        // real code, and a failure prints a number.
        EXPECT_EQ(parsed ? int{*parsed} : -1, row.code) << platform::Utf16ToUtf8(row.text);
        EXPECT_EQ(platform::Utf16ToUtf8(DelimiterTextName(row.text)), row.name) << platform::Utf16ToUtf8(row.text);
    }
}

TEST(ImportSummaryTexts, BreakSettingsAndRecordBreaks)
{
    // Each digit selects one part of the text: the first gives last or first line, the second the
    // part of the line, the third whether to loop. So 131 reads as first line, complete line, do
    // not loop, and 09 ends after None.
    EXPECT_EQ(BreakSettingsText(u"010"), u"Last line, Left part, Loop");
    EXPECT_EQ(BreakSettingsText(u"131"), u"First line, Complete line, Do not loop");
    EXPECT_EQ(BreakSettingsText(u"09"), u"Last line, None");
    // The same object serves all the modes, so values set for an earlier one stay in it. Each text
    // must come from the member that belongs to the current mode; the table name, for instance,
    // must not show up in mode 1.
    ImportLineDataValues values;
    values.breakMode = 3;
    values.pccTableName = u"IBM1403";
    EXPECT_EQ(RecordBreakText(values), u"PCC Bytes (IBM1403)");
    values.breakMode = 1;
    // Code 12 is a control character and is shown as written, whereas \65 is printable and is
    // shown as the letter A.
    values.asciiValueText = u"\\12";
    EXPECT_EQ(RecordBreakText(values), u"\\12");
    values.asciiValueText = u"\\65";
    EXPECT_EQ(RecordBreakText(values), u"A");
    values.breakMode = 2;
    values.breakText = u"PAGE";
    EXPECT_EQ(RecordBreakText(values), u"\"PAGE\"");
}

TEST(ImportFieldNamesFile, SplitsTheFirstLineAtItsFirstSeparator)
{
    // The first separator found, here the semicolon, parts the whole line, and the empty third
    // part gets a numbered name so that Fourth stays fourth.
    EXPECT_EQ(SplitFieldNamesLine(u"First;Second;;Fourth").names,
              (CStringArray{u"First", u"Second", u"<undefined_0>", u"Fourth"}));
    // Blanks around a name are removed, and a separator at the very end does not add an undefined
    // name.
    EXPECT_EQ(SplitFieldNamesLine(u" Name | City |").names, (CStringArray{u"Name", u"City"}));
    EXPECT_EQ(SplitFieldNamesLine(u"Single").names, (CStringArray{u"Single"}));
    // Both names are cut to 67 characters, but firstCut keeps the first one uncut, with all 70, so
    // that the message can quote what the file really held.
    const ImportedFieldNames cut = SplitFieldNamesLine(CString(70, u'a') + u"," + CString(80, u'b'));
    EXPECT_EQ(cut.names.at(0).size(), 67u);
    EXPECT_EQ(cut.names.at(1).size(), 67u);
    EXPECT_EQ(cut.firstCut, CString(70, u'a')) << "only the first cut is reported";
}

}  // namespace
