// Files dropped on the design view, repaints after document updates, and
// the small view commands: fit an image to the page, the character map,
// background-plane editing.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/gdi/CDC.h"
#include "platform/profile/ProfileStore.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/SettingsSection.h"

namespace {

// Registers the frame as the main frame for as long as this object lives. The frame member is
// built before the constructor body runs and destroyed after the destructor body, so the
// registered pointer never refers to a dead frame.
struct ViewRepaintFrame {
    ViewRepaintFrame() { SetMainFrame(&frame); }
    ~ViewRepaintFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

class ViewRepaint : public ::testing::Test {
protected:
    ViewRepaint()
    {
        doc_.DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        view_.zoomScroll.OnSize(0, 200, 150);  // the page overflows: its corner at the margin
        // The pixel sums in the tests below rest on this step being 100 %: at 0.32 pixel a dot the
        // 1050 x 600 page takes 336 x 192 pixels, more than the 200 x 150 window in both
        // directions.
        view_.zoomScroll.SetZoomStep(4);
    }

    // The order of these members matters. The session refers to the host, and the view holds a
    // pointer to the document, so each is declared after what it uses and is destroyed before it.
    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    ViewRepaintFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
};

TEST_F(ViewRepaint, DropsOfTheProgramsOwnObjectsAreRefusedEvenWithFiles)
{
    using Drop = ViewFileDrop::DroppedData;
    EXPECT_EQ(view_.fileDrop.OnDragEnter(Drop{false, true, {u"/tmp/a.png"}}, 0, {}), ViewFileDrop::kDropEffectCopy);
    // The first flag marks the program's own objects and outweighs the files: the same path that
    // was accepted as a copy above is now refused.
    EXPECT_EQ(view_.fileDrop.OnDragOver(Drop{true, true, {u"/tmp/a.png"}}, 0, {}), ViewFileDrop::kDropEffectNone);
    EXPECT_EQ(view_.fileDrop.OnDragEnter(Drop{false, false, {}}, 0, {}), ViewFileDrop::kDropEffectNone);
    EXPECT_FALSE(view_.fileDrop.OnDrop(Drop{false, false, {}}, ViewFileDrop::kDropEffectCopy, {}));
    // The answer follows the files flag, not the list: a drop that claims files but brings no
    // paths still counts as handled.
    EXPECT_TRUE(view_.fileDrop.OnDrop(Drop{false, true, {}}, ViewFileDrop::kDropEffectCopy, {}));
}

TEST_F(ViewRepaint, DroppedPathsOfAnyLengthAreKeptWholeAndNamelessOnesSkipped)
{
    // The path is 1 + 600 + 1 + 300 + 4 = 906 characters long, so a fixed buffer of the usual 260
    // would cut it. No such file is created; only the text of the path matters.
    const CString deep = u"/" + CString(600, u'd') + u"/" + CString(300, u'n') + u".png";
    // In the second path nothing stands before the extension, so it is left out, and the other two
    // keep their order.
    ViewFileDrop::DroppedData drop{false, true, {deep, u"/tmp/.png", u"/tmp/logo.bmp"}};
    const std::vector<CString> paths = ViewFileDrop::DroppedFilePaths(drop);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], deep);
    EXPECT_EQ(paths[1], u"/tmp/logo.bmp");
}

