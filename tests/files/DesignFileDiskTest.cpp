// Design files on disk: open and save through the document, the ".BAK"
// kept by a save, and the backup offered for a damaged file.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "workspace/Workspace.h"
#include "model/ProjectFolders.h"
#include "model/LoadedObjectBounds.h"
#include "model/DesignHeaderItems.h"
#include "model/DataFileState.h"
#include "data/CVplJob.h"
#include "model/s_MissingResources.h"
#include "files/ui/CMissingResources.h"
#include "files/ui/CRestoreBackup.h"
#include "files/DesignBackups.h"
#include "files/DesignFileFixture.h"
#include "model/CDravikDoc.h"
#include "files/LoadedPictureFiles.h"
#include "model/UpdateTextObjectMetrics.h"
#include "resources/SavePictureAsLogo.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/MetricsSurface.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/CView.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "model/CImageSuper.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"

namespace {

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string, so a
// comparison with expected bytes fails rather than throws.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's contents. The temporary stream is closed when the statement ends, so the
// bytes can be read back at once.
void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class DesignFileOnDisk : public DesignFileFixture {
protected:
    DesignFileOnDisk() : session_(ui_) {}

    // A valid file and a damaged one (version 18) with the valid one as backup.
    void DamagedWithBackup(const std::string& name)
    {
        AddEveryKind(Doc());
        good_ = Bytes(Doc());
        damaged_ = good_;
        // The version is the first byte. It is the one difference between the two files, so a
        // refusal can only be due to it.
        damaged_[0] = 18;
        Put(Path(name + ".dtd"), damaged_);
        Put(Path(name + ".BAK"), good_);
    }

    // Declared before the session, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the host outlives the session.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::string good_;
    std::string damaged_;
};

TEST_F(DesignFileOnDisk, SavedFormOpensWithTheSameContents)
{
    AddEveryKind(Doc());
    // A load puts back a design file's kind code.
    Doc().DesignItems.pageCode = 22;
    // Opening measures the texts again and places every object by its
    // measurements; done here first, they keep their sizes and rectangles.
    CDC measuring(std::make_shared<platform::MetricsSurface>(platform::DeviceCaps{}));
    BoundLoadedObjects(measuring, Doc());
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("form.dtd")));
    const std::string saved = Contents(Path("form.dtd"));
    EXPECT_EQ(saved, Bytes(Doc()));
    // There was no earlier form.dtd, so there is nothing to keep as a backup.
    EXPECT_FALSE(std::filesystem::exists(Path("form.BAK")));

    auto opened = FreshDoc();
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("form.dtd")));
    EXPECT_EQ(opened->ListOf<CFormImage>().GetCount(), 1);
    // Serialising the opened document must give the file's bytes again, which covers every kind of
    // object without comparing fields.
    EXPECT_EQ(Bytes(*opened), saved);
    EXPECT_FALSE(opened->IsModified());
    // Nothing but the form was written into the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// ChangedOnLoad is used up by the open that sees it: the first open turns it into the modified
// state and clears it, so opening the same file again in the same document leaves it unmodified.
TEST_F(DesignFileOnDisk, AFormWhoseLoadChangedANameOpensModifiedOnce)
{
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("form.dtd")));
    auto opened = FreshDoc();
    opened->ChangedOnLoad = 1;  // as a table file located under another name leaves it
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("form.dtd")));
    EXPECT_TRUE(opened->IsModified());
    EXPECT_EQ(opened->ChangedOnLoad, 0);
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("form.dtd")));
    EXPECT_FALSE(opened->IsModified());
}

TEST_F(DesignFileOnDisk, SavingKeepsThePreviousFileAsItsBackup)
{
    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences_record::kCreateBackup;
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("form.dtd")));
    const std::string first = Contents(Path("form.dtd"));
    // The objects make the second file differ from the first, so the backup's contents tell which
    // save it came from.
    AddEveryKind(Doc());
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("form.dtd")));
    EXPECT_EQ(Contents(Path("form.BAK")), first);
    EXPECT_EQ(Contents(Path("form.dtd")), Bytes(Doc()));

    // Without the setting no backup is touched.
    GetWorkspace()->m_Preferences.OptionWords[0] &= ~Preferences_record::kCreateBackup;
    // The third save differs from the second. Were a backup still made, form.BAK would now hold
    // the second file's bytes instead of the first's.
    Doc().DeleteAllObjects(false);
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("form.dtd")));
    EXPECT_EQ(Contents(Path("form.BAK")), first);
}

