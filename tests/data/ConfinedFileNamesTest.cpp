/*
 * Checks how file names are confined to given folders, and that a barcode formula agrees with the
 * field transform. The first fixture builds a real folder tree with secret.txt beside the
 * permitted folders, so a name that climbs out points at an existing file and its refusal cannot
 * be mistaken for a missing file. The formula test uses the record fixture instead and needs none
 * of these folders.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "data/ConfinedFileNames.h"
#include "data/RecordFieldsFixture.h"
#include "formula/EvaluateFormula.h"
#include "platform/text/Utf.h"

namespace {

class ConfinedFileNamesTest : public ::testing::Test {
protected:
    ConfinedFileNamesTest()
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("confined-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Data" / "sub");
        std::filesystem::create_directories(root_ / "Images");
        std::filesystem::create_directories(root_ / "Global");
        std::ofstream(root_ / "Data" / "letter.txt") << "Dear";
        // Opening the stream is enough to create the file, which stays empty.
        std::ofstream(root_ / "Data" / "sub" / "empty.txt");
        std::ofstream(root_ / "secret.txt") << "x";
        std::ofstream(root_ / "Global" / "logo.png") << "x";
        std::ofstream(root_ / "Images" / "own.png") << "x";
    }
    ~ConfinedFileNamesTest() override
    {
        // Passing an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Ends in a slash, because the image test appends file names directly to the result.
    CString Folder(const char* name) const { return platform::FromOsPath((root_ / name).string() + "/"); }

    std::filesystem::path root_;
};

TEST_F(ConfinedFileNamesTest, DataFileNamesStayInTheDataFolder)
{
    struct Row {
        std::u16string name;
        LocalFileState state;
    };
    const CString secret = platform::FromOsPath((root_ / "secret.txt").string());
    // Web addresses count as missing, not refused, even in capitals or without slashes after the
    // colon. Backslashes separate folders too, so they can both reach sub and climb out. In
    // sub/../../secret.txt the first step up only returns to Data and the second one leaves it.
    const Row rows[] = {
        {u"letter.txt", LocalFileState::Exists},
        {u"sub/empty.txt", LocalFileState::Exists},   // an empty file exists
        {u"sub\\empty.txt", LocalFileState::Exists},
        {u"missing.txt", LocalFileState::Missing},
        {u"", LocalFileState::Missing},
        {u"HTTPS://example.org/letter.txt", LocalFileState::Missing},
        {u"http:letter.txt", LocalFileState::Missing},
        {u"http", LocalFileState::Missing},           // a relative name like any other
        {u"../secret.txt", LocalFileState::Refused},
        {u"sub/../../secret.txt", LocalFileState::Refused},
        {u"..\\secret.txt", LocalFileState::Refused},
        {secret, LocalFileState::Refused},
        {u"C:\\out\\file.txt", LocalFileState::Refused},
        {std::u16string(261, u'a'), LocalFileState::Refused},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CheckLocalDataFile(Folder("Data"), row.name), row.state) << platform::Utf16ToUtf8(row.name);
}

TEST_F(ConfinedFileNamesTest, ImagesAreFoundInTheFormsFolderThenTheGlobalOne)
{
    bool refused = false;
    EXPECT_EQ(FindImageInFolders(u"own.png", Folder("Images"), Folder("Global")), Folder("Images") + u"own.png");
    EXPECT_EQ(FindImageInFolders(u"logo.png", Folder("Images"), Folder("Global")), Folder("Global") + u"logo.png");
    // This search must come before the refused one: it shows that a name found in neither folder
    // leaves the flag false, while the climbing name below sets it.
    EXPECT_FALSE(FindImageInFolders(u"none.png", Folder("Images"), Folder("Global"), &refused));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(FindImageInFolders(u"../secret.txt", Folder("Images"), Folder("Global"), &refused));
    EXPECT_TRUE(refused);
}

class FormulaServicesTest : public RecordFieldsFixture {};

// Barcode built-ins go through the field engine's own barcode transform.
TEST_F(FormulaServicesTest, BarcodeBuiltinsUseTheFieldTransform)
{
    OpenNames();
    const FormulaResult viaFormula = fields_.Evaluate(u"CODE39('AB')", false, nullptr);
    AddVariable("Code", 0, "AB");
    // The new variable is appended, so it is the last row.
    dataTable& code = Row(doc_.fields.Count() - 1);
    code.flags = 2u << 3;  // transform code 2, as CODE39 asks for
    CString viaTransform = u"AB";
    fields_.ApplyFieldTransforms(code, false, true, true, viaTransform);
    EXPECT_EQ(viaFormula.type, 8);
    // Rules out that both ways hand AB back untouched, in which case the comparison below would
    // prove nothing.
    EXPECT_NE(viaFormula.text, u"AB");
    EXPECT_EQ(viaFormula.text, viaTransform);
}

}  // namespace
