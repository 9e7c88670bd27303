/*
 * Checks the symbology table against the flags of a text record: a row points to its flag member,
 * and in some rows to a scale member, and the lookups go from a text to its first matching row or
 * from a number to its row.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/CFormText.h"
#include "model/Symbology.h"

namespace {

TEST(Symbology, EachRowIsFoundByItsOwnFlagAndNumber)
{
    std::set<int> ids;
    std::set<int> statusCodes;
    for (const Symbology& row : Symbologies()) {
        SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
        EXPECT_TRUE(ids.insert(static_cast<int>(row.id)).second) << "one number a symbology";
        EXPECT_TRUE(statusCodes.insert(row.statusCode).second) << "one item type code a symbology";
        EXPECT_EQ(FindSymbology(row.id), &row);

        // A fresh text for each row keeps the flags of earlier rows from deciding the lookup.
        CFormText text;
        EXPECT_EQ(SymbologyOf(text), nullptr);
        EXPECT_FALSE(text.IsBarcode());
        text.*row.flag = 1;
        EXPECT_EQ(SymbologyOf(text), &row);
        EXPECT_TRUE(text.IsBarcode());
        // A row without a scale member has a null pointer there, and the scaled lookup must then
        // find nothing.
        EXPECT_EQ(ScaledSymbologyOf(text), row.scale ? &row : nullptr);
        EXPECT_EQ(CarriesSymbology(text, &Symbology::wholeSymbol), row.wholeSymbol);
        EXPECT_EQ(CarriesSymbology(text, &Symbology::wholeSymbol, false), !row.wholeSymbol);
    }
    EXPECT_EQ(FindSymbology(SymbologyId::None), nullptr);
}

TEST(Symbology, OlderFileFlagCountsForItsSymbology)
{
    CFormText text;
    text.pdf417Older = 1;
    const Symbology* found = SymbologyOf(text);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, SymbologyId::Pdf417);
    EXPECT_TRUE(CarriesSymbology(text, &Symbology::twoDimensional));
}

TEST(Symbology, SeveralFlagsGiveTheFirstRowAndTheFirstScaledOne)
{
    CFormText text;
    text.pdf417 = 1;
    text.aztec = 1;
    text.aztecScale = 140;
    EXPECT_EQ(SymbologyOf(text)->id, SymbologyId::Pdf417);
    // PDF417 comes first in the plain lookup, but the scaled one passes on to the row whose scale
    // member holds 140.
    ASSERT_NE(ScaledSymbologyOf(text), nullptr);
    EXPECT_EQ(text.*ScaledSymbologyOf(text)->scale, 140);
}

}  // namespace
