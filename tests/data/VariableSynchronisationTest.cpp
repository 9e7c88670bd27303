/*
 * Checks how forms come to share one set of variables. The variable rows of each form are gathered
 * into a single list that takes a name once, and each form then takes that list into its own rows,
 * reporting whether anything changed. Whether two rows count as the same is decided by a
 * comparison of their definitions, which is tested by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/VariableSynchronisation.h"

namespace {

dataTable MakeRow(const char* name, bool variable, uint32_t flags = 0, int current = 0)
{
    dataTable row;
    SetRowName(row, name);
    row.isVariable = variable ? 1 : 0;
    row.isDataField = variable ? 0 : 1;
    row.flags = flags;
    row.current = current;
    return row;
}

std::string Names(const OCArray<dataTable>& rows)
{
    std::string out;
    for (const dataTable& row : rows)
        out += std::string(RowName(row)) + ",";
    return out;
}

// Two forms, one defining Var001 and the other Var002: both end with both,
// inserted before their system variables; a differing row is overwritten.
TEST(VariableSynchronisationTest, FormsTakeTheUnionBeforeTheirSystemRows)
{
    OCArray<dataTable> first, second;
    for (OCArray<dataTable>* rows : {&first, &second})
        rows->Add(MakeRow("Name", false));
    first.Add(MakeRow("Var001", true, 0, 5));
    second.Add(MakeRow("Var002", true));
    second.Add(MakeRow("Var001", true, 0, 9));
    for (OCArray<dataTable>* rows : {&first, &second})
        rows->Add(MakeRow("D_YYYY", true, kRowSystemVariable));

    OCArray<dataTable> all;
    // The order of the forms decides which definition wins. Var001 comes from the first form with
    // a counter of 5, so the second form's Var001 with 9 is not added, and the second form later
    // has its 9 replaced by 5.
    for (const OCArray<dataTable>* rows : {&first, &second})
        for (const dataTable& variable : FormVariableRows(*rows, false))
            AddVariableRowIfNew(all, variable);
    EXPECT_EQ(Names(all), "Var001,Var002,");

    EXPECT_TRUE(TakeVariableUnion(second, all));
    EXPECT_EQ(Names(second), "Name,Var002,Var001,D_YYYY,");
    EXPECT_EQ(second[2].current, 5);
    // A second pass finds every row present and equal, so it must report no change.
    EXPECT_FALSE(TakeVariableUnion(second, all));
    EXPECT_TRUE(TakeVariableUnion(first, all));
    EXPECT_EQ(Names(first), "Name,Var001,Var002,D_YYYY,");
}

TEST(VariableSynchronisationTest, RowsDifferByDefinitionNotByLetterCase)
{
    dataTable a = MakeRow("V", true, kRowCalculation);
    dataTable b = a;
    SetRowText(a.contents, sizeof a.contents, "length($$Name.)");
    SetRowText(b.contents, sizeof b.contents, "LENGTH($$NAME.)");
    EXPECT_TRUE(VariableRowsEqual(a, b));
    SetRowText(b.contents, sizeof b.contents, "length($$City.)");
    EXPECT_FALSE(VariableRowsEqual(a, b));
    // Starting again from a copy of a leaves the increment as the only difference.
    b = a;
    b.increment = 2;
    EXPECT_FALSE(VariableRowsEqual(a, b));
    // Line data without a prefix: row 0 is the whole record, not a variable.
    OCArray<dataTable> rows;
    rows.Add(MakeRow("EntireRecord", true));
    rows.Add(MakeRow("V", true));
    EXPECT_EQ(Names(FormVariableRows(rows, true)), "V,");
}

}  // namespace
