/*
 * Checks the text that FormatConditionParts builds for a condition, given a callback that says
 * whether an operand names a field. A small field table backs the callback, and a table of cases
 * pairs the parts and the following flag with the sentence expected.
 */
#include <gtest/gtest.h>

#include "core/ConditionOperators.h"
#include "model/DataFieldTable.h"

namespace {

DataFieldTable FieldsNamed(std::initializer_list<const char*> names)
{
    DataFieldTable fields;
    for (const char* name : names) {
        dataTable row;
        SetRowName(row, name);
        row.isDataField = 1;
        fields.rows.Add(row);
    }
    return fields;
}

TEST(ConditionParts, OperandsThatNameFieldsBecomeReferences)
{
    const DataFieldTable fields = FieldsNamed({"City", "Limit"});
    struct Case {
        bool following;
        ConditionParts parts;
        std::u16string_view expected;
    };
    // The flags after the three texts are positional: the first adds Not, the second or third
    // turns Else If back into If, and the fifth brackets the right operand. An empty operand on
    // either side gives a bare Else.
    const Case cases[] = {
        {false, {u"City", u"Equals", u"Oslo"}, u"If $$City. = Oslo"},
        {false, {u"Amount", u"Greater Than", u"Limit"}, u"If Amount > $$Limit."},
        {false, {u"Amount", u">", u"Limit", false, false, false, false, true}, u"If Amount > [$$Limit.]"},
        {false, {u"Amount", u">", u"100", false, false, false, false, true}, u"If Amount > [100]"},
        {true, {u"Amount", u">", u"100"}, u"Else If Amount > 100"},
        {true, {u"Amount", u">", u"100", true}, u"Else If Not Amount > 100"},
        {true, {u"Amount", u">", u"100", false, true}, u"If Amount > 100"},
        {true, {u"Amount", u">", u"100", false, false, true}, u"If Amount > 100"},
        {false, {u"city", u"=", u"x"}, u"If city = x"},  // names are exact
        {false, {u"", u"=", u"x"}, u"Else"},
        {false, {u"City", u"=", u""}, u"Else"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatConditionParts([&](const CString& name) {
                      // Index 0 is a hit too; a negative index means that no field has the name.
                      return fields.FindDataFieldIndexA(NarrowFieldName(name, false)) >= 0;
                  }, c.following, c.parts), c.expected);
}

}  // namespace