TEST_F(DesignFileOnDisk, AFailedSaveLeavesNothingBehind)
{
    Put(Path("form.dtd"), "previous");
    // The target's folder is a file: nothing can be written there.
    ui_.AnswerMessageBox(IDOK);
    // form.dtd is used as if it were a folder, so the path cannot be created.
    EXPECT_FALSE(Doc().OnSaveDocument(WidePath("form.dtd/inner.dtd")));
    EXPECT_EQ(Contents(Path("form.dtd")), "previous");
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_NE(ui_.MessageBoxes()[0].request.text.find(u"was not saved"), CString::npos);
    // form.dtd is still the only entry, so the failed save has left no temporary file either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// A restore moves two files: the refused form becomes form_corrupt.BAK and form.BAK becomes
// form.dtd. Afterwards no form.BAK is left, and the document holds the backup's contents.
TEST_F(DesignFileOnDisk, ANewerVersionIsRefusedAndItsBackupRestored)
{
    DamagedWithBackup("form");
    ui_.OnDialog(CRestoreBackup::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CRestoreBackup::kCorruptPathId), WidePath("form.dtd"));
        EXPECT_EQ(d.Text(CRestoreBackup::kBackupPathId), WidePath("form.BAK"));
        EXPECT_FALSE(d.Text(CRestoreBackup::kBackupTimeId).empty());
        EXPECT_NE(d.Text(CRestoreBackup::kBackupSizeId).find(u"Kb"), CString::npos);
        d.Click(IDOK);
    });
    auto doc = FreshDoc();
    EXPECT_EQ(LoadDesignFile(*doc, WidePath("form.dtd")), DesignLoadResult::Restored);
    EXPECT_EQ(doc->ListOf<CFormLine>().GetCount(), 1);
    EXPECT_EQ(Contents(Path("form.dtd")), good_);
    EXPECT_EQ(Contents(Path("form_corrupt.BAK")), damaged_);
    EXPECT_FALSE(std::filesystem::exists(Path("form.BAK")));

    // A second restore replaces the older corrupted copy.
    std::string again = good_;
    // Another version number makes this damaged file differ from the first, so the last check can
    // tell which of them the corrupted copy holds.
    again[0] = 19;
    Put(Path("form.dtd"), again);
    // The first restore used the backup up, so a new one is put in place.
    Put(Path("form.BAK"), good_);
    ui_.OnDialog(CRestoreBackup::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    EXPECT_EQ(LoadDesignFile(*FreshDoc(), WidePath("form.dtd")), DesignLoadResult::Restored);
    EXPECT_EQ(Contents(Path("form_corrupt.BAK")), again);
}

TEST_F(DesignFileOnDisk, ADeclinedRestoreLeavesTheFilesAndAnEmptyForm)
{
    DamagedWithBackup("form");
    ui_.OnDialog(CRestoreBackup::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    ui_.AnswerMessageBox(IDOK);
    auto doc = FreshDoc();
    // The document starts with a line of its own, to show that a failed load leaves the form empty
    // rather than with its previous contents.
    doc->AddNewLine(0);
    EXPECT_EQ(LoadDesignFile(*doc, WidePath("form.dtd")), DesignLoadResult::Failed);
    EXPECT_EQ(doc->ListOf<CFormLine>().GetCount(), 0);
    EXPECT_EQ(Contents(Path("form.dtd")), damaged_);
    EXPECT_EQ(Contents(Path("form.BAK")), good_);
    // Declining the dialog is followed by exactly one message about the failure.
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
}

TEST_F(DesignFileOnDisk, DamageWithoutABackupIsReportedOnly)
{
    AddEveryKind(Doc());
    std::string cut = Bytes(Doc());
    // Half a file keeps its valid version byte and fails further on, where the data runs out.
    cut.resize(cut.size() / 2);
    Put(Path("cut.dtd"), cut);
    ui_.AnswerMessageBox(IDOK);
    EXPECT_FALSE(FreshDoc()->OnOpenDocument(WidePath("cut.dtd")));
    // With no cut.BAK beside the form there is nothing to offer, so the restore dialog must not
    // appear.
    EXPECT_TRUE(ui_.Dialogs().empty());
    EXPECT_EQ(ui_.MessageBoxes().size(), 1u);
}

TEST_F(DesignFileOnDisk, OnlyDesignFilesAreRead)
{
    Put(Path("job.hvj"), "x");
    ui_.AnswerMessageBox(IDOK);
    EXPECT_FALSE(Doc().ReadDesignFile(WidePath("job.hvj"), u"HVJ"));
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Form file 'job.hvj' with extension HVJ is unsupported");
    EXPECT_FALSE(LocateBackup(Doc(), WidePath("job.hvj")).has_value());
    // Even with a .BAK of the same name present, no backup is found for a file that is not a
    // design file.
    Put(Path("job.BAK"), "x");
    EXPECT_FALSE(LocateBackup(Doc(), WidePath("job.hvj")).has_value());
}

}  // namespace

