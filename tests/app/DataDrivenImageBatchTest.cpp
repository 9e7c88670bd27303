// Create PDF headless over a card whose image takes its file name from a
// data field: each record's page shows that record's image, and only it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/ConditionNode.h"
#include "platform/text/FixedField.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

constexpr int kDataDrivenImagePixels = 100;

// A 24-bit BMP of one colour.
std::string SolidBmp(uint8_t red, uint8_t green, uint8_t blue)
{
    const int side = kDataDrivenImagePixels;
    const uint32_t row = side * 3;  // a multiple of four
    const uint32_t size = 54 + row * side;
    std::string bmp(54, '\0');
    const auto put = [&bmp](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, side, 4);
    put(22, side, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row * side, 4);
    for (int i = 0; i < side * side; ++i)
        bmp += std::string{static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    return bmp;
}

bool WriteImageCard(Workspace& workspace, const CString& path, bool byReference)
{
    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    doc.PageSetup.pageWidth = batchcard::Dots(batchcard::kWidthDots);
    doc.PageSetup.pageHeight = batchcard::Dots(batchcard::kHeightDots);
    doc.PageSetup.pageWidthDots = doc.PageWidthDots = batchcard::kWidthDots;
    doc.PageSetup.pageHeightDots = doc.PageHeightDots = batchcard::kHeightDots;
    doc.PageWidth = batchcard::kWidthDots * 1000;
    doc.PageHeight = batchcard::kHeightDots * 1000;
    doc.SetOrientation(0);
    doc.PageSetup.SetOrientation(0);
    CFormImage* picture = doc.AddNewImage(0);
    picture->xPos = batchcard::Dots(300);
    picture->yPos = batchcard::Dots(150);
    // Named by the data file's first field; the design shows the first record's image.
    picture->fileName = u"red.bmp";
    picture->imageName = u"PHOTO";
    picture->dataDriven = 1;
    picture->dataFieldIndex = 0;
    if (byReference) {
        picture->fileName = u"$$PHOTO.";
        picture->imageName = u"$$PHOTO.";
        picture->dataDriven = 0;
    }
    picture->pixelWidth = picture->pixelHeight = kDataDrivenImagePixels;
    picture->resolution = 300;
    doc.DataSettings.dataFileName = u"photos.csv";
    return SaveDesignFile(doc, path);
}

// The colour of the page's pixel at (x, y) dots, rendered at 300 dpi, as
// "red green blue".
std::string PixelAt(const std::string& pdf, int page, int x, int y)
{
    const std::string number = std::to_string(page);
    std::istringstream bytes(pdftest::RunCommand("pdftoppm -r 300 -f " + number + " -l " + number + " -x " +
                                                 std::to_string(x) + " -y " + std::to_string(y) +
                                                 " -W 1 -H 1 -singlefile " + pdftest::Quote(pdf) +
                                                 " | tail -c 3 | od -An -tu1")
                                 .output);
    int red = -1, green = -1, blue = -1;
    bytes >> red >> green >> blue;
    return std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue);
}

class DataDrivenImageBatch : public AppFixture {};

// The card is saved before its data is open, so the form keeps the field's
// name but no field number. The second form names its file by a field
// reference without the data-driven switch.
TEST_F(DataDrivenImageBatch, EachRecordsPageShowsTheImageItsFieldNames)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    WriteFile("user/Images/red.bmp", SolidBmp(255, 0, 0));
    WriteFile("user/Images/blue.bmp", SolidBmp(0, 0, 255));
    WriteFile("user/Data/photos.csv", "PHOTO\r\nred.bmp\r\nblue.bmp\r\nred.bmp\r\n");
    for (const bool byReference : {false, true}) {
        SCOPED_TRACE(byReference ? "file name holds a field reference" : "data-driven");
        const std::string name = byReference ? "Reference" : "Field";
        ASSERT_TRUE(WriteImageCard(workspace, Wide("user/Forms/" + name + ".dtd"), byReference));
        WriteFile("user/Forms/" + name + ".hvj", "// Job Setup File\n\nFORMS={" + name +
                                                     ".dtd,}\n\nDATA={NAME=photos.csv,"
                                                     "DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\n"
                                                     "ADVANCE=NO\nDUPLEX=SIMPLEX\n\n");
        host_.AnswerMessageBox(IDOK);
        const PdfBatchResult run = CreatePdfOfFile(frame, Wide("user/Forms/" + name + ".hvj"));
        ASSERT_TRUE(run.pdf);
        std::string runLog;
        for (const CString& line : run.runErrors)
            runLog += platform::Utf16ToUtf8(line) + "\n";
        EXPECT_EQ(run.runErrorCount, 0) << runLog;
        const std::string pdf = platform::Utf16ToUtf8(*run.pdf);
        // The middle of the image's box, and a place beside it that stays white.
        const char* expected[] = {"255 0 0", "0 0 255", "255 0 0"};
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            EXPECT_EQ(PixelAt(pdf, page, 350, 200), expected[page - 1]);
            EXPECT_EQ(PixelAt(pdf, page, 150, 200), "255 255 255");
        }
    }
    app_.ExitInstance();
}

}  // namespace

