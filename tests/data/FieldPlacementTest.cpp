/*
 * Checks the sample texts produced for a field row, and the small text helpers that go with them.
 * The fixture opens a data file, the first test adds variable rows of several kinds to it, and
 * Samples turns the result for one row into UTF-8 strings.
 */
#include <vector>

#include "data/FieldPlacement.h"
#include "data/RecordFieldsFixture.h"

namespace {

class FieldPlacementTest : public RecordFieldsFixture {
protected:
    std::vector<std::string> Samples(int row)
    {
        std::vector<std::string> out;
        for (const CString& s : FieldPlacementSamples(fields_, row, true).samples)
            out.push_back(U8(s));
        return out;
    }
};

TEST_F(FieldPlacementTest, SamplesByTheKindOfTheRow)
{
    OpenNames();
    const int counter = AddVariable("Invoice", kRowTextForm, "INV-", 42, 5);
    SetRowText(Row(counter).suffix, sizeof Row(counter).suffix, "/A");
    EXPECT_EQ(Samples(counter), std::vector<std::string>{"INV-00042/A"});
    // "Missing" names no field, so the row falls back to its own value 7; once the source is CITY,
    // the record's value is taken.
    const int copy = AddVariable("Copy", kRowFieldBased, "", 7);
    SetRowText(Row(copy).sourceName, sizeof Row(copy).sourceName, "Missing");
    EXPECT_EQ(Samples(copy), std::vector<std::string>{"7"});
    SetRowText(Row(copy).sourceName, sizeof Row(copy).sourceName, "CITY");
    EXPECT_EQ(Samples(copy), std::vector<std::string>{"Oslo"});
    // The sample is the value of the first reference, not the merged text; contents without a
    // reference are given as they stand.
    EXPECT_EQ(Samples(AddVariable("Both", kRowConcatenated, "$$NAME. in $$CITY.")), std::vector<std::string>{"Ann"});
    EXPECT_EQ(Samples(AddVariable("Plain", kRowConcatenated, "hello")), std::vector<std::string>{"hello"});
    EXPECT_EQ(Samples(0), std::vector<std::string>{"Ann"});
}

TEST_F(FieldPlacementTest, AddColumnsDelimitedPartsAndReferences)
{
    // Text that is no number is skipped and blanks around a number do not matter: 1.5 + 2 = 3.5. A
    // sum of nothing still shows one decimal.
    EXPECT_EQ(U8(AddColumnSampleText({u"1.5", u"x", u" 2 "})), "3.5");
    EXPECT_EQ(U8(AddColumnSampleText({u"x"})), "0.0");
    SetNumberCharacters(u',', u'.');
    EXPECT_EQ(U8(AddColumnSampleText({})), "0,0");
    SetNumberCharacters(u'.', u',');

    struct Row {
        const char16_t* value;
        const char16_t* separator;
        std::vector<std::string> parts;
    };
    // An empty part between two separators is kept, but a trailing separator adds none. A
    // separator of several characters is matched whole, so the single ":" in "b:c" does not split.
    const Row rows[] = {
        {u"a;b;c", u";", {"a", "b", "c"}},
        {u"a;;b", u";", {"a", "", "b"}},
        {u"a::b:c", u"::", {"a", "b:c"}},
        {u"a;", u";", {"a"}},
        {u"", u";", {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> parts;
        for (const CString& p : SplitDelimitedParts(row.value, row.separator))
            parts.push_back(U8(p));
        EXPECT_EQ(parts, row.parts) << U8(row.value);
    }
    EXPECT_EQ(U8(PlacedFieldReference(u"name", 2)), "$$name[2].");
    EXPECT_EQ(U8(PlacedFieldReference(u"name", -1)), "$$name.");
}

}  // namespace