namespace {

TEST_F(DesignFileOnDisk, OpenedFormTakesItsPageSizeAndLoadTime)
{
    Doc().PageSetup.flags &= ~MultiUpSettings_record::kPortrait;
    // Sizes are held in thousandths of a dot: 3300 x 1000 is 3300 dots, or 11 inches at 300 dots
    // to the inch.
    Doc().PageSetup.pageWidth = value_unit::Resolved(3300 * 1000, UnitInch);
    Doc().PageSetup.pageHeight = value_unit::Resolved(2550 * 1000, UnitInch);
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("wide.dtd")));

    auto opened = FreshDoc();
    // The values are cleared first, so what is checked below must have been set by the open.
    opened->PageWidthDots = 0;
    opened->PageHeightDots = 0;
    opened->DesignItems.openedAt = 0;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("wide.dtd")));
    EXPECT_EQ(opened->PageWidth, 3300 * 1000);
    EXPECT_EQ(opened->PageHeight, 2550 * 1000);
    EXPECT_EQ(opened->PageWidthDots, 3300);
    EXPECT_EQ(opened->PageHeightDots, 2550);
    EXPECT_GE(opened->DesignItems.openedAt, before);
}

// PrepareAfterLoad is called directly, without a file. A stored 3300 x 2550 page becomes 2550 x
// 3300 when portrait, but keeps its order when keepOrder is set; a landscape page already has its
// longer side as the width and stays as it is in both cases.
TEST_F(DesignFileOnDisk, PageSizeFollowsTheOrientationUnlessTheOrderIsKept)
{
    struct Case {
        bool portrait;
        bool keepOrder;
        int32_t width;
        int32_t height;
    };
    for (const Case c : {Case{true, false, 2550, 3300}, Case{false, false, 3300, 2550}, Case{true, true, 3300, 2550},
                         Case{false, true, 3300, 2550}}) {
        CDravikDoc& doc = Doc();
        if (c.portrait)
            doc.PageSetup.flags |= MultiUpSettings_record::kPortrait;
        else
            doc.PageSetup.flags &= ~MultiUpSettings_record::kPortrait;
        // Both sides are set anew for each row, so a row does not depend on what the call before
        // it left in the document.
        doc.PageSetup.pageWidth = value_unit::Resolved(3300 * 1000, UnitInch);
        doc.PageSetup.pageHeight = value_unit::Resolved(2550 * 1000, UnitInch);
        doc.PrepareAfterLoad(nullptr, c.keepOrder);
        // The streamed pair tells which row failed: portrait first, then keepOrder.
        EXPECT_EQ(doc.PageWidthDots, c.width) << c.portrait << c.keepOrder;
        EXPECT_EQ(doc.PageHeightDots, c.height) << c.portrait << c.keepOrder;
        EXPECT_EQ(doc.PageWidth, c.width * 1000);
    }
}

}  // namespace

namespace {

// Three rows trace the rule. A shown form with absent.csv gets the dialog, and removing the file
// empties the name. "NO DATA:5" names no file, so nothing is offered and the name is emptied too.
// A form without a view is not asked about, and it keeps absent.csv.
TEST_F(DesignFileOnDisk, DataFileOfAnOpenedFormIsOfferedOnlyWhenShownAndNamed)
{
    struct Case {
        const char16_t* dataFile;
        bool shown;
        bool offered;
        const char16_t* kept;  // the name the opened form holds
    };
    CView view;
    std::filesystem::create_directories(Path("Images"));
    // The picture is put in place so that the data file is the resource in question.
    ASSERT_TRUE(PutPicture("Images/picture.png"));
    for (const Case c : {Case{u"absent.csv", true, true, u""}, Case{u"NO DATA:5", true, false, u""},
                         Case{u"absent.csv", false, false, u"absent.csv"}}) {
        AddEveryKind(Doc());
        Doc().DataSettings.dataFileName = c.dataFile;
        ASSERT_TRUE(Doc().OnSaveDocument(WidePath("data.dtd")));
        auto opened = FreshDoc();
        if (c.shown)
            opened->SetFirstView(&view);
        // A shown form offers its missing data file; without it the form opens.
        if (c.offered)
            ui_.OnDialog(CMissingResourcesData::IDD, [](platform::DialogDriver& d) {
                // Chooses to go on without the data file; the open then succeeds instead of being
                // given up.
                d.Check(CMissingResources::kDataRemove).Click(IDOK);
            });
        const size_t boxes = ui_.MessageBoxes().size();
        ASSERT_TRUE(opened->OnOpenDocument(WidePath("data.dtd")));
        // The count is compared with the one taken before the open, because the host keeps its
        // messages across the rows.
        ASSERT_EQ(ui_.MessageBoxes().size(), boxes) << platform::Utf16ToUtf8(c.dataFile);
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        // A file that was not found is let go.
        EXPECT_EQ(opened->DataState.dataFileName, c.kept);
    }
}

}  // namespace