namespace {

// The decoded pixels of the picture each record names: rows from the top,
// red green blue, a gradient that tells every row and column apart.
std::string PatternPixels(uint8_t red)
{
    std::string pixels;
    for (int y = 0; y < kDataDrivenImagePixels; ++y)
        for (int x = 0; x < kDataDrivenImagePixels; ++x)
            pixels += std::string{static_cast<char>(red), static_cast<char>(2 * x), static_cast<char>(255 - 2 * y)};
    return pixels;
}

// The same picture as a 24-bit BMP (its rows stored from the bottom).
std::string PatternBmp(uint8_t red)
{
    const std::string pixels = PatternPixels(red);
    std::string bmp = SolidBmp(0, 0, 0).substr(0, 54);
    const size_t row = kDataDrivenImagePixels * 3;
    for (int y = kDataDrivenImagePixels - 1; y >= 0; --y)
        for (size_t x = 0; x < row; x += 3) {
            const size_t at = static_cast<size_t>(y) * row + x;
            bmp += std::string{pixels[at + 2], pixels[at + 1], pixels[at]};
        }
    return bmp;
}

struct RecordPicture {
    const char* file;
    uint8_t red;
};
constexpr RecordPicture kRecordPictures[] = {{"red.bmp", 200}, {"blue.bmp", 20}, {"green.bmp", 110}};

// The file whose pixels a page's one picture has, or "" for none.
std::string PictureOfPixels(const std::string& pixels)
{
    for (const RecordPicture& picture : kRecordPictures)
        if (pixels == PatternPixels(picture.red))
            return picture.file;
    return "unknown pixels";
}

// The pictures of one page, as pdfimages lists and extracts them.
std::vector<std::string> PagePictures(const std::string& pdf, int page, const std::filesystem::path& folder)
{
    const std::string number = std::to_string(page);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string list = pdftest::RunCommand("pdfimages -list -f " + number + " -l " + number + " " +
                                                 pdftest::Quote(pdf))
                                 .output;
    pdftest::RunCommand("pdfimages -f " + number + " -l " + number + " " + pdftest::Quote(pdf) + " " +
                        pdftest::Quote(folder / "p"));
    std::vector<std::string> pictures;
    std::istringstream lines(list);
    std::string line;
    int index = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string pageWord, numberWord, type;
        if (!(words >> pageWord >> numberWord >> type) || pageWord != number)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "p-%03d.ppm", index++);
        if (type != "image")
            continue;
        std::ifstream in(folder / name, std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maximum = 0;
        in >> magic >> width >> height >> maximum;
        in.get();
        const std::string pixels{std::istreambuf_iterator<char>(in), {}};
        pictures.push_back(magic == "P6" ? PictureOfPixels(pixels) : "not decoded: " + magic);
    }
    return pictures;
}

// How the user named the card's picture, and what each of the three
// records' cards then shows ("" nothing) with the run's errors. The second
// record names a file the images folder lacks.
struct NamedPicture {
    const char* name;
    std::function<void(CFormImage&)> name_it;
    std::vector<std::string> shown;
    std::vector<std::string> runErrors;
};

void ByField(CFormImage& picture)
{
    // As placing the field gives it: the first record's file is the one shown.
    picture.fileName = u"red.bmp";
    picture.imageName = u"PHOTO";
    picture.dataDriven = 1;
    picture.dataFieldIndex = 0;
}

image_condition PictureWhen(std::u16string_view kind, std::u16string_view file)
{
    image_condition rule{};
    rule.SetCondition(u"KIND", u"Equal", kind, kCondOperand1Field | kCondCompareText);
    image_condition picture{};
    picture.node_type = kNodeImage;
    platform::CopyToField(picture.image_name, file);
    rule.children.Create().Add(picture);
    return rule;
}