TEST_F(ViewRepaint, DroppedPicturesBecomeImagesThatFollowThePointerOrFillThePage)
{
    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("view-drop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto png = [&](const char* name, int width, int height) {
        platform::RasterImage picture;
        EXPECT_EQ(picture.Create(width, height, 24), platform::kImageSuccess);
        const CString path = platform::FromOsPath((folder / name).string());
        EXPECT_EQ(platform::SaveImageFile(picture, path, platform::kFormatPng), platform::kImageSuccess);
        return path;
    };
    // At 3 dots a pixel this one takes 150 x 60 dots and fits on the page, while the large one
    // overflows it. That difference decides which picture is cropped to the page and which is left
    // for the user to place.
    const CString small = png("small.png", 50, 20);
    const CString large = png("large.png", 1250, 600);
    // This file is never written. It goes first in the drop to show that a path yielding no image
    // does not stop the pictures after it.
    const CString other = platform::FromOsPath((folder / "notes.xyz").string());

    // No images folder is made here: the pictures stay where they are.
    host_.AnswerMessageBox(IDNO);
    host_.AnswerMessageBox(IDNO);
    EXPECT_TRUE(view_.fileDrop.OnDrop({false, true, {other, large, small}}, ViewFileDrop::kDropEffectCopy, {}));

    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 2u);
    const CFormImage& fitted = *doc_.ListOf<CFormImage>().Objects()[0];
    EXPECT_EQ(fitted.imageName, u"large");
    // At 100 dpi a pixel is 3 dots: 3750 x 1800 dots on the 1050 x 600
    // page keep its middle 350 x 200 pixels.
    ASSERT_EQ(fitted.xScale, 3000);
    // Margins count image pixels, not dots: (1250 - 350) / 2 = 450 at each side, and (600 - 200) /
    // 2 = 200 at top and bottom.
    EXPECT_EQ(fitted.cropMargins.left, 450);
    EXPECT_EQ(fitted.cropMargins.right, 450);
    EXPECT_EQ(fitted.cropMargins.top, 200);
    EXPECT_EQ(fitted.cropMargins.bottom, 200);
    // The smaller one follows the pointer until the user clicks.
    EXPECT_EQ(view_.trackedObject, doc_.ListOf<CFormImage>().Objects()[1]);
    EXPECT_EQ(view_.selectedKind, KindImage);
    std::filesystem::remove_all(folder);
}

TEST_F(ViewRepaint, AnUpdatedObjectRepaintsOnlyItsAreaWithRoomAround)
{
    CFormBox box;
    box.displayRect = {300, 150, 600, 300};
    CDC dc;
    view_.OnPrepareDC(dc);
    // Emptying the update area first leaves only what the next call invalidates to be measured.
    view_.ValidateRect();
    view_.InvalidateObjectRect(dc, &box.displayRect);
    // 0.32 pixel a dot at 100 %, the page 16 pixels in.
    EXPECT_EQ(view_.GetUpdateRect(), CRect(16 + 96 - 32, 16 + 48 - 32, 16 + 192 + 32, 16 + 96 + 32));
}

TEST_F(ViewRepaint, ThePagesAreaAndTheSelectionRepaintWhereTheyShow)
{
    // The card (336 x 192 pixels at 100 %) centred in a larger window.
    view_.zoomScroll.OnSize(0, 400, 300);
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.ValidateRect();
    view_.InvalidateObjectRect(dc, nullptr);
    // Without an object rectangle the whole page is repainted. Its corner is at (400 - 336) / 2 =
    // 32 and (300 - 192) / 2 = 54, and adding the page size gives 368 and 246.
    EXPECT_EQ(view_.GetUpdateRect(), CRect(32, 54, 368, 246));

    CFormBox box;
    box.displayRect = {300, 150, 600, 300};
    view_.selectedKind = KindBox;
    view_.selectedObject = &box;
    view_.ValidateRect();
    view_.rendering.InvalidateSelection();
    // The selection gets only 6 pixels of room, against the 32 of an updated object, here counted
    // from the centred page corner.
    EXPECT_EQ(view_.GetUpdateRect(), CRect(32 + 96 - 6, 54 + 48 - 6, 32 + 192 + 6, 54 + 96 + 6));
    // The box is local to this test while the view lives on until the fixture is destroyed, so the
    // pointer must not stay behind.
    view_.selectedObject = nullptr;
}

