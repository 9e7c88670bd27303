/*
 * Checks exact, case-sensitive searches in string arrays and the search for the place where a new
 * text keeps a sorted array in order.
 */
#include <gtest/gtest.h>

#include "core/StringArraySearches.h"

namespace {

TEST(StringArraySearches, ExactSearchesAndInsertPlaces)
{
    const CStringArray bd{u"b", u"d"};
    // For an empty array the start position is returned unchanged, here 7.
    EXPECT_EQ(FindSortedInsertPosition({}, u"x", 7), 7);
    EXPECT_EQ(FindSortedInsertPosition(bd, u"c", 5), 1);
    EXPECT_EQ(FindSortedInsertPosition(bd, u"e", 5), 2);
    EXPECT_EQ(FindSortedInsertPosition(bd, u"d", 5), -1);
    EXPECT_EQ(FindSortedInsertPosition(bd, u"a", 5), 0);
    // An equal element met while walking down is no "found".
    EXPECT_EQ(FindSortedInsertPosition(bd, u"b", 1), 1);
    EXPECT_EQ(FindSortedInsertPosition({u"ab"}, u"a", 0), 0);
    int middle = -1;
    // After a miss, middle shows where the search ended: c at 1 is too small and e at 2 too large,
    // so it is 2.
    EXPECT_EQ(BinarySearchStringArray({u"a", u"c", u"e"}, u"d", middle), -1);
    EXPECT_EQ(middle, 2);
    EXPECT_EQ(BinarySearchStringArray({}, u"d", middle), -1);
    EXPECT_EQ(middle, 0);
    EXPECT_EQ(FindStringInArray({u"arial"}, u"Arial"), -1);
    EXPECT_EQ(FindStringInArray({u"x", u"Arial"}, u"Arial"), 1);
}

}  // namespace
