// A new variable's row from the Define Variable answers.

#include <gtest/gtest.h>

#include "model/DataFileState.h"
#include "data/VariableRows.h"
#include "model/dataTable.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"

namespace {

class VariableRowsTest : public DataUiFixture {
protected:
    VariableRowsTest()
    {
        form_.InitDefaults(&frame_, 1);
        Add("NAME", [](dataTable& r) { r.isDataField = 1; });
        Add("AREA", [](dataTable& r) { r.isSearchArea = 1; });
        Add("LINES", [](dataTable& r) {
            r.isDataField = 1;
            r.flags = kRowDelimitedLineField;
        });
        Add("Var000", [](dataTable& r) { r.isVariable = 1; });
    }
    void Add(const char* name, const std::function<void(dataTable&)>& set)
    {
        dataTable row;
        SetRowName(row, name);
        set(row);
        form_.DataState.fields.rows.Add(row);
    }
    dataTable Build(const VariableDefinition& answers)
    {
        dataTable row;
        BuildVariableRow(form_, frame_.m_DataState, answers, row);
        return row;
    }

    CDravikDoc form_;
};

TEST_F(VariableRowsTest, EachKindGetsItsMarksCounterAndSource)
{
    struct Case {
        int kind;
        int fieldChoice;
        uint32_t flags;
        int current;
        int width;
        const char* source;
    };
    // The last column is the row that fieldChoice picks, counted from 0 among the rows the kind
    // accepts. Kind 3 with choice 1 passes NAME and gets LINES; with choice 0, kind 6 gets Var000
    // and kind 7 gets AREA, since the rows before them do not count for those kinds.
    const Case cases[] = {
        {0, 0, kRowConcatenated, 0, 0, ""},
        {1, 0, 0, 7, 0, ""},
        {2, 0, kRowTextForm, 7, 4, ""},
        {3, 1, kRowFieldBased, 0, 0, "LINES"},  // a copy takes delimited fields too
        {4, 0, kRowTextForm | kRowFieldBased, 0, 4, "NAME"},
        {5, 0, kRowCalculation, 0, 0, ""},
        {6, 0, kRowAddColumn, 0, 0, "Var000"},
        {7, 0, kRowConditionalVariable, 0, 0, "AREA"},
        {9, 0, kRowSetByCondition, 0, 0, ""},
    };
    for (const Case& c : cases) {
        VariableDefinition answers;
        answers.name = u"Var001";
        answers.kind = c.kind;
        // The blank before the digit is skipped, so start is 7 for every kind here, but only kinds
        // 1 and 2 also begin their counter at 7. The length of 4 likewise reaches width only for
        // kinds 2 and 4.
        answers.start = u" 7";
        answers.length = 4;
        answers.fieldChoice = c.fieldChoice;
        const dataTable row = Build(answers);
        EXPECT_EQ(RowName(row), "Var001") << c.kind;
        EXPECT_EQ(row.isVariable, 1) << c.kind;
        EXPECT_EQ(row.start, 7) << c.kind;
        EXPECT_EQ(row.flags, c.flags) << c.kind;
        EXPECT_EQ(row.current, c.current) << c.kind;
        EXPECT_EQ(row.width, c.width) << c.kind;
        EXPECT_EQ(RowText(row.sourceName, sizeof row.sourceName), c.source) << c.kind;
    }
}

TEST_F(VariableRowsTest, TransformsAndRemovalChoicesLandInTheirBits)
{
    VariableDefinition answers;
    answers.caseChoice = 3;
    answers.barcodeItem = 2;  // code 10
    answers.removeSpaces = true;
    answers.secondsToHms = true;
    answers.dynamic = true;
    answers.characterRemoval = 4;  // bits 2-3 of the choice go to bits 27-28
    // The sum is 0x28002153: 3 for the case, 0x50 for barcode code 10 moved up three bits, 0x2100
    // and 0x20000000 for the three switches, and 0x08000000 for the removal choice, 4 >> 2 = 1 at
    // bit 27.
    EXPECT_EQ(Build(answers).flags, 3u | 10u << 3 | 0x100u | 0x2000u | 0x20000000u | 1u << 27);
    answers.characterRemoval = 2;
    // The mask covers both removal fields, bits 24-25 and 27-28. Choice 2 has only low bits, so it
    // lands at bit 24 upwards and the upper field must be back at zero.
    EXPECT_EQ(Build(answers).flags & 0x1B000000u, 2u << 24);
    // List items and barcode codes are different numbers: item 2 stands for code 10 above, while
    // item 12 happens to be code 12. Item 13 gives 0.
    EXPECT_EQ(BarcodeCodeOfListItem(12), 12);
    EXPECT_EQ(BarcodeCodeOfListItem(13), 0);
}

TEST_F(VariableRowsTest, ALongPrefixIsCutAfterOneMessage)
{
    VariableDefinition answers;
    answers.prefix = CString(600, u'p');
    answers.suffix = u"/A";
    // The answer has to be waiting before Build, because the box comes up while the row is being
    // built.
    ui_.AnswerMessageBox(IDOK);
    const dataTable row = Build(answers);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Too much text defined; truncation will occur"});
    // Of the 600 letters 511 stay. The suffix has a field of its own, so the long prefix takes no
    // room from it.
    EXPECT_EQ(RowText(row.contents, sizeof row.contents).size(), 511u);
    EXPECT_EQ(RowText(row.suffix, sizeof row.suffix), "/A");
}

TEST_F(VariableRowsTest, EligibleRowsRunOutIntoTheRuleImageNames)
{
    const OCArray<dataTable>& rows = form_.DataState.fields.rows.Rows();
    EXPECT_EQ(FindNthEligibleRow(rows, 1, 1, 0), 3) << "LINES is no source of a counter";
    // Only NAME and Var000 count here, as choices 0 and 1. Choice 3 runs two past them, leaving 1,
    // and the complement ~1 is negative, so it cannot be mistaken for a row index.
    EXPECT_EQ(FindNthEligibleRow(rows, 1, 3, 0), ~1);
    // The names are numbered straight through the lists: logo.png is 0, seal.png 1 and sign.png 2,
    // so 3 finds nothing.
    form_.RuleImageLists[0] = {u"logo.png"};
    form_.RuleImageLists[1] = {u"seal.png", u"sign.png"};
    EXPECT_EQ(GetNthRuleImageName(form_, 2), CString(u"sign.png"));
    EXPECT_EQ(GetNthRuleImageName(form_, 3), std::nullopt);

    VariableDefinition answers;
    answers.kind = 3;
    // Kind 3 accepts NAME, LINES and Var000, so choice 4 leaves 4 - 3 = 1, which is seal.png.
    answers.fieldChoice = 4;  // three eligible rows, then the second image name
    EXPECT_EQ(RowText(Build(answers).sourceName, 128), "seal.png");
}

}  // namespace
