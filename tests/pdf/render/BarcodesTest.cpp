// Two-dimensional symbols on the PDF page: the library's QR Code, and
// encoder symbols cached by content and written to temporary files.
#include <gtest/gtest.h>

#include "ImageFixture.h"
#include "RenderFixture.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "pdf/render/SymbolFile.h"
#include "platform/files/Path.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Makes a text object with one run per string, in the order given. An empty string still yields a
// run, so u"" stands for a text with a run but no characters.
CFormText SymbolText(std::initializer_list<const char16_t*> runs)
{
    CFormText object;
    for (const char16_t* text : runs) {
        text_data_record run;
        run.text = text;
        object.runs.Add(run);
    }
    return object;
}

class LibraryQRCode : public RenderFixture {};

TEST_F(LibraryQRCode, EncodeOptionFollowsTheTextsCharacters)
{
    // The second to last number is the encode option: 1 for digits alone, 2 once capitals and a
    // space join them, 0 as soon as a lower case letter appears. The last number is the rotation
    // passed as first argument. The leading space makes the suffix match a whole number and not
    // the tail of a longer one.
    const std::pair<const char16_t*, std::string> cases[] = {
        {u"12345", " 1 0"}, {u"ABC 123", " 2 0"}, {u"Abc", " 0 0"}};
    for (const auto& [text, options] : cases) {
        pdf_.Clear();
        EXPECT_TRUE(generator_.DrawLibraryQRCode(0, 0, SymbolText({text}), 10, 20));
        const auto drawn = pdf_.Named("DPLDrawQRCode");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(drawn[0].ends_with(options)) << drawn[0];
    }
    // Nothing to encode: refused without asking the library, which would
    // refuse it too.
    pdf_.Clear();
    EXPECT_FALSE(generator_.DrawLibraryQRCode(0, 0, SymbolText({u""}), 10, 20));
    EXPECT_TRUE(pdf_.Named("DPLDrawQRCode").empty());
}

TEST_F(LibraryQRCode, ATextsSymbolWithoutAFrameIsAsLargeAsItsScaleAndRunsEndLines)
{
    // The flag on the first run puts the line feed between AB and CD, and qrUppercase turns the
    // letters into capitals before they are encoded.
    CFormText object = SymbolText({u"ab", u"cd"});
    object.runs[0].flags = text_data_record::kHardLineEnd;
    object.qrUppercase = 1;
    // Half an inch (150 dots, 36 points) at 100 %.
    generator_.DrawLibraryQRCode(0, 0, object, 10, 20);
    EXPECT_EQ(pdf_.Named("DPLDrawQRCode"), std::vector<std::string>{"DPLDrawQRCode 10 20 36 AB\nCD 0 0"});
    pdf_.Clear();
    // Rotated by 2, the same 36 point symbol needs another corner: 225 dots are 54 points, and 100
    // - 54 gives 46.
    generator_.DrawLibraryQRCode(2, 0, object, 100, 100);
    // 3 x 150 / 2 = 225 dots back in both directions; a line feed needs bytes.
    EXPECT_EQ(pdf_.Named("DPLDrawQRCode"), std::vector<std::string>{"DPLDrawQRCode 46 46 36 AB\nCD 0 2"});
    pdf_.Clear();
    // The side grows in proportion to the scale: 250 % of 36 points is 90.
    object.qrScale = 250;
    generator_.DrawLibraryQRCode(0, 0, object, 10, 20);
    EXPECT_EQ(pdf_.Named("DPLDrawQRCode"), std::vector<std::string>{"DPLDrawQRCode 10 20 90 AB\nCD 0 0"});
}

TEST_F(LibraryQRCode, TheScaleDecidesTheSideInAFrameAndInADataBox)
{
    // A frame or a box of its own does not size the symbol: 200 % is an inch.
    CFormText framed = SymbolText({u"AB"});
    framed.frameWidth = 100;
    framed.frameHeight = 80;
    CFormDataBox box;
    text_data_record run;
    run.text = u"AB";
    box.runs.Add(run);
    box.frameWidth = 400;
    box.frameHeight = 250;
    // A braced list needs one element type, so the data box is passed as the CFormText it derives
    // from. Both must give 200 % of 36 points, which is 72, although their frames differ.
    for (CFormText* object : {static_cast<CFormText*>(&framed), static_cast<CFormText*>(&box)}) {
        object->qrScale = 200;
        pdf_.Clear();
        generator_.DrawLibraryQRCode(0, 0, *object, 10, 20);
        EXPECT_EQ(pdf_.Named("DPLDrawQRCode"), std::vector<std::string>{"DPLDrawQRCode 10 20 72 AB 2 0"});
    }
}

class EncodedSymbols : public ImageFixture {
protected:
    EncodedSymbols()
    {
        // A folder of its own inside the test's folder, so that FilesLeft() counts nothing but
        // what the generator wrote there.
        std::filesystem::create_directories(folder_ / "tmp");
        generator_.temporaryFolder = WidePath("tmp");
        generator_.formBaseName = u"card";
    }
    size_t FilesLeft() const
    {
        // The empty braces are the end iterator of the directory, so the distance is its number of
        // entries.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_ / "tmp"), {}));
    }
};

