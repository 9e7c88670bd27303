/*
 * Checks what the main frame sets up when it is built and what it clears away when it goes. The
 * tests write files or settings first, since the constructor reads them, then build a frame and
 * look at its workspace: reference time, default ink, PostScript font table and saved pane layout.
 * Rebuilding the frame over the same application shows what carries over from one start to the
 * next. The last two tests take the other end and check that temporary files and the open project
 * are gone.
 */
#include <ctime>
#include <vector>

#include "AppFixture.h"
#include "app/CMainFrameSettingsFonts.h"
#include "app/CMainFrameSettingsPanes.h"
#include "app/FrameCommandIds.h"
#include "model/DataFileState.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "resources/ParseEnvironment.h"
#include "wizard/CIdentifyProject.h"
#include "workspace/Workspace.h"

namespace {

using FrameStartupValues = AppFixture;

// Only the display name and the style vary between rows; the PostScript name is always "Printer".
PostScript_map_record StartupPostScriptRow(std::u16string_view display, uint16_t style)
{
    PostScript_map_record row;
    platform::CopyToField(row.displayName, display);
    platform::CopyToField(row.postScriptName, u"Printer");
    row.style = style;
    return row;
}

// The style code is 2 for bold or 4 for light, plus 1 for italic, so BOLD ITALIC gives 3 and LIGHT
// ITALIC gives 5.
TEST_F(FrameStartupValues, PostScriptRowsTakeTheStyleOfTheirResourceFont)
{
    OrvexDoc_struct doc;
    ASSERT_EQ(ParseEnvironment(doc, "FONT Heavy = 'H.FNT' BOLD (24, 50/40);\n"
                                    "FONT HeavySlant = 'HS.FNT' BOLD ITALIC (24, 50/40);\n"
                                    "FONT Thin = 'T.FNT' LIGHT (24, 50/40);\n"
                                    "FONT ThinSlant = 'TS.FNT' LIGHT ITALIC (24, 50/40);\n"
                                    "FONT Plain = 'P.FNT' (24, 50/40);\n"
                                    "FONT PlainSlant = 'PS.FNT' ITALIC (24, 50/40);\n"),
              0);
    // Lies outside the codes 1 to 5 that marking writes, so a row that still holds 16 was left
    // alone.
    constexpr uint16_t kUntouched = 16;  // Roman-Compressed
    struct Case {
        std::u16string_view name;
        uint16_t expected;
    };
    // A plain font and an unknown name both leave the row's style as it was. "Nowhere" is listed
    // twice to see how a repeated missing name is recorded.
    const Case cases[] = {
        {u"Heavy", 2}, {u"HeavySlant", 3}, {u"Thin", 4}, {u"ThinSlant", 5},
        {u"Plain", kUntouched}, {u"PlainSlant", 1}, {u"Nowhere", kUntouched}, {u"Nowhere", kUntouched},
    };
    PostScriptFontMap map;
    for (const Case& c : cases)
        map.Add(StartupPostScriptRow(c.name, kUntouched));
    // The name already in the list must survive: marking appends to it, and adds "Nowhere" once
    // although two rows carry it.
    CStringArray missing{u"Earlier"};
    MarkPostScriptFontRows(doc, map, missing);
    // Comparing by index relies on the map keeping the order in which the rows were added.
    for (int i = 0; i < map.GetSize(); ++i)
        EXPECT_EQ(map[i].style, cases[i].expected) << platform::Utf16ToUtf8(CString(cases[i].name));
    EXPECT_EQ(missing, (CStringArray{u"Earlier", u"Nowhere"}));
}

TEST_F(FrameStartupValues, FrameSetsItsReferenceTimeDefaultInkAndSortedFontTable)
{
    MakeUserFolder("user");
    // Zapf stands before Arial and the comment between them; the sorted table puts the comment
    // first, then Arial, then Zapf.
    WriteFile("user/PostScript.Tbl", "Zapf,ZapfChancery,Italic\n; shop fonts\nArial,Helvetica,Roman\n");
    CMainFrame& frame = BuildFrame();

    // The day before 1 December 1979, at the time of day of the start.
    const std::time_t reference = static_cast<std::time_t>(frame.m_Workspace.m_FormulaReferenceTime);
    std::tm local{};
    ASSERT_NE(localtime_r(&reference, &local), nullptr);
    // tm_year counts from 1900 and tm_mon from 0, so 79, 10 and 30 mean 30 November 1979.
    EXPECT_EQ(local.tm_year, 79);
    EXPECT_EQ(local.tm_mon, 10);
    EXPECT_EQ(local.tm_mday, 30);

    const auto& colours = frame.m_Workspace.m_DefaultDoc->ColourSettings;
    EXPECT_EQ(platform::FieldText(colours.defaultInk), u"RED");
    // The ink name is filled in while its "set" flag stays 0.
    EXPECT_EQ(colours.defaultInkSet, 0);

    const PostScriptFontMap& map = frame.m_Workspace.m_PostScriptMap;
    ASSERT_EQ(map.GetSize(), 3);
    EXPECT_TRUE(map[0].IsComment());
    EXPECT_EQ(platform::FieldText(map[1].displayName), u"Arial");
    EXPECT_EQ(platform::FieldText(map[2].displayName), u"Zapf");
    // The default resource set lists Arial under its installed twin
    // (fonts-liberation); Zapf it does not define.
    EXPECT_EQ(frame.m_Workspace.m_MissingFontNames, (CStringArray{u"Zapf"}));
}

TEST_F(FrameStartupValues, SavedPaneLayoutSurvivesOnlyUnderRegistryVersionFive)
{
    // The 0 in the middle and the 255 at the end would expose a store that stops at a zero byte or
    // narrows the values.
    const std::vector<uint8_t> layout{1, 2, 3, 0, 255};
    // A layout saved here marks its version, so it survives the next start.
    ASSERT_TRUE(SetSavedPaneLayout(BuildFrame(), layout));
    // The new frame is constructed before the assignment destroys the old one, so for a moment
    // both exist over the same application.
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_EQ(GetSavedPaneLayout(*frame_), layout);

    // One left under another version is discarded at start.
    ASSERT_TRUE(SetSavedPaneLayout(*frame_, layout));
    // Must follow the save, because saving a layout writes the version itself and would replace
    // the 4.
    SetInt(u"Registry Version", 4);
    frame_ = std::make_unique<CMainFrame>(app_);
    EXPECT_FALSE(GetSavedPaneLayout(*frame_));

    // A frame built without an application can neither read nor store a layout; both calls report
    // this by their result.
    CMainFrame bare;
    EXPECT_FALSE(GetSavedPaneLayout(bare));
    EXPECT_FALSE(SetSavedPaneLayout(bare, layout));
}

TEST_F(FrameStartupValues, CollectedTemporaryFilesGoWithTheFrame)
{
    // One listed file exists and the other does not, so the clean-up has to get past a missing
    // file. The folder itself must stay.
    CMainFrame& frame = BuildFrame();
    WriteFile("user/Data/TemporaryData_ab12cd.tmp", "rows");
    frame.m_Workspace.m_DataState.temporaryFiles = {Wide("user/Data/TemporaryData_ab12cd.tmp"),
                                                    Wide("user/Data/already-gone.tmp")};
    // Destroys the frame, so the reference taken above must not be used from here on.
    frame_.reset();
    EXPECT_FALSE(std::filesystem::exists(root_ / "user/Data/TemporaryData_ab12cd.tmp"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "user/Data"));
}

TEST_F(FrameStartupValues, ClosingTheFrameClosesTheOpenProjectsForm)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    // Registered before the command is routed, because the project dialog opens and is answered
    // while RouteCommand runs.
    host_.OnDialog(CIdentifyProject::IDD, [](platform::DialogDriver& d) {
        d.Type(CIdentifyProject::kName, u"Cards").Type(CIdentifyProject::kWidth, u"3.5");
        d.Type(CIdentifyProject::kHeight, u"2").Click(IDOK);
    });
    frame.RouteCommand(ID_FILE_NEW);
    ASSERT_TRUE(frame.m_Workspace.m_ProjectOpen);
    ASSERT_EQ(frame.m_FormWindows.size(), 1u);
    // The frame is still read after OnClose, so ExitInstance has to come last.
    frame.OnClose();
    EXPECT_FALSE(frame.m_Workspace.m_ProjectOpen);
    EXPECT_TRUE(frame.m_FormWindows.empty());
    app_.ExitInstance();
}

}  // namespace
