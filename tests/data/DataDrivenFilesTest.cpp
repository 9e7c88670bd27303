#include <filesystem>
#include <fstream>
#include <vector>

#include "model/ProjectFolders.h"
#include "data/DataDrivenFiles.h"
#include "data/RecordFieldsFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CImageSuper.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/ui/Messages.h"

namespace {

class DataDrivenFilesTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Open("files.csv", "A,B\nletter, body \n").result, 1);
        GoTo(0);
    }
    // Every candidate the search tries; `passes` names the one that passes.
    DataDrivenFind Search(int row, const std::string& passes = {}, bool image = false, bool lineData = false)
    {
        tried_.clear();
        return SearchDataDrivenFile(fields_, lineData, row, fields_.Values(), image,
                                    [&](const CString& candidate, bool&) {
                                        tried_.push_back(U8(candidate));
                                        return U8(candidate) == passes;
                                    });
    }
    std::vector<std::string> tried_;
};

// A concatenated name is first tried with only its first reference
// resolved, then with both.
TEST_F(DataDrivenFilesTest, ConcatenatedNamesAreTriedReferenceByReference)
{
    const int v = AddVariable("File", kRowConcatenated, "$$A._$$B..txt");
    const DataDrivenFind find = Search(v, "letter_body.txt");
    EXPECT_EQ(tried_, (std::vector<std::string>{"letter_$$B..txt", "letter_body.txt"}));
    EXPECT_TRUE(find.found);
    EXPECT_EQ(find.resultIndex, v);
    EXPECT_FALSE(find.formula);
}

TEST_F(DataDrivenFilesTest, CandidatesOfColumnsCountersAndChains)
{
    EXPECT_TRUE(Search(1, "body").found);  // a column's value, trimmed
    const int counter = AddVariable("Invoice", 0, "INV-", 7);
    Row(counter).start = 42;
    SetRowText(Row(counter).suffix, sizeof Row(counter).suffix, ".txt");
    Search(counter);
    EXPECT_EQ(tried_, std::vector<std::string>{"INV-42.txt"});

    // A variable naming another: the text search answers the one moved to,
    // the image search the one asked about.
    const int inner = AddVariable("Inner", kRowConcatenated, "$$A..txt");
    const int outer = AddVariable("Outer", kRowConcatenated, "pre-$$Inner.");
    EXPECT_EQ(Search(outer, "pre-letter.txt").resultIndex, inner);
    EXPECT_EQ(Search(outer, "pre-letter.txt", true).resultIndex, outer);
}

// A variable whose text comes back to itself ends the search.
TEST_F(DataDrivenFilesTest, ReferenceCyclesEndTheSearch)
{
    AddVariable("Ping", kRowConcatenated, "$$Pong.");
    const int pong = AddVariable("Pong", kRowConcatenated, "x$$Ping.");
    EXPECT_FALSE(Search(pong).found);
    EXPECT_TRUE(tried_.empty());
}

TEST_F(DataDrivenFilesTest, ALineDataAreaOfSeveralLinesNamesNoFile)
{
    Row(0).width = 1;
    Row(0).current = 3;
    EXPECT_FALSE(Search(0, "", false, true).found);
    EXPECT_TRUE(tried_.empty());
}

}  // namespace

namespace {

class DataDrivenTextFileTest : public RecordFieldsFixture {};

// A name from the data that would leave the Data folder is refused and told.
TEST_F(DataDrivenTextFileTest, NamesLeavingTheDataFolderAreRefused)
{
    ASSERT_EQ(Open("files.csv", "A\n../../etc/passwd\n").result, 1);
    GoTo(0);
    CDravikDoc form;
    form.DataState.fields.rows = doc_.fields.rows;
    EXPECT_EQ(ResolveDataDrivenTextFile(form, fields_, u"A", fields_.Values(), true), -1);
    EXPECT_TRUE(Shown(11064));
    EXPECT_EQ(form.DataState.dataDrivenFileFound, 0);
}

}  // namespace

namespace {

// A 2 x 1 picture as a 24-bit BMP file.
std::string DataDrivenTinyBmp()
{
    std::string b = "BM";
    const auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&b](uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    put32(62); put32(0); put32(54);
    put32(40); put32(2); put32(1); put16(1); put16(24); put32(0); put32(8);
    put32(2835); put32(2835); put32(0); put32(0);
    b += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
    return b;
}

class DataDrivenImageFileTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        form_.InitDefaults(&frame_, 1);
        platform::CopyToField(form_.ImagesFolder, platform::FromOsPath((folder_ / "Images").string() + "/"));
    }
    CFormImage* Place(const char* value)
    {
        EXPECT_EQ(Open("images.csv", std::string("A\n") + value + "\n").result, 1);
        GoTo(0);
        form_.DataState.fields.rows = doc_.fields.rows;
        host_.answers.push_back(IDYES);
        return ResolveDataDrivenImageFile(form_, fields_, u"A", 50000, 70000, fields_.Values());
    }
    CDravikDoc form_;
};

// The picture is found by its file-name part in lower case in the Images
// folder, loaded, and stands at the drop point.
TEST_F(DataDrivenImageFileTest, TheImageIsLoadedFromTheImagesFolderAtTheDropPoint)
{
    const std::filesystem::path images = platform::ToOsPath(GetImagesFolder(form_, false));
    std::filesystem::create_directories(images);
    std::ofstream(images / "photo.bmp", std::ios::binary) << DataDrivenTinyBmp();

    CFormImage* image = Place("Pics/PHOTO.BMP");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Shown(18139));
    ASSERT_NE(image->imageHolder, nullptr);
    EXPECT_EQ(image->pixelWidth, 2);
    EXPECT_NE(image->imageKind, 0);
    EXPECT_EQ(image->xPos.value, 50000);
    EXPECT_EQ(image->yPos.value, 70000);
}

// A missing file still places the object, without a picture.
TEST_F(DataDrivenImageFileTest, AMissingFileStillPlacesTheObject)
{
    CFormImage* image = Place("none.bmp");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->imageHolder, nullptr);
    EXPECT_EQ(image->xPos.value, 50000);
    EXPECT_EQ(form_.ListOf<CFormImage>().Objects().size(), 1u);
}

}  // namespace
