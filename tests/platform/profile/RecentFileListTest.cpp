/*
 * Checks a bounded list of paths, newest first, and its storage as numbered entries File1, File2
 * and so on in one section of a profile store. Adding a path that differs only in case moves it to
 * the front, and saving replaces whatever the section held before.
 */
#include <gtest/gtest.h>

#include "platform/files/TestFolder.h"
#include "platform/profile/ProfileStore.h"
#include "platform/profile/RecentFileList.h"

namespace platform {
namespace {

using testing::TestFolder;

TEST(RecentFileList, PutsNewestFirstWithoutRepeatsWithinItsSize)
{
    RecentFileList list(3);
    // After three paths the list is c, b, a. The capital spelling replaces a at the front, the
    // empty path is ignored, and d pushes out b.
    for (const std::u16string_view path : {u"/j/a.hvj", u"/j/b.hvj", u"/j/c.hvj", u"/J/A.HVJ", u"", u"/j/d.hvj"})
        list.Add(path);
    EXPECT_EQ(list.Paths(), (CStringArray{u"/j/d.hvj", u"/J/A.HVJ", u"/j/c.hvj"}));

    list.Remove(1);
    // An index past the end changes nothing.
    list.Remove(9);
    EXPECT_EQ(list.Paths(), (CStringArray{u"/j/d.hvj", u"/j/c.hvj"}));

    RecentFileList none(0);
    none.Add(u"/j/a.hvj");
    EXPECT_EQ(none.Size(), 0u);
}

TEST(RecentFileList, SavesAndLoadsThroughTheStore)
{
    const TestFolder dir;
    ProfileStore store(u"Torvanis");
    store.SetFolder(dir.Path());

    RecentFileList four(8);
    for (const std::u16string_view path : {u"/a", u"/b", u"/c", u"/d"})
        four.Add(path);
    ASSERT_TRUE(four.Save(store));
    EXPECT_EQ(store.GetProfileString(RecentFileList::kSection, u"File1"), u"/d");
    EXPECT_EQ(store.GetProfileString(RecentFileList::kSection, u"File4"), u"/a");

    // A shorter list leaves no stale entries that a larger size would bring back.
    RecentFileList two(2);
    two.Add(u"/x");
    two.Add(u"/y");
    ASSERT_TRUE(two.Save(store));
    ASSERT_TRUE(store.WriteProfileString(RecentFileList::kSection, u"Unrelated", u"/z"));
    // Saving again also removes the foreign entry, so only File1 and File2 remain.
    ASSERT_TRUE(two.Save(store));
    store.Reload();
    EXPECT_EQ(RecentFileList::Load(store, 8).Paths(), (CStringArray{u"/y", u"/x"}));
    EXPECT_EQ(store.EntryNames(RecentFileList::kSection), (CStringArray{u"File1", u"File2"}));

    // Gaps and repeats written by hand are dropped on loading; the size cuts.
    ASSERT_TRUE(store.WriteProfileString(RecentFileList::kSection, u"File3", u"/Y"));
    ASSERT_TRUE(store.WriteProfileString(RecentFileList::kSection, u"File5", u"/w"));
    ASSERT_TRUE(store.WriteProfileString(RecentFileList::kSection, u"File6", u"/v"));
    // File3 repeats File1 in another case and File4 is missing; both are passed over.
    EXPECT_EQ(RecentFileList::Load(store, 8).Paths(), (CStringArray{u"/y", u"/x", u"/w", u"/v"}));
    // The size limits which numbers are read, not how many paths are found: File6 is out of reach
    // although only three paths came back.
    EXPECT_EQ(RecentFileList::Load(store, 5).Paths(), (CStringArray{u"/y", u"/x", u"/w"}));
}

}  // namespace
}  // namespace platform
