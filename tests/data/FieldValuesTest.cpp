/*
 * Checks how field values are made from the current record and merged into text. Most tests open
 * the NAME and CITY data with OpenNames, move to a record with GoTo where needed, and compare what
 * Merge or GetFieldValue returns. Variables are extra rows whose flags choose the way their value
 * is made: counter, text, concatenation, copy or calculation. Values assigned to variables are
 * kept in the row's counter or in runVariables_, where later lookups find them. Messages raised on
 * the way are collected, so tests can check both their number and their identity.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/MergeDataFields.h"
#include "data/RecordFieldsFixture.h"

namespace {

using FieldValuesTest = RecordFieldsFixture;

TEST_F(FieldValuesTest, MergesFieldsOfTheCurrentRecord)
{
    OpenNames();
    EXPECT_EQ(Merge(u"Dear $$NAME., of $$CITY."), "Dear Ann, of Oslo");
    // The name is empty in this record. The reference disappears and the text around it stays.
    GoTo(1);
    EXPECT_EQ(Merge(u"Dear $$NAME.,"), "Dear ,");
    GoTo(2);
    EXPECT_EQ(Merge(u"$$NAME.-$$NAME."), "Zoe-Zoe");  // every occurrence
}

// Values shown from another holder are read in place; a write takes a copy
// of them first and leaves the holder's as they were.
TEST_F(FieldValuesTest, ValuesShownFromAnotherHolderAreCopiedBeforeAWrite)
{
    OpenNames();
    const auto held = std::make_shared<const RecordValues>(RecordValues{u"Eve", u"Nice"});
    fields_.ShowValues(held);
    EXPECT_EQ(Merge(u"$$NAME. of $$CITY."), "Eve of Nice");
    // Asking for values to fill is what makes the copy. Only the name is written, so the city
    // still reads Nice, now from the copy.
    fields_.ValuesToFill()[0] = u"Max";
    EXPECT_EQ(Merge(u"$$NAME. of $$CITY."), "Max of Nice");
    EXPECT_EQ(U8((*held)[0]), "Eve");
    fields_.ShowValues(held);
    fields_.ExchangeValues(RecordValues{u"Kim", u"Rome"});
    EXPECT_EQ(Merge(u"$$NAME. of $$CITY."), "Kim of Rome");
    EXPECT_EQ(U8((*held)[0]), "Eve");
    fields_.ShowValues(held);
    GoTo(2);
    EXPECT_EQ(Merge(u"$$NAME. of $$CITY."), "Zoe of Rome");
    // Only the test still holds the values, so moving to another record has let go of the shared
    // ones.
    EXPECT_EQ(held.use_count(), 1);
}

// A value read as the record holds it is the value the fields give; one
// that is transformed, computed or refers on is left to them.
TEST_F(FieldValuesTest, PlainValuesAreTheFieldsValuesAndTheRestAreLeftToThem)
{
    OpenNames();
    // The first value has blanks and a tab around it, which both ways of reading must trim. The
    // second refers to another field, so it cannot be read in place.
    fields_.SetValues(RecordValues{u"  Ann \t", u"$$NAME."});
    const auto plain = fields_.PlainFieldValue(0);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(U8(CString(*plain)), U8(fields_.GetFieldValue(0)));
    EXPECT_EQ(U8(CString(*plain)), "Ann");
    EXPECT_FALSE(fields_.PlainFieldValue(1).has_value());  // refers on
    EXPECT_FALSE(fields_.PlainFieldValue(5).has_value());  // no such row
    // A value of blanks alone is present but empty, which callers must tell apart from no plain
    // value at all.
    fields_.SetValues(RecordValues{u" \t ", u"x"});
    ASSERT_TRUE(fields_.PlainFieldValue(0).has_value());
    EXPECT_TRUE(fields_.PlainFieldValue(0)->empty());
    fields_.SetValues(RecordValues{u"  Ann ", u"x"});
    // Each flag value is tried alone, since any one of them is enough to rule out reading the
    // value in place.
    for (const uint32_t flags : {WithRowRemovalMode(0, 2), uint32_t{1}, kRowCalculation}) {
        Row(0).flags = flags;
        EXPECT_FALSE(fields_.PlainFieldValue(0).has_value()) << flags;
    }
    Row(0).flags = 0;
    fields_.switches.rawFieldValues = true;
    EXPECT_EQ(U8(CString(*fields_.PlainFieldValue(0))), U8(fields_.GetFieldValue(0)));
}

// An unknown reference goes back into the text without its subscript, so $$Nope[2]. becomes
// $$Nope. A single $ at the very end is reported too, while one followed by a blank is ordinary
// text.
TEST_F(FieldValuesTest, UnknownReferencesStayAndAreReported)
{
    OpenNames();
    struct Case {
        const char16_t* text;
        const char* expected;
        bool unresolved;
    } const cases[] = {
        {u"$$Nope.", "$$Nope.", true},
        {u"$$Nope[2].", "$$Nope.", true},
        {u"$$Nope. and $$NAME.", "$$Nope. and Ann", true},  // an earlier miss is kept
        {u"Total $", "Total $", true},
        {u"5 $ off", "5 $ off", false},
        {u"plain", "plain", false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected result shows that Merge sets the flag in both
        // directions.
        bool unresolved = !c.unresolved;
        EXPECT_EQ(Merge(c.text, 4096, &unresolved), c.expected);
        EXPECT_EQ(unresolved, c.unresolved) << c.expected;
    }
}

// The size includes room for the terminator: 128 leaves 127 characters, and 5 leaves four, which
// is Ann and the first letter of Oslo.
TEST_F(FieldValuesTest, MergeIsBoundedByTheBuffer)
{
    OpenNames();
    const std::u16string text(200, u'x');
    EXPECT_EQ(Merge(text.c_str(), 128).size(), 127u);
    EXPECT_EQ(Merge(u"$$NAME.$$CITY.", 5), "AnnO");
}

TEST_F(FieldValuesTest, FileNameMergeRemovesInvalidCharactersAndSaysWhich)
{
    ASSERT_EQ(Open("f.csv", "PART\nA/B\n").result, 1);
    GoTo(0);
    // The first period ends the reference and the second belongs to the extension. The slash comes
    // from the value A/B and is dropped, with one message naming it.
    EXPECT_EQ(Merge(u"out-$$PART..pdf", 261, nullptr, true), "out-AB.pdf");
    ASSERT_EQ(ShownCount(), 1u);
    EXPECT_TRUE(Shown(15389));
    EXPECT_NE(host_.shown[0].text.find(u"(/)"), CString::npos);
}

// The text counts from one and the result from zero, so [3] gives 2, and [0] gives 0 as well.
// Without a name before the bracket, or without digits in it, the text stays whole and the index
// is -1.
TEST(SplitSubscript, TakesTheOneBasedIndexOffTheName)
{
    struct Case {
        const char16_t* text;
        const char* name;
        int index;
    } const cases[] = {
        {u"Item[3]", "Item", 2}, {u"Item[12]", "Item", 11}, {u"Item[0]", "Item", 0},
        {u"Item", "Item", -1},   {u"[2]", "[2]", -1},        {u"Item[x]", "Item[x]", -1},
    };
    for (const Case& c : cases) {
        CString name;
        // No case expects 7, so a call that left the index alone would fail.
        int index = 7;
        SplitSubscript(c.text, name, index);
        EXPECT_EQ(U8(name), c.name);
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST_F(FieldValuesTest, CountersPadAndCarryPrefixAndSuffix)
{
    OpenNames();
    // The counter stands at 42 with width 5, so it is padded to 00042 between the prefix No. and
    // the suffix. Raw values lose both additions but keep the padding.
    const int counter = AddVariable("NO", kRowTextForm, "No.", 42, 5);
    SetRowText(Row(counter).suffix, sizeof Row(counter).suffix, "/A");
    EXPECT_EQ(U8(fields_.GetFieldValue(counter)), "No.00042/A");
    fields_.switches.rawFieldValues = true;
    EXPECT_EQ(U8(fields_.GetFieldValue(counter)), "00042");
}

TEST_F(FieldValuesTest, TextVariableRunValuesArePaddedWithinNinetyNineZeros)
{
    OpenNames();
    const int v = AddVariable("TV", kRowTextForm);
    // Width 5 adds three zeros and width 2 none. Width 200 would need 198, which is over the
    // limit, so the value is left without padding.
    for (const auto& [width, expected] : {std::pair{5, "00042"}, {2, "42"}, {200, "42"}}) {
        Row(v).width = width;
        runVariables_.Store(u"TV", u"42", 0);
        EXPECT_EQ(U8(fields_.GetFieldValue(v)), expected) << width;
    }
}

TEST_F(FieldValuesTest, ConcatenationsAndCopiesFollowTheirSources)
{
    OpenNames();
    // A missing field adds nothing to a concatenation, unlike in a direct merge, where its
    // reference stays in the text.
    const int both = AddVariable("BOTH", kRowConcatenated, "$$NAME. from $$CITY.$$MISSING.!");
    EXPECT_EQ(U8(fields_.GetFieldValue(both)), "Ann from Oslo!");
    const int copy = AddVariable("COPY", kRowFieldBased | 2);  // upper case
    SetRowText(Row(copy).sourceName, sizeof Row(copy).sourceName, "CITY");
    EXPECT_EQ(U8(fields_.GetFieldValue(copy)), "OSLO");
    EXPECT_EQ(Merge(u"[$$BOTH.]"), "[Ann from Oslo!]");
    // An index past the last row gives an empty text.
    EXPECT_EQ(U8(fields_.GetFieldValue(99)), "");
}

TEST_F(FieldValuesTest, SelfReferenceEndsInsteadOfRecursing)
{
    OpenNames();
    // Each level puts one more < in front before it asks for LOOP again. The test looks at the
    // first three only, so it does not fix the depth, but the message must come once and not once
    // per level.
    const int loop = AddVariable("LOOP", kRowConcatenated, "<$$LOOP.>");
    const CString value = fields_.GetFieldValue(loop);
    EXPECT_EQ(value.substr(0, 3), u"<<<");
    EXPECT_TRUE(Shown(18100));
    EXPECT_EQ(ShownCount(), 1u);
}

TEST_F(FieldValuesTest, CalculationsShowBooleansAsWords)
{
    OpenNames();
    // The comparison yields a boolean, shown as the word true, and the row's result type then
    // reads 2.
    const int calc = AddVariable("C", kRowCalculation, "1 = 1");
    EXPECT_EQ(U8(fields_.GetFieldValue(calc)), "true");
    EXPECT_EQ(RowResultType(Row(calc).flags), 2);
}

TEST_F(FieldValuesTest, SecondsAsTimeReportsValuesThatAreNoNumbers)
{
    OpenNames();
    const int t = AddVariable("T", kRowFieldBased | kRowSecondsAsTime);
    SetRowText(Row(t).sourceName, sizeof Row(t).sourceName, "NAME");
    CString value;
    dataTable row = Row(t);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hour takes two places, filled with a
    // blank.
    fields_.ApplyFieldTransforms(row, false, false, false, value = u"3725");
    EXPECT_EQ(U8(value), " 1:02:05");
    fields_.ApplyFieldTransforms(row, false, false, false, value = u"x");
    EXPECT_TRUE(Shown(15266));
    // In a quiet advance the same bad value raises no second message, so the count stays at one.
    fields_.switches.quietAdvance = true;
    fields_.ApplyFieldTransforms(row, false, false, false, value = u"x");
    EXPECT_EQ(ShownCount(), 1u);
}

TEST_F(FieldValuesTest, AssigningVariablesStoresRunValues)
{
    OpenNames();
    // The assigned number goes into the row's counter, and text that is no number sets it to 0.
    const int counter = AddVariable("N", 0);
    CString value = u"7";
    fields_.AssignVariableValue(counter, value);
    EXPECT_EQ(Row(counter).current, 7);
    EXPECT_EQ(U8(fields_.GetFieldValue(counter)), "7");

    value = u"abc";
    fields_.AssignVariableValue(counter, value);
    EXPECT_EQ(Row(counter).current, 0);

    GoTo(2);
    value = u"9";
    fields_.AssignVariableValue(counter, value);
    // Three assignments to N leave a single run value, with the last text and the record it was
    // assigned on.
    ASSERT_EQ(runVariables_.Count(), 1);
    EXPECT_EQ(U8(runVariables_.ValueAt(0)), "9");
    EXPECT_EQ(runVariables_.At(0).record, 2);

    const int text = AddVariable("LONG", kRowTextForm);
    // A value of 600 characters is reported and stored cut to 511.
    value = CString(600, u'y');
    fields_.AssignVariableValue(text, value);
    EXPECT_TRUE(Shown(15200));
    EXPECT_EQ(runVariables_.ValueAt(*runVariables_.FindRunVariableByName(u"LONG")).size(), 511u);
}

TEST_F(FieldValuesTest, PdfFileNameVariableChangesTheOutputName)
{
    OpenNames();
    const int pdf = AddVariable("PDFFILENAME", kRowTextForm);
    // An extension without a name gives an empty output name, yet the change is still flagged and
    // the run value stored.
    CString value = u".pdf";
    fields_.AssignVariableValue(pdf, value);
    EXPECT_TRUE(fields_.pdfFileName.empty());
    EXPECT_TRUE(fields_.pdfFileNameChanged);
    EXPECT_TRUE(runVariables_.FindRunVariableByName(u"PDFFILENAME"));
    // References are merged with the current record first. The slash is kept, as it parts the
    // folder from the name.
    value = u"out/$$NAME..pdf";
    fields_.AssignVariableValue(pdf, value);
    EXPECT_EQ(U8(fields_.pdfFileName), "out/Ann.pdf");
}

}  // namespace
