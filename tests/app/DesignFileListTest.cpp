// The design-file list's commands: the files of a job, copies, the delete
// and rename dialogs, and the names they work with.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CDeletePages.h"
#include "app/CRenameFile.h"
#include "app/CRenameResource.h"
#include "app/DesignFileCommands.h"
#include "app/DesignFileListNames.h"
#include "core/ProjectFolders.h"
#include "job/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using platform::DialogDriver;

class DesignFileList : public AppFixture {
protected:
    DesignFileList()
    {
        BuildFrame();
        forms_ = platform::ToOsPath(GetFormsFolder(Doc(), false));
    }
    CDravikDoc& Doc() { return *frame_->m_Workspace.m_DefaultDoc; }
    CString Form(const std::string& name) const { return platform::JoinPath(platform::FromOsPath(forms_), platform::FromOsPath(name)); }
    void PutForm(const std::string& name, const std::string& bytes = "form")
    {
        std::filesystem::create_directories(forms_);
        std::ofstream(forms_ + "/" + name, std::ios::binary) << bytes;
    }
    void WriteJob(const std::string& name, std::initializer_list<const char16_t*> pages)
    {
        CVplJob job;
        for (const char16_t* page : pages)
            job.formEntries.push_back(JobFormEntry{page, {}, {}, {}});
        ASSERT_TRUE(job.WriteJobFile(&Doc(), Form(name)));
    }
    CStringArray PagesOf(const std::string& name)
    {
        CVplJob job;
        EXPECT_TRUE(job.ReadJobFile(&Doc(), Form(name), CVplJob::kReadQuiet));
        CStringArray pages;
        for (const JobFormEntry& entry : job.formEntries)
            pages.push_back(entry.name);
        return pages;
    }
    bool FormExists(const std::string& name) const { return std::filesystem::exists(forms_ + "/" + name); }

    std::string forms_;
};

TEST(DesignFileListNames, PageNamingBackSidesAndFlexModes)
{
    struct Case {
        const char16_t* page;
        bool follows;
    };
    for (const Case c : {Case{u"Job1.dtd", true}, Case{u"JOB1_back.DTD", true}, Case{u"Job1_12.dtd", true},
                         Case{u"Job13.dtd", false}, Case{u"Cards.dtd", false}, Case{u"Job1_x.dtd", false}})
        EXPECT_EQ(PageFollowsJobName(u"Job1", c.page), c.follows) << platform::ToOsPath(c.page);
    EXPECT_EQ(BackFileName(u"Job1", u"Jo_reverse.dtd"), u"Jo_reverse.dtd");
    EXPECT_EQ(BackFileName(u"Job1", u"/x/Other_BACK.DTD"), u"Other_BACK_Back.dtd");
    EXPECT_EQ(BackFileName(u"Job1", u"Other.dtd"), u"Other.dtd");
    for (const auto& [number, flex] : {std::pair{150u, false}, std::pair{151u, true}, std::pair{299u, true},
                                       std::pair{300u, false}, std::pair{500u, true}, std::pair{553u, false}})
        EXPECT_EQ(IsFlexModeNumber(number), flex) << number;
}

TEST_F(DesignFileList, CopyingAJobTwiceNumbersTheSecondCopyAndItsPages)
{
    PutForm("Job1.dtd");
    PutForm("Job1_back.dtd");
    WriteJob("Job1.hvj", {u"Job1.dtd", u"Job1_back.dtd"});
    unsigned counter = 0;
    const std::optional<CString> first = CopyDesignFile(Doc(), u"Job1.hvj", counter);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, Form("Copy Job1.hvj"));
    EXPECT_EQ(PagesOf("Copy Job1.hvj"), (CStringArray{u"Copy Job1.dtd", u"Copy Job1_back.dtd"}));
    const std::optional<CString> second = CopyDesignFile(Doc(), u"Job1.hvj", counter);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, Form("Copy 1 Job1.hvj"));
    EXPECT_EQ(PagesOf("Copy 1 Job1.hvj"), (CStringArray{u"Copy 1 Job1.dtd", u"Copy 1 Job1_back.dtd"}));
    EXPECT_TRUE(FormExists("Copy 1 Job1_back.dtd"));
    EXPECT_EQ(PagesOf("Job1.hvj"), (CStringArray{u"Job1.dtd", u"Job1_back.dtd"}));

    // A design file alone.
    PutForm("Card.dtd");
    EXPECT_EQ(CopyDesignFile(Doc(), u"Card.dtd", counter), Form("Copy Card.dtd"));
}

