/*
 * Checks how a new job is started from the open document and the small calculations its setup
 * relies on. StartNewJob takes the job's name and first form from the document's path, hangs the
 * job on the document and may rename or save the form as a design file. The later tests cover
 * generated form names, sheet size names, bleed margins, gaps between cells, room for crop marks
 * and cell order. Several of them put real files into the forms folder, because what exists there
 * changes the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "job/ui/CropMarkRoomLacking.h"
#include "job/ui/CropMarkRoomSwitch.h"
#include "job/OrderedCellSize.h"
#include "job/JobFormNames.h"
#include "files/NewJob.h"
#include "job/SheetSizeNames.h"
#include "JobWindowFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Utf.h"

namespace {

class NewJob : public JobWindowFixture {
protected:
    // Follows the current document, so it must be asked again after a test replaces that document.
    CString FormsFolder() { return GetFormsFolder(*document, false); }
    void Touch(const CString& path)
    {
        // Opening a file for writing does not create its folder. The content is a filler, as the
        // tests that use this need the file to exist, not to be readable as a job or form.
        std::filesystem::create_directories(std::filesystem::path(platform::Utf16ToUtf8(path)).parent_path());
        std::ofstream(platform::Utf16ToUtf8(path)) << "x";
    }
    // The job as its setup file gives it back.
    std::unique_ptr<CVplJob> SavedAndReadBack(const CVplJob& made)
    {
        // The file is named after the job, and the folder has to exist before the write. Both
        // steps use EXPECT, so after a failure the caller still gets a job, though perhaps an
        // empty one.
        const CString path = FormsFolder() + made.name + u".hvj";
        std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
        EXPECT_TRUE(made.WriteJobFile(document.get(), path));
        auto read = std::make_unique<CVplJob>();
        EXPECT_TRUE(read->ReadJobFile(document.get(), path, CVplJob::kReadQuiet));
        return read;
    }
    // Flattens the sets into one list of "name|second name", such as "Card.dtd|<None>", in UTF-8
    // so that failures are readable.
    static std::vector<std::string> FormNames(const CVplJob& job)
    {
        std::vector<std::string> names;
        for (const JobSet& set : job.jobSets)
            for (const _form_record& form : set.forms)
                names.push_back(platform::Utf16ToUtf8(form.name + u"|" + form.secondName));
        return names;
    }
};

TEST_F(NewJob, NamesTheJobAfterTheFormAndGivesTheFormItsDesignFile)
{
    struct Case {
        const char16_t* path;  // in the forms folder; empty for an untitled form
        const char* jobName;
        const char16_t* pathAfter;
        bool modified;
    };
    // The ending decides what happens: .frm is renamed and leaves the document modified, .fsl is
    // renamed and written to disk, .dtd stays, and a missing ending is added. An untitled form
    // takes its name from the job.
    const Case cases[] = {
        {u"", "JOB0001", u"JOB0001.dtd", false},
        {u"Card.frm", "Card", u"Card.dtd", true},
        {u"Card.fsl", "Card", u"Card.dtd", false},  // saved at once
        {u"Card.dtd", "Card", u"Card.dtd", false},
        {u"Card", "Card", u"Card.dtd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.path));
        document = std::make_unique<CDravikDoc>();
        document->InitDefaults(&frame_, 1);
        // Starting the counter at 0 makes the untitled job JOB0001.
        frame_.m_Preferences.JobCount = 0;
        const CString folder = FormsFolder();
        document->DocumentPath = *c.path ? folder + c.path : CString();
        CVplJob* job = StartNewJob(*document, frame_);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(document->Job, job);
        EXPECT_EQ(platform::Utf16ToUtf8(job->name), c.jobName);
        // An untitled form gets a bare file name, without the forms folder before it.
        const CString expected = *c.path ? folder + c.pathAfter : CString(c.pathAfter);
        EXPECT_EQ(platform::Utf16ToUtf8(document->DocumentPath), platform::Utf16ToUtf8(expected));
        EXPECT_EQ(document->IsModified(), c.modified);
        EXPECT_EQ(FormNames(*job), (std::vector<std::string>{platform::Utf16ToUtf8(c.pathAfter) + "|<None>"}));
        EXPECT_TRUE(document->JobChanged);
    }
    // The form source became its design file on disk.
    EXPECT_TRUE(platform::IsExistingFile(FormsFolder() + u"Card.dtd"));

    // A template's form source stays one.
    document = std::make_unique<CDravikDoc>();
    document->InitDefaults(&frame_, 1);
    document->DocumentPath = FormsFolder() + u"Tmpl.fsl";
    NewJobRequest request;
    // The callback leaves the job alone and returns nothing, so its mere presence in the request
    // is what keeps the .fsl path.
    request.applyTemplate = [](CVplJob&) -> std::optional<CString> { return std::nullopt; };
    ASSERT_NE(StartNewJob(*document, frame_, request), nullptr);
    EXPECT_EQ(document->DocumentPath, FormsFolder() + u"Tmpl.fsl");
}

TEST_F(NewJob, TheFirstFormGivesTheJobItsDefaultOrientation)
{
    document->PageSetup.SetOrientation(3);
    CVplJob* job = StartNewJob(*document, frame_);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->defaultOrientation, 3);
}

TEST_F(NewJob, SavedJobReadsBackWithItsForm)
{
    document->DocumentPath = FormsFolder() + u"Postcard.dtd";
    CVplJob* job = StartNewJob(*document, frame_);
    ASSERT_NE(job, nullptr);
    // The copy is read from disk into a separate object, so equal names show that the form record
    // went through the file.
    const auto read = SavedAndReadBack(*job);
    EXPECT_EQ(FormNames(*read), FormNames(*job));
    EXPECT_EQ(read->name, u"Postcard");
}

TEST_F(NewJob, AJobFileOfTheNameTitlesTheDocumentButTheFormStaysItsDesign)
{
    // The job file has to be there before the job starts, so that the name Card is already taken.
    Touch(FormsFolder() + u"Card.hvj");
    document->DocumentPath = FormsFolder() + u"Card.dtd";
    CVplJob* job = StartNewJob(*document, frame_);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(FormNames(*job), (std::vector<std::string>{"Card.dtd|<None>"}));
}

TEST_F(NewJob, NameFromTheFrameMakesNoFormRecord)
{
    frame_.m_JobWindow.jobName = u"Mailing";
    document->DocumentPath = FormsFolder() + u"Card.dtd";
    // The document has a path here, yet the job takes its name from the window and gets no form
    // from the path.
    CVplJob* job = StartNewJob(*document, frame_, {.nameFromFrame = true});
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->name, u"Mailing");
    EXPECT_TRUE(FormNames(*job).empty());
}

TEST_F(NewJob, PausedPreferencesComeBack)
{
    auto& word = frame_.m_Preferences.OptionWords[0];
    // Both bits are set first. Had they been clear already, switching them off for a while and not
    // putting them back would go unnoticed.
    word |= (1u << 6) | (1u << 10);
    const uint32_t before = word;
    document->DocumentPath = FormsFolder() + u"Card.dtd";
    StartNewJob(*document, frame_);
    EXPECT_EQ(word, before);
}

TEST_F(NewJob, GeneratedFormNamesSkipFilesOfTheFormsFolder)
{
    Touch(FormsFolder() + u"Job0007.dtd");
    // Another job's form named so in other letters would be found for it.
    Touch(FormsFolder() + u"JOB0009.dtd");
    // The counter holds the last number tried. From 6 it steps to 7, finds that file and stops at
    // 8, which is also written back.
    uint16_t counter = 6;
    EXPECT_EQ(NextUnusedJobFormName(document.get(), counter), u"Job0008.dtd");
    EXPECT_EQ(counter, 8);
    // Goes on from 8: 9 is taken, since the case of the file name does not matter, so 10 is next.
    // This variant returns the name without its ending.
    EXPECT_EQ(NextUnusedJobFormNameNarrow(document.get(), counter), "Job0010");
    counter = 6;
    // Without a document there is no folder to look in, so 7 is accepted although its file exists.
    EXPECT_EQ(NextUnusedJobFormName(nullptr, counter), u"Job0007.dtd");
    // The 16-bit counter wraps from its highest value to 0.
    counter = UINT16_MAX;
    EXPECT_EQ(NextUnusedJobFormName(nullptr, counter), u"Job0000.dtd");
}

TEST_F(NewJob, SheetSizesAreNamedInEitherOrientation)
{
    struct Case {
        int32_t width, height;
        const char16_t* name;
        int code;
    };
    // Sizes must match exactly, as one dot more than USLETTER already makes 2551 x 3300 Custom.
    // Either side may come first: A4 and 13X19 are given here with the long side as width.
    const Case cases[] = {
        {3508, 2480, u"A4", 3},       {2550, 3300, u"USLETTER", 0}, {2551, 3300, u"Custom", 16},
        {22500, 22500, u"75X75", 23}, {5700, 3900, u"13X19", 18},   {0, 0, u"Custom", 16},
    };
    for (const Case& c : cases) {
        CString name;
        EXPECT_EQ(SheetSizeName(name, c.width, c.height), c.code) << c.width << "x" << c.height;
        EXPECT_EQ(name, c.name);
    }
}

}  // namespace

#include "job/JobPageMeasures.h"
#include "model/MultiUpSettings_record.h"

namespace {

TEST(JobPageMeasures, BleedMarginsAreDotsOnlyWhenWhole)
{
    // 12000 is a whole 12 dots and is stored as 12. 12500 is 12.5 dots and is stored as 1250
    // hundredths. 3333 becomes 333, so the last digit is cut off.
    const struct {
        int32_t bleed;
        int16_t margin;
        bool hundredths;
    } cases[] = {{12500, 1250, true}, {12000, 12, false}, {0, 0, false}, {3333, 333, true}};
    for (const auto& c : cases) {
        MultiUpSettings_record page;
        // Starts with the opposite of the expected option, so the call has to clear it as well as
        // set it.
        page.options = c.hundredths ? 0 : MultiUpSettings_record::kMarginHundredths;
        SetMarginsToBleed(page, c.bleed);
        EXPECT_EQ(page.margins[0], c.margin) << c.bleed;
        EXPECT_EQ(page.margins[3], c.margin) << c.bleed;
        EXPECT_EQ((page.options & MultiUpSettings_record::kMarginHundredths) != 0, c.hundredths) << c.bleed;
        EXPECT_TRUE(page.flags & 0x80000);
    }
}

TEST(JobPageMeasures, GapsAndPitches)
{
    // A value below the cell size is a gap and gets the cell added: 30000 + 1050000 = 1080000. A
    // value that already reaches past the cell is left alone, so converting twice does no harm.
    EXPECT_EQ(GapShownAsPitch(30000, 1050000), 1080000);
    EXPECT_EQ(GapShownAsPitch(1080000, 1050000), 1080000);
    EXPECT_EQ(GapShownAsPitch(0, 1050000), 1050000);
    // The way back subtracts the cell: 1080000 - 1050000 = 30000. With a count of 1 there is no
    // neighbour and the gap is 0.
    EXPECT_EQ(GapOfPitch(1080000, 1050000, 2), 30000);
    EXPECT_EQ(GapOfPitch(1080000, 1050000, 1), 0);
    // A pitch shorter than the cell is taken as the gap itself.
    EXPECT_EQ(GapOfPitch(40000, 1050000, 3), 40000);
}

TEST_F(NewJob, CropMarkRoomIsMeasuredAlongTheLeadingSide)
{
    OrvexDoc_struct& doc = *document;
    EXPECT_FALSE(CropMarkRoomLacking(doc, u"", 100, 100, 0));
    // A name without a distance never leaves room.
    EXPECT_TRUE(CropMarkRoomLacking(doc, u"Cutter.dtd", 10000000, 10000000, 0));
    const std::u16string_view cutter = u"VUVLetterTemplate_L_125.dtd";
    // The last argument picks the side that is measured: with 0 the first size has to be large
    // enough, with 1 the second. The same two sizes therefore give opposite answers.
    EXPECT_FALSE(CropMarkRoomLacking(doc, cutter, 10000000, 100000, 0));
    EXPECT_TRUE(CropMarkRoomLacking(doc, cutter, 100000, 10000000, 0));
    EXPECT_TRUE(CropMarkRoomLacking(doc, cutter, 10000000, 100000, 1));
    EXPECT_FALSE(CropMarkRoomLacking(doc, cutter, 100000, 10000000, 1));
}

// The switch is only set where a shown cut mark takes the room.
TEST_F(NewJob, CropMarkRoomSwitchSkipsTemplatesThatShowNoCutMark)
{
    struct Case {
        uint8_t noCutMark;
        const char16_t* form;
        // The switch goes on when the cut mark is shown and the form's name has no distance in it.
        // The other rows each lack one of these: the mark is off, the name has a distance, or
        // there is no form.
        bool hidden;
    } const cases[] = {
        {0, u"VUVLetterTemplate_P.dtd", true},
        {1, u"VUVLetterTemplate_P.dtd", false},
        {0, u"VUVLetterTemplate_P_125.dtd", false},
        {0, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.noCutMark} << " " << platform::Utf16ToUtf8(c.form));
        ImportTemplateStructure t;
        t.templateFlag = c.noCutMark;
        t.layoutForm1 = c.form;
        t.paperWidth = 2550000;
        t.paperHeight = 3300000;
        t.paperOrientation = 1;
        CVplJob job;
        // Starts opposite to the expected value, which proves that the call writes false as well
        // as true.
        job.options.cropMarks.hideTopMarks = !c.hidden;
        SetCropMarkRoomSwitch(*document, job, t);
        EXPECT_EQ(job.options.cropMarks.hideTopMarks, c.hidden);
    }
}

TEST_F(NewJob, OrderedCellSizeFollowsTheOrientationSwitch)
{
    document->PageWidth = 900000;
    document->PageHeight = 600000;
    int32_t first = 0;
    int32_t second = 0;
    // For a page of 900000 by 600000, 1 puts the height first and 0 the width.
    GetOrderedCellSize(*document, first, second, 1);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(600000, 900000));
    GetOrderedCellSize(*document, first, second, 0);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(900000, 600000));
    // With the special value the order comes from the document, whose portrait flag has the same
    // effect as passing 1.
    document->PageSetup.flags |= MultiUpSettings_record::kPortrait;
    GetOrderedCellSize(*document, first, second, kOrderedCellFromDocument);
    EXPECT_EQ(first, 600000);
}

}  // namespace
