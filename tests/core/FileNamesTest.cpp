/*
 * Tests the helpers that split, join and classify paths, using literal strings and comparing the
 * parts they return.
 */
#include <gtest/gtest.h>

#include "core/FileNames.h"

namespace {

TEST(FileNames, NamePartFollowsTheLastSeparatorOrADriveColon)
{
    // A colon separates only as the second character, after a drive letter; in ab:c.txt it is the
    // third and stays in the name. Either slash separates, and the last one counts.
    EXPECT_EQ(FileNamePart(u"C:CARD.DTD"), u"CARD.DTD");
    EXPECT_EQ(FileNamePart(u"ab:c.txt"), u"ab:c.txt") << "a later colon is no separator";
    EXPECT_EQ(FileNamePart(u"a\\b/c.txt"), u"c.txt");
    const PathParts parts = SplitPath(u"/forms/CARD.DTD");
    EXPECT_EQ(parts.folder, u"/forms/");
    EXPECT_EQ(parts.name, u"CARD.DTD");
    EXPECT_TRUE(IsAbsolutePath(u"C:\\x"));
    EXPECT_TRUE(IsAbsolutePath(u"/x"));
    EXPECT_FALSE(IsAbsolutePath(u"x/y"));
}

TEST(FileNames, ExtensionsAreOneToFourCharactersOfTheNamePart)
{
    // abcde is one character too long, and the dot in dir.v2/name belongs to the folder, so
    // neither counts as an extension.
    EXPECT_FALSE(FindFileExtension(u"name.abcde"));
    EXPECT_FALSE(FindFileExtension(u"dir.v2/name"));
    EXPECT_EQ(FindFileExtension(u"dir.v2/name.dtd")->extension, u"dtd");
    EXPECT_FALSE(HasExtension3(u"photo.TIFF", u"TIF"));
    EXPECT_TRUE(HasExtension3(u"card.dtd", u"DTD"));
    const NameAndExtension split = SplitFileExtension(u"Card.dtd", kUpperExtension);
    EXPECT_EQ(split.name, u"Card");
    EXPECT_EQ(split.extension, u"DTD");
    // The result is not a yes or no but the name without its extension, in upper case.
    EXPECT_EQ(HasFileExtension(u"card.dtd"), CString(u"CARD"));
    EXPECT_EQ(JoinNameAndExtension(u"card", u"ERR"), u"card.ERR");
    CString folder = u"/x";
    EnsureTrailingBackslash(folder);
    EXPECT_EQ(folder, u"/x/");
    RemoveTrailingBackslash(folder);
    EXPECT_EQ(folder, u"/x");
}

TEST(FileNames, WildcardsAreLookedForInTheFirst261Characters)
{
    EXPECT_TRUE(HasWildcard(u"/f/*.hvj"));
    EXPECT_TRUE(HasWildcard(u"/f/a?.hvj"));
    EXPECT_FALSE(HasWildcard(u"/f/a.hvj"));
    CString longPath(300, u'a');
    EXPECT_FALSE(HasWildcard(longPath));
    longPath[280] = u'*';
    EXPECT_FALSE(HasWildcard(longPath));  // beyond the 261 characters looked at
    // Index 260 is the 261st character and so the last one looked at.
    longPath[260] = u'?';
    EXPECT_TRUE(HasWildcard(longPath));
}

}  // namespace
