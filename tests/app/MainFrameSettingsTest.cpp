/*
 * Checks what the main frame takes from the profile and the user folder when it is built, and what
 * it writes back on SaveSettings or OnClose. Settings and files must be in place before the frame
 * is made, since construction reads them; tests that need a second reading build a new frame.
 * Dialogs and message boxes are scripted through host_ beforehand and are answered while the frame
 * runs. Paths lie below the fixture's temporary root. The tests also cover the folder check, the
 * text for failed deletions and the check of resource locations.
 */
#include <cstring>
#include <vector>

#include "AppFixture.h"
#include "app/CDefineWindowsUserName.h"
#include "app/CShowListOfItems.h"
#include "platform/ui/CListBox.h"
#include "app/UserFolderSearch.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Messages.h"

namespace {

using MainFrameSettings = AppFixture;

TEST_F(MainFrameSettings, FirstQualifyingFolderBecomesTheUserFolder)
{
    // "User Folder" first, then the shared data folder, then Documents.
    MakeUserFolder("data/Torvanis");
    MakeUserFolder("home/Documents/Torvanis");
    // The stored folder does not exist, so the search moves on to the shared data folder, which
    // wins over Documents.
    SetText(u"User Folder", Wide("missing"));
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_EQ(frame_->m_Workspace.UserFolder, Wide("data/Torvanis/"));
    EXPECT_TRUE(frame_->m_Workspace.m_UserFolderIsPublic);
    EXPECT_EQ(frame_->m_Workspace.m_PublicProgramFolder, Wide("data/Torvanis"));

    // With the shared folder gone Documents is next, and neither public setting is filled.
    std::filesystem::remove_all(root_ / "data/Torvanis");
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_EQ(frame_->m_Workspace.UserFolder, Wide("home/Documents/Torvanis/"));
    EXPECT_FALSE(frame_->m_Workspace.m_UserFolderIsPublic);
    EXPECT_EQ(frame_->m_Workspace.m_PublicProgramFolder, u"");

    MakeUserFolder("mine");
    SetText(u"User Folder", Wide("mine") + u"/");  // one trailing separator is dropped
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_EQ(frame_->m_Workspace.UserFolder, Wide("mine/"));
    // The shared folder is named here although it was removed above: when the stored folder
    // qualifies, this value does not depend on its being there.
    EXPECT_EQ(frame_->m_Workspace.m_PublicProgramFolder, Wide("data/Torvanis"));
}

// A template counts if its name has at least ten characters, does not start with a dot and does
// not end in _USER in either case: Labels.tpl has ten and passes, Cards.tpl has nine and fails.
// One such file is enough, whatever lies beside it.
TEST_F(MainFrameSettings, FolderQualifiesOnlyWithFormsAndAStandardTemplate)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool forms;
        bool expected;
    };
    const Case cases[] = {
        {"standard", {"Labels.tpl"}, true, true},
        {"user templates only", {"Labels_USER.tpl", "cards_user.TPL"}, true, false},
        {"nine characters", {"Cards.tpl"}, true, false},
        {"hidden", {".Labels.tpl"}, true, false},
        {"no forms", {"Labels.tpl"}, false, false},
        {"mixed", {"Labels_USER.tpl", "Envelope.tpl"}, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets a folder of its own, so files of an earlier case cannot make a later one
        // qualify.
        const std::string folder = "case" + std::to_string(n++);
        std::filesystem::create_directories(root_ / folder);
        if (c.forms)
            std::filesystem::create_directories(root_ / folder / "forms");  // found without regard to case
        for (const std::string& file : c.files)
            WriteFile(folder + "/" + file);
        EXPECT_EQ(IsUsableUserFolder(Wide(folder)), c.expected) << c.name;
    }
}

TEST_F(MainFrameSettings, InitialEnvironmentFileIsMadeOnceWithItsTwoLines)
{
    CMainFrame& frame = BuildFrame();
    const auto bytes = platform::ReadFileBytes(frame.m_Workspace.UserFolder + u"HALVINT.ENV");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "LANGUAGE HV3;\nFORMAT FDL;\n");
    // Fourteen bytes for the first line and twelve for the second, with bare line feeds and no
    // terminator.
    EXPECT_EQ(bytes->size(), 26u);

    MakeUserFolder("other");
    // A file of the same base name, in lower case and with another extension, is enough to stop
    // the new one from being made.
    WriteFile("other/halvint.en1", "mine");
    CreateInitialEnvironmentFile(Wide("other"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "other/HALVINT.ENV"));
}

