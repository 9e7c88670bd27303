// Images imported into a form's resources, and fitted to the page.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ImageImport.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"
#include "resources/ResourceNameLookups.h"
#include "model/graphic_name_record.h"
#include "model/doc_font_table.h"
#include "resources/SavePictureAsLogo.h"
#include "app/CMainFrame.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "model/CFormImage.h"
#include "platform/text/FixedField.h"

namespace {

// Checks the fitting arithmetic on a page of 300 dots per inch: pixels become dots by 300 /
// resolution, the picture is centred, and the page offset is taken off its position.
TEST(ImageImport, FittingToThePageCropsOrPlacesAtTheOrigin)
{
    struct Case {
        int32_t pixelsX, pixelsY, scale, resolution;
        bool crop;
        // Sizes and crops are in dots, while x and y are in thousandths of a dot. In the 600 x 400
        // case at 150 per inch, the picture is 1200 x 800 dots, so x is ((2550 - 1200) / 2 - 10) x
        // 1000 = 665000 and y is ((3300 - 800) / 2 - 20) x 1000 = 1230000.
        int32_t width, height, cropX, cropY, x, y;
    };
    // A page of 2550 x 3300 dots at offset (10, 20).
    for (const Case c : {Case{3000, 3000, 0, 300, true, 3000, 3000, 225, 0, -235000, 130000},
                         Case{3000, 3000, 0, 300, false, 3000, 3000, 0, 0, -10000, 130000},
                         Case{600, 400, 0, 150, false, 1200, 800, 0, 0, 665000, 1230000},
                         Case{1000, 1000, 500, 600, false, 500, 500, 0, 0, 1015000, 1380000}}) {
        // The first two cases differ only in the crop flag. The picture is 450 dots wider than the
        // page: with cropping, 225 go from the left and x is (-225 - 10) x 1000 = -235000; without
        // it, the left edge stays at the page origin and x is -10 x 1000. The height fits, so y is
        // 130000 in both.
        const ImageOnPage fit = FitImageToPage(c.pixelsX, c.pixelsY, c.scale, c.scale, c.resolution, c.resolution,
                                               2550, 3300, 10, 20, c.crop);
        EXPECT_EQ(fit.widthDots, c.width);
        EXPECT_EQ(fit.heightDots, c.height);
        EXPECT_EQ(fit.crop[0], c.cropX);
        EXPECT_EQ(fit.crop[1], c.cropY);
        // The crop flag is in the failure text because the pixel width alone doesn't tell the
        // first two cases apart.
        EXPECT_EQ(fit.x, c.x) << c.pixelsX << " crop " << c.crop;
        EXPECT_EQ(fit.y, c.y) << c.pixelsX << " crop " << c.crop;
    }
    // The extension is passed without its dot.
    EXPECT_TRUE(IsPageDocumentExtension(u"tiff"));
    EXPECT_FALSE(IsPageDocumentExtension(u"png"));
}

class ImageImportFiles : public AppFixture {};

// The unsupported file stands between two good ones, so a count of 2 also shows that the import
// goes on after reporting it.
TEST_F(ImageImportFiles, ManyFilesAreCopiedAndEnteredAndOthersReported)
{
    CMainFrame& frame = BuildFrame();
    CDravikDoc& doc = *frame.m_Workspace.m_DefaultDoc;
    platform::RasterImage image;
    // Width and height differ on purpose: the later check of sizes[1] against 5 can only match the
    // width.
    ASSERT_EQ(image.Create(5, 2, 24), platform::kImageSuccess);
    std::filesystem::create_directories(Path("in"));
    std::filesystem::create_directories(platform::ToOsPath(GetImagesFolder(doc, false)));
    for (const char* name : {"in/one.png", "in/two.png"})
        ASSERT_EQ(platform::SaveImageFile(image, Wide(name), platform::kFormatPng), platform::kImageSuccess);
    WriteFile("in/notes.xyz", "text");
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(ImportImageFiles(doc, {Wide("in/one.png"), Wide("in/notes.xyz"), Wide("in/two.png")}), 2);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"File extension 'xyz' is not supported image format");
    for (const char16_t* name : {u"one", u"two"}) {
        graphic_name_record* graphic = FindImageNameRecord(doc, nullptr, name, 0);
        ASSERT_TRUE(graphic);
        // PathFolderPart leaves off the closing slash that GetImagesFolder includes, so it is
        // added before comparing. The match shows that the record names the copy in the images
        // folder and not the source in "in".
        EXPECT_EQ(platform::PathFolderPart(graphic->fileName) + u"/", GetImagesFolder(doc, false));
        EXPECT_EQ(graphic->sizes[1], 5);
    }
}

