// Image files of the holder: cache names and the page cache, the password
// flow of encrypted documents, the JFIF density rule, and saving by kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/CImageSuper.h"
#include "media/ImagePageCache.h"
#include "media/ImageSaving.h"
#include "media/JpegForPdf.h"
#include "model/ProjectFolders.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/ImageFixtures.h"
#include "workspace/WindowRequests.h"

namespace {

// Answers the password question from a list and keeps the prompts.
class PasswordWindows : public WindowRequests {
public:
    std::vector<CString> answers;
    std::vector<std::pair<CString, CString>> asked;  // prompt, preset

    // The question is recorded before the answer is looked up, so question n takes answers[n - 1].
    // Once the list is used up the reply is nullopt, which stands for cancelling; an empty list
    // therefore cancels the first question.
    std::optional<CString> AskImagePassword(const CString& prompt, const CString& preset) override
    {
        asked.emplace_back(prompt, preset);
        if (asked.size() > answers.size())
            return std::nullopt;
        return answers[asked.size() - 1];
    }
};

// Adds a writer for small input files to the core fixture and detaches the window object that a
// test may have installed.
class ImageFiles : public CoreFixture {
protected:
    void TearDown() override
    {
        // The tests install a PasswordWindows that lives on their own stack and is gone by the
        // time this runs. The frame must drop the pointer before the base class tears down the
        // rest.
        frame_.SetWindows(nullptr);
        CoreFixture::TearDown();
    }

    // Replaces a file of the same name, and an empty vector leaves a file of zero bytes. The
    // stream closes on return, so the content is complete before a test hands the returned path to
    // the loader.
    CString WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return WidePath(name);
    }
};

TEST(PageCacheNames, FollowTheSourcePageAndCrop)
{
    // Page 0 adds nothing to the name, while page 12 adds P12, and CROP follows the page number.
    // Only a dot in the last path component starts an extension, so the one in /f.d stays.
    EXPECT_EQ(PageCacheFileName(u"/f/a.pdf", 0, false), u"/f/a.cmp");
    EXPECT_EQ(PageCacheFileName(u"/f/a.pdf", 12, true), u"/f/aP12CROP.cmp");
    EXPECT_EQ(PageCacheFileName(u"/f/Menu.pdf", 3, true), u"/f/MenuP3CROP.cmp");
    EXPECT_EQ(PageCacheFileName(u"/f.d/noext", 1, false), u"/f.d/noextP1.cmp");
}

TEST_F(ImageFiles, AMissingImageIsReportedOncePerName)
{
    const CString missing = WidePath("gone.png");
    // The same holder asks twice for the same name. Both loads fail, but the second must stay
    // silent, so the count of shown boxes remains 1.
    CImageSuper holder(&doc());
    bool couldNotLoad = false;
    EXPECT_FALSE(holder.LoadFromFile(missing, nullptr, couldNotLoad, false, 0, 0));
    EXPECT_TRUE(couldNotLoad);
    EXPECT_FALSE(holder.LoadFromFile(missing, nullptr, couldNotLoad, false, 0, 0));
    EXPECT_EQ(host_.shown.size(), 1u);  // "Image '%s' not found" once per name
    EXPECT_EQ(doc().MissingResources.GetSize(), 0);
}

