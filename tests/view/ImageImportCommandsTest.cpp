// Insert Image, New Image and New Background Image: the picture the user
// chooses becomes a new image, placed on the page or behind it; Cancel and
// a file that is no picture add nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/CMainFrame.h"
#include "media/ui/CImageImportOptionDialog.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Despite its name the bit also rules images on the page: set, they are centred; cleared, they
// follow the pointer. For a background it chooses between covering the page and starting at the
// sheet's corner.
constexpr uint32_t kCentreBackgroundImport = 1u << 19;

// Registers its own frame as the main frame for as long as it lives. The destructor clears the
// registration before the frame member goes, so no later test finds a pointer to a destroyed
// frame.
struct ImageImportFrame {
    ImageImportFrame() { SetMainFrame(&frame); }
    ~ImageImportFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// Runs the import commands from the file dialog to the finished image, with a headless host giving
// the answers. A test writes a real picture to a temporary folder, queues the answers for the file
// dialog and the message box, and only then sends the command, because the dialogs are answered
// while it runs. The document, the selection and the choices remembered in the main frame are
// checked afterwards. The page is 1050 x 600 dots.
class ImageImportCommands : public ::testing::Test {
protected:
    ImageImportCommands()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("view-image-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        doc_.DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        view_.zoomScroll.OnSize(0, 400, 300);
        // Centring is on for every test at the start; the tests of the other placement clear the
        // bit themselves.
        Preferences().OptionWords[2] |= kCentreBackgroundImport;
    }
    ~ImageImportCommands() override
    {
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    ::Preferences& Preferences() { return frame_.frame.m_Workspace.m_Preferences; }

    // A picture of that many pixels, saved at 100 dpi (a pixel is 3 dots).
    CString Picture(const char* name, int width, int height)
    {
        platform::RasterImage picture;
        EXPECT_EQ(picture.Create(width, height, 24), platform::kImageSuccess);
        const CString path = platform::FromOsPath((folder_ / name).string());
        // The format is PNG whatever the name says, so callers pass names that end in .png.
        EXPECT_EQ(platform::SaveImageFile(picture, path, platform::kFormatPng), platform::kImageSuccess);
        return path;
    }

    // Goes through the view's command routing rather than calling a handler, so the command's
    // entry in the view is tested too.
    void Command(UINT id) { view_.OnCmdMsg(id, 0, nullptr); }

    std::filesystem::path folder_;
    // Members are built in this order and destroyed in reverse: the host must exist before the
    // session that uses it, and the session and main frame must outlive the document and the view.
    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    ImageImportFrame frame_;
    CDravikDoc doc_;
    CDravikView view_;
};

TEST_F(ImageImportCommands, InsertAndNewImageCentreTheChosenPictureAndSelectIt)
{
    size_t count = 0;
    // Both commands run on the same document, so the second round also sees the folder remembered
    // by the first and finds one image already there.
    for (const UINT id : {ID_IMPORT_IMAGE, ID_IMAGE_IMPORT_NEW}) {
        SCOPED_TRACE(id);
        const CString path = Picture("small.png", 50, 20);
        // 6 is the filter the user leaves chosen; the frame is expected to remember it after the
        // loop.
        host_.AnswerFileDialog({path}, 6);
        host_.AnswerMessageBox(IDNO);  // no images folder made: the file stays where it is
        const int16_t undoBefore = doc_.UndoLevel;
        Command(id);

        const platform::ShownFileDialog& shown = host_.FileDialogs().back();
        EXPECT_EQ(shown.title, u"Import Images");
        EXPECT_EQ(shown.filters.size(), 9u);
        // The count is raised only further down, so 1 means the second round here.
        if (count == 1)  // the next dialog starts in the last picture's folder
            EXPECT_EQ(shown.initialName, platform::FromOsPath(folder_.string()) + u"/*.*");
        ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), ++count);
        const CFormImage& image = *doc_.ListOf<CFormImage>().Objects().back();
        EXPECT_EQ(image.imageName, u"small");
        EXPECT_EQ(image.inBackground, 0);
        // 150 x 60 dots centred on the 1050 x 600 page.
        EXPECT_EQ(image.xPos.value, 450 * 1000);
        // (1050 - 150) / 2 gives 450 across and (600 - 60) / 2 gives 270 down, both kept in
        // thousandths of a dot.
        EXPECT_EQ(image.yPos.value, 270 * 1000);
        EXPECT_EQ(view_.selectedObject, &image);
        EXPECT_EQ(view_.selectedKind, KindImage);
        // The count has been raised by now, so this is the first round, unlike the same condition
        // above.
        if (count == 1)
            EXPECT_NE(doc_.UndoLevel, undoBefore);
        EXPECT_TRUE(doc_.IsModified());
    }
    // A PNG is not among the kinds the next dialog opens with.
    EXPECT_EQ(frame_.frame.m_ImageImportFilterIndex[0], 6);
    EXPECT_EQ(frame_.frame.m_ImageImportPattern[0], u"*.*");
    EXPECT_EQ(frame_.frame.m_LastImageFolder, platform::FromOsPath(folder_.string()));
}