TEST_F(MainFrameSettings, WithoutAUserFolderTheUserIsAskedForTheirName)
{
    // The Forms folder alone does not qualify, because there is no template in it.
    std::filesystem::create_directories(root_ / "home/Documents/Torvanis/Forms");
    SetText(u"Windows Users Name", u"alice");
    // A new name searches again; the folders stay missing, so the second
    // time the user gives up.
    host_.OnDialog(CDefineWindowsUserName::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CDefineWindowsUserName::kUserNameEdit), u"alice");
        d.Type(CDefineWindowsUserName::kUserNameEdit, u"bob").Click(IDOK);
    });
    // Scripts are used up in the order they are queued, so this one answers the second time the
    // dialog opens.
    host_.OnDialog(CDefineWindowsUserName::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    // After giving up, the frame falls back to the current folder, with a separator added.
    const CString working = platform::CurrentFolder().value() + u"/";
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_EQ(host_.PendingSteps(), 0u);
    EXPECT_EQ(frame_->m_Workspace.UserFolder, working);
    EXPECT_EQ(frame_->m_Workspace.m_UserName, u"bob");
    // The new name stays in the workspace only. The profile keeps alice because no folder was
    // found for bob.
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"Windows Users Name"), u"alice");
}

TEST_F(MainFrameSettings, ChangedUserNameIsKeptOnceTheFolderIsFound)
{
    host_.OnDialog(CDefineWindowsUserName::IDD, [this](platform::DialogDriver& d) {
        // Made before OK is pressed, so the search that follows the new name finds it.
        MakeUserFolder("home/Documents/Torvanis");  // appears meanwhile
        d.Type(CDefineWindowsUserName::kUserNameEdit, u"carol").Click(IDOK);
    });
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_EQ(frame_->m_Workspace.UserFolder, Wide("home/Documents/Torvanis/"));
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"Windows Users Name"), u"carol");
}

