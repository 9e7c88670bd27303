/*
 * Checks the table of numbered texts that StringTableRows objects fill when they are constructed.
 * Lookups go by number over the rows of every such object, and the first text given for a number
 * stays.
 */
#include <gtest/gtest.h>

#include "platform/strings/StringTable.h"

namespace platform {
namespace {

constexpr StringRow kRows[] = {
    {900001, u"Warning"},
    {900002, u"File '%s' not found"},
};
const StringTableRows kContributed(kRows);

// The same number with the same text as in kRows: a harmless repeat that must not be listed as a
// conflict.
constexpr StringRow kSameAgain[] = {{900001, u"Warning"}};
const StringTableRows kRepeated(kSameAgain);

TEST(StringTable, LoadsContributedTextsByNumber)
{
    EXPECT_EQ(LoadString(900002), u"File '%s' not found");
    EXPECT_EQ(FindString(900001), CString(u"Warning"));
}

TEST(StringTable, UnknownNumberGivesNothing)
{
    EXPECT_FALSE(FindString(900099).has_value());
    EXPECT_EQ(LoadString(900099), u"");
}

TEST(StringTable, SameTextTwiceIsNoConflictButADifferentTextIs)
{
    for (const auto& conflict : StringTableConflicts())
        EXPECT_NE(conflict.id, 900001u);

    constexpr StringRow clash[] = {{900002, u"File '%s' is missing"}};
    // Constructing the object contributes the clashing row. The conflict records both texts, and
    // lookups go on giving the earlier one.
    const StringTableRows rows(clash);

    const auto conflicts = StringTableConflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].id, 900002u);
    EXPECT_EQ(conflicts[0].kept, u"File '%s' not found");
    EXPECT_EQ(conflicts[0].rejected, u"File '%s' is missing");
    EXPECT_EQ(LoadString(900002), u"File '%s' not found");
}

}  // namespace
}  // namespace platform