TEST_F(ImageFiles, APageIsRasterisedOnceAndThenComesFromItsCache)
{
    const CString pdf = WriteFile("menu.pdf", imaging_test::MakeOnePagePdf());
    CImageSuper first(&doc());
    // Starts as true so that the check below proves a successful load clears it.
    bool couldNotLoad = true;
    // Load flags 0x4 let the page come from its cache file; 0x5 further down adds bit 0, which
    // turns the cache off. This first call finds no cache, so it reads the PDF, writes menu.cmp
    // beside it and notes that name in the frame.
    ASSERT_TRUE(first.LoadFromFile(pdf, nullptr, couldNotLoad, false, 0x4, 0));
    EXPECT_FALSE(couldNotLoad);
    const CString cache = WidePath("menu.cmp");
    ASSERT_TRUE(std::filesystem::exists(Path("menu.cmp")));
    ASSERT_EQ(frame_.PageCacheFiles.size(), 1u);
    EXPECT_EQ(frame_.PageCacheFiles[0], cache);

    // The source is no longer readable: only the cache can give the page.
    WriteFile("menu.pdf", {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 'x'});
    CImageSuper second(&doc());
    ASSERT_TRUE(second.LoadFromFile(pdf, nullptr, couldNotLoad, false, 0x4, 0));
    // Exact equality is not demanded: the same size is enough here, and the loop then compares
    // every seventh pixel of row 1.
    EXPECT_TRUE(second.bitmap.SameAs(first.bitmap) ||
                (second.Width() == first.Width() && second.Height() == first.Height()));
    for (int x = 0; x < first.Width(); x += 7)
        EXPECT_EQ(second.bitmap.PixelColour(x, 1), first.bitmap.PixelColour(x, 1));
    // Reading from the cache must not register the file a second time.
    EXPECT_EQ(frame_.PageCacheFiles.size(), 1u);

    // Without the cache (load flag 0) the damaged source is read and refused.
    CImageSuper third(&doc());
    // The cache file is still there, so this failure shows two things: bit 0 really bypasses it,
    // and the second load above could not have come from the damaged source.
    EXPECT_FALSE(third.LoadFromFile(pdf, nullptr, couldNotLoad, false, 0x5, 0));
    EXPECT_TRUE(couldNotLoad);
}

TEST_F(ImageFiles, AnEmptyCacheFileIsPassedOverAndThePageRasterisedAgain)
{
    const CString pdf = WriteFile("doc.pdf", imaging_test::MakeOnePagePdf());
    // A cache file that exists but holds nothing must not count as a hit. The load still has to
    // succeed, and a size above 0 afterwards shows that the file was written anew.
    WriteFile("doc.cmp", {});
    CImageSuper holder(&doc());
    bool couldNotLoad = false;
    ASSERT_TRUE(holder.LoadFromFile(pdf, nullptr, couldNotLoad, false, 0x4, 0));
    EXPECT_GT(std::filesystem::file_size(Path("doc.cmp")), 0u);
}

TEST_F(ImageFiles, AWrongPasswordIsTriedOnceThenTheUserIsAsked)
{
    const CString pdf = WriteFile("secret.pdf", imaging_test::EncryptPdf(imaging_test::MakeOnePagePdf(), "sesame"));
    PasswordWindows windows;
    // Together with the caller's guess this makes three attempts: guess fails and brings the first
    // question, still wrong fails and brings the second, and sesame opens the file. Hence exactly
    // two prompts.
    windows.answers = {u"still wrong", u"sesame"};
    frame_.SetWindows(&windows);

    CImageSuper holder(&doc());
    // Used in both directions: it supplies the first attempt, appears as the preset of the first
    // question, and holds the working password after the load.
    CString password = u"guess";
    bool couldNotLoad = false;
    ASSERT_TRUE(holder.LoadFromFile(pdf, &password, couldNotLoad, false, 0x4, 0));
    ASSERT_EQ(windows.asked.size(), 2u);
    EXPECT_EQ(windows.asked[0].first, u"Password entered is not correct; please enter valid password");
    EXPECT_EQ(windows.asked[0].second, u"guess");
    EXPECT_EQ(password, u"sesame");  // the caller learns the password that opened it
    EXPECT_FALSE(couldNotLoad);
    EXPECT_FALSE(std::filesystem::exists(Path("secret.cmp"))) << "no unprotected copy of its pages";
}

TEST_F(ImageFiles, AnEncryptedFileWithoutPasswordAsksAndCancelLoadsNothing)
{
    const CString pdf = WriteFile("locked.pdf", imaging_test::EncryptPdf(imaging_test::MakeOnePagePdf(), "k"));
    // No answers are queued, so the first question is cancelled. The loader must then stop asking,
    // report the failure and leave the holder empty.
    PasswordWindows windows;
    frame_.SetWindows(&windows);
    CImageSuper holder(&doc());
    bool couldNotLoad = false;
    EXPECT_FALSE(holder.LoadFromFile(pdf, nullptr, couldNotLoad, false, 0x5, 0));
    ASSERT_EQ(windows.asked.size(), 1u);
    // With no password given the prompt asks for one; the wording about an incorrect password
    // belongs to a failed attempt.
    EXPECT_EQ(windows.asked[0].first, u"Encrypted image file; please enter password");
    EXPECT_TRUE(couldNotLoad);
    EXPECT_TRUE(holder.IsEmpty());
}