TEST_F(MainFrameSettings, OldErrorListingsAreRemovedAtStart)
{
    MakeUserFolder("user");
    // One upper and one lower case extension: both must go, which a case-sensitive match would
    // miss.
    WriteFile("user/DTD.ERR");
    WriteFile("user/card.err");
    WriteFile("user/keep.txt");
    BuildFrame();
    EXPECT_FALSE(std::filesystem::exists(root_ / "user/DTD.ERR"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "user/card.err"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/keep.txt"));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(MainFrameSettings, PostScriptTableIsReadAtStartAndWrittenWhenChanged)
{
    MakeUserFolder("user");
    WriteFile("user/PostScript.Tbl", "; shop fonts\r\n+Helvetica,Helvetica,Roman\r\n");
    CMainFrame& frame = BuildFrame();
    // The comment line is kept as entry 0, so the font line is entry 1, and its leading plus sign
    // makes it protected.
    ASSERT_EQ(frame.m_Workspace.m_PostScriptMap.GetSize(), 2);
    EXPECT_EQ(frame.m_Workspace.m_PostScriptMap[1].isProtected, 1);
    frame.m_Workspace.m_PostScriptMap.RemoveAt(0);
    // The table is written on closing when this flag is set; the entry was removed directly from
    // the map, so the test sets the flag itself.
    frame.m_Workspace.m_PostScriptTableChanged = true;
    frame.OnClose();
    EXPECT_EQ(platform::ReadFileBytes(Wide("user/PostScript.Tbl")).value_or(""), "+Helvetica,Helvetica,Roman\r\n");
}

// The initialiser holds the number of failures, the first file, its reason, and a flag that leaves
// the reason out. No failures give no message, one names the file, and more give only the count
// and the folder.
TEST(ErrorFileDeletionMessage, NamesOneFailureOrCountsSeveral)
{
    EXPECT_FALSE(ErrorFileDeletionMessage(u"/u/", {}));
    EXPECT_EQ(ErrorFileDeletionMessage(u"/u/", {1, u"a.ERR", u"Permission denied", false}),
              u"Couldn't remove file 'a.ERR'; Permission denied");
    EXPECT_EQ(ErrorFileDeletionMessage(u"/u/", {3, u"a.ERR", u"Permission denied", false}),
              u"When attempting to remove old .err files in folder '/u/', 3 could not be deleted (Permission denied)");
    EXPECT_EQ(ErrorFileDeletionMessage(u"/u/", {2, u"a.ERR", u"Permission denied", true}),
              u"When attempting to remove old .err files in folder '/u/', 2 could not be deleted");
}

// A stored 0 gives the default of 100. Small values are taken as points: 12 becomes 120, and 20
// becomes 200, which is cut to 160. The value 24 is already taken as tenths and stays.
TEST_F(MainFrameSettings, DataFontSizeIsCorrected)
{
    // Points become tenths; the maximum holds after scaling too.
    const std::pair<int, int> cases[] = {{0, 100}, {12, 120}, {200, 160}, {20, 160}, {24, 24}, {90, 90}};
    for (const auto& [stored, expected] : cases) {
        SetInt(u"Data Font Size", stored);
        frame_.reset();
        BuildFrame();
        EXPECT_EQ(frame_->m_Workspace.m_DataFontSize, expected) << stored;
    }
}

// Packs left, top, right and bottom as four 32-bit integers in the machine's own byte order, the
// 16-byte form in which the profile holds the frame rectangle.
std::vector<uint8_t> RectangleBytes(int32_t l, int32_t t, int32_t r, int32_t b)
{
    const int32_t edges[4] = {l, t, r, b};
    std::vector<uint8_t> bytes(16);
    std::memcpy(bytes.data(), edges, 16);
    return bytes;
}

// The screen is 1920 by 1080 here. A left edge of 1915 leaves 5 columns in view, which is too
// little, while 1900 leaves 20 and is kept. A discarded rectangle reads as all zeros, and so does
// an entry of 12 bytes, which is too short for four edges.
TEST_F(MainFrameSettings, FrameRectangleOffTheScreenIsDiscarded)
{
    struct Case {
        std::vector<uint8_t> bytes;
        CRect expected;
    };
    const Case cases[] = {
        {RectangleBytes(100, 50, 900, 700), CRect(100, 50, 900, 700)},
        {RectangleBytes(1915, 50, 2500, 700), CRect()},   // 5 pixels on the screen
        {RectangleBytes(-800, -600, -10, -10), CRect()},
        {RectangleBytes(1900, 1000, 2500, 1400), CRect(1900, 1000, 2500, 1400)},  // 20 x 80 visible
        {std::vector<uint8_t>(12, 0x10), CRect()},          // not a rectangle
    };
    for (const Case& c : cases) {
        app_.Profile().WriteProfileBinary(g_SettingsSection, u"Frame Rectangle", c.bytes);
        frame_.reset();
        BuildFrame();
        EXPECT_EQ(frame_->m_FrameRect.left, c.expected.left);
        EXPECT_EQ(frame_->m_FrameRect.right, c.expected.right);
        EXPECT_EQ(frame_->m_FrameRect.bottom, c.expected.bottom);
    }
}

TEST_F(MainFrameSettings, SavedWindowIsUsedOnlyWhenBothCornersLieInsideTheScreen)
{
    CMainFrame& frame = BuildFrame();
    // Pixels count from 0, so 1919 and 1079 are the last column and row inside the screen, and
    // 1920 is already outside.
    frame.m_FrameRect = CRect(10, 10, 1919, 1079);
    EXPECT_TRUE(frame.PreCreateWindow());
    frame.m_FrameRect = CRect(10, 10, 1920, 1079);  // on the right edge
    EXPECT_FALSE(frame.PreCreateWindow());
}

TEST_F(MainFrameSettings, TabsAreReadByTypeAndWrittenOnlyWhenThereAreTabs)
{
    SetInt(u"Tab Type", 2);
    SetInt(u"Tab Unit", 2);
    SetText(u"Tab Locations", u"300, x,450.5,,900");
    CMainFrame& frame = BuildFrame();
    ASSERT_EQ(frame.m_Workspace.m_TabStops.GetSize(), 2);  // "x" skipped, stops at the empty piece
    // Locations are kept in thousandths of the stored number, so 300 becomes 300000 and 450.5
    // becomes 450500. Saving turns them back into text, without the skipped pieces.
    EXPECT_EQ(frame.m_Workspace.m_TabStops[0].value, 300000);
    EXPECT_EQ(frame.m_Workspace.m_TabStops[1].value, 450500);
    EXPECT_EQ(frame.m_Workspace.m_TabStops[1].Unit(), 2u);

    frame.SaveSettings();
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"Tab Locations"), u"300,450.5");

    // Deleted because the first save may have left them; only then does their absence after the
    // next save show that nothing was written.
    app_.Profile().DeleteEntry(g_SettingsSection, u"Use Leader");
    app_.Profile().DeleteEntry(g_SettingsSection, u"Leader");
    frame.m_Workspace.m_TabStops.RemoveAll();
    frame.m_Workspace.m_TabType = 4;
    frame.SaveSettings();
    // GetInt gives -12345 for an entry that does not exist.
    EXPECT_EQ(GetInt(u"Use Leader"), -12345);
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"Leader", u"absent"), u"absent");

    // Type 1 reads the location as the single default tab and leaves the list of stops empty.
    SetInt(u"Tab Type", 1);
    SetText(u"Tab Locations", u"150");
    frame_.reset();
    BuildFrame();
    EXPECT_EQ(frame_->m_Workspace.m_DefaultTab.value, 150000);
    EXPECT_TRUE(frame_->m_Workspace.m_TabStops.IsEmpty());
}