namespace {

// After a save the data file of a shown form is checked; the report changes
// nothing of the file written.
TEST_F(DesignFileOnDisk, ASaveOfAShownFormChecksItsDataFile)
{
    CView view;
    AddEveryKind(Doc());
    Doc().SetFirstView(&view);
    for (const char16_t* name : {u"NO DATA:3", u"absent.csv"}) {
        Doc().DataSettings.dataFileName = name;
        // Tells the two names apart by their first letter: absent.csv is reported, "NO DATA:3" is
        // not.
        const bool reported = name[0] == u'a';
        if (reported)
            ui_.AnswerMessageBox(IDOK);
        const size_t boxes = ui_.MessageBoxes().size();
        ASSERT_TRUE(Doc().OnSaveDocument(WidePath("saved.dtd")));
        ASSERT_EQ(ui_.MessageBoxes().size(), boxes + (reported ? 1 : 0));
        if (reported) {
            EXPECT_NE(ui_.MessageBoxes().back().request.text.find(u"File 'absent.csv' not found"), CString::npos);
        }
    }
    // The name is stored as UTF-16 with the low byte first, so each letter is followed by a zero
    // byte. The length of 12 is passed because the search text would otherwise end at its first
    // zero. Finding it shows that the file still names the data file after the report.
    EXPECT_NE(Contents(Path("saved.dtd")).find("a\0b\0s\0e\0n\0t\0", 0, 12), std::string::npos);
    // The view is local to the test while the document belongs to the fixture and lives longer, so
    // it is detached before the view goes.
    Doc().SetFirstView(nullptr);
}

// A data file that opens but cannot be read as data is reported with its
// reason and let go.
TEST_F(DesignFileOnDisk, AShownFormsUnreadableDataFileIsReportedWithItsReason)
{
    CView view;
    AddEveryKind(Doc());
    Doc().SetFirstView(&view);
    std::filesystem::create_directories(Path("Data"));
    // The first line gives the field names, and 12 and 34 are numbers. The file is found and
    // opened, and only then refused.
    Put(Path("Data/numeric.csv"), "12,34\r\n1,2\r\n");
    Doc().DataSettings.dataFileName = u"numeric.csv";
    ui_.AnswerMessageBox(IDOK);
    const size_t boxes = ui_.MessageBoxes().size();
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("numeric.dtd")));
    ASSERT_EQ(ui_.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(ui_.MessageBoxes().back().request.text.find(u"Field names cannot be numeric values"), CString::npos)
        << platform::Utf16ToUtf8(ui_.MessageBoxes().back().request.text);
    // The document must not hold on to a data file that it could not use.
    EXPECT_EQ(Doc().DataState.dataFile, nullptr);
    Doc().SetFirstView(nullptr);
}

// A form whose resources were substituted while it was read differs from
// its file: it opens modified, and the frame's note is used up.
TEST_F(DesignFileOnDisk, SubstitutedResourcesOpenTheFormModified)
{
    AddEveryKind(Doc());
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("card.dtd")));
    for (const bool substituted : {false, true}) {
        // Set before the open, which reads the note and clears it. It has to be false after both
        // rows, or the next form opened would count as modified as well.
        GetWorkspace()->m_SubstitutionApplied = substituted;
        auto opened = FreshDoc();
        ASSERT_TRUE(opened->OnOpenDocument(WidePath("card.dtd")));
        EXPECT_EQ(opened->IsModified(), substituted);
        EXPECT_FALSE(GetWorkspace()->m_SubstitutionApplied);
    }
}

