#include <gtest/gtest.h>

#include <string>

#include "FilesFixture.h"
#include "app/CEditableListBox.h"
#include "files/CSaveProjectFiles.h"
#include "files/DesignFileIo.h"
#include "files/ProjectSave.h"
#include "job/CVplJob.h"
#include "job/SaveAllFormsInJob.h"
#include "model/DocumentCopies.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

value_unit Dots(int32_t dots)
{
    return value_unit::Resolved(dots * 1000, UnitInch);
}

// A letter page with `lines` horizontal lines, so that pages tell apart.
void PreparePage(CDravikDoc& page, int lines)
{
    page.InitDefaults(GetMainFrame(), 1);
    page.PageSetup.flags |= MultiUpSettings_record::kPortrait;
    page.PageSetup.pageWidth = Dots(2550);
    page.PageSetup.pageHeight = Dots(3300);
    page.PageSetup.pageWidthDots = 2550;
    page.PageSetup.pageHeightDots = 3300;
    page.PageWidth = 2550 * 1000;
    page.PageHeight = 3300 * 1000;
    page.PageWidthDots = 2550;
    page.PageHeightDots = 3300;
    for (int i = 0; i < lines; ++i) {
        CFormLine* line = page.AddNewLine(0);
        const int y = 100 * (i + 1);
        line->x1 = Dots(100);
        line->y1 = Dots(y);
        line->x2 = Dots(600);
        line->y2 = Dots(y);
        line->width = 4;
        line->startXDots = 100;
        line->startYDots = y;
        line->endXDots = 600;
        line->endYDots = y;
    }
}

class ProjectSave : public FilesFixture {
protected:
    ProjectSave()
    {
        job_.name = u"W";
        job_.jobSets.resize(1);
        doc().Job = &job_;
        frame_.m_ProjectOpen = true;
        frame_.m_ProjectName = u"W";
        PreparePage(doc(), 0);
    }

    // A page of the project with `lines` lines, open in the frame's table.
    OrvexDoc_struct* OpenPage(const std::u16string& name, int lines, bool modified)
    {
        CDravikDoc page;
        PreparePage(page, lines);
        OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
        CopyDocumentToRecord(*record, page, 0);
        record->DocumentPath = Wide("Forms/") + name;
        record->Modified = modified ? 1 : 0;
        frame_.RegisterRecordPath(record, name);
        job_.jobSets[0].forms.push_back(_form_record{name});
        return record;
    }

    // Lines of the design file written under Forms, or -1 when there is none.
    int LinesIn(const std::string& name)
    {
        if (!Exists("Forms/" + name))
            return -1;
        CDravikDoc reread;
        PreparePage(reread, 0);
        if (LoadDesignFile(reread, Wide("Forms/" + name)) != DesignLoadResult::Loaded)
            return -1;
        return static_cast<int>(reread.Lines.GetCount());
    }

    CVplJob job_;
};

TEST_F(ProjectSave, SaveWritesOnlyTheModifiedPagesUnderTheirOwnNames)
{
    doc().DocumentPath = Wide("Forms/W front.dtd");
    OpenPage(u"W front.dtd", 1, false);
    OrvexDoc_struct* back = OpenPage(u"W back.dtd", 2, true);
    SaveProjectPages(doc());
    EXPECT_EQ(LinesIn("W back.dtd"), 2);
    EXPECT_FALSE(Exists("Forms/W front.dtd"));
    EXPECT_EQ(back->Modified, 0);
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/W front.dtd"));
}

TEST_F(ProjectSave, NewProjectNameRenamesThePagesThatBeginWithTheOldName)
{
    doc().DocumentPath = Wide("Forms/W front.dtd");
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
    EXPECT_EQ(doc().Lines.GetCount(), 1);
}

TEST_F(ProjectSave, SaveProjectWritesRenamedPagesAndKeepsTheOriginals)
{
    doc().DocumentPath = Wide("Forms/card.dtd");
    PreparePage(doc(), 1);  // the page shown is the document's own
    OpenPage(u"card.dtd", 1, false);
    OpenPage(u"back.dtd", 2, true);
    WriteFile("Forms/card.dtd", "original");
    host_.OnDialog(CSaveProjectFiles::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveProjectFiles::kPrefixId, u"New ").Click(CSaveProjectFiles::kRenameAllId);
        EXPECT_FALSE(d.IsEnabled(CSaveProjectFiles::kRenameAllId));
        d.Type(CSaveProjectFiles::kSuffixId, u" Copy");  // unchanged: Rename All stays off
        EXPECT_FALSE(d.IsEnabled(CSaveProjectFiles::kRenameAllId));
        auto& list = dynamic_cast<CListBox&>(d.Control(CSaveProjectFiles::kPageListId));
        EXPECT_EQ(list.GetText(0), u"New card Copy.dtd");
        EXPECT_EQ(list.GetText(1), u"New back Copy.dtd");
        d.Click(IDOK);
    });
    OnSaveProject(doc());
    EXPECT_EQ(LinesIn("New card Copy.dtd"), 1);
    EXPECT_EQ(LinesIn("New back Copy.dtd"), 2);
    EXPECT_EQ(ReadFile("Forms/card.dtd"), "original");
    EXPECT_EQ(job_.name, u"W");
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/card.dtd"));
}

TEST_F(ProjectSave, RenamedProjectWithoutRenamedPagesAsksFirst)
{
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
    host_.AnswerMessageBox(IDNO);
    OnSaveProject(doc());
    EXPECT_EQ(LinesIn("S.dtd"), 1);
    EXPECT_EQ(LinesIn("S_back.dtd"), 1);
    EXPECT_EQ(BoxText(0), "It is recommended that a renamed project should have renamed pages; continue?");
}

TEST_F(ProjectSave, UnchangedProjectAsksWhetherToSaveAnyway)
{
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
    PagePair pair{{u"card.dtd", u"b.dtd", u"c.dtd"}, {u"../../escape.dtd", u"..", u"taken.dtd"}};
    host_.AnswerMessageBox(IDOK);  // ".." is not a valid name
    host_.AnswerMessageBox(IDNO);  // do not overwrite taken.dtd
    EXPECT_EQ(SaveAllFormsInJob(doc(), nullptr, pair), 1);
    EXPECT_EQ(LinesIn("escape.dtd"), 1);  // only the file name is used
    EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "escape.dtd"));
    EXPECT_EQ(ReadFile("Forms/taken.dtd"), "keep me");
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
    CCmdUI unnamed(33498);
    OnUpdateSaveProject(unnamed);
    EXPECT_FALSE(unnamed.IsEnabled());
}

}  // namespace
