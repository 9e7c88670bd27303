/*
 * Tests the path functions as plain text operations, with no files on disk needed. Splitting,
 * joining and the absolute check accept both slash and backslash, and the conversions go between
 * UTF-16 and the UTF-8 that the system calls take.
 */
#include <gtest/gtest.h>

#include "platform/files/Path.h"

namespace platform {
namespace {

TEST(Path, SplitsOnEitherSeparator)
{
    struct Case {
        std::u16string_view path, folder, name, extension, withoutExtension;
    };
    // The extension starts at the last dot of the file name and includes it, so c.tar.gz gives
    // .gz, while the dot in dir.d/name belongs to a folder and does not count. A path directly
    // below the root keeps "/" as its folder, and a run of separators is dropped whole, so a//b.
    // gives "a".
    const Case cases[] = {
        {u"a/b/c.txt", u"a/b", u"c.txt", u".txt", u"a/b/c"},
        {u"a\\b\\c.txt", u"a\\b", u"c.txt", u".txt", u"a\\b\\c"},
        {u"C:\\Forms/Logo.BMP", u"C:\\Forms", u"Logo.BMP", u".BMP", u"C:\\Forms/Logo"},
        {u"/c.txt", u"/", u"c.txt", u".txt", u"/c"},
        {u"\\c", u"/", u"c", u"", u"\\c"},
        {u"c.tar.gz", u"", u"c.tar.gz", u".gz", u"c.tar"},
        {u"dir.d/name", u"dir.d", u"name", u"", u"dir.d/name"},
        {u"a//b.", u"a", u"b.", u".", u"a//b"},
        {u"a/b/", u"a/b", u"", u"", u"a/b/"},
        {u"", u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(PathFolderPart(c.path), c.folder);
        EXPECT_EQ(PathFileName(c.path), c.name);
        EXPECT_EQ(PathExtension(c.path), c.extension);
        EXPECT_EQ(PathWithoutExtension(c.path), c.withoutExtension);
    }
}

TEST(Path, JoinsWithoutDoublingSeparators)
{
    EXPECT_EQ(JoinPath(u"a", u"b.txt"), u"a/b.txt");
    EXPECT_EQ(JoinPath(u"a/", u"b.txt"), u"a/b.txt");
    // A trailing backslash already separates the parts and is kept as it is.
    EXPECT_EQ(JoinPath(u"a\\", u"b.txt"), u"a\\b.txt");
    EXPECT_EQ(JoinPath(u"/", u"b.txt"), u"/b.txt");
    // Adding a separator here would turn a relative path into an absolute one.
    EXPECT_EQ(JoinPath(u"", u"b.txt"), u"b.txt");
}

TEST(Path, NormalizesBackslashesAndTellsAbsolutePaths)
{
    EXPECT_EQ(NormalizeSeparators(u"Forms\\Sub\\x.dtd"), u"Forms/Sub/x.dtd");
    EXPECT_TRUE(PathIsAbsolute(u"/home"));
    EXPECT_TRUE(PathIsAbsolute(u"\\share"));
    EXPECT_FALSE(PathIsAbsolute(u"home/x"));
    EXPECT_FALSE(PathIsAbsolute(u""));
}

TEST(Path, ConvertsToUtf8ForTheOs)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and "e" would
    // be read as part of \x9F.
    EXPECT_EQ(ToOsPath(u"/tmp/Gr\u00FC\u00DFe"), "/tmp/Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(FromOsPath("/tmp/\xE2\x82\xAC"), u"/tmp/\u20AC");
}

}  // namespace
}  // namespace platform
