/*
 * Checks the helpers that the job editing dialogs lean on: undo rollback, text import, file kind
 * tests, project naming, the shared back side and the page defaults of a new project. Each test
 * sets up the fixture's document or a plain job, calls a helper and compares what it returned or
 * changed in place. Steps within a test build on each other, since the document, the page record
 * and the counters carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "model/MeasurementTexts.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "job/JobEditingUtilities.h"
#include "job/NewProjectForms.h"
#include "model/CFormText.h"
#include "model/TextParagraphRecords.h"
#include "model/ModelFixture.h"
#include "platform/files/Path.h"

namespace {

class JobEditing : public ModelFixture {
protected:
    // A file of the document's local data folder.
    void WriteDataFile(const std::string& name, const std::string& text)
    {
        const std::string folder = platform::ToOsPath(GetDataFolder(Doc(), false));
        std::filesystem::create_directories(folder);
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // an import opens the file. Binary mode keeps each "\n" as the single byte given.
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }
    // Builds the input an import expects: one run whose text is the file name and whose font 3 can
    // be looked for in the result.
    static CFormText TextNaming(std::u16string_view name)
    {
        CFormText text;
        text_data_record run;
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = 3;
        run.text = CString(name);
        text.runs.Add(run);
        return text;
    }
};

// The undo ring wraps at 64 slots; the snapshots dropped are those pushed
// since the dialog opened.
TEST_F(JobEditing, RollingBackFreesTheSlotsTakenSinceTheDialogOpened)
{
    // Rolling back frees the slot below the level and steps down until the level equals saved.
    // From 12 to 10 that is slots 11 and 10; from 5 to 60 it passes slot 0 and goes on at the
    // upper end of the ring. With both at 10 nothing is freed.
    struct Row {
        int16_t level;
        int16_t saved;
        std::vector<int> freed;
    };
    const Row rows[] = {
        {5, 60, {4, 3, 2, 1, 0, 62, 61, 60}},
        {12, 10, {11, 10}},
        {10, 10, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        std::vector<int> freed;
        // The row before has freed some slots, so all of them are marked in use again; otherwise
        // its freed slots would count for this row too.
        for (int slot = 0; slot < kUndoRingSlots; ++slot)
            Doc().Snapshots[slot].inUse = 1;
        int16_t level = row.level;
        RollBackUndoLevels(Doc(), level, row.saved, 0, 0, nullptr);
        EXPECT_EQ(level, row.saved);
        for (int slot = kUndoRingSlots - 1; slot >= 0; --slot)
            if (!Doc().Snapshots[slot].inUse)
                freed.push_back(slot);
        // The slots were collected from the highest down, so the expected list is sorted the same
        // way. The comparison therefore covers which slots are freed, not in which order.
        std::vector<int> expected = row.freed;
        std::sort(expected.rbegin(), expected.rend());
        EXPECT_EQ(freed, expected);
    }
    // Here the levels are already equal and only the index has to fall. The callback returns the
    // new index, 7 to 6 to 5 to 4, so it runs three times before the floor of 4 is met.
    int index = 7;
    int drops = 0;
    int16_t level = 0;
    RollBackUndoLevels(Doc(), level, 0, index, 4, [&] {
        ++drops;
        return --index;
    });
    EXPECT_EQ(drops, 3);
    // A drop that does not lower the index cannot hold the rollback forever.
    RollBackUndoLevels(Doc(), level, 0, 9, 4, [] { return 9; });
}

TEST_F(JobEditing, ATextObjectTakesTheLinesOfTheFileItsFirstRunNames)
{
    WriteDataFile("names.txt", "Ann $$N.\nBob\nCy\n");
    // Stands in for the merge step: the four characters "$$N." become "Smith", and text without
    // them passes through as it is.
    const auto merge = [](std::u16string_view text) {
        CString merged(text);
        if (const size_t at = merged.find(u"$$N."); at != CString::npos)
            merged.replace(at, 4, u"Smith");
        return merged;
    };
    // The blanks around the name must be ignored for the file to be found. Without tabs the lines
    // are joined into one run with nothing between them, and the run keeps its font.
    CFormText plain = TextNaming(u"  names.txt ");
    ImportTextFileIntoTextObject(Doc(), plain, merge);
    ASSERT_EQ(plain.runs.GetSize(), 1);
    EXPECT_EQ(plain.runs[0].text, u"Ann SmithBobCy");
    EXPECT_EQ(plain.runs[0].fontNumber, 3);

    CFormText tabbed = TextNaming(u"names.txt");
    // Having a tab record switches the import to one run per line. Three lines give three runs
    // with a soft line end and a fourth after the last one; only the first line's font setting is
    // checked as kept, and the second run must not set one.
    tabbed.tabs = std::make_unique<tab_record>();
    ImportTextFileIntoTextObject(Doc(), tabbed, merge);
    ASSERT_EQ(tabbed.runs.GetSize(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tabbed.runs[i].flags & text_data_record::kSoftLineEnd) << i;
    EXPECT_TRUE(tabbed.runs[0].SetsFont());
    EXPECT_FALSE(tabbed.runs[1].SetsFont());
    EXPECT_EQ(tabbed.runs[2].text, u"Cy");

    // When no file can be read, the text object keeps the name it held, blanks included, and no
    // message is shown.
    for (const char16_t* name : {u"missing.txt", u"   ", u""}) {
        CFormText kept = TextNaming(name);
        ImportTextFileIntoTextObject(Doc(), kept, merge);
        ASSERT_EQ(kept.runs.GetSize(), 1);
        EXPECT_EQ(kept.runs[0].text, name);
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(JobEditing, ImagesAndPageDocumentsAreToldByName)
{
    struct Row {
        const char16_t* name;
        bool result;
    };
    for (const Row row : {Row{u"a.bmp", false}, Row{u"a.jpg", true}, Row{u"A.JPEG", true}, Row{u"a.png", false},
                          Row{u"a", false}}) {
        // Starting from -1 shows that the page count is left untouched when no pages were counted.
        int32_t pages = -1;
        EXPECT_EQ(IsImageOrPageDocument(Doc(), row.name, pages), row.result) << platform::Utf16ToUtf8(row.name);
        EXPECT_EQ(pages, -1);
    }
    // A page document counts as one whether or not it loads.
    int32_t pages = -1;
    EXPECT_TRUE(IsImageOrPageDocument(Doc(), u"missing.pdf", pages));
    EXPECT_EQ(pages, -1);
}

TEST_F(JobEditing, NewProjectsAreNamedFromTheDialogOrTheCounter)
{
    struct Row {
        const char16_t* entered;
        bool formOnly;
        const char16_t* name;
        const char16_t* title;
        uint16_t counterAfter;
    };
    const Row rows[] = {
        {u" Cards ", false, u"Cards", u"Cards.hvj", 1},
        {u"Cards.hvj", true, u"Cards", u"Cards.DTD", 1},
        {u".x", true, u"Form_00001", u"Form_00001.DTD", 2},
        {u".x", false, u"Job_00001", u"Job_00001.hvj", 2},
        {u"", false, u"Job0003", u"Job0003.hvj", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.entered));
        // The counter is passed by reference and moves on only when it supplied the name. ".x" has
        // nothing left once its extension is cut, so counter 1 gives Form_00001 or Job_00001 and
        // becomes 2. An empty entry takes the given Job0003 and leaves the counter at 1.
        uint16_t counter = 1;
        const NewProjectName made = MakeNewProjectName(row.entered, u"Job0003", row.formOnly, counter);
        EXPECT_EQ(made.name, row.name);
        EXPECT_EQ(made.title, row.title);
        EXPECT_EQ(counter, row.counterAfter);
    }
    EXPECT_EQ(NewProjectFormName(u"Cards", true), u"Cards_back");
    EXPECT_EQ(NewProjectFormName(u"Cards", false), u"Cards");
    // Commas and tabs are dropped from a short name, and a long one is cut: the expected text is
    // the first 24 characters.
    EXPECT_EQ(NewProjectShortName(u"a,b\tc"), "abc");
    EXPECT_EQ(NewProjectShortName(u"A Very Long Project Name For Cards"), "A Very Long Project Name");
}

TEST_F(JobEditing, ASharedBackMakesTheJobDuplexOneUp)
{
    CVplJob job;
    EXPECT_FALSE(ShareBackSideInJob(job, u"Cards_back.dtd"));
    job.jobSets.push_back(JobSet{u"Cards", {_form_record{}}});
    EXPECT_FALSE(ShareBackSideInJob(job, u"Cards_back.dtd"));
    job.dataFileName = u"people.csv";
    // Three rows and an image name are put in so that the reset to a single row with empty names
    // can be seen below.
    job.sheet.multiUp.rows = 3;
    job.sheet.multiUp.names[0] = u"x.png";
    ASSERT_TRUE(ShareBackSideInJob(job, u"Cards_back.dtd"));
    const _form_record& first = job.jobSets[0].forms[0];
    EXPECT_EQ(first.kind, -1);
    EXPECT_FALSE(first.jobConditions.empty());
    EXPECT_EQ(job.duplex, kJobDuplex);
    EXPECT_TRUE(job.multiUp);
    EXPECT_EQ(job.sheet.multiUp.rows, 1);
    EXPECT_EQ(job.sheet.multiUp.numberUp, 1);
    EXPECT_TRUE(job.sheet.multiUp.names[0].empty());
    EXPECT_EQ(job.sheet.multiUp.measures[6], 0);
}

// The dialog starts from the document's page: its paper's sides in the
// orientation, or a custom page's own size.
TEST_F(JobEditing, NewProjectDialogStartsFromTheDocumentsPage)
{
    MultiUpSettings_record& page = Doc().PageSetup;
    page.flags = MultiUpSettings_record::kOrientationFixed;
    page.SetOrientation(1);
    SetPaperSizeCode(page, false, kPaperLetter);
    NewProjectPageTexts texts = NewProjectDialogDefaults(Doc(), 0);
    EXPECT_EQ(texts.orientation, 1u);
    EXPECT_EQ(texts.unit, 0u);
    const CString portraitWidth = texts.width;
    const CString portraitHeight = texts.height;
    EXPECT_EQ(portraitWidth, u"8.5");
    EXPECT_EQ(portraitHeight, u"11.0");
    page.SetOrientation(2);
    texts = NewProjectDialogDefaults(Doc(), 0);
    // Turning the page swaps the same two texts, 8.5 by 11.0 becoming 11.0 by 8.5.
    EXPECT_EQ(texts.width, portraitHeight);
    EXPECT_EQ(texts.height, portraitWidth);
    // Without the set bit the dialog starts in landscape.
    page.flags &= ~MultiUpSettings_record::kOrientationFixed;
    EXPECT_EQ(NewProjectDialogDefaults(Doc(), 0).orientation, 0u);
    EXPECT_EQ(NewProjectDialogDefaults(Doc(), 5).unit, 2u);
    Doc().UnitSwitches |= kDocMetricSwitch;
    EXPECT_EQ(NewProjectDialogDefaults(Doc(), 0).unit, 1u);

    page.flags |= MultiUpSettings_record::kCustomPage;
    // Sizes in dots are handed to the formatter in thousandths, so 600 dots become 600000 and read
    // "600" in unit 2.
    page.pageWidthDots = 600;
    page.pageHeightDots = 900;
    texts = NewProjectDialogDefaults(Doc(), 5);
    EXPECT_EQ(texts.width, FormatMeasurement(Doc(), 600000, 2, 0, false, false));
    EXPECT_EQ(texts.height, FormatMeasurement(Doc(), 900000, 2, 1, false, false));
    EXPECT_EQ(texts.width, u"600");
}

}  // namespace
