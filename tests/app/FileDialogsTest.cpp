// The file dialogs: copy progress, choosing files to open and save, the
// sharing question and the properties of a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CFileCopyDlg.h"
#include "app/CFileOpenDlg.h"
#include "app/CFileProperties.h"
#include "app/CFileSharingStatus.h"
#include "app/FilePropertyLines.h"
#include "platform/files/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using platform::DialogDriver;

class FileDialogs : public ::testing::Test {
protected:
    FileDialogs() : session_(host_)
    {
        // The process id and test name keep the folders of different tests and of parallel runs
        // apart, so removing one in the destructor cannot touch another's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("torvanis-filedlg-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    ~FileDialogs() override { std::filesystem::remove_all(folder_); }

    // Creates a file under the test folder and returns its full path in the form the dialogs take.
    // The name may contain subfolders, such as "job/Forms/Front.dtd"; they are made first, because
    // opening a stream does not create folders.
    CString Write(const std::string& name, const std::string& bytes = "x")
    {
        std::filesystem::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Wide(name);
    }
    // Builds the path without touching the disk, so it also serves for files that must not exist.
    CString Wide(const std::string& name) const { return platform::FromOsPath((folder_ / name).string()); }

    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    std::filesystem::path folder_;
};

TEST_F(FileDialogs, CopyProgressRangeAndStepFollowTheItemCount)
{
    // The range is the item count but at least 10000, and the step is the range divided by the
    // count, rounded down. Three items give 10000 / 3 = 3333, and 20000 items give a range of
    // 20000 with a step of 1, so the step does not fall to zero for large counts.
    struct Case {
        int count;
        int range;
        int step;
    };
    for (const Case c : {Case{3, 10000, 3333}, Case{20000, 20000, 1}, Case{10000, 10000, 1}, Case{1, 10000, 10000}}) {
        CFileCopyDlg dialog;
        dialog.m_ItemCount = c.count;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.Progress()->GetRange().second, c.range) << c.count;
        // The bar starts at 0, so its position after one step equals the step size.
        dialog.Progress()->StepIt();
        EXPECT_EQ(dialog.Progress()->GetPos(), c.step) << c.count;
        dialog.DestroyWindow();
    }
}

TEST_F(FileDialogs, CopyProgressShowsItsTextsAndCancelOnlySetsTheFlag)
{
    CFileCopyDlg dialog;
    dialog.m_ItemCount = 2;
    // Hides the Cancel button as well as the bar. Like the caption and the item count, it is set
    // before Create, which builds the window from them.
    dialog.m_NoProgress = 1;
    dialog.m_Caption = u"Copying Fonts";
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetWindowText(), u"Copying Fonts");
    EXPECT_FALSE(dialog.Progress()->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
    // These are set while the window is already open, so ShowStatusTexts is called to carry them
    // into the controls.
    dialog.m_FirstLine = u"Card.dtd";
    dialog.m_SecondLine = u"to /jobs/Forms";
    dialog.m_RightTitle = u"Files:";
    dialog.m_RightValue = u"1 of 2";
    dialog.ShowStatusTexts();
    EXPECT_EQ(dialog.GetDlgItemText(CFileCopyDlg::kFirstLineId), u"Card.dtd");
    EXPECT_EQ(dialog.GetDlgItemText(CFileCopyDlg::kSecondLineId), u"to /jobs/Forms");
    EXPECT_EQ(dialog.GetDlgItemText(CFileCopyDlg::kRightTitleId), u"Files:");
    EXPECT_EQ(dialog.GetDlgItemText(CFileCopyDlg::kRightValueId), u"1 of 2");

    // Posted, not sent, so nothing happens until the loop is pumped. The window stays open after
    // Cancel: the flag is a request that the code doing the copying has to read, and closing
    // remains the caller's job.
    dialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    session_.Loop().PumpMessages();
    EXPECT_EQ(dialog.m_Cancel, 1);
    EXPECT_TRUE(dialog.IsWindow());
    dialog.DestroyWindow();
}

