/*
 * Tests MoveFileTo on real files in the fixture's folder, comparing the target's contents and
 * checking whether the source is gone.
 */
#include <fstream>
#include <iterator>

#include "core/CoreFixture.h"
#include "model/FileOperations.h"
#include "files/MoveFileTo.h"

namespace {

using FileMoves = CoreFixture;

std::string FileMovesContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so a missing target shows up as a
    // mismatch.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileMoves, FontsAndImagesAreCopiedOverTheTargetThenRemoved)
{
    for (const int kind : {KindFonts, KindImages}) {
        // Both files are written anew for each kind, because the move before has removed the
        // source and overwritten the target.
        std::ofstream(Path("from.bin"), std::ios::binary) << "new";
        std::ofstream(Path("to.bin"), std::ios::binary) << "old";
        EXPECT_TRUE(MoveFileTo(WidePath("from.bin"), WidePath("to.bin"), kind, &doc())) << kind;
        EXPECT_EQ(FileMovesContents(Path("to.bin")), "new");
        EXPECT_FALSE(std::filesystem::exists(Path("from.bin")));
    }
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FileMoves, OtherKindsAreRenamedAndTheSamePathIsAlreadyMoved)
{
    std::ofstream(Path("Cards.dtd"), std::ios::binary) << "form";
    // Paths that differ only in case count as the same, so this succeeds without renaming; the
    // next move needs Cards.dtd still in place.
    EXPECT_TRUE(MoveFileTo(WidePath("Cards.dtd"), WidePath("cards.DTD"), KindForms));
    EXPECT_TRUE(std::filesystem::exists(Path("Cards.dtd")));
    EXPECT_TRUE(MoveFileTo(WidePath("Cards.dtd"), WidePath("Moved.dtd"), KindForms));
    EXPECT_EQ(FileMovesContents(Path("Moved.dtd")), "form");
    EXPECT_FALSE(std::filesystem::exists(Path("Cards.dtd")));
}

}  // namespace