// Runs the dialog three times on one frame, because what one run remembers decides how the next
// one opens.
TEST_F(ImageImportFiles, TheImportImagesDialogImportsEveryFileChosenAndRemembersThePattern)
{
    CMainFrame& frame = BuildFrame();
    CDravikDoc& doc = *frame.m_Workspace.m_DefaultDoc;
    platform::RasterImage image;
    ASSERT_EQ(image.Create(5, 2, 24), platform::kImageSuccess);
    std::filesystem::create_directories(Path("in"));
    std::filesystem::create_directories(platform::ToOsPath(GetImagesFolder(doc, false)));
    for (const char* name : {"in/one.tif", "in/two.png"})
        ASSERT_EQ(platform::SaveImageFile(image, Wide(name), name[4] == 'o' ? platform::kFormatTiff : platform::kFormatPng),
                  platform::kImageSuccess);
    // The answers are used in the order queued: two files under filter 1, one file under filter 4,
    // then a cancel. The three calls below therefore return 2, 1 and 0.
    host_.AnswerFileDialog({Wide("in/one.tif"), Wide("in/two.png")}, 1);
    host_.AnswerFileDialog({Wide("in/one.tif")}, 4);
    host_.CancelFileDialog();
    EXPECT_EQ(OnImportImages(frame, doc), 2);
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(host_.FileDialogs()[0].title, u"Import Images");
    // With no import made yet, the dialog opens in the document's images folder. After the first
    // run it opens where the files were last chosen.
    EXPECT_EQ(host_.FileDialogs()[0].initialFolder, GetImagesFolder(doc, false));
    EXPECT_TRUE(host_.FileDialogs()[0].flags & OFN_ALLOWMULTISELECT);
    ASSERT_FALSE(host_.FileDialogs()[0].filters.empty());
    EXPECT_TRUE(FindImageNameRecord(doc, nullptr, u"one", 0));
    EXPECT_TRUE(FindImageNameRecord(doc, nullptr, u"two", 0));
    // "All Image Files" opens the next time on every file.
    EXPECT_EQ(frame.m_ImageImportPattern[2], u"*.*");
    EXPECT_EQ(frame.m_LastImageFolder + u"/", Wide("in/"));
    // one.tif was already imported by the first run, and choosing it again still counts as 1.
    EXPECT_EQ(OnImportImages(frame, doc), 1);
    EXPECT_EQ(host_.FileDialogs()[1].initialFolder, Wide("in/"));
    EXPECT_EQ(frame.m_ImageImportPattern[2], u"*.TIF") << "the TIFF filter keeps its pattern";
    // The single-image dialog keeps its own choice.
    EXPECT_EQ(frame.m_ImageImportFilterIndex[2], 4);
    EXPECT_EQ(frame.m_ImageImportFilterIndex[0], 1);
    EXPECT_EQ(frame.m_ImageImportPattern[0], u"*.*");
    EXPECT_EQ(OnImportImages(frame, doc), 0);
    // The view's command for many files runs the same dialog.
    host_.AnswerFileDialog({Wide("in/two.png")}, 1);
    // The third argument asks for many files. The title of the latest dialog shows which one the
    // command opened.
    EXPECT_TRUE(frame.ImportImageCommand(doc, nullptr, true, false));
    EXPECT_EQ(host_.FileDialogs().back().title, u"Import Images");
}

// A logo file comes in as a logo resource, its information file with it;
// no logo object stays on the page.
TEST_F(ImageImportFiles, ALogoFileIsEnteredAsALogoResourceWithItsCompanion)
{
    CMainFrame& frame = BuildFrame();
    CDravikDoc& doc = *frame.m_Workspace.m_DefaultDoc;
    const CString images = GetImagesFolder(doc, false);
    std::filesystem::create_directories(platform::ToOsPath(images));
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(120, 40, 1), platform::kImageSuccess);
    picture.SetXResolution(300);
    picture.SetYResolution(300);
    // Saving a picture as a logo is used here just to produce a matching pair of files for the
    // import.
    const auto saved = SaveImageAsPrinterLogo(doc, u"Badge", picture, 120, 40, 0, 0);
    ASSERT_TRUE(saved);
    // The logo and its information file wait outside the images folder.
    std::filesystem::create_directories(Path("in"));
    // The files are moved, not copied. The images folder is then without them, so finding both
    // there later proves that the import brought them back.
    for (const char* extension : {".LGP", ".AUX"}) {
        const std::filesystem::path made = platform::ToOsPath(images + u"Badge" + Text(extension));
        ASSERT_TRUE(std::filesystem::exists(made)) << extension;
        std::filesystem::rename(made, Path(std::string("in/Badge") + extension));
    }
    // Only the .LGP file is named; the .AUX file has to follow from its base name.
    EXPECT_EQ(ImportImageFiles(doc, {Wide("in/Badge.LGP")}), 1);
    EXPECT_TRUE(std::filesystem::exists(platform::ToOsPath(images + u"Badge.LGP")));
    EXPECT_TRUE(std::filesystem::exists(platform::ToOsPath(images + u"Badge.AUX")));
    EXPECT_EQ(doc.FontTable.lastLogoNumber, kFirstLogoNumber);
    EXPECT_TRUE(doc.Fonts.resourceSetChanged);
    EXPECT_TRUE(doc.ListOf<CFormLogo>().IsEmpty());
    EXPECT_EQ(FindImageNameRecord(doc, nullptr, u"Badge", 0), nullptr);  // not an image resource
}

