/*
 * Drives the project save paths against real files in a test folder and checks what lands on disk
 * as well as the state left in the document, the frame and the job. A typical test opens pages
 * through the fixture, scripts the dialog and message box answers, runs the save and then reads
 * the results back. The script has to be in place before the save call, because the dialog opens
 * and ends inside that call. Pages are opened with a given number of lines, so the line count of a
 * saved file tells which page was written into it. Paths such as "Forms/card.dtd" are relative to
 * the test folder, and the saves are expected to stay inside its Forms folder.
 */
#include <fstream>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectFixture.h"
#include "app/CEditableListBox.h"
#include "files/ui/CSaveProjectFiles.h"
#include "files/DesignFileIo.h"
#include "files/ProjectSave.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "files/SaveAllFormsInJob.h"
#include "data/JobWindowState.h"
#include "model/DocumentCopies.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using ProjectSave = ProjectFixture;

// Every file under the test folder that is not in Forms.
std::vector<std::string> FilesOutsideForms(const std::filesystem::path& root)
{
    // An empty result is what the callers want: it shows that a save put no regular file beside
    // the Forms folder or above it within the test root.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The generic form has forward slashes on every platform, so the "Forms/" prefix test
        // below also works where the native separator is a backslash.
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        // rfind with position 0 can match only at the start, so this is a prefix test. The slash
        // belongs to the prefix: a file "Forms2/x.dtd" would still be reported.
        if (entry.is_regular_file() && relative.rfind("Forms/", 0) != 0)
            found.push_back(relative);
    }
    return found;
}

TEST_F(ProjectSave, SaveWritesOnlyTheModifiedPagesUnderTheirOwnNames)
{
    // The document shows the front page, which is opened unmodified and has no file yet. If the
    // save wrote unmodified pages, "Forms/W front.dtd" would appear and the test would fail.
    doc().DocumentPath = Wide("Forms/W front.dtd");
    OpenPage(u"W front.dtd", 1, false);
    // The record is kept to show that a successful save clears the page's own Modified mark.
    OrvexDoc_struct* back = OpenPage(u"W back.dtd", 2, true);
    SaveProjectPages(doc());
    EXPECT_EQ(LinesIn("W back.dtd"), 2);
    EXPECT_FALSE(Exists("Forms/W front.dtd"));
    EXPECT_EQ(back->Modified, 0);
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/W front.dtd"));
}

TEST_F(ProjectSave, NewProjectNameRenamesThePagesThatBeginWithTheOldName)
{
    // The open project is "W" and the new name is "S". "W front.dtd" begins with the old name and
    // becomes "S front.dtd", while "other.dtd" does not and keeps its name. Neither page is
    // modified, yet both are written, since the new project needs its own set of files.
    doc().DocumentPath = Wide("Forms/W front.dtd");
    // Gives the document itself one line, the same count as the open record of the front page. The
    // check at the end finds that line still there, so saving the other pages did not disturb the
    // page shown.
    PreparePage(doc(), 1);
    OpenPage(u"W front.dtd", 1, false);
    OpenPage(u"other.dtd", 3, false);
    frame_.m_NewProjectNameSet = true;
    frame_.m_NewProjectName = u"S";
    SaveProjectPages(doc());
    EXPECT_EQ(LinesIn("S front.dtd"), 1);   // the document's own page, as it is shown
    EXPECT_EQ(LinesIn("other.dtd"), 3);
    EXPECT_FALSE(Exists("Forms/W front.dtd"));
    // The user stays in the open project.
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/W front.dtd"));
    EXPECT_EQ(doc().ListOf<CFormLine>().GetCount(), 1);
}

