/*
 * Tests looking up paths without regard to case and listing a folder by pattern, on a file system
 * that does keep case apart. Lookups must return the spelling found on disk, and listings must
 * come in a fixed order, so the results are compared exactly. A path or folder that can't be found
 * gives nullopt.
 */
#include <gtest/gtest.h>

#include "platform/files/FolderListing.h"
#include "platform/files/TestFolder.h"

namespace platform {
namespace {

using testing::TestFolder;

class FolderListingTest : public ::testing::Test {
protected:
    TestFolder dir;
};

TEST_F(FolderListingTest, FindsPathsWithoutRegardToCase)
{
    dir.Write("Data/Sub/Form.DTD", "x");
    // The file lies one level deeper, in Sub; the lookup matches the path level by level and does
    // not search below it.
    EXPECT_EQ(FindExistingPathNoCase(dir / "data/form.dtd"), std::nullopt);
    EXPECT_EQ(FindExistingPathNoCase(dir / "data/sub/form.dtd"), dir / "Data/Sub/Form.DTD");
    EXPECT_EQ(FindExistingPathNoCase(dir / "Data/SUB/Form.DTD"), dir / "Data/Sub/Form.DTD");  // middle component
    EXPECT_EQ(FindExistingPathNoCase(dir / "DATA\\sub\\FORM.dtd"), dir / "Data/Sub/Form.DTD");
    EXPECT_EQ(FindExistingPathNoCase(dir / "data/sub"), dir / "Data/Sub");
    EXPECT_EQ(FindExistingPathNoCase(dir / "data/sub/missing.dtd"), std::nullopt);
    EXPECT_EQ(FindExistingPathNoCase(dir / "Data/Sub/Form.DTD"), dir / "Data/Sub/Form.DTD");
    EXPECT_EQ(FindExistingPathNoCase(u""), std::nullopt);
}

TEST_F(FolderListingTest, CaseLookupPrefersTheFirstSortedNameAndFoldersInTheMiddle)
{
    dir.Write("logo.bmp");
    dir.Write("Logo.BMP");
    // Both files match, and "L" sorts before "l" by character code, so Logo.BMP is chosen.
    EXPECT_EQ(FindExistingPathNoCase(dir / "LOGO.bmp"), dir / "Logo.BMP");

    dir.Write("forms");                 // a file that must not be taken as the folder
    dir.Write("Forms/a.dtd");
    EXPECT_EQ(FindExistingPathNoCase(dir / "FORMS/A.DTD"), dir / "Forms/a.dtd");
}

TEST_F(FolderListingTest, ListsByPatternWithoutHiddenFilesOrFolders)
{
    for (const char* name : {"a.dtd", "B.DTD", "abc.txt", "aXc.doc", "ac.txt", ".hidden.dtd", "x.dtd.bak"})
        dir.Write(name);
    // The folder's own name matches *.dtd, which tests the kind filter; the file inside must not
    // show up in any listing.
    dir.Write("sub.dtd/inner.dtd");

    const auto list = [&](std::u16string_view pattern, ListOptions options = {}) {
        // The marker entry makes an unreadable folder differ from an empty list in a failed
        // comparison.
        return ListFolder(dir.Path(), pattern, options).value_or(CStringArray{u"<unreadable>"});
    };
    // Matching and order both ignore case: by character code "B" would come before "a". The
    // pattern must reach the end of the name, so x.dtd.bak is left out.
    EXPECT_EQ(list(u"*.dtd"), (CStringArray{u"a.dtd", u"B.DTD"}));
    // The question mark stands for exactly one character, which excludes ac.txt.
    EXPECT_EQ(list(u"a?c.*"), (CStringArray{u"abc.txt", u"aXc.doc"}));
    EXPECT_EQ(list(u"*.dtd", {.kind = ListKind::Files, .includeHidden = true}),
              (CStringArray{u".hidden.dtd", u"a.dtd", u"B.DTD"}));
    EXPECT_EQ(list(u"*.dtd", {.kind = ListKind::Folders}), (CStringArray{u"sub.dtd"}));
    // Six visible files and the folder sub.dtd; the hidden file is not counted.
    EXPECT_EQ(list(u"*", {.kind = ListKind::FilesAndFolders}).size(), 7u);
    EXPECT_EQ(ListFolder(dir / "missing", u"*"), std::nullopt);
}

}  // namespace
}  // namespace platform