TEST_F(MainFrameSettings, FrameSettingsRoundTripThroughTheStore)
{
    // 0x5D is 0101 1101 in binary. From the lowest bit: A is 1, B is 0, the three bits of levelC
    // are 7, D is 0 and E is 1.
    SetInt(u"PDF Flags", 0x5D);
    // Only the low 16 bits survive: 70000 less 65536 is 4464.
    SetInt(u"CropMarkLength", 70000);  // stored by truncation
    SetText(u"Resource Set", u"NOSUCHSET");
    // The default document loads the named set first, and says it is missing.
    host_.AnswerMessageBox(IDOK);
    CMainFrame& frame = BuildFrame();
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_NE(host_.MessageBoxes()[0].request.text.find(u"NOSUCHSET.env not found"), CString::npos);
    EXPECT_TRUE(frame.m_Workspace.m_PdfOptions.optionA);
    EXPECT_FALSE(frame.m_Workspace.m_PdfOptions.optionB);
    EXPECT_EQ(frame.m_Workspace.m_PdfOptions.levelC, 7);
    EXPECT_FALSE(frame.m_Workspace.m_PdfOptions.optionD);
    EXPECT_TRUE(frame.m_Workspace.m_PdfOptions.optionE);
    EXPECT_EQ(frame.m_Workspace.m_CropMarks.length, static_cast<uint16_t>(70000));
    EXPECT_EQ(frame.m_Workspace.m_ResourceSetName, u"HALVINT");  // no such ".env" in the user folder
    EXPECT_EQ(frame.m_Workspace.m_DefaultBleed, 37500);
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontName, u"Arial");
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontSize, 1200);

    frame.m_Workspace.m_PdfOptions.levelC = 2;
    frame.m_Workspace.m_PrinterMargin = 1234;
    frame.SaveSettings();
    // Only the three bits of levelC change: 7 becomes 2, so 0x5D loses 0x14 and gives 0x49. The
    // other options keep their bits.
    EXPECT_EQ(GetInt(u"PDF Flags"), 0x49);
    EXPECT_EQ(GetInt(u"Printer Margin"), 1234);
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"User Folder"), frame.m_Workspace.UserFolder);
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"Resource Set"), u"HALVINT");
    EXPECT_EQ(GetInt(u"Registry Version"), -12345);
}

// Three folders for three outcomes: Fonts is missing and has a default to go to, Images is missing
// without one, and Data exists. Only the first is changed and listed.
TEST_F(MainFrameSettings, MissingFolderSettingsAreCorrectedToTheDefaults)
{
    CMainFrame& frame = BuildFrame();
    std::filesystem::create_directories(root_ / "user/Fonts");
    platform::CopyToField(frame.m_Workspace.m_DefaultDoc->FontsFolder, Wide("gone/Fonts/"));
    platform::CopyToField(frame.m_Workspace.m_DefaultDoc->ImagesFolder, Wide("gone/Images/"));  // no default folder either
    platform::CopyToField(frame.m_Workspace.m_DefaultDoc->DataFolder, Wide("user/Forms/"));     // exists
    CStringArray listed;
    CString header;
    // Queued before the check runs. The script copies the header and the rows out, because the
    // dialog is gone by the time they are compared.
    host_.OnDialog(CShowListOfItems::IDD, [&](platform::DialogDriver& d) {
        header = d.Text(CShowListOfItems::kHeaderId);
        auto& list = *d.Dialog().GetDlgItemAs<CListBox>(CShowListOfItems::kListId);
        for (int i = 0; i < list.GetCount(); ++i)
            listed.push_back(list.GetText(i));
        // Cancel does not hold the correction back: the fonts folder is still changed afterwards.
        d.Click(IDCANCEL);
    });
    frame.CheckResourceSetLocations();
    EXPECT_EQ(platform::FieldText(frame.m_Workspace.m_DefaultDoc->FontsFolder), frame.m_Workspace.UserFolder + u"Fonts/");
    EXPECT_EQ(platform::FieldText(frame.m_Workspace.m_DefaultDoc->ImagesFolder), Wide("gone/Images/"));
    EXPECT_EQ(platform::FieldText(frame.m_Workspace.m_DefaultDoc->DataFolder), Wide("user/Forms/"));
    EXPECT_EQ(header, u"One or more directory Locations, shown below, do not exist and will be corrected to default paths.");
    EXPECT_EQ(listed, CStringArray{Wide("gone/Fonts/")});
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(frame.m_Workspace.m_DefaultDoc->Modified, 1);

    // The corrected record's resource set is written back, under the file's own name, when the frame closes.
    frame.OnClose();
    const auto source = platform::ReadFileBytes(Wide("user/HALVINT.ENV"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->find("gone/Fonts/"), std::string::npos) << *source;
    EXPECT_NE(source->find("gone/Images/"), std::string::npos) << *source;
    // The upper-case file must be rewritten in place, without a second file that differs only in
    // the case of its extension.
    EXPECT_FALSE(platform::PathExists(Wide("user/HALVINT.env")));
}

}  // namespace