// No check in a batch run or for a data-less layout; in a job the data file
// chosen for a missing one is tried before anything is reported.
TEST_F(DesignFileOnDisk, TheDataFileCheckIsSkippedOrTakesTheJobsReplacement)
{
    CView view;
    AddEveryKind(Doc());
    Doc().SetFirstView(&view);
    Workspace& frame = *GetWorkspace();
    // The folder is asked of the document, since that is where the replacement's bare name is
    // looked up.
    const CString folder = GetDataFolder(Doc(), false);
    std::filesystem::create_directories(platform::ToOsPath(folder));
    Put(platform::ToOsPath(folder + u"chosen.csv"), "NAME\nAnn\n");
    struct Case {
        bool batch;
        bool dataLess;
        const char16_t* replacement;
    };
    // The first row is a batch run and the second a layout without data, so neither checks the
    // file. In the third a job is open and chosen.csv exists, so it takes the place of absent.csv.
    // None of the three may add a message.
    for (const Case c : {Case{true, false, u""}, Case{false, true, u""}, Case{false, false, u"chosen.csv"}}) {
        frame.BatchCreation = c.batch;
        // A job counts as open only in the row that has a replacement.
        frame.JobOpen = c.replacement[0] != 0;
        frame.m_DataState.missingDataFileReplacement = c.replacement;
        Doc().DesignItems.dataLayout = c.dataLess ? kLayoutNoDataFile : 0;
        Doc().DataSettings.dataFileName = u"absent.csv";
        const size_t boxes = ui_.MessageBoxes().size();
        ASSERT_TRUE(Doc().OnSaveDocument(WidePath("saved.dtd")));
        EXPECT_EQ(ui_.MessageBoxes().size(), boxes) << c.batch << c.dataLess;
    }
    // The frame's flags are put back, and the data file the last row may have opened is let go
    // before the view is detached.
    frame.BatchCreation = false;
    frame.JobOpen = false;
    Doc().RemoveDataFile();
    Doc().SetFirstView(nullptr);
}

TEST_F(DesignFileOnDisk, OpeningMeasuresTheTextsAgainAndLeavesTheFormUnmodified)
{
    CFormText* text = Doc().AddNewText(0);
    // One default run gives the text something to measure.
    text->runs.Add(text_data_record{});
    // As another machine's fonts left it.
    text->measuredWidth = 777;
    text->measuredHeight = 777;
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("form.dtd")));

    auto opened = FreshDoc();
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("form.dtd")));
    const auto texts = opened->ListOf<CFormText>().Objects();
    ASSERT_EQ(texts.size(), 1u);
    // The stored 777 must be replaced by sizes worked out on this machine, yet measuring again
    // does not count as a change to the form.
    EXPECT_NE(texts[0]->measuredWidth, 777);
    EXPECT_NE(texts[0]->measuredHeight, 777);
    EXPECT_FALSE(opened->IsModified());
}

}  // namespace

// Opening takes the page set-up settings and output language from the document, not from the file.
// The test gives the document values that differ from the saved form's and expects them to
// survive; the page code is the exception, as a load puts back 22.
TEST_F(DesignFileOnDisk, OpeningKeepsTheDocumentsOwnPageSetUp)
{
    Doc().PageSetup.flags |= MultiUpSettings_record::kOrientationFixed;
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("fixed.dtd")));

    auto opened = FreshDoc();
    // After the valid flag come orientation 2, paper code 16, width 3000 and height 2000.
    opened->PageSetupSettings = PageSetupBlock{PageSetupBlock::kPaperValid, 2, 16, 3000, 2000};
    opened->OutputLanguage = 7;
    // The file has this flag set and the document has it cleared, so the last check shows which of
    // the two wins.
    opened->PageSetup.flags &= ~MultiUpSettings_record::kOrientationFixed;
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("fixed.dtd")));
    EXPECT_EQ(opened->PageSetupSettings.paperCode, 16);
    EXPECT_EQ(opened->PageSetupSettings.paperWidth, 3000);
    EXPECT_EQ(opened->PageSetupSettings.orientation, 2u);
    EXPECT_EQ(opened->OutputLanguage, 7);
    EXPECT_EQ(opened->DesignItems.pageCode, 22);
    EXPECT_FALSE(opened->PageSetup.flags & MultiUpSettings_record::kOrientationFixed);
}

// The job's data file replaces the form's own only in job mode and only if the job names one. With
// own.csv stored in the form, job.csv wins in the first row, while the empty name and the
// switched-off mode both leave own.csv.
TEST_F(DesignFileOnDisk, InJobModeTheJobsDataFileIsTheOpenedForms)
{
    AddEveryKind(Doc());
    Doc().DataSettings.dataFileName = u"own.csv";
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("data.dtd")));
    Workspace& frame = *GetWorkspace();
    CVplJob job;
    struct Case {
        bool jobMode;
        const char16_t* jobData;
        const char16_t* kept;
    };
    for (const Case c : {Case{true, u"job.csv", u"job.csv"}, Case{true, u"", u"own.csv"},
                         Case{false, u"job.csv", u"own.csv"}}) {
        frame.m_DataState.jobMode = c.jobMode;
        job.dataFileName = c.jobData;
        auto opened = FreshDoc();
        opened->Job = &job;
        ASSERT_TRUE(opened->OnOpenDocument(WidePath("data.dtd")));
        EXPECT_EQ(opened->DataSettings.dataFileName, c.kept) << c.jobMode << platform::Utf16ToUtf8(c.jobData);
        // The job belongs to the test, so it is detached before the document is destroyed at the
        // end of the pass.
        opened->Job = nullptr;
    }
    // Job mode is switched off again, so that the frame is left as it was found.
    frame.m_DataState.jobMode = false;
}

