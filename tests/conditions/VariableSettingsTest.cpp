// The Edit Variables panel's writing of kinds and transforms into a row,
// and the comparison text of a Conditional Field as the engine reads it.

#include <gtest/gtest.h>

#include "conditions/ParseFieldCondition.h"
#include "conditions/ParseSearchCondition.h"
#include "core/SeparatorTexts.h"
#include "platform/text/Utf.h"
#include "conditions/ui/VariableSettings.h"
#include "model/DataFieldTable.h"
#include "model/dataTable.h"

namespace {

// Each kind of the Type list reads back as itself; the kind bits and
// markers of the row's earlier kind are gone, the dynamic bit stays.
TEST(VariableSettings, KindsWrittenReadBack)
{
    // The four kinds run through one body, each on a fresh row, so nothing left by one kind can
    // help the next to pass.
    for (const int kind : {FieldKindConcatenated, FieldKindIncrementing, FieldKindVariable, FieldKindCalculation}) {
        dataTable row;
        // The row starts out as a search area with markers of other kinds set, so the checks below
        // fail if ApplyVariableKind only adds bits and clears none.
        row.isSearchArea = 1;
        row.flags = kRowConditionalField | kRowDelimitedLineField | kRowEmbedded | kRowSecondsAsTime;
        VariableTransforms t{2, 6, 0, false};
        ApplyVariableKind(row, kind, t);
        CString name;
        EXPECT_EQ(ClassifyFieldDefinition(row, false, name), kind);
        EXPECT_EQ(row.isSearchArea, 0);
        EXPECT_EQ(row.flags & (kRowConditionalField | kRowDelimitedLineField | kRowSecondsAsTime), 0u) << kind;
        EXPECT_EQ(row.flags & kRowEmbedded, kRowEmbedded);
        // The first transform value sits in the lowest bits and the second starts at bit 3, so 2
        // and 6 give 2 + 48 = 50. Comparing under both masks also shows that neither value spills
        // into the other's bits.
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
    // Removal values 1 to 3 are stored as a number from bit 24 up, but 4 has a bit of its own: it
    // gives 1 << 27, where shifting it like the others would give bit 26. The box adds
    // kRowTrimExtraction only beside a removal that is already chosen, as in the third case.
    const Case cases[] = {
        {3, false, 3u << 24, 3, false},
        {4, false, 1u << 27, 4, false},
        {2, true, 2u << 24 | kRowTrimExtraction, 2, true},
        {0, true, 1u << 24, 1, false},  // the box becomes index 1
    };
    for (const Case& c : cases) {
        dataTable row;
        VariableTransforms t{0, 0, c.removal, c.removeSpaces};
        // The transforms are changed in place as well as the row: with removal 0 and the box set,
        // t comes back as removal 1 with the box cleared. A caller that shows t must therefore
        // read it again after the write.
        WriteVariableTransforms(row, t);
        EXPECT_EQ(row.flags, c.bits) << c.removal;
        EXPECT_EQ(t.characterRemoval, c.shownRemoval);
        EXPECT_EQ(t.removeSpaces, c.boxAfter);
    }
    dataTable old;
    // The trim bit stands alone here, with no removal value from bit 24 up, which is what tells
    // this older form from a ticked box. The 1 in the low bits is a case value that must survive.
    old.flags = kRowTrimExtraction | 1u;
    const VariableTransforms shown = ReadVariableTransforms(old);
    EXPECT_EQ(shown.characterRemoval, 1) << "the earlier trim shows as Leading & Trailing Spaces";
    EXPECT_FALSE(shown.removeSpaces);
    // Reading takes the trim bit out of the row without storing removal 1 there, so until the
    // transforms are written back the trim exists only in the returned value.
    EXPECT_EQ(old.flags, 1u) << "and leaves the row";
}

TEST(VariableSettings, ComparisonTextsReadBackByTheEngine)
{
    struct Case {
        const char16_t* op;
        bool ignoreCase;
        const char16_t* text;
    };
    // Ignoring case is stored as brackets around the value. Symbol operators join name and value
    // directly, while CN needs a blank on each side to stand apart from the name.
    for (const Case& c : {Case{u">=", true, u"AMT>=[Ab c]"}, Case{u"!=", false, u"AMT!=Ab c"},
                          Case{u"CN", false, u"AMT CN Ab c"}, Case{u"CN", true, u"AMT CN [Ab c]"}}) {
        const CString text = ComposeFieldCondition(u"AMT", c.op, u"Ab c", c.ignoreCase);
        EXPECT_EQ(text, c.text);
        // Two parsers must agree on the same composed text. Both strip the brackets from the value
        // and report them as a flag, bracketed in one and ignoreCase in the other.
        const SearchCondition read = ParseSearchCondition(text);
        EXPECT_EQ(read.name, u"AMT");
        EXPECT_EQ(read.op, c.op);
        EXPECT_EQ(read.value, u"Ab c");
        EXPECT_EQ(read.bracketed, c.ignoreCase);
        const FieldCondition panel = ParseFieldCondition(text);
        EXPECT_EQ(panel.name, u"AMT");
        EXPECT_EQ(panel.op, c.op);
        EXPECT_EQ(panel.value, u"Ab c");
        EXPECT_EQ(panel.ignoreCase, c.ignoreCase);
    }
}

// The comparison text read by its states: names may hold blanks, "[" right
// after the operator marks ignore case, " CN " is contains, and a text that
// ends after the blank's "C" or "CN" ends there.
TEST(VariableSettings, FieldConditionParserStates)
{
    struct Case {
        const char16_t* text;
        const char16_t* name;
        const char16_t* op;
        const char16_t* value;
        bool ignoreCase;
    };
    // A closing bracket counts only after an opening one, so "Ab]" stays whole. In "AMT CAT=1" the
    // A after the blank and C rules out CN, and the characters held back return to the name. A
    // lower-case cn is accepted and reported as CN.
    for (const Case& c : {Case{u"AMT>=[Ab]", u"AMT", u">=", u"Ab", true}, Case{u"AMT>=Ab]", u"AMT", u">=", u"Ab]", false},
                          Case{u"FIRST NAME!=Ann", u"FIRST NAME", u"!=", u"Ann", false},
                          Case{u"AMT CN x y", u"AMT", u"CN", u"x y", false}, Case{u"AMT cn x", u"AMT", u"CN", u"x", false},
                          Case{u"AMT CAT=1", u"AMT CAT", u"=", u"1", false}, Case{u"AMT C", u"AMT", u"", u"", false},
                          Case{u"AMT CN", u"AMT", u"CN", u"", false}, Case{u"AMT ", u"AMT", u"", u"", false},
                          Case{u"AMT CN [Ab]", u"AMT", u"CN", u"Ab", true}}) {
        const FieldCondition read = ParseFieldCondition(c.text);
        EXPECT_EQ(read.name, c.name) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(read.op, c.op) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(read.value, c.value) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(read.ignoreCase, c.ignoreCase) << platform::Utf16ToUtf8(c.text);
    }
}

TEST(VariableSettings, SeparatorTextsShownAndStored)
{
    struct Case {
        const char16_t* typed;
        std::string stored;
        const char16_t* shown;
    };
    // Typed text is a backslash or slash with a letter, a decimal code, or plain characters.
    // Control characters are shown by decimal code, so "\T" is stored as a tab and shown as "\9",
    // while "\59" is stored and shown as ";". Empty input means a comma, and the unknown "\x"
    // stays as two characters.
    for (const Case& c : {Case{u"", ",", u","}, Case{u"\\T", "\t", u"\\9"}, Case{u"/n", "\n", u"\\10"},
                          Case{u"\\R", "\r", u"\\13"}, Case{u"/F", "\f", u"\\12"}, Case{u"\\59", ";", u";"},
                          Case{u"|", "|", u"|"}, Case{u"::", "::", u"::"}, Case{u"\\x", "\\x", u"\\x"}}) {
        EXPECT_EQ(ParseSeparatorText(c.typed), c.stored) << platform::Utf16ToUtf8(c.typed);
        EXPECT_EQ(FormatSeparatorText(c.stored), c.shown) << platform::Utf16ToUtf8(c.typed);
    }
}

}  // namespace