TEST(ViewRepaintScale, FitToPageScalesByTheTrueResolutionAndSkipsEmptyImages)
{
    // The expected scale is in thousandths of a dot per image pixel, and the smaller of the two
    // ratios wins. For 1400 x 400 pixels, 1050 / 1400 gives 750 and 600 / 400 gives 1500, so 750
    // is the answer.
    const SIZE page{1050, 600};
    struct Case {
        int32_t width, height, rx, ry;
        std::optional<int32_t> scale;
    } const cases[] = {
        {2100, 600, 300, 300, 500},   // wider than the page: width decides
        {350, 600, 300, 300, 1000},   // height decides
        {1400, 400, 200, 200, 750},   // 1.5 dots a pixel, not 1
        {4200, 1200, 600, 600, 250},  // half a dot a pixel, not 0
        {700, 200, 0, 0, 1500},       // no resolution: 300
        {0, 400, 300, 300, std::nullopt},
        {700, 0, 300, 300, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewSmallCommands::FitImageScale(c.width, c.height, c.rx, c.ry, page), c.scale) << c.width;
    // A page without width gives no scale either, just as an empty image does.
    EXPECT_EQ(ViewSmallCommands::FitImageScale(100, 100, 300, 300, {0, 600}), std::nullopt);
}

TEST(ViewRepaintScale, ReducedResolutionDividesOnlyByTwoToEight)
{
    // A divisor outside 2 to 8 leaves the value as it is, so 300 stays 300 for both 9 and 1. The
    // result never drops below 1 here: 7 / 8 would round down to 0 and becomes 1.
    for (const auto& [value, divisor, result] :
         {std::tuple{300, 4, 75}, std::tuple{300, 9, 300}, std::tuple{0, 2, 1}, std::tuple{300, 1, 300},
          std::tuple{7, 8, 1}}) {
        EXPECT_EQ(ViewPageRendering::ReducedResolution(value, divisor), result) << value << " " << divisor;
    }
}

TEST_F(ViewRepaint, CharacterMapRunsOnlyAConfiguredAbsoluteProgram)
{
    const auto folder = std::filesystem::temp_directory_path() / ("torvanis-charmap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::ProfileStore store(u"Torvanis test");
    store.SetFolder(folder.u16string());
    frame_.frame.m_Workspace.m_SettingsStore = &store;
    // Nothing configured, a name to look up, a missing file: never started.
    for (const char16_t* setting : {u"", u"gucharmap", u"/nonexistent/charmap"}) {
        // Each refused setting raises one message box, so one answer is queued per pass.
        host_.AnswerMessageBox(IDOK);
        store.WriteProfileString(g_SettingsSection, u"Character Map", setting);
        view_.OnCmdMsg(ID_INSERT_SYMBOL, 0, nullptr);
    }
    ASSERT_EQ(host_.MessageBoxes().size(), 3u);
    // Boxes are recorded in the order of the settings above, so index 1 belongs to the bare
    // program name, which the message repeats.
    EXPECT_NE(host_.MessageBoxes()[0].request.text.find(u"CHARMAP.EXE was not found"), CString::npos);
    EXPECT_NE(host_.MessageBoxes()[1].request.text.find(u"gucharmap"), CString::npos);
    // The store is local and the frame outlives it, so the pointer is taken back before the store
    // goes.
    frame_.frame.m_Workspace.m_SettingsStore = nullptr;
    std::filesystem::remove_all(folder);
}

TEST_F(ViewRepaint, BackgroundEditingSwitchesAndRefreshRepaints)
{
    // 0x57 has bit 0x08 clear, so the first command must set it, giving 0x5F, and the second must
    // clear it without touching the other bits.
    view_.viewPlanes = 0x57;
    view_.OnCmdMsg(ID_EDIT_BACKGROUND, 0, nullptr);
    EXPECT_EQ(view_.viewPlanes, 0x57 | 0x08);
    CCmdUI state(ID_EDIT_BACKGROUND);
    state.DoUpdate(view_, true);
    EXPECT_EQ(state.GetCheck(), 1);
    view_.OnCmdMsg(ID_EDIT_BACKGROUND, 0, nullptr);
    EXPECT_EQ(view_.viewPlanes, 0x57);
    // While multi-up placement is on, the command is disabled rather than merely unchecked.
    view_.multiUpPlacementMode = true;
    state.DoUpdate(view_, true);
    EXPECT_FALSE(state.IsEnabled());

    view_.ValidateRect();
    view_.OnCmdMsg(ID_VIEW_REFRESH, 0, nullptr);
    // Refresh invalidates the whole 200 x 150 window given in the fixture, not just the part an
    // object covers.
    EXPECT_EQ(view_.GetUpdateRect(), CRect(0, 0, 200, 150));
}

}  // namespace