TEST_F(ImageImportCommands, WithoutCentringTheNewImageFollowsThePointer)
{
    Preferences().OptionWords[2] &= ~kCentreBackgroundImport;
    host_.AnswerFileDialog({Picture("small.png", 50, 20)}, 1);
    host_.AnswerMessageBox(IDNO);
    Command(ID_IMPORT_IMAGE);
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 1u);
    // The new image is the tracked object: it is already in the document, but its place is still
    // open until the pointer sets it.
    EXPECT_EQ(view_.trackedObject, doc_.ListOf<CFormImage>().Objects()[0]);
    EXPECT_EQ(view_.selectedKind, KindImage);
}

TEST_F(ImageImportCommands, ALargePictureIsCroppedToThePageOrStartsAtItsCorner)
{
    // 3750 x 1800 dots on the 1050 x 600 page.
    const CString large = Picture("large.png", 1250, 600);
    host_.AnswerFileDialog({large}, 1);
    host_.AnswerMessageBox(IDNO);
    Command(ID_IMPORT_IMAGE);
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 1u);
    // The picture is 3750 - 1050 = 2700 dots too wide, so 1350 go from each side. Crop margins
    // count the picture's own pixels, and 1350 / 3 is 450.
    EXPECT_EQ(doc_.ListOf<CFormImage>().Objects()[0]->cropMargins.left, 450);

    // "Crop at page boundary" cleared: uncropped, from the page's corner.
    host_.AnswerFileDialog({large}, 1, [](platform::DialogDriver& dialog) {
        // The first import left this box alone and was cropped, so the box starts ticked and one
        // click clears it.
        dialog.Click(CImageImportOptionDialog::kCropAtPage);
    });
    host_.AnswerMessageBox(IDNO);
    Command(ID_IMPORT_IMAGE);
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 2u);
    const CFormImage& whole = *doc_.ListOf<CFormImage>().Objects()[1];
    EXPECT_EQ(whole.cropMargins.left, 0);
    EXPECT_EQ(whole.xPos.value, 0);
    EXPECT_EQ(whole.yPos.value, 0);
}

TEST_F(ImageImportCommands, CancelOrAFileThatIsNoPictureAddsNothing)
{
    // Both commands are cancelled in turn, and the undo level must not move: an abandoned import
    // leaves no empty undo step.
    const int16_t undoBefore = doc_.UndoLevel;
    host_.CancelFileDialog();
    Command(ID_IMPORT_IMAGE);
    host_.CancelFileDialog();
    Command(ID_IMAGE_IMPORT_BACKGROUND);
    EXPECT_TRUE(doc_.ListOf<CFormImage>().Objects().empty());
    EXPECT_EQ(doc_.UndoLevel, undoBefore);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(view_.selectedObject, nullptr);

    const CString notes = platform::FromOsPath((folder_ / "notes.xyz").string());
    // The file really exists and has content, so the refusal comes from its extension and not from
    // a missing file.
    std::ofstream(folder_ / "notes.xyz") << "no picture";
    host_.AnswerFileDialog({notes}, 1);
    host_.AnswerMessageBox(IDOK);
    Command(ID_IMPORT_IMAGE);
    EXPECT_TRUE(doc_.ListOf<CFormImage>().Objects().empty());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    // The message shows the extension in capitals, though the file's name has it in small letters.
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"File extension 'XYZ' is not supported image format");
    EXPECT_EQ(doc_.UndoLevel, undoBefore);
}

TEST_F(ImageImportCommands, ABackgroundPictureCoversThePageOrStartsAtTheSheetsCorner)
{
    const CString path = Picture("form.png", 200, 100);
    host_.AnswerFileDialog({path}, 1);
    host_.AnswerMessageBox(IDNO);
    Command(ID_IMAGE_IMPORT_BACKGROUND);
    EXPECT_EQ(host_.FileDialogs().back().title, u"Import Background Image");
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 1u);
    const CFormImage& covering = *doc_.ListOf<CFormImage>().Objects()[0];
    EXPECT_EQ(covering.inBackground, 1);
    // The picture is 600 x 300 dots by its own resolution; the box it is fitted to is the whole
    // page instead.
    EXPECT_EQ(covering.fitWidth, 1050);
    EXPECT_EQ(covering.fitHeight, 600);
    // Any inset would leave a strip of the page uncovered.
    for (const uint16_t inset : covering.boxInsets)
        EXPECT_EQ(inset, 0);
    EXPECT_TRUE(doc_.IsModified());

    Preferences().OptionWords[2] &= ~kCentreBackgroundImport;
    // The page now starts 30 dots across and 20 down. Image positions count from the page's
    // origin, so the sheet's corner lies at -30000 and -20000.
    doc_.XOriginOffset = 30000;
    doc_.YOriginOffset = 20000;
    host_.AnswerFileDialog({path}, 1);
    host_.AnswerMessageBox(IDNO);
    Command(ID_IMAGE_IMPORT_BACKGROUND);
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 2u);
    const CFormImage& cornered = *doc_.ListOf<CFormImage>().Objects()[1];
    EXPECT_EQ(cornered.inBackground, 1);
    EXPECT_EQ(cornered.xPos.value, -30000);
    EXPECT_EQ(cornered.yPos.value, -20000);
    // No box is set in this case, so the picture keeps its own size.
    EXPECT_EQ(cornered.fitWidth, 0);
}

}  // namespace