TEST(ImageImport, TiffEpsAndPdfMayHoldSeveralPages)
{
    for (const int kind : {4, 16, 17})
        EXPECT_TRUE(IsMultiPageImageKind(kind)) << kind;
    for (const int kind : {0, 1, 5, 19})
        EXPECT_FALSE(IsMultiPageImageKind(kind)) << kind;
}

class ImageImportPlacing : public AppFixture {};

TEST_F(ImageImportPlacing, ADocumentIsAJobFileByItsFormsDesignOrFurtherFiles)
{
    CMainFrame& frame = BuildFrame();
    CDravikDoc& doc = *frame.m_Workspace.m_DefaultDoc;
    CVplJob job;
    // The document has no path yet, and the job has no forms, so there is nothing to match.
    EXPECT_FALSE(IsJobImageFile(doc, job)) << "a document without a file";
    doc.SetPathName(u"/work/Forms/Back.dtd");
    auto form = std::make_shared<_form_record>();
    form->name = u"Front.dtd";
    // The job shares ownership of this record, so the name set through form further down is seen
    // by the job without adding it again.
    job.formRecords.push_back(form);
    EXPECT_FALSE(IsJobImageFile(doc, job));
    // Matching ignores the folder and letter case: BACK.DTD stands for /work/Forms/Back.dtd. A
    // further name counts as well as the form's main name.
    form->furtherNames[1] = u"BACK.DTD";
    EXPECT_TRUE(IsJobImageFile(doc, job));
}

TEST_F(ImageImportPlacing, APlacedPictureIsAGraphicOfEveryRecordOfTheDesignAndAPageCacheGoes)
{
    CMainFrame& frame = BuildFrame();
    CDravikDoc& doc = *frame.m_Workspace.m_DefaultDoc;
    // The first header string decides which documents are records of one design, without regard to
    // case: "cards" goes with "CARDS", "LETTERS" doesn't.
    CDravikDoc twin, other;
    doc.HeaderStrings[0] = u"CARDS";
    twin.HeaderStrings[0] = u"cards";
    other.HeaderStrings[0] = u"LETTERS";
    // The workspace is given pointers to local documents. They are removed again before the test
    // ends, or the workspace would outlive what it points to.
    for (CDravikDoc* record : {&twin, &other})
        frame.m_Workspace.AddOpenDocument(record);
    std::filesystem::create_directories(Path("in"));
    std::filesystem::create_directories(platform::ToOsPath(GetImagesFolder(doc, false)));
    platform::RasterImage image;
    ASSERT_EQ(image.Create(6, 3, 24), platform::kImageSuccess);
    ASSERT_EQ(platform::SaveImageFile(image, Wide("in/seal.png"), platform::kFormatPng), platform::kImageSuccess);

    inserted_image_record inserted;
    frame.PlaceImportedImage(doc, nullptr, Wide("in/seal.png"), inserted);
    ASSERT_TRUE(inserted.image);
    // Both records of the design get the graphic and are marked modified, though only doc was
    // passed to the call.
    for (CDravikDoc* record : {&doc, &twin}) {
        graphic_name_record* graphic = FindImageNameRecord(*record, nullptr, u"seal", 0);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->sizes[1], 6);
        EXPECT_TRUE(record->IsModified());
    }
    EXPECT_FALSE(FindImageNameRecord(other, nullptr, u"seal", 0));
    for (CDravikDoc* record : {&twin, &other})
        frame.m_Workspace.RemoveOpenDocument(record);

    // The cache takes the document's base name with .cmp. The PDF itself is never created, so
    // deleting the cache doesn't depend on it.
    WriteFile("in/pages.cmp", "raster");
    DeletePageCacheFile(Wide("in/pages.pdf"));
    EXPECT_FALSE(std::filesystem::exists(Path("in/pages.cmp")));
    DeletePageCacheFile(Wide("in/pages.pdf"));  // none left: quietly
}

}  // namespace