// A JPEG whose JFIF header states the density units and densities asked.
std::vector<uint8_t> JpegWithDensity(int units, int x, int y)
{
    platform::RasterImage image;
    image.Create(4, 4, 24);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(platform::SaveImageMemory(image, platform::kFormatJpeg, {}, bytes), platform::kImageSuccess);
    // Qt writes the APP0 segment first: units at 13, densities at 14 and 16.
    EXPECT_EQ(bytes[6], 'J');
    bytes[13] = static_cast<uint8_t>(units);
    // JFIF stores densities with the high byte first: 150 becomes 0 and 150, while 300 would
    // become 1 and 44.
    bytes[14] = static_cast<uint8_t>(x >> 8);
    bytes[15] = static_cast<uint8_t>(x);
    bytes[16] = static_cast<uint8_t>(y >> 8);
    bytes[17] = static_cast<uint8_t>(y);
    return bytes;
}

TEST_F(ImageFiles, JfifDensitiesWithoutUnitsLoadAt300)
{
    // Units of 0 give only a ratio between the axes, so 1 x 1 and 0 x 0 both load at 300. Units of
    // 1 mean dots per inch, so 150 is taken as it stands.
    const struct {
        int units;
        int x;
        int y;
        int expected;
    } cases[] = {{0, 1, 1, 300}, {0, 0, 0, 300}, {1, 150, 150, 150},
                 // Stated in dots per inch: the file's 1 x 1 stays, and JPEG's 1 x 1 is read as 72.
                 {1, 1, 1, 72}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " " << c.x);
        const CString path = WriteFile("density.jpg", JpegWithDensity(c.units, c.x, c.y));
        CImageSuper holder(&doc());
        bool couldNotLoad = false;
        ASSERT_TRUE(holder.LoadFromFile(path, nullptr, couldNotLoad, false, 0, 0));
        EXPECT_EQ(holder.XResolution(), c.expected);
        EXPECT_EQ(holder.YResolution(), c.expected);
    }
}