TEST_F(ProjectSave, SaveProjectWritesRenamedPagesAndKeepsTheOriginals)
{
    // New names are put together as prefix, old stem, suffix, extension: "New " + "card" + " Copy"
    // + ".dtd" gives "New card Copy.dtd". The unmodified card page is written too, because its new
    // name has no file yet.
    doc().DocumentPath = Wide("Forms/card.dtd");
    PreparePage(doc(), 1);  // the page shown is the document's own
    OpenPage(u"card.dtd", 1, false);
    OpenPage(u"back.dtd", 2, true);
    // Known text under the old name shows afterwards that a renamed save leaves the earlier file
    // alone.
    WriteFile("Forms/card.dtd", "original");
    // A statement with an unclosed quote has to pass through writing and reading the job
    // unchanged, so the writer must not repair it or drop it.
    job_.keptStatements = {u"CONDITIONS=1 {E,=,'unterminated"};
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) {
        // Rename All goes dark once it has been applied, and comes back only when the prefix or
        // suffix really differs from what was applied.
        d.Type(CSaveProjectFiles::kPrefixId, u"New ").Click(CSaveProjectFiles::kRenameAllId);
        EXPECT_FALSE(d.IsEnabled(CSaveProjectFiles::kRenameAllId));
        d.Type(CSaveProjectFiles::kSuffixId, u" Copy");  // unchanged: Rename All stays off
        EXPECT_FALSE(d.IsEnabled(CSaveProjectFiles::kRenameAllId));
        // The cast is to a reference, so a control of another class throws and fails the test
        // instead of yielding a null pointer.
        auto& list = dynamic_cast<CListBox&>(d.Control(CSaveProjectFiles::kPageListId));
        EXPECT_EQ(list.GetText(0), u"New card Copy.dtd");
        EXPECT_EQ(list.GetText(1), u"New back Copy.dtd");
        d.Click(IDOK);
    });
    OnSaveProject(doc());
    EXPECT_EQ(LinesIn("New card Copy.dtd"), 1);
    EXPECT_EQ(LinesIn("New back Copy.dtd"), 2);
    EXPECT_EQ(ReadFile("Forms/card.dtd"), "original");
    // Under its own name the job file names the renamed pages and the
    // project is opened again from it.
    EXPECT_EQ(FormsOfJobFile(Wide("Forms/W.hvj")), (std::vector<std::u16string>{u"New card Copy.dtd", u"New back Copy.dtd"}));
    EXPECT_TRUE(frame_.m_ProjectOpen);
    ASSERT_NE(doc().Job, nullptr);
    EXPECT_EQ(doc().Job->name, u"W");
    // The job read again holds only what the file holds.
    EXPECT_EQ(doc().Job->keptStatements, (std::vector<CString>{u"CONDITIONS=1 {E,=,'unterminated"}));
    // Opening the project again moves the document to the renamed first page, and its one line is
    // read from that new file.
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/New card Copy.dtd"));
    EXPECT_EQ(doc().ListOf<CFormLine>().GetCount(), 1);
    EXPECT_TRUE(FilesOutsideForms(root_).empty());
}