TEST_F(FileDialogs, OpenDialogTitlesNameTheKindAndTheCurrentFile)
{
    struct Case {
        int kind;
        const char16_t* current;
        const char16_t* title;
    };
    // The title is the text for the kind, followed by the current file's name in brackets without
    // its folder; an empty name drops the brackets. Kind 5 has no text, and then the title stays
    // empty even with a current file.
    for (const Case c : {Case{0, u"/jobs/Forms/Card.dtd", u"Choose Form File [Card.dtd]"},
                         Case{2, u"", u"Choose Image File"}, Case{7, u"out.pdf", u"Choose Output File [out.pdf]"},
                         Case{10, u"", u"Choose Text File"}, Case{5, u"x.txt", u""}}) {
        // Queued before DoModal, which would otherwise have no answer waiting for its file dialog.
        host_.CancelFileDialog();
        CFileOpenDlg dialog(c.kind, Wide("a.dtd"), u"All files (*.*)|*.*||");
        dialog.m_CurrentFileName = c.current;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(host_.FileDialogs().back().title, c.title) << c.kind;
        // The extension is "*" although the path passed in ends in ".dtd".
        EXPECT_EQ(host_.FileDialogs().back().defaultExt, u"*");
    }
}

TEST_F(FileDialogs, DataFileChoiceAsksWhetherTheExistingSettingsAreKept)
{
    const CString data = Write("people.csv");
    // The callback runs while the dialog is open. The box starts checked, so one click clears it,
    // and the 0 read after DoModal shows that the choice was carried back to the member.
    host_.AnswerFileDialog({data}, 1, [](DialogDriver& d) {
        EXPECT_TRUE(d.IsVisible(CFileOpenDlg::kUseExistingId));
        EXPECT_EQ(d.Dialog().GetDlgItemAs<CButton>(CFileOpenDlg::kUseExistingId)->GetCheck(), 1);
        d.Click(CFileOpenDlg::kUseExistingId);
    });
    CFileOpenDlg dialog(3, Wide("people.csv"), u"Data (*.csv)|*.csv||");
    dialog.m_CurrentFileName = u"old.csv";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(host_.FileDialogs().back().title, u"Choose Data File [old.csv]");
    EXPECT_EQ(dialog.GetPathName(), data);
    EXPECT_EQ(dialog.m_UseExistingSettings, 0);

    // Hidden by the caller; a name in a missing folder passes with the check skipped.
    host_.AnswerFileDialog({Wide("nowhere/new.csv")}, 1, [](DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(CFileOpenDlg::kUseExistingId));
    });
    CFileOpenDlg hidden(3, Wide("people.csv"), u"Data (*.csv)|*.csv||");
    hidden.m_HideUseExisting = 1;
    hidden.m_SkipNameCheck = 1;
    EXPECT_EQ(hidden.DoModal(), IDOK);
}

TEST_F(FileDialogs, SaveDialogOffersOnlyArchiveResources)
{
    host_.AnswerFileDialog({Wide("Job1")}, 1, [](DialogDriver& d) {
        EXPECT_TRUE(d.IsVisible(CFileSaveAsDlg::kArchiveId));
        EXPECT_FALSE(d.IsVisible(1540));
        EXPECT_FALSE(d.IsVisible(1547));
        d.Click(CFileSaveAsDlg::kArchiveId);
    });
    CFileSaveAsDlg dialog(u"Job1.hvj", u"Jobs (*.hvj)|*.hvj||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The typed name has no extension, so the dialog adds one, in capitals even though the filter
    // and the suggested name use lower case.
    EXPECT_EQ(dialog.GetPathName(), Wide("Job1.HVJ"));
    EXPECT_EQ(dialog.m_ArchiveResources, 1);
}

TEST_F(FileDialogs, OwnershipMayBeTakenFromAFileTwelveHoursOld)
{
    // A fixed time keeps the limit independent of the clock. An age of 11 h 59 min (43140 seconds)
    // is refused and one of exactly 12 h (43200 seconds) is accepted, so the limit itself counts
    // as old enough.
    const int64_t now = 1'700'000'000;
    EXPECT_FALSE(OwnershipTransferAllowed(now - (11 * 3600 + 59 * 60), now));
    EXPECT_TRUE(OwnershipTransferAllowed(now - 12 * 3600, now));

    host_.OnDialog(CFileSharingStatus::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CFileSharingStatus::kOpenedFileId), u"Card.dtd");
        EXPECT_EQ(d.Text(CFileSharingStatus::kOwnerId), u"ann");
        // Disabled because the examined file is written just before the dialog opens and is far
        // younger than twelve hours.
        EXPECT_FALSE(d.IsEnabled(CFileSharingStatus::kTransferId));
        d.Click(CFileSharingStatus::kAnotherFileId).Click(IDOK);
    });
    CFileSharingStatus dialog;
    dialog.m_OpenedFile = u"Card.dtd";
    dialog.m_Owner = u"ann";
    dialog.m_ExaminedPath = Write("Card.dtd");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The value that choosing another file leaves for the caller once OK is clicked.
    EXPECT_EQ(dialog.m_Behavior, 2);
}