namespace {

// A shown form's pictures come with their files, where and as the form put
// them: the picture twice its natural size, turned or not.
TEST_F(DesignFileOnDisk, AShownFormsImagesAreAttachedWithTheirStoredPlaceScaleAndTurn)
{
    struct Case {
        uint32_t orientation;
        SIZE size;  // dots
    };
    std::filesystem::create_directories(Path("Images"));
    platform::RasterImage picture;
    // 60 x 30 pixels at 150 dpi measure 120 x 60 dots on a page of 300 dots to the inch.
    ASSERT_EQ(picture.Create(60, 30, 24), platform::kImageSuccess);
    picture.SetXResolution(150);
    picture.SetYResolution(150);
    ASSERT_EQ(platform::SaveImageFile(picture, WidePath("Images/pic.bmp"), platform::kFormatBmp),
              platform::kImageSuccess);
    CView view;
    // Twice the natural size is 240 x 120 dots. A quarter turn swaps the sides to 120 x 240, while
    // the top left corner stays at 400, 500.
    for (const Case c : {Case{0, {240, 120}}, Case{1, {120, 240}}}) {
        auto form = FreshDoc();
        CFormImage* image = form->AddNewImage(0);
        image->fileName = u"pic.bmp";
        image->imageKind = 1;
        image->xPos = Dots(400);
        image->yPos = Dots(500);
        image->resolution = 150;
        image->xScale = image->yScale = 4000;  // twice the natural 2000 at 150 dpi
        // Marks the scale as chosen by hand, so that opening keeps 4000 instead of going back to
        // the natural 2000.
        image->customScale = 1;
        image->orientation = c.orientation;
        ASSERT_TRUE(form->OnSaveDocument(WidePath("pictures.dtd")));

        auto opened = FreshDoc();
        opened->SetFirstView(&view);
        ASSERT_TRUE(opened->OnOpenDocument(WidePath("pictures.dtd")));
        ASSERT_EQ(opened->ListOf<CFormImage>().GetCount(), 1);
        const CFormImage& shown = *opened->ListOf<CFormImage>().Objects().front();
        // The holder is there only once the picture's file has been attached, and the size checks
        // below depend on that.
        ASSERT_NE(shown.imageHolder, nullptr) << c.orientation;
        EXPECT_EQ(shown.xScale, 4000);
        EXPECT_EQ(shown.customScale, 1);
        EXPECT_EQ(shown.objectRect.left, 400);
        EXPECT_EQ(shown.objectRect.top, 500);
        EXPECT_EQ(shown.objectRect.right - shown.objectRect.left, c.size.cx) << c.orientation;
        EXPECT_EQ(shown.objectRect.bottom - shown.objectRect.top, c.size.cy) << c.orientation;
        // Attaching the pictures must not make the form count as changed.
        EXPECT_FALSE(opened->IsModified());
        opened->SetFirstView(nullptr);
    }
}

// A form with a box and a picture, loose or fitted to the box (its scale
// then the fit's own, not the picture's natural one): opened in a view and
// saved twice, the picture keeps its rectangle, scale and bytes.
TEST_F(DesignFileOnDisk, ABoxAndAnImageKeepTheirRectanglesAndBytesThroughRepeatedSaves)
{
    std::filesystem::create_directories(Path("Images"));
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(60, 30, 24), platform::kImageSuccess);
    picture.SetXResolution(100);
    picture.SetYResolution(100);
    ASSERT_EQ(platform::SaveImageFile(picture, WidePath("Images/pic.png"), platform::kFormatPng),
              platform::kImageSuccess);
    CView view;
    // One round of opening and saving the same file. It gives the bytes written, or an empty
    // string if either step fails, and hands the document out so that its objects can be checked
    // afterwards.
    const auto openAndSave = [&](std::unique_ptr<CDravikDoc>& doc) {
        doc = FreshDoc();
        doc->SetFirstView(&view);
        const bool done = doc->OnOpenDocument(WidePath("boxed.dtd")) && doc->OnSaveDocument(WidePath("boxed.dtd"));
        // Detached on success and failure alike, as the document is kept beyond this call.
        doc->SetFirstView(nullptr);
        return done ? Contents(Path("boxed.dtd")) : std::string();
    };
    for (const bool fitted : {false, true}) {
        auto form = FreshDoc();
        CFormBox* box = AddSizedBox(*form);
        box->width = Dots(300);
        box->height = Dots(200);
        box->CalcBounds(*form);
        CFormImage* image = form->AddNewImage(0);
        image->fileName = u"pic.png";
        image->imageKind = 19;
        image->xPos = Dots(900);
        image->yPos = Dots(1200);
        if (fitted) {
            // As Fit to Box leaves it: tied to the box, at the fit's scale.
            image->placement = 1;
            image->fitToFrame = 1;
            // The offset inside the frame. It must not shift the expected rectangle, which starts
            // at the image's own position.
            image->frameSizeX = Dots(100);
            image->frameSizeY = Dots(100);
            // The fit takes the size of the box, 300 x 200, rather than the picture's proportions.
            image->fitWidth = 300;
            image->fitHeight = 200;
            image->resolution = 100;
            image->xScale = image->yScale = 1000;
        }
        ASSERT_TRUE(form->OnSaveDocument(WidePath("boxed.dtd")));

        std::unique_ptr<CDravikDoc> opened, again;
        const std::string second = openAndSave(opened);
        // The order matters: the second round reads what the first one wrote, so a drift that
        // builds up with each save would show in the third file.
        const std::string third = openAndSave(again);
        ASSERT_FALSE(second.empty());
        ASSERT_EQ(opened->ListOf<CFormImage>().GetCount(), 1);
        ASSERT_EQ(again->ListOf<CFormImage>().GetCount(), 1);
        ASSERT_EQ(again->ListOf<CFormBox>().GetCount(), 1);
        const CFormImage& first = *opened->ListOf<CFormImage>().Objects().front();
        const CFormImage& shown = *again->ListOf<CFormImage>().Objects().front();
        // The fitted picture takes the box's 300 x 200 dots from 900, 1200. The loose one has its
        // natural size: at 100 dpi a pixel is 3 dots, so 60 x 30 pixels give 180 x 90 and the
        // rectangle ends at 1080, 1290.
        const RECT expected = fitted ? RECT{900, 1200, 1200, 1400} : RECT{900, 1200, 1080, 1290};
        for (const CFormImage* read : {&first, &shown}) {
            EXPECT_EQ(read->objectRect.left, expected.left) << fitted;
            EXPECT_EQ(read->objectRect.top, expected.top) << fitted;
            EXPECT_EQ(read->objectRect.right, expected.right) << fitted;
            EXPECT_EQ(read->objectRect.bottom, expected.bottom) << fitted;
            // 3000 is the natural scale at 100 dpi, 300 / 100 x 1000. The fitted picture keeps the
            // 1000 it was stored with.
            EXPECT_EQ(read->xScale, fitted ? 1000 : 3000) << fitted;
            EXPECT_EQ(read->customScale, 0) << fitted;
        }
        EXPECT_EQ(third.size(), second.size()) << fitted;
        // Compares the position of the first differing byte with the file's size, so a failure
        // names the offset instead of printing two whole files.
        EXPECT_EQ(std::mismatch(second.begin(), second.end(), third.begin(), third.end()).first - second.begin(),
                  static_cast<std::ptrdiff_t>(second.size()))
            << fitted;
    }
}

