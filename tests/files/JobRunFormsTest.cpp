/*
 * Tests how a job's forms are made ready for a run. LoadJobForm finds a form's design file and
 * loads it into a document; CheckFormDataAgainstJob compares the form's data settings with the
 * job's and logs, shows or asks about what differs; PrepareJobForRun counts forms and pages and
 * adds pages that conditions and the banner name. The last two tests cover a job started from a
 * document and a form loaded through the job window. The fixture's job, frame_ and window are
 * shared state, and host_ records the message boxes shown and supplies the queued answers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/DesignFileIo.h"
#include "files/JobDataCheck.h"
#include "files/JobRunForms.h"
#include "job/JobWindowFixture.h"
#include "model/CFormDataBox.h"
#include "platform/files/Path.h"
#include "model/TextRecordDefaults.h"

namespace {

class JobRunForms : public JobWindowFixture {
protected:
    // A design file with one data box, at `relative` under the user folder.
    void WriteForm(const std::string& relative)
    {
        // The search test removes the forms folders before each row, so the folder has to be made
        // again here.
        std::filesystem::create_directories((folder_ / relative).parent_path());
        CDravikDoc form;
        form.InitDefaults(&frame_, 1);
        // The box is what tells a loaded form from an empty document: the tests count one
        // CFormDataBox after a load.
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"$$NAME.");
        box->runs.Add(run);
        form.ListOf<CFormDataBox>().AddTail(std::move(box));
        ASSERT_TRUE(SaveDesignFile(form, WidePath(relative)));
    }
    // Gives the path from the user folder with forward slashes, so it matches the names in the
    // table whatever separator the platform uses.
    std::string Relative(const CString& path) const
    {
        return std::filesystem::relative(platform::ToOsPath(path), folder_).generic_string();
    }
    CString LastBoxText() const { return host_.shown.empty() ? CString() : host_.shown.back().text; }
    // The check without windows: a Yes takes the job's settings as they are
    // (the dialog the frame opens is the app tests' concern).
    void WithoutWindows() { frame_.SetWindows(nullptr); }

    // Gives two definitions the same delimited settings, so that a test can then change one value
    // and expect just that difference.
    static void Delimited(DataDefinition& definition)
    {
        definition.delimiter = ',';
        definition.textQualifier = 1;
        definition.recordsPerGroup = 1;
    }
};

TEST_F(JobRunForms, FormFilesAreFoundInTheirSearchOrder)
{
    const struct {
        const char* file;        // the only file there is
        const char16_t* name;    // as the job names it
        // The flag does not shut out the other folder: a.dtd is found in GlobalForms with false
        // and in Forms with true.
        bool global;
        const char* found;       // empty: not found
        const char16_t* named;   // the name afterwards
    } rows[] = {
        {"Forms/front.DTD", u"front", false, "Forms/front.DTD", u"front.DTD"},
        {"GlobalForms/a.dtd", u"a.dtd", false, "GlobalForms/a.dtd", u"a.dtd"},
        {"Forms/a.dtd", u"a.dtd", true, "Forms/a.dtd", u"a.dtd"},
        {"Forms/b.fsl", u"b.dtd", false, "Forms/b.fsl", u"b.dtd"},
        // Another extension is used as it stands, else the design file is looked for.
        {"Forms/c.fsl", u"c.fsl", false, "Forms/c.fsl", u"c.fsl"},
        {"GlobalForms/c.dtd", u"c.fsl", false, "GlobalForms/c.dtd", u"c.DTD"},
        {"GlobalForms/VoruVod card.fsl", u"VUV card.dtd", false, "GlobalForms/VoruVod card.fsl", u"VUV card.dtd"},
        {"GlobalForms/VUV Template 2.dtd", u"VoruVod Template 2.dtd", true, "GlobalForms/VUV Template 2.dtd",
         u"VUV Template 2.dtd"},
        // A name that leaves the forms folders is not looked for.
        {"escape.dtd", u"../escape.dtd", false, "", u"escape.dtd"},
        {"Forms/other.dtd", u"missing.dtd", false, "", u"missing.dtd"},
    };
    for (const auto& row : rows) {
        // With the folders emptied, the file of this row is the only one that can be found; a file
        // left from an earlier row could match first.
        std::filesystem::remove_all(folder_ / "Forms");
        std::filesystem::remove_all(folder_ / "GlobalForms");
        std::filesystem::remove(folder_ / "escape.dtd");
        WriteForm(row.file);
        CDravikDoc doc;
        doc.InitDefaults(&frame_, 1);
        // A copy, since LoadJobForm writes the name back: front becomes front.DTD, and c.fsl
        // becomes c.DTD when the design file is found in its place.
        CString name = row.name;
        bool usable = false;
        host_.shown.clear();
        const int result = LoadJobForm(job, doc, 0, name, row.global, usable);
        SCOPED_TRACE(row.file);
        EXPECT_EQ(name, row.named);
        if (*row.found) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(usable);
            EXPECT_EQ(Relative(doc.DocumentPath), row.found);
            EXPECT_EQ(doc.ListOf<CFormDataBox>().GetCount(), 1);
            EXPECT_TRUE(host_.shown.empty());
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_FALSE(usable);
            ASSERT_EQ(host_.shown.size(), 1u);
            EXPECT_EQ(host_.shown[0].icon, platform::MessageIcon::Stop);
            EXPECT_TRUE(LastBoxText().starts_with(u"File '")) << platform::Utf16ToUtf8(LastBoxText());
            // The message keeps the name as the job gave it, ../escape.dtd with its path, although
            // the name handed back is cut to escape.dtd.
            EXPECT_TRUE(LastBoxText().ends_with(CString(row.name) + u"' not found"));
        }
    }
}

TEST_F(JobRunForms, DataDifferencesAreListedByKindOfData)
{
    using Setup = void (*)(CVplJob&, CDravikDoc&);
    const struct {
        const char* what;
        Setup setup;
        const char16_t* list;
    } rows[] = {
        {"line data, the form's lines longer",
         [](CVplJob& j, CDravikDoc& d) {
             j.lineData = true;
             d.DataSettings.definition.isLineData = 1;
             // One character more than the job's line is a difference; one less, in the next row,
             // is not.
             d.DataSettings.definition.lineLength = j.dataDefinition.lineLength + 1;
         },
         u"Characters/Line"},
        {"line data, the form's lines shorter",
         [](CVplJob& j, CDravikDoc& d) {
             j.lineData = true;
             d.DataSettings.definition.isLineData = 1;
             d.DataSettings.definition.lineLength = j.dataDefinition.lineLength - 1;
         },
         u""},
        {"line data, break text and overprint",
         [](CVplJob& j, CDravikDoc& d) {
             j.lineData = true;
             // Both sides break on text, so the differing case of PAGE and page is what gets
             // reported, under the name of the break type.
             j.dataDefinition.breakMode = d.DataSettings.definition.breakMode = kBreakText;
             j.dataDefinition.breakText = u"PAGE";
             d.DataSettings.definition.breakText = u"page";
             d.DataSettings.definition.isLineData = 1;
             d.DataSettings.definition.overprint = 1;
         },
         u"Record Break Type, Overprint"},
        {"line data against delimited",
         [](CVplJob& j, CDravikDoc& d) {
             j.lineData = true;
             // The delimiter and qualifier are set on the form too, but across different kinds of
             // data just the kind is listed.
             Delimited(d.DataSettings.definition);
         },
         u"Line-Data/Print Ready"},
        {"another field delimiter",
         [](CVplJob& j, CDravikDoc& d) {
             Delimited(j.dataDefinition);
             Delimited(d.DataSettings.definition);
             d.DataSettings.definition.delimiter = ';';
         },
         u"Field Delimiter"},
        {"another qualifier and group",
         [](CVplJob& j, CDravikDoc& d) {
             Delimited(j.dataDefinition);
             Delimited(d.DataSettings.definition);
             d.DataSettings.definition.textQualifier = 2;
             d.DataSettings.definition.recordsPerGroup = 3;
         },
         u"Text Qualifier, Records/Group"},
        {"XML job", [](CVplJob& j, CDravikDoc&) { j.dataDefinition.isXmlData = 1; }, u"XML Data"},
        {"PDF pages as data", [](CVplJob& j, CDravikDoc&) { j.imageData = true; }, u"PDF as Data"},
        {"job without data", [](CVplJob& j, CDravikDoc&) { j.dataFileName = u"NO DATA:5"; }, u"NO DATA"},
        {"job without data file", [](CVplJob& j, CDravikDoc&) { j.dataFileName.clear(); }, u""},
    };
    for (const auto& row : rows) {
        CVplJob rowJob;
        rowJob.dataFileName = u"people.csv";
        CDravikDoc doc;
        doc.InitDefaults(&frame_, 1);
        doc.DataSettings.dataFileName = u"people.csv";
        row.setup(rowJob, doc);
        EXPECT_EQ(ListFormDataDifferences(rowJob, doc), row.list) << row.what;
    }
    CString list;
    // The separator goes between names, not before the first, so the list can be built by
    // appending to an empty string.
    AppendMessageName(list, 25676);
    AppendMessageName(list, 25673);
    EXPECT_EQ(list, u"Field Delimiter, Text Qualifier");
}

TEST_F(JobRunForms, AMismatchIsLoggedShownOrAsked)
{
    WithoutWindows();
    Delimited(job.dataDefinition);
    job.dataFileName = u"people.csv";
    CDravikDoc doc;
    doc.InitDefaults(&frame_, 1);
    doc.DocumentPath = u"card.dtd";
    doc.DataSettings.dataFileName = u"people.csv";
    Delimited(doc.DataSettings.definition);
    doc.DataSettings.definition.delimiter = ';';
    const CString text = u"Data parameters defined in page 'card.dtd' does not match job (Field Delimiter)";

    uint8_t failed = 0;
    // During an output run no box is shown: the text goes to the run's errors and failed stays 0.
    frame_.OutputRunActive = true;
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    frame_.OutputRunActive = false;
    EXPECT_EQ(frame_.RunErrors(), CStringArray{text});
    EXPECT_EQ(failed, 0);

    // Outside the job window it is only shown.
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    // failed is read as well as written. The 1 set here makes the next call return without a
    // message, and later calls need it set back to 0 to be checked at all.
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, text);
    // A form already failed is not checked again.
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    EXPECT_EQ(host_.shown.size(), 1u);

    // With the job window open the same mismatch becomes a question, and No fails the form.
    window.windowOpen = true;
    failed = 0;
    host_.answers.push_back({IDNO, false, false});
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(host_.shown.back().icon, platform::MessageIcon::Question);

    failed = 0;
    // The second value asks for the answer to be kept. Yes then copies the job's comma over the
    // form's semicolon and sets dataMismatchAccepted.
    host_.answers.push_back({IDYES, true, false});
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(doc.DataSettings.definition.delimiter, ',');
    EXPECT_TRUE(window.dataMismatchAccepted);

    // The yes kept for the run answers without asking.
    const size_t shown = host_.shown.size();
    // A new mismatch with no answer queued: the kept Yes has to settle it, and does so by changing
    // the delimiter again.
    doc.DataSettings.definition.delimiter = ';';
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    EXPECT_EQ(host_.shown.size(), shown);
    EXPECT_EQ(doc.DataSettings.definition.delimiter, ',');
}

TEST_F(JobRunForms, AYesToAMismatchChangesTheFormsRecordAndPutsTheDocumentBack)
{
    WithoutWindows();
    Delimited(job.dataDefinition);
    job.dataFileName = u"people.csv";
    // With a record open for card.dtd, the Yes changes that record and not the document passed in;
    // the test before registers no form, and there the document itself is changed.
    RegisterForms({u"card.dtd"});
    CDravikDoc doc;
    doc.InitDefaults(&frame_, 1);
    doc.DocumentPath = u"card.dtd";
    doc.DataSettings.dataFileName = u"people.csv";
    Delimited(doc.DataSettings.definition);
    doc.DataSettings.definition.delimiter = ';';
    window.windowOpen = true;
    host_.answers.push_back({IDYES, false, false});
    // Taken before the check to show that no extra record is left in the frame afterwards.
    const int records = frame_.OpenRecords().GetSize();
    uint8_t failed = 0;
    CheckFormDataAgainstJob(job, doc, 0, u"forms/card.dtd", failed);
    EXPECT_EQ(failed, 0);
    const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(u"card.dtd", nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DataSettings.definition.delimiter, ',');
    EXPECT_EQ(doc.DataSettings.definition.delimiter, ';');
    EXPECT_EQ(doc.DocumentPath, u"card.dtd");
    EXPECT_EQ(frame_.OpenRecords().GetSize(), records);
}

TEST_F(JobRunForms, PreparingAJobCountsItsPages)
{
    const struct {
        std::vector<const char16_t*> forms;
        bool namedForms;
        int formCount;
        // The page count can differ from the form count: three named forms give 3, one named form
        // alone gives 2, and one form without a name gives 1.
        int pageCount;
    } rows[] = {
        {{u"A.dtd", u"B.dtd", u"C.dtd"}, true, 3, 3},
        {{u"A.dtd"}, true, 1, 2},
        {{u""}, false, 1, 1},
    };
    for (const auto& row : rows) {
        CVplJob rowJob;
        JobSet set{u"J", {}};
        for (const char16_t* name : row.forms)
            set.forms.push_back(Form(name));
        rowJob.jobSets.push_back(std::move(set));
        const JobRunPages pages = PrepareJobForRun(rowJob, frame_);
        EXPECT_EQ(pages.formCount, row.formCount) << row.forms.size();
        EXPECT_EQ(pages.pageCount, row.pageCount) << row.forms.size();
    }

    // Pages are added up over the job's sets: 2 in First and 3 in Second make 5.
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"D.dtd", u"E.dtd"}}});
    EXPECT_EQ(PrepareJobForRun(job, frame_).pageCount, 5);
}

TEST_F(JobRunForms, PreparingAddsThePagesConditionsNameOnce)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    // b.DTD and B.dtd differ only in case and count as one page.
    job.jobSets[0].forms[0].jobConditions.push_back(ConditionNaming({u"b.DTD", u"P.dtd", u"B.dtd"}));
    job.sheet.banner.count = 0;
    job.sheet.banner.lines = {u"Banner.dtd"};
    // Building the tree collects the condition and banner pages in additionalPages, so it comes
    // before the job is prepared.
    window.BuildJobTreeForJob(job);
    ASSERT_EQ(job.additionalPages.size(), 3u);  // b.DTD, P.dtd, Banner.dtd

    const JobRunPages pages = PrepareJobForRun(job, frame_);
    // B is a form already and counts once less; P adds a page; the banner
    // page is added without a page of its own.
    EXPECT_EQ(pages.formCount, 2);
    EXPECT_EQ(pages.pageCount, 4);
    // Added pages go behind the job's own three forms: P.dtd at index 3 and the banner at 4. B.dtd
    // is not added again.
    ASSERT_EQ(job.jobSets[0].forms.size(), 5u);
    EXPECT_EQ(job.jobSets[0].forms[3].name, u"P.dtd");
    EXPECT_TRUE(job.jobSets[0].forms[4].additionalPage);
}

TEST_F(JobRunForms, ANewJobTakesItsDataFromTheDocument)
{
    CDravikDoc doc;
    doc.InitDefaults(&frame_, 1);
    doc.DataSettings.dataFileName = u"Data/People.CSV";
    Delimited(doc.DataSettings.definition);
    // This count sits in the document's data definition but ends in the job's own noDataCount.
    doc.DataSettings.definition.noDataCount = 4;
    // A layout left from before must not carry over: the job ends with multiUp off and a single
    // row.
    job.multiUp = true;
    job.rows = 3;
    // Output settings of a job made before: put back, but for crop marks
    // and PDF security.
    job.options.staple = true;
    job.optionSwitches.email = true;
    job.options.splitMode = 3;
    job.options.jobActionMode = 1;
    job.options.cutterLists[0] = {100000};
    job.options.cropMarks.on = true;
    job.options.pdfUserPassword = u"secret";
    InitJobFromDocument(job, doc);
    EXPECT_FALSE(job.options.staple);
    EXPECT_FALSE(job.optionSwitches.email);
    EXPECT_EQ(job.options.splitMode, 0);
    EXPECT_EQ(job.options.jobActionMode, 0);
    EXPECT_TRUE(job.options.cutterLists[0].empty());
    EXPECT_TRUE(job.options.cropMarks.on);
    EXPECT_EQ(job.options.pdfUserPassword, u"secret");
    EXPECT_EQ(job.dataFileName, u"Data/People.CSV");  // a file name keeps its case
    EXPECT_TRUE(job.advanceEveryPage);
    EXPECT_FALSE(job.multiUp);
    EXPECT_EQ(job.rows, 1);
    EXPECT_EQ(job.dataDefinition.delimiter, ',');
    EXPECT_EQ(job.noDataCount, 4);
}

TEST_F(JobRunForms, AFormOpenedWithoutRecordKeepsItsDesignFile)
{
    WriteForm("Forms/Kept.dtd");
    MakePlainJob({u"Kept.dtd"});
    // Another form is registered, not Kept.dtd, so the load has to provide the record itself, with
    // the box from the design file.
    RegisterForms({u"Other.dtd"});
    window.BuildJobTreeForJob(job);
    const JobTreeDataCommandLine entry = window.tree[1];
    ASSERT_TRUE(window.LoadJobFormIntoDocument(shown, &entry, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(shown->ListOf<CFormDataBox>().GetCount(), 1);
    // Loading does not count as a change to the document.
    EXPECT_EQ(shown->Modified, 0);
    OrvexDoc_struct* record = frame_.FindOpenRecordByPath(u"Kept.dtd", nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ListOf<CFormDataBox>().GetCount(), 1);
}

}  // namespace
