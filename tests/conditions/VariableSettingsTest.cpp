// The Edit Variables panel's writing of kinds and transforms into a row,
// and the comparison text of a Conditional Field as the engine reads it.

#include <gtest/gtest.h>

#include "conditions/ParseSearchCondition.h"
#include "conditions/ui/VariableSettings.h"
#include "data/DataFieldTable.h"
#include "data/dataTable.h"

namespace {

// Each kind of the Type list reads back as itself; the kind bits and
// markers of the row's earlier kind are gone, the dynamic bit stays.
TEST(VariableSettings, KindsWrittenReadBack)
{
    for (const int kind : {FieldKindConcatenated, FieldKindIncrementing, FieldKindVariable, FieldKindCalculation}) {
        dataTable row;
        row.isSearchArea = 1;
        row.flags = kRowConditionalField | kRowDelimitedLineField | kRowEmbedded | kRowSecondsAsTime;
        VariableTransforms t{2, 6, 0, false};
        ApplyVariableKind(row, kind, t);
        CString name;
        EXPECT_EQ(ClassifyFieldDefinition(row, false, name), kind);
        EXPECT_EQ(row.isSearchArea, 0);
        EXPECT_EQ(row.flags & (kRowConditionalField | kRowDelimitedLineField | kRowSecondsAsTime), 0u) << kind;
        EXPECT_EQ(row.flags & kRowEmbedded, kRowEmbedded);
        EXPECT_EQ(row.flags & (kRowCaseMask | kRowBarcodeMask), 2u | 6u << 3);
    }
}

TEST(VariableSettings, CharacterRemovalAndTheEarlierTrimBit)
{
    struct Case {
        int removal;
        bool removeSpaces;
        uint32_t bits;
        int shownRemoval;
        bool boxAfter;
    };
    const Case cases[] = {
        {3, false, 3u << 24, 3, false},
        {4, false, 1u << 27, 4, false},
        {2, true, 2u << 24 | kRowTrimExtraction, 2, true},
        {0, true, 1u << 24, 1, false},  // the box becomes index 1
    };
    for (const Case& c : cases) {
        dataTable row;
        VariableTransforms t{0, 0, c.removal, c.removeSpaces};
        WriteVariableTransforms(row, t);
        EXPECT_EQ(row.flags, c.bits) << c.removal;
        EXPECT_EQ(t.characterRemoval, c.shownRemoval);
        EXPECT_EQ(t.removeSpaces, c.boxAfter);
    }
    dataTable old;
    old.flags = kRowTrimExtraction | 1u;
    const VariableTransforms shown = ReadVariableTransforms(old);
    EXPECT_EQ(shown.characterRemoval, 1) << "the earlier trim shows as Leading & Trailing Spaces";
    EXPECT_FALSE(shown.removeSpaces);
    EXPECT_EQ(old.flags, 1u) << "and leaves the row";
}

TEST(VariableSettings, ComparisonTextsReadBackByTheEngine)
{
    struct Case {
        const char16_t* op;
        bool ignoreCase;
        const char16_t* text;
    };
    for (const Case& c : {Case{u">=", true, u"AMT>=[Ab c]"}, Case{u"!=", false, u"AMT!=Ab c"},
                          Case{u"CN", false, u"AMT CN Ab c"}}) {
        const CString text = ComposeFieldCondition(u"AMT", c.op, u"Ab c", c.ignoreCase);
        EXPECT_EQ(text, c.text);
        const SearchCondition read = ParseSearchCondition(text);
        EXPECT_EQ(read.name, u"AMT");
        EXPECT_EQ(read.op, c.op);
        EXPECT_EQ(read.value, u"Ab c");
        EXPECT_EQ(read.bracketed, c.ignoreCase);
    }
}

}  // namespace