// A printer logo read turned and placed gets its file's bitmap turned as
// stored, where it was.
TEST_F(DesignFileOnDisk, ALoadedLogoIsAttachedWhereItWasAndTurnedAsStored)
{
    const CString images = GetImagesFolder(Doc(), false);
    std::filesystem::create_directories(platform::ToOsPath(images));
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(120, 40, 1), platform::kImageSuccess);
    picture.SetXResolution(300);
    picture.SetYResolution(300);
    ASSERT_TRUE(SaveImageAsPrinterLogo(Doc(), u"Badge", picture, 120, 40, 0, 0));
    CView view;
    // unnumbered
    Doc().SetFirstView(&view);
    // As the design file's record left it: a quarter turn, sideways sizes.
    CFormLogo* logo = Doc().AddNewLogo(0);
    logo->logoName = u"Badge";
    logo->logoPath = u"Badge.LGP";
    logo->logoKind = 3;
    logo->turnToDo = 1;
    logo->logoOrientation = 1;
    // The stored sizes are those after the turn: the 120 x 40 picture stands 40 wide and 120 high.
    logo->logoWidth = 40;
    logo->logoHeight = 120;
    logo->xPos = Dots(300);
    logo->yPos = Dots(700);
    // Called directly with the logo's fields as a load would leave them, so no design file is
    // needed.
    ASSERT_TRUE(AttachLoadedLogo(Doc(), *logo, images + u"Badge.LGP", 0));
    ASSERT_TRUE(logo->HasBitmap());
    // Attaching turns the bitmap but leaves the turn recorded. Were it cleared or counted twice,
    // the next save would store a different orientation.
    EXPECT_EQ(logo->turnToDo, 1u);
    EXPECT_EQ(logo->logoOrientation, 1u);
    EXPECT_EQ(logo->logoImage->Width(), 40) << "the bitmap turned";
    EXPECT_EQ(logo->logoImage->Height(), 120);
    EXPECT_EQ(logo->logoWidth, 40);
    // Turned once, it hangs to the left of its point.
    EXPECT_EQ(logo->objectRect.right, 300);
    // The stored position is the right edge of the turned logo: 300 - 40 = 260 on the left, with
    // the top still at 700.
    EXPECT_EQ(logo->objectRect.left, 260);
    EXPECT_EQ(logo->objectRect.top, 700);
    Doc().SetFirstView(nullptr);
}

