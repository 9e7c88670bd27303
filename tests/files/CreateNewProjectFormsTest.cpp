/*
 * Runs CreateNewProjectForms with prepared answers in place of the new project dialog, and checks
 * what it leaves in four places: the form files on disk, the forms registered in the job, the
 * frame's project name and counter, and the document's title, path and page set-up. The fixture
 * makes the forms folder and ties its job to the document before each test, since the forms are
 * registered through that job. Answers() supplies a valid page, so a test states only the name and
 * the options it is about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "files/CreateNewProjectForms.h"
#include "job/JobWindowFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Utf.h"

namespace {

class CreateNewProject : public JobWindowFixture {
protected:
    CreateNewProject()
    {
        // The forms folder has to exist before a test body runs: one test writes a form there
        // through a plain stream, which creates no folders.
        std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
        document->Job = &job;
    }
    CString FormsFolder() { return GetFormsFolder(*document, false); }
    // The name is appended without a separator, so this relies on the forms folder's path ending
    // in one.
    bool FormFileExists(const char16_t* name) { return platform::IsExistingFile(FormsFolder() + name); }
    static NewProjectAnswers Answers(const char16_t* name, bool twoSided = false, bool shareData = false)
    {
        NewProjectAnswers answers;
        answers.projectName = name;
        answers.width = u"11";
        answers.height = u"8.5";
        answers.unit = 0;
        answers.orientation = 0;
        answers.twoSided = twoSided;
        answers.shareData = shareData;
        return answers;
    }
    // Flattens the forms of all job sets in their stored order, so comparing the result checks
    // order and duplicates as well as presence.
    std::vector<std::string> JobForms() const
    {
        std::vector<std::string> names;
        for (const JobSet& set : job.jobSets)
            for (const _form_record& form : set.forms)
                names.push_back(platform::Utf16ToUtf8(form.name));
        return names;
    }
};

TEST_F(CreateNewProject, OneSidedProjectMakesItsFormAndRegistersIt)
{
    // The blanks around the name are trimmed: " Cards " must give Cards.dtd, Cards.hvj and the
    // project name Cards.
    ASSERT_TRUE(CreateNewProjectForms(frame_, *document, false, Answers(u" Cards ")));
    EXPECT_TRUE(FormFileExists(u"Cards.dtd"));
    EXPECT_EQ(JobForms(), (std::vector<std::string>{"Cards.dtd"}));
    EXPECT_EQ(frame_.m_ProjectName, u"Cards");
    EXPECT_EQ(document->GetTitle(), u"Cards.hvj");
    // The page of the answers: 11 x 8.5 inches, landscape, US letter.
    EXPECT_EQ(document->PageSetup.pageWidthDots, 3300);
    // Pages are counted at 300 dots to the inch: 8.5 x 300 = 2550, as 11 x 300 = 3300 for the
    // width.
    EXPECT_EQ(document->PageSetup.pageHeightDots, 2550);
    EXPECT_EQ(GetPaperSizeCode(document->PageSetup, false), 0);
    EXPECT_EQ(document->PageSetup.Orientation(), 0u);
}

TEST_F(CreateNewProject, TwoSidedProjectMakesFrontAndBack)
{
    ASSERT_TRUE(CreateNewProjectForms(frame_, *document, false, Answers(u"Cards", true)));
    EXPECT_TRUE(FormFileExists(u"Cards.dtd"));
    EXPECT_TRUE(FormFileExists(u"Cards_back.dtd"));
    EXPECT_EQ(JobForms(), (std::vector<std::string>{"Cards.dtd", "Cards_back.dtd"}));
    // The back is made after the front, and the document is left on it.
    EXPECT_EQ(document->DocumentPath, u"Cards_back.dtd");
}

TEST_F(CreateNewProject, ABackSharingTheFrontsDataIsItsBackSideCondition)
{
    job.dataFileName = u"names.csv";
    ASSERT_TRUE(CreateNewProjectForms(frame_, *document, false, Answers(u"Cards", true, true)));
    EXPECT_TRUE(FormFileExists(u"Cards_back.dtd"));
    // The back's file is still made, but it is not registered as a form of its own; the front form
    // carries it as a job condition and the job turns duplex.
    EXPECT_EQ(JobForms(), (std::vector<std::string>{"Cards.dtd"}));
    EXPECT_FALSE(job.jobSets[0].forms[0].jobConditions.empty());
    EXPECT_EQ(job.duplex, kJobDuplex);
    // The condition is saved with the job.
    const CString path = FormsFolder() + u"Cards.hvj";
    ASSERT_TRUE(job.WriteJobFile(document.get(), path));
    // A second job object reads the file, so the condition found in it can only have come from
    // disk.
    CVplJob read;
    ASSERT_TRUE(read.ReadJobFile(document.get(), path, CVplJob::kReadQuiet));
    // Both lists are asserted non-empty first, because the next check indexes into them.
    ASSERT_FALSE(read.jobSets.empty());
    ASSERT_FALSE(read.jobSets[0].forms.empty());
    EXPECT_FALSE(read.jobSets[0].forms[0].jobConditions.empty());
}

TEST_F(CreateNewProject, NamesWithNothingLeftAreGenerated)
{
    // A name such as ".x" has nothing before its extension, so a name is generated from the
    // counter and the counter moves on: 1 gives Form_00001 or Job_00001 and leaves 2. An entirely
    // empty name goes another way: it gives Job0002, without the underscore, and leaves the
    // counter at 1.
    const struct {
        const char16_t* name;
        bool formOnly;
        const char16_t* project;
        const char16_t* title;
        uint16_t counterAfter;
    } cases[] = {
        {u".x", true, u"Form_00001", u"Form_00001.DTD", 2},
        {u".x", false, u"Job_00001", u"Job_00001.hvj", 2},
        {u"", false, u"Job0002", u"Job0002.hvj", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.project));
        // The first two rows advance the counter, so it is set back for each row.
        frame_.m_Preferences.FormCount = 1;
        NewProjectAnswers answers = Answers(c.name);
        // Only the naming is under test, so no forms are made.
        answers.skipForms = true;
        ASSERT_TRUE(CreateNewProjectForms(frame_, *document, c.formOnly, answers));
        EXPECT_EQ(frame_.m_ProjectName, c.project);
        EXPECT_EQ(document->GetTitle(), c.title);
        EXPECT_EQ(frame_.m_Preferences.FormCount, c.counterAfter);
    }
}

TEST_F(CreateNewProject, AnExistingFormFileIsKeptAndCancelChangesNothing)
{
    const std::string path = platform::Utf16ToUtf8(FormsFolder() + u"Cards.dtd");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // project is created.
    std::ofstream(path) << "kept";
    CreateNewProjectForms(frame_, *document, false, Answers(u"Cards"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "kept");

    const CString before = document->DocumentPath;
    // An empty optional stands for the cancelled dialog.
    EXPECT_FALSE(CreateNewProjectForms(frame_, *document, false, std::nullopt));
    EXPECT_EQ(document->DocumentPath, before);
}

}  // namespace