TEST_F(DesignFileList, DeletingAJobOffersItsFilesWithBackupsAndPdfUnticked)
{
    PutForm("Job1.dtd");
    PutForm("Job1.BAK");
    PutForm("Extra.dtd");
    WriteJob("Job1.hvj", {u"Job1.dtd", u"Extra.dtd", u"Missing.dtd"});
    CStringArray files = CollectJobFiles(Doc(), Form("Job1.hvj"), true);
    EXPECT_EQ(files, (CStringArray{u"Job1.hvj", u"Job1.BAK", u"Job1.dtd", u"Extra.dtd"}));
    files.push_back(u"Job1.pdf");

    host_.OnDialog(CDeletePages::IDD, [](DialogDriver& d) {
        auto& list = *d.Dialog().GetDlgItemAs<CCheckListBox>(CDeletePages::kListId);
        EXPECT_EQ(list.GetCheck(0), 1);
        EXPECT_EQ(list.GetCheck(1), 0);  // the job file's backup
        EXPECT_EQ(list.GetCheck(4), 0);  // its PDF
        EXPECT_EQ(d.Text(CDeletePages::kCheckedId), u"3");
        EXPECT_EQ(d.Text(CDeletePages::kUncheckedId), u"2");
        d.SetListCheck(CDeletePages::kListId, 2, false);
        EXPECT_EQ(d.Text(CDeletePages::kUncheckedId), u"3");
        d.Click(CDeletePages::kCheckAllId);
        EXPECT_EQ(d.Text(CDeletePages::kCheckedId), u"5");
        EXPECT_FALSE(d.IsEnabled(CDeletePages::kCheckAllId));
        d.SetListCheck(CDeletePages::kListId, 3, false).Click(IDOK);
    });
    CDeletePages dialog;
    dialog.m_Files = files;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Checks, (std::vector<uint8_t>{1, 1, 1, 0, 1}));
}

TEST_F(DesignFileList, RenameNeedsANewNameAndTellsWhetherItExists)
{
    PutForm("Card.dtd");
    PutForm("Taken.dtd");
    host_.OnDialog(CRenameFile::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CRenameFile::kNoteId), u"Renaming of form files may cause links in project files to become broken.");
        EXPECT_FALSE(d.IsVisible(CRenameFile::kRenamePagesId));
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(CRenameFile::kNewNameId, u"Card.dtd");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(CRenameFile::kNewNameId, u"Taken.dtd");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        EXPECT_TRUE(d.Dialog().IsDlgButtonChecked(CRenameFile::kExistsId));
        d.Type(CRenameFile::kNewNameId, u"Fresh.dtd");
        EXPECT_FALSE(d.Dialog().IsDlgButtonChecked(CRenameFile::kExistsId));
        d.Click(IDOK);
    });
    CRenameFile dialog;
    dialog.m_OldName = dialog.m_NewName = u"Card.dtd";
    dialog.m_Note = u"Renaming of form files may cause links in project files to become broken.";
    dialog.m_Document = &Doc();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_NewName, u"Fresh.dtd");
    EXPECT_EQ(host_.Beeps().size(), 1u);

    host_.OnDialog(CRenameResource::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CRenameResource::kOrientationId), u"Portrait");
        d.Type(CRenameResource::kNameId, u"LOGO2").Click(IDOK);
    });
    CRenameResource resource;
    resource.m_Name = u"LOGO1";
    resource.m_Orientation = u"Portrait";
    ASSERT_EQ(resource.DoModal(), IDOK);
    EXPECT_EQ(resource.m_Name, u"LOGO2");
}

}  // namespace