TEST_F(ProjectSave, SaveProjectUnderANewNameWritesTheRenamedJobAndMovesToIt)
{
    // A new project name differs from mere page renaming in that the open project itself moves:
    // job name, frame name, document path and open records all take the new names, and the job
    // file is written as S.hvj with no W.hvj beside it.
    doc().DocumentPath = Wide("Forms/W front.dtd");
    PreparePage(doc(), 1);
    OpenPage(u"W front.dtd", 1, false);
    OpenPage(u"back.dtd", 2, true);
    // Pairs the front page with a back page inside one job form. The rename has to reach this
    // second name as well, or the written job would point at a back page that was not saved under
    // that name.
    job_.jobSets[0].forms[0].secondName = u"back.dtd";
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) {
        // The folder parts and the extension are both dropped, which leaves "S" as the project
        // name and "Forms/S.hvj" as its file.
        d.Type(CSaveProjectFiles::kProjectNameId, u"../../S.hvj");
        // No suffix is typed here, yet the new names end in " Copy": that text already stands in
        // the suffix field when the dialog opens.
        d.Type(CSaveProjectFiles::kPrefixId, u"S ").Click(CSaveProjectFiles::kRenameAllId);
        d.Click(IDOK);
    });
    OnSaveProject(doc());
    // Only the file-name part of the project name is used.
    EXPECT_EQ(FormsOfJobFile(Wide("Forms/S.hvj")),
              (std::vector<std::u16string>{u"S W front Copy.dtd", u"S back Copy.dtd"}));
    // Reads the file with the job's own reader, since the list of forms checked above does not
    // show which page is the back of which form.
    CVplJob written;
    ASSERT_TRUE(written.ReadJobFile(nullptr, Wide("Forms/S.hvj"), CVplJob::kReadQuiet));
    EXPECT_EQ(written.formEntries[0].backName, u"S back Copy.dtd");
    EXPECT_EQ(LinesIn("S back Copy.dtd"), 2);
    EXPECT_FALSE(Exists("Forms/W.hvj"));
    EXPECT_TRUE(FilesOutsideForms(root_).empty());
    // The open project moves to the new names, saved.
    EXPECT_EQ(job_.name, u"S");
    EXPECT_EQ(frame_.m_ProjectName, u"S");
    EXPECT_EQ(job_.jobSets[0].forms[0].name, u"S W front Copy.dtd");
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/S W front Copy.dtd"));
    EXPECT_FALSE(doc().IsModified());
    // The record must be found under its new name, as the result is used without a null check.
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"S back Copy.dtd", nullptr)->Modified, 0);
    EXPECT_TRUE(frame_.m_ProjectOpen);
}

TEST_F(ProjectSave, SavingAPageOffersTheJobWindowsChangeThenWritesTheJob)
{
    // Two separate changes are pending: one in the document's job and one in the job window.
    // Answering No drops the window's change and clears its mark, but the job file is still
    // written because the document's JobChanged is set.
    doc().DocumentPath = Wide("Forms/front.dtd");
    doc().JobChanged = 1;
    frame_.m_JobWindow.job = &job_;
    frame_.m_JobWindow.jobChanged = true;
    frame_.m_JobWindow.jobName = u"W";
    // No page has been written yet, so the folder that receives the page and the job file has to
    // be made first.
    std::filesystem::create_directories(root_ / "Forms");
    host_.AnswerMessageBox(IDNO);
    EXPECT_TRUE(SaveForm(doc()));
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_NE(BoxText(0).find("W"), std::string::npos);
    EXPECT_FALSE(frame_.m_JobWindow.jobChanged);
    EXPECT_TRUE(Exists("Forms/W.hvj"));
    EXPECT_TRUE(Exists("Forms/front.dtd"));
}

TEST_F(ProjectSave, FormSourceProjectsOfferEveryPageAsADesignFile)
{
    // Without form source pages just "back.dtd" is offered, and the .fsl pages are left out. With
    // them, "front.fsl" and "banner.fsl" are offered as "front.dtd" and "banner.dtd", in job order
    // with additional pages last. The entry "None" stands for no page and is skipped both times.
    job_.jobSets[0].forms = {_form_record{u"front.fsl"}, _form_record{u"back.dtd"}};
    job_.additionalPages = {_form_record{u"banner.fsl"}, _form_record{u"None"}};
    for (const bool formSource : {false, true}) {
        frame_.m_FormSourcePages = formSource;
        const ProjectPageOffer offer = CollectProjectPages(doc(), frame_);
        EXPECT_TRUE(offer.otherPages);
        EXPECT_EQ(offer.offered, formSource ? (CStringArray{u"front.dtd", u"back.dtd", u"banner.dtd"})
                                            : (CStringArray{u"back.dtd"}));
    }
    // The loop ends with the flag set, so it is put back before the fixture is torn down.
    frame_.m_FormSourcePages = false;
}