// The second draw finds the first symbol by its content, so the library gets one file and two
// placements, and the entry counts both uses. The temporary file is gone once the image has been
// added.
TEST_F(EncodedSymbols, TheSameMaxiCodeTwiceIsAddedOnceAndPlacedTwice)
{
    const CFormText object = SymbolText({u"HELLO"});
    EXPECT_TRUE(generator_.DrawMaxiCodeImage(0, false, object, 10, 10));
    EXPECT_TRUE(generator_.DrawMaxiCodeImage(0, false, object, 50, 10));
    EXPECT_EQ(pdf_.Named("DPLAddImageFromFile").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLDrawImage").size(), 2u);
    ASSERT_EQ(generator_.imageCache.Size(), 1u);
    // The middle part of the name is the formBaseName set in the constructor.
    EXPECT_EQ(generator_.imageCache.At(0).name, u"MaxiCode_card_0_00000000.bmp");
    EXPECT_EQ(generator_.imageCache.At(0).uses, 2u);
    EXPECT_EQ(FilesLeft(), 0u);
}

// The first draw sets the reference, the second differs in colour, the third in scale, and the
// fourth repeats the first. Four draws therefore give three files and three cached symbols.
TEST_F(EncodedSymbols, ColourAndParametersKeepSymbolsApart)
{
    const CFormText object = SymbolText({u"HELLO"});
    CFormText larger = object;
    larger.qrScale = 300;
    generator_.DrawQRCodeImage(0, false, object, 0, 0);
    generator_.DrawQRCodeImage(1, false, object, 0, 0);
    generator_.DrawQRCodeImage(0, false, larger, 0, 0);
    generator_.DrawQRCodeImage(0, false, object, 0, 0);
    EXPECT_EQ(pdf_.Named("DPLAddImageFromFile").size(), 3u);
    EXPECT_EQ(generator_.imageCache.SymbolCount(), 3u);
}

// All 130 texts differ, so no draw can reuse an earlier one. The first 128 fill the cache; the
// last two are still added to the PDF but not remembered, and their files are removed like the
// others.
TEST_F(EncodedSymbols, VariableSymbolsStopBeingCachedAt128)
{
    for (int i = 0; i < 130; ++i) {
        const std::u16string text = u"REC" + platform::Utf8ToUtf16(std::to_string(i));
        generator_.DrawAztecImage(0, true, SymbolText({text.c_str()}), 0, 0);
    }
    EXPECT_EQ(generator_.imageCache.SymbolCount(), 128u);
    EXPECT_EQ(pdf_.Named("DPLAddImageFromFile").size(), 130u);
    EXPECT_EQ(FilesLeft(), 0u);
}

TEST_F(EncodedSymbols, ARejectedSymbolFilePlacesNothing)
{
    // The recorder answers 0 for this call, which the generator takes as a refusal. It must then
    // draw nothing, keep no cache entry that a later draw could reuse, report once and still
    // delete the file.
    pdf_.answers["DPLAddImageFromFile"] = 0;
    EXPECT_FALSE(generator_.DrawAztecImage(0, false, SymbolText({u"X"}), 0, 0));
    EXPECT_TRUE(pdf_.Named("DPLDrawImage").empty());
    EXPECT_EQ(generator_.imageCache.Size(), 0u);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].starts_with("Invalid image file : ")) << Errors()[0];
    EXPECT_EQ(FilesLeft(), 0u);
}

TEST_F(EncodedSymbols, AnUnencodableTextIsReported)
{
    // Numeric mode MaxiCode 2 needs a structured carrier message.
    CFormText object = SymbolText({u"not a carrier message"});
    object.maxiCodeMode = 2;
    EXPECT_FALSE(generator_.DrawMaxiCodeImage(0, false, object, 0, 0));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to create MaxiCode barcode"});
}

// A symbol file that cannot be removed is told by Remove(), whose report may
// leave by the run's stop; the object going tells nothing, so a stop never
// leaves a destructor.
TEST(SymbolFiles, OnlyRemoveTellsAFileThatCannotBeRemoved)
{
    struct Stop {};
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvanis-symbol-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::MonoBitmap bitmap(8, 8);
    bitmap.SetDark(1, 1);
    // A folder with a file in it stands where the symbol was: removing it fails.
    const auto blocked = [](const SymbolFile& file) {
        const std::filesystem::path path = platform::ToOsPath(file.Path());
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
        std::ofstream(path / "kept") << "x";
        return path;
    };
    std::vector<std::filesystem::path> made;
    int reports = 0;
    const SymbolFile::Report stop = [&](const CString&) {
        // Counted before the throw, so that the report is known even though the call never returns
        // normally.
        ++reports;
        throw Stop{};
    };
    {
        std::optional<SymbolFile> file = SymbolFile::Write(bitmap, platform::FromOsPath(folder.string()), nullptr);
        ASSERT_TRUE(file);
        made.push_back(blocked(*file));
        // Remove() lets the exception of the report through. The object is then destroyed with its
        // path still blocked, which must not report a second time.
        EXPECT_THROW(file->Remove(stop), Stop);
        EXPECT_EQ(reports, 1);
    }
    {
        std::optional<SymbolFile> file = SymbolFile::Write(bitmap, platform::FromOsPath(folder.string()), nullptr);
        ASSERT_TRUE(file);
        // Remove() is not called here, so the destructor alone meets the blocked path.
        made.push_back(blocked(*file));
    }
    EXPECT_EQ(reports, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