TEST(ImageSaving, FormatDepthAndQualityByKind)
{
    // Each row gives the kind, the depth and the source format, then the wanted format, depth and
    // quality. The source matters for some kinds: TIFF keeps 85 but turns 10 into 17, and JPEG
    // keeps 10, 21 and 23. Depths a format does not take are moved: a 4-bit PDF rises to 8, a
    // 32-bit one drops to 24.
    const struct {
        const char* name;
        int kind;
        int bits;
        int source;
        ImageSaveChoice expected;
    } cases[] = {
        {"4-bit BMP", 1, 4, 6, {84, 4, -1}},
        {"8-bit BMP", 0, 8, 6, {84, 8, -1}},
        {"16-bit BMP goes at 24", 1, 16, 6, {6, 24, -1}},
        {"24-bit BMP", 1, 24, 6, {6, 24, -1}},
        {"1-bit TIFF", 4, 1, 17, {29, 1, -1}},
        {"LZW TIFF keeps its format", 4, 24, 85, {85, 24, -1}},
        {"other TIFF at 24 bits", 4, 8, 10, {17, 24, 0}},
        {"JPEG 4:1:1 kept", 5, 24, 23, {23, 24, 2}},
        {"JPEG of 8 bits goes at 24", 5, 8, 10, {10, 24, 2}},
        {"JPEG 4:2:2 of 8 bits stays 8", 5, 8, 21, {21, 8, 2}},
        {"PCX of 16 bits", 3, 16, 1, {1, 24, -1}},
        {"IMA is 1 bit", 7, 24, 0, {71, 1, -1}},
        {"EPS is 8 bits", 16, 24, 0, {16, 8, -1}},
        {"1-bit PDF", 17, 1, 0, {149, 1, -1}},
        {"4-bit PDF goes at 8", 17, 4, 0, {146, 8, -1}},
        {"32-bit PDF goes at 24", 17, 32, 0, {146, 24, -1}},
        {"PNG", 19, 32, 0, {75, 32, 0}},
        {"logo kinds are CMP", 11, 24, 0, {5, 24, -1}},
        {"word documents as TIFF", 21, 24, 0, {17, 24, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared field by field so that a failure names the part of the choice that differs.
        const ImageSaveChoice choice = ChooseSaveFormat(c.kind, c.bits, c.source);
        EXPECT_EQ(choice.format, c.expected.format);
        EXPECT_EQ(choice.bitsPerPixel, c.expected.bitsPerPixel);
        EXPECT_EQ(choice.quality, c.expected.quality);
    }
}

TEST_F(ImageFiles, SavingByKindAppendsTheExtensionAndSkipsUpToDateFiles)
{
    CImageSuper holder(&doc());
    platform::RasterImage image;
    // Four bits per pixel, so that the BMP below takes the run-length format; in the table above,
    // 24-bit pictures get the plain one.
    image.Create(3, 3, 4);
    holder.TakeBitmap(image);

    // The path is changed in place, and that happens even when the save fails, as here for a 4-bit
    // picture. This is why each later call starts again from a name without extension.
    CString ima = WidePath("logo");
    EXPECT_FALSE(SaveImageWithTypeExtension(holder, &doc(), 7, ima, false, std::nullopt));
    EXPECT_EQ(ima, WidePath("logo.IMA"));
    EXPECT_FALSE(std::filesystem::exists(Path("logo.IMA")));

    CString bmp = WidePath("pic");
    ASSERT_TRUE(SaveImageWithTypeExtension(holder, &doc(), 1, bmp, false, std::nullopt));
    ASSERT_TRUE(std::filesystem::exists(Path("pic.BMP")));
    platform::ImageFileInfo info;
    ASSERT_EQ(platform::ReadImageFileInfo(bmp, {}, info), platform::kImageSuccess);
    EXPECT_EQ(info.bitsPerPixel, 4);
    EXPECT_EQ(info.format, platform::kFormatBmpRle) << "4-bit BMP files are run-length compressed";

    // An existing file not older than the reference: kept, or asked about.
    std::filesystem::resize_file(Path("pic.BMP"), 10);
    CString again = WidePath("pic");
    // Without asking, an existing file counts as success although nothing is written.
    EXPECT_TRUE(SaveImageWithTypeExtension(holder, &doc(), 1, again, false, std::nullopt));
    EXPECT_EQ(std::filesystem::file_size(Path("pic.BMP")), 10u);
    // The reply has to be queued before the call that shows the box. No makes the save return
    // false, where the silent skip above returned true.
    host_.answers.push_back({IDNO});
    again = WidePath("pic");
    EXPECT_FALSE(SaveImageWithTypeExtension(holder, &doc(), 1, again, true, std::nullopt));
    ASSERT_FALSE(host_.shown.empty());
    // By now the call has added the extension to this variable, so the expected text contains the
    // full name shown to the user.
    EXPECT_EQ(host_.shown.back().text, u"File '" + again + u"' already exists. Overwrite?");
    host_.answers.push_back({IDYES});
    again = WidePath("pic");
    EXPECT_TRUE(SaveImageWithTypeExtension(holder, &doc(), 1, again, true, std::nullopt));
    EXPECT_GT(std::filesystem::file_size(Path("pic.BMP")), 10u);
}

}  // namespace

namespace {

TEST_F(ImageFiles, PdfOutputGetsAJpegCopyOnceAndThenUsesIt)
{
    const CString images = GetImagesFolder(doc(), false);
    // The folder must exist before the sample is saved into it; an existing folder is no error for
    // this call.
    std::filesystem::create_directories(platform::ToOsPath(images));
    platform::RasterImage picture;
    picture.Create(6, 4, 24);
    picture.SetPixelValue(0, 0, 0xFF0000);
    picture.SetXResolution(150);
    picture.SetYResolution(150);
    ASSERT_EQ(platform::SaveImageFile(picture, images + u"logo.bmp", platform::kFormatBmp), platform::kImageSuccess);

    // A bare name is looked up in the images folder. On success the variable is replaced by the
    // full path of the JPEG copy, which the following checks read.
    CString path = u"logo.bmp";
    const JpegForPdf first = ConvertImageToJpegForPdf(doc(), nullptr, path, true, false);
    EXPECT_TRUE(first.usable);
    EXPECT_FALSE(first.existingJpegUsed);
    EXPECT_EQ(first.resolution, 150);
    EXPECT_EQ(path, images + u"logo.JPG");
    platform::ImageFileInfo info;
    ASSERT_EQ(platform::ReadImageFileInfo(path, {}, info), platform::kImageSuccess);
    EXPECT_TRUE(platform::IsJpegFormat(info.format));
    platform::RasterImage written;
    ASSERT_EQ(platform::LoadImageFile(path, {}, written), platform::kImageSuccess);
    const COLORREF red = written.PixelColour(0, 0);
    // JPEG loses a little in each channel, so grey is tested as red, green and blue lying within 4
    // of each other, not as equal values.
    EXPECT_NEAR(GetRValue(red), GetGValue(red), 4) << "turned grey";
    EXPECT_NEAR(GetGValue(red), GetBValue(red), 4);

    // Starts from the BMP name again, not from the returned path, so the call itself has to
    // discover the copy made before and report it as existing.
    CString again = u"logo.bmp";
    const JpegForPdf second = ConvertImageToJpegForPdf(doc(), nullptr, again, true, false);
    EXPECT_TRUE(second.usable);
    EXPECT_TRUE(second.existingJpegUsed);
    EXPECT_EQ(again, images + u"logo.JPG");

    CString missing = u"none.bmp";
    EXPECT_FALSE(ConvertImageToJpegForPdf(doc(), nullptr, missing, false, false).usable);
    // The temporary stream closes at the end of this statement, so the text file is complete
    // before the conversion sees it. It does exist, so the refusal comes from its extension.
    std::ofstream(platform::ToOsPath(images + u"notes.txt")) << "text";
    CString text = u"notes.txt";
    EXPECT_FALSE(ConvertImageToJpegForPdf(doc(), nullptr, text, false, false).usable);
    EXPECT_EQ(host_.shown.back().text, u"File extension 'txt' is not supported image format");
}

}  // namespace

#include "media/ImagePages.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"

namespace {

TEST_F(ImageFiles, APasswordAskedForAPageIsNotKeptInTheImageObject)
{
    const CString pdf = WriteFile("locked2.pdf", imaging_test::EncryptPdf(imaging_test::MakeOnePagePdf(), "pw"));
    PasswordWindows windows;
    // One answer allows one question; a second would be cancelled. The page has to open with this
    // single reply, and the image object must still hold no password afterwards.
    windows.answers = {u"pw"};
    frame_.SetWindows(&windows);
    CFormImage image;
    CImageSuper holder(&doc());
    ASSERT_TRUE(ReloadImagePage(doc(), image, holder, pdf, 0));
    EXPECT_FALSE(holder.IsEmpty());
    EXPECT_TRUE(image.filePassword.empty());
}

TEST_F(ImageFiles, ReloadingAProtectedImageAsksForItsPasswordEachTimeAndKeepsNone)
{
    const CString pdf = WriteFile("locked3.pdf", imaging_test::EncryptPdf(imaging_test::MakeOnePagePdf(), "pw"));
    PasswordWindows windows;
    // One answer for each reload.
    windows.answers = {u"pw", u"pw"};
    frame_.SetWindows(&windows);
    CDravikDoc form;
    CFormImage image;
    image.imageKind = 17;
    ASSERT_EQ(image.ReloadImage(form, pdf), 1);
    EXPECT_TRUE(image.filePassword.empty());
    ASSERT_EQ(image.ReloadImage(form, pdf), 1);
    // Had the first reload kept the password anywhere it could be reused, the second would not
    // have asked and the count would be 1.
    EXPECT_EQ(windows.asked.size(), 2u);
    EXPECT_TRUE(image.filePassword.empty());
}

}  // namespace