TEST_F(ProjectSave, JobFileIsWrittenOnlyWhenTheJobChangedOrWasAskedFor)
{
    OpenPage(u"card.dtd", 1, false);
    // The page's file as it was opened; the job names only pages with a file.
    std::filesystem::create_directories(Path("Forms"));
    // The temporary stream closes at the end of the statement, so the nine bytes are on disk
    // before the save looks for the page's file.
    std::ofstream(Path("Forms/card.dtd")) << "as opened";
    SaveProjectPages(doc());
    EXPECT_FALSE(Exists("Forms/W.hvj"));  // nothing changed
    // The mark alone brings about the job file, though no page is modified, and writing the file
    // clears it again.
    doc().JobChanged = 1;
    SaveProjectPages(doc());
    EXPECT_EQ(FormsOfJobFile(Wide("Forms/W.hvj")), (std::vector<std::u16string>{u"card.dtd"}));
    EXPECT_EQ(doc().JobChanged, 0);
    // Nine bytes is the length of "as opened"; a page written by the save would have replaced that
    // text.
    EXPECT_EQ(std::filesystem::file_size(Path("Forms/card.dtd")), 9u);  // not written

    // Removing the file makes its return the work of the next save, where the user asks for it and
    // nothing has changed.
    std::filesystem::remove(Path("Forms/W.hvj"));
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    host_.AnswerMessageBox(IDYES);  // save anyway
    OnSaveProject(doc());
    EXPECT_EQ(FormsOfJobFile(Wide("Forms/W.hvj")), (std::vector<std::u16string>{u"card.dtd"}));
    EXPECT_EQ(job_.name, u"W");
}

TEST_F(ProjectSave, ProjectNameThatIsNoFileNameWritesNoJobFile)
{
    // The extension is added to the name as given, so ".." is reported as "...hvj". A name with a
    // slash is refused outright here and not cut down to "b", unlike the project name typed in the
    // dialog. Each refused call shows one message, hence two answers.
    OpenPage(u"card.dtd", 1, false);
    host_.AnswerMessageBox(IDOK);
    host_.AnswerMessageBox(IDOK);
    EXPECT_FALSE(WriteProjectJobFile(doc(), job_, u"..", PagePair{}));
    EXPECT_EQ(BoxText(0), "Unable to write job file '...hvj'");
    EXPECT_FALSE(WriteProjectJobFile(doc(), job_, u"a/b", PagePair{}));
    EXPECT_TRUE(FilesOutsideForms(root_).empty());
    EXPECT_FALSE(Exists("Forms/b.hvj"));
}

TEST_F(ProjectSave, RenamedProjectWithoutRenamedPagesAsksFirst)
{
    // Typing a new project name while the pages keep theirs makes OK ask a question first. No
    // returns to the dialog, where the button then names the pages after the project: the front
    // becomes "S.dtd" and its back "S_back.dtd".
    OpenPage(u"card.dtd", 1, false);
    OpenPage(u"card_b.dtd", 1, false);
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveProjectFiles::kProjectNameId, u"S.hvj");
        EXPECT_TRUE(d.IsVisible(CSaveProjectFiles::kUseProjectNameId));
        d.Click(IDOK);  // "renamed pages" question: No keeps the dialog open
        EXPECT_FALSE(d.Dialog().IsEnded());
        d.Click(CSaveProjectFiles::kUseProjectNameId);
        EXPECT_FALSE(d.IsVisible(CSaveProjectFiles::kUseProjectNameId));
        auto& list = dynamic_cast<CListBox&>(d.Control(CSaveProjectFiles::kPageListId));
        EXPECT_EQ(list.GetText(0), u"S.dtd");
        EXPECT_EQ(list.GetText(1), u"S_back.dtd");
        d.Click(IDOK);
    });
    // The dialog script above runs inside OnSaveProject, so this answer is queued by the time the
    // first OK asks. The second OK comes after the pages were renamed and needs no answer.
    host_.AnswerMessageBox(IDNO);
    OnSaveProject(doc());
    EXPECT_EQ(LinesIn("S.dtd"), 1);
    EXPECT_EQ(LinesIn("S_back.dtd"), 1);
    EXPECT_EQ(BoxText(0), "It is recommended that a renamed project should have renamed pages; continue?");
}