const NamedPicture kNamedPictures[] = {
    {"Fixed", [](CFormImage& p) { p.fileName = u"green.bmp"; }, {"green.bmp", "green.bmp", "green.bmp"}, {}},
    {"ByField", ByField, {"red.bmp", "", "blue.bmp"}, {"Page#:2 Data#:2  Image 'ghost.bmp' not found"}},
    {"ByFieldReference",
     [](CFormImage& p) { p.fileName = p.imageName = u"$$PHOTO."; },
     {"red.bmp", "", "blue.bmp"},
     {"Page#:2 Data#:2  Image 'ghost.bmp' not found"}},
    {"ByFieldWithDefault",
     [](CFormImage& p) {
         ByField(p);
         p.defaultImageName = u"green.bmp";
     },
     {"red.bmp", "green.bmp", "blue.bmp"},
     {}},
    {"ByCondition",
     [](CFormImage& p) {
         p.conditions.Add(PictureWhen(u"warm", u"red.bmp"));
         p.conditions.Add(PictureWhen(u"cool", u"blue.bmp"));
         p.hasConditions = 1;
     },
     {"red.bmp", "red.bmp", "blue.bmp"},
     {}},
};

void PrintTo(const NamedPicture& row, std::ostream* out) { *out << row.name; }

class RecordPictures : public AppFixture, public ::testing::WithParamInterface<NamedPicture> {};

// Each card shows the picture its record names, decoded from the PDF
// pixel for pixel; a record whose file is missing shows none and is named
// in the run's errors.
TEST_P(RecordPictures, EachCardShowsThePictureItsRecordNamesAndNoOther)
{
    const NamedPicture& row = GetParam();
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    for (const RecordPicture& picture : kRecordPictures)
        WriteFile(std::string("user/Images/") + picture.file, PatternBmp(picture.red));
    WriteFile("user/Data/photos.csv", "PHOTO,KIND\r\nred.bmp,warm\r\nghost.bmp,warm\r\nblue.bmp,cool\r\n");
    {
        CDravikDoc doc;
        doc.InitDefaults(&workspace, 1);
        doc.PageSetup.pageWidth = batchcard::Dots(batchcard::kWidthDots);
        doc.PageSetup.pageHeight = batchcard::Dots(batchcard::kHeightDots);
        doc.PageSetup.pageWidthDots = doc.PageWidthDots = batchcard::kWidthDots;
        doc.PageSetup.pageHeightDots = doc.PageHeightDots = batchcard::kHeightDots;
        doc.PageWidth = batchcard::kWidthDots * 1000;
        doc.PageHeight = batchcard::kHeightDots * 1000;
        doc.SetOrientation(0);
        doc.PageSetup.SetOrientation(0);
        CFormImage* picture = doc.AddNewImage(0);
        picture->xPos = batchcard::Dots(300);
        picture->yPos = batchcard::Dots(150);
        picture->pixelWidth = picture->pixelHeight = kDataDrivenImagePixels;
        picture->resolution = 300;
        row.name_it(*picture);
        doc.DataSettings.dataFileName = u"photos.csv";
        ASSERT_TRUE(SaveDesignFile(doc, Wide("user/Forms/Card.dtd")));
    }
    WriteFile("user/Forms/Card.hvj", "// Job Setup File\n\nFORMS={Card.dtd,}\n\nDATA={NAME=photos.csv,"
                                     "DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\n"
                                     "ADVANCE=NO\nDUPLEX=SIMPLEX\n\n");
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult run = CreatePdfOfFile(frame, Wide("user/Forms/Card.hvj"));
    ASSERT_TRUE(run.pdf) << platform::Utf16ToUtf8(run.failure);
    std::vector<std::string> runErrors;
    for (const CString& line : run.runErrors)
        runErrors.push_back(platform::Utf16ToUtf8(line));
    EXPECT_EQ(runErrors, row.runErrors);
    const std::string pdf = platform::Utf16ToUtf8(*run.pdf);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("card " + std::to_string(page));
        const std::string& shown = row.shown[static_cast<size_t>(page - 1)];
        const std::vector<std::string> expected = shown.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{shown};
        EXPECT_EQ(PagePictures(pdf, page, Path("pictures")), expected);
    }
    app_.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Named, RecordPictures, ::testing::ValuesIn(kNamedPictures),
                         [](const ::testing::TestParamInfo<NamedPicture>& info) { return std::string(info.param.name); });

}  // namespace