TEST_F(FileDialogs, PropertyLinesShortenLongNamesAndMarkMissingFiles)
{
    const std::u16string seventy(70, u'n');
    // An empty optional stands for a file that was not found. The line then ends in "?", also when
    // the name has been shortened in the middle.
    const CString line = FilePropertyLine(seventy, std::nullopt);
    EXPECT_EQ(line, std::u16string(36, u'n') + u" ... " + std::u16string(35, u'n') + u"?");
    EXPECT_EQ(FilePropertyLine(u"Back.dtd", std::nullopt), u"Back.dtd?");
    // The name shown comes from the first argument, with its folder dropped; the second says where
    // the file really is. A tab separates the name from the details that follow.
    const CString found = FilePropertyLine(u"/x/Front.dtd", Write("Front.dtd"));
    EXPECT_TRUE(found.starts_with(u"Front.dtd\t")) << platform::ToOsPath(found);
    // The second argument takes precedence over the numeric type: with it set, type 0 reads as PDF
    // data. A number without a text, such as 9, gives "Unknown".
    EXPECT_EQ(DataFileTypeText(1, false), u",  Type: Line-mode");
    EXPECT_EQ(DataFileTypeText(9, false), u",  Type: Unknown");
    EXPECT_EQ(DataFileTypeText(0, true), u",  Type: PDF as data");
}

TEST_F(FileDialogs, ProjectPropertiesListPagesResourcesAndTheDataFile)
{
    struct Case {
        CStringArray pages;
        const char16_t* pagesLabel;
    };
    // Of the names used below, just this page and the font exist on disk. That is why the image is
    // marked with "?" and the data file is reported as not found.
    Write("job/Forms/Front.dtd");
    Write("job/Fonts/Serif.ttf");
    // The contents are three characters long, which gives the "3 bytes" expected in the dialog.
    const CString job = Write("job/Cards.hvj", "job");
    // One page gets the plain label and two get a count. A ".hvj" entry in the list adds the job
    // line in front; the doubled ampersand is how a label shows a single one.
    for (const Case& c : {Case{{u"Front.dtd"}, u"Pages:"}, Case{{u"Front.dtd", u"Back.dtd"}, u"2 pages:"},
                          Case{{u"Front.dtd", u"Other.hvj", u"<None>"}, u"Job &&\n2 pages:"}}) {
        // Registered anew for each case and run inside DoModal, so the case it captures by
        // reference is still alive when the checks read it.
        host_.OnDialog(CFileProperties::IDD, [&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CFileProperties::kFileId), u"Cards.hvj");
            EXPECT_EQ(d.Text(CFileProperties::kTypeId), u"Project file");
            EXPECT_EQ(d.Text(CFileProperties::kSizeId), u"3 bytes");
            EXPECT_EQ(d.Text(CFileProperties::kDataLineId), u"Data file not found");
            EXPECT_EQ(d.Text(CFileProperties::kPagesLabelId), c.pagesLabel);
            auto& pages = *d.Dialog().GetDlgItemAs<CListBox>(CFileProperties::kPagesId);
            EXPECT_TRUE(pages.GetText(0).starts_with(u"Front.dtd\t"));
            auto& resources = *d.Dialog().GetDlgItemAs<CListBox>(CFileProperties::kResourcesId);
            // The next lines index both rows, so the count is asserted first. A failed assertion
            // leaves this callback but not the test itself.
            ASSERT_EQ(resources.GetCount(), 2);
            EXPECT_TRUE(resources.GetText(0).starts_with(u"Serif.ttf\t"));
            EXPECT_EQ(resources.GetText(1), u"Logo.png?");
            EXPECT_EQ(d.Text(CFileProperties::kResourcesLabelId), u"2 Additional Resources:");
            EXPECT_FALSE(d.IsVisible(IDCANCEL));
            d.Type(CFileProperties::kDescriptionId, u"Spring cards").Click(IDOK);
        });
        CFileProperties dialog;
        dialog.m_FilePath = job;
        dialog.m_ProjectFolder = Wide("job");
        dialog.m_DataFileName = u"people.csv";
        dialog.m_Project = 1;
        dialog.m_PageNames = c.pages;
        dialog.m_ResourceNames = {u"Serif.ttf", u"Logo.png"};
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_Description, u"Spring cards");
        // Typing into the empty description is what sets this flag, so the caller can tell an
        // edited text from one that was merely shown.
        EXPECT_EQ(dialog.m_DescriptionChanged, 1);
    }
}

}  // namespace