TEST_F(ProjectSave, UnchangedProjectAsksWhetherToSaveAnyway)
{
    // Nothing is modified or renamed, so No ends the save with no page file written. The test
    // before with Yes writes the job file in the same situation.
    OpenPage(u"card.dtd", 1, false);
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    host_.AnswerMessageBox(IDNO);
    OnSaveProject(doc());
    EXPECT_EQ(BoxText(0), "Job 'W' has not changed, do you want to save anyway?");
    EXPECT_FALSE(Exists("Forms/card.dtd"));
}

TEST_F(ProjectSave, PageRenamedInTheListIsSavedUnderItsNewName)
{
    OpenPage(u"card.dtd", 4, false);
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) {
        // The double click opens the entry for editing, and OK is pressed while the edit is still
        // open. The typed name must be taken over at that moment, or the page would be saved as
        // "card.dtd".
        d.DoubleClick(CSaveProjectFiles::kPageListId, 0);
        auto& list = dynamic_cast<CEditableListBox&>(d.Control(CSaveProjectFiles::kPageListId));
        ASSERT_TRUE(list.IsEditing());
        list.SetEditText(u"flyer.dtd");
        d.Click(IDOK);
    });
    OnSaveProject(doc());
    EXPECT_EQ(LinesIn("flyer.dtd"), 4);
}

TEST_F(ProjectSave, HostileOrTakenNamesNeverWriteOutsideOrOverUnasked)
{
    doc().DocumentPath = Wide("Forms/card.dtd");
    PreparePage(doc(), 1);
    OpenPage(u"card.dtd", 1, true);
    OpenPage(u"b.dtd", 2, true);
    OpenPage(u"c.dtd", 3, true);
    WriteFile("Forms/taken.dtd", "keep me");
    // The two lists match by position: card goes to "../../escape.dtd", b to ".." and c to
    // "taken.dtd". All three pages are modified, so it is the names alone that decide which are
    // written.
    PagePair pair{{u"card.dtd", u"b.dtd", u"c.dtd"}, {u"../../escape.dtd", u"..", u"taken.dtd"}};
    // Answers are used in the order the pages are saved: b fails on its name first, then c meets
    // the existing file.
    host_.AnswerMessageBox(IDOK);  // ".." is not a valid name
    host_.AnswerMessageBox(IDNO);  // do not overwrite taken.dtd
    // The count covers pages really written, here just the first.
    EXPECT_EQ(SaveAllFormsInJob(doc(), nullptr, pair), 1);
    EXPECT_EQ(LinesIn("escape.dtd"), 1);  // only the file name is used
    // From Forms, "../../" would lead to the folder above the test root, so that is where a file
    // written by the full path would show up.
    EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "escape.dtd"));
    EXPECT_EQ(ReadFile("Forms/taken.dtd"), "keep me");
    // The list covers the dot names, a dot padded with blanks, both kinds of slash, an empty name
    // and a control character. The backslash is refused on every platform, even where it could be
    // part of a file name.
    for (const char16_t* name : {u"..", u".", u" . ", u"a/b", u"a\\b", u"", u"x\ny"})
        EXPECT_FALSE(IsPlainPageFileName(name)) << platform::Utf16ToUtf8(name);
    EXPECT_TRUE(IsPlainPageFileName(u"W front.dtd"));
}

TEST_F(ProjectSave, SaveProjectIsEnabledOnlyWithANamedOpenProject)
{
    CCmdUI cmd(33498);
    OnUpdateSaveProject(cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    frame_.m_ProjectName.clear();
    // A fresh command object is used so that the enabled state set by the first call cannot carry
    // over into the second check.
    CCmdUI unnamed(33498);
    OnUpdateSaveProject(unnamed);
    EXPECT_FALSE(unnamed.IsEnabled());
}

}  // namespace