// A logo saved from a picture is known only by its ".LGP" file: read again
// with that file where it was saved, the form lists nothing as missing and
// keeps the logo, at the number the header gave it.
TEST_F(DesignFileOnDisk, ALogoSavedAsAPrinterLogoFileIsFoundWhenTheFormIsReadAgain)
{
    const CString images = GetImagesFolder(Doc(), false);
    std::filesystem::create_directories(platform::ToOsPath(images));
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(120, 40, 1), platform::kImageSuccess);
    picture.SetXResolution(300);
    picture.SetYResolution(300);
    const auto saved = SaveImageAsPrinterLogo(Doc(), u"Badge", picture, 120, 40, 0, 0);
    ASSERT_TRUE(saved);
    CView view;
    Doc().SetFirstView(&view);
    // The logo is attached through the path that the save returned, so the form and the file agree
    // on the name.
    ASSERT_NE(Doc().AttachLogoFile(Doc().AddNewLogo(0), u"Badge", saved->path, 3, 0, false), nullptr);
    ASSERT_TRUE(Doc().OnSaveDocument(WidePath("logo.dtd")));
    // The view is handed on to the document opened next, so this one lets go of it.
    Doc().SetFirstView(nullptr);

    auto opened = FreshDoc();
    opened->SetFirstView(&view);
    ASSERT_TRUE(opened->OnOpenDocument(WidePath("logo.dtd")));
    EXPECT_EQ(opened->MissingResources.GetSize(), 0);
    // No dialog was queued either, so the logo must have been found without asking.
    EXPECT_TRUE(ui_.Dialogs().empty()) << ui_.Log().size();
    EXPECT_TRUE(ui_.Failures().empty());
    ASSERT_EQ(opened->ListOf<CFormLogo>().GetCount(), 1);
    const CFormLogo& logo = *opened->ListOf<CFormLogo>().Objects().front();
    EXPECT_TRUE(logo.HasBitmap());
    EXPECT_EQ(logo.logoNumber, kFirstLogoNumber);
    // A logo entered twice, once from the header and once from its file, would have moved this
    // number on by one.
    EXPECT_EQ(opened->FontTable.lastLogoNumber, kFirstLogoNumber) << "the logo is entered once";
    opened->SetFirstView(nullptr);

    // Without its file the logo is still offered as missing.
    std::filesystem::remove(platform::ToOsPath(saved->path));
    auto bare = FreshDoc();
    bare->SetFirstView(&view);
    // Gathered over both dialogs: it becomes true as soon as either of them finds the logo in the
    // list.
    bool logoListed = false;
    // The list is read while the dialog is open, when it holds what is being asked about, and then
    // the dialog is declined.
    const auto cancel = [&](platform::DialogDriver& d) {
        for (int i = 0; i < bare->MissingResources.GetSize(); ++i)
            logoListed |= bare->MissingResources[i].kind == kMissingLogo
                && platform::FieldText(bare->MissingResources[i].name) == u"Badge";
        d.Click(IDCANCEL);
    };
    // Declined, the form is read once more without the missing objects and
    // asked about once again.
    ui_.OnDialog(CMissingResourcesImages::IDD, cancel).OnDialog(CMissingResourcesImages::IDD, cancel);
    // The result is left unchecked, since the test is about what was listed and how often it was
    // asked.
    bare->OnOpenDocument(WidePath("logo.dtd"));
    EXPECT_TRUE(logoListed);
    // Both queued dialogs must have been used, which confirms the second question.
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    bare->SetFirstView(nullptr);
}

}  // namespace
