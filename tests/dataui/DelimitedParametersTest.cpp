// "Delimited-Data Parameters": the definition of a delimited form edited
// after the import and stored back.

#include <gtest/gtest.h>

#include "model/DataFileState.h"
#include "dataui/CDataEditDelim.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using P = CDataEditDelim;

class DelimitedParameters : public DataUiFixture {
protected:
    DelimitedParameters()
    {
        DataFileState& data = form_.DataState;
        data.dataFileName = u"people.csv";
        data.fieldDelimiter = ',';
        data.recordLength = 500;
        data.recordsPerGroup = 1;
    }

    // Runs the dialog over the form with `steps` and the answers to the
    // boxes it shows, storing after OK.
    int Edit(const std::function<void(platform::DialogDriver&)>& steps, const std::vector<int>& answers = {})
    {
        ui_.OnDialog(P::IDD, steps);
        for (const int answer : answers)
            ui_.AnswerMessageBox(answer);
        P dialog;
        FillDelimitedSettings(dialog, form_);
        const int result = dialog.DoModal();
        if (result == IDOK)
            StoreDelimitedSettings(form_, dialog);
        return result;
    }

    CDravikDoc form_;
};

TEST_F(DelimitedParameters, DelimitersStoreTheirCharacters)
{
    struct Case {
        const char16_t* chosen;  // an entry of the list or a typed text
        bool typed;
        uint8_t stored;
    };
    const Case cases[] = {
        {u"Semi-Colon (;)", false, ';'}, {u"Vertical-Bar (|)", false, '|'}, {u"#", true, '#'},
        {u"\\9", true, '\t'},            {u"\\124", true, '|'},             {u"\\t", true, '\t'},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Edit([&](platform::DialogDriver& d) {
                      if (c.typed)
                          d.Type(P::kDelimiterBox, c.chosen);
                      else
                          d.Select(P::kDelimiterBox, c.chosen);
                      d.Click(IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(form_.DataState.fieldDelimiter, c.stored) << platform::Utf16ToUtf8(c.chosen);
    }
}

TEST_F(DelimitedParameters, LengthGroupAndCancel)
{
    ASSERT_EQ(Edit([](platform::DialogDriver& d) {
                  d.Type(P::kLengthEdit, u"150").Type(P::kGroupEdit, u"0").Click(IDOK);
              },
                   {IDYES}),
              IDOK);
    EXPECT_EQ(form_.DataState.recordLength, 200);
    EXPECT_EQ(form_.DataState.recordsPerGroup, 1);
    EXPECT_EQ(BoxTexts().at(0), "The Max-Record-Length value of 150 must be at least 200; continue?");

    // Records per group alone changes nothing that asks; a changed
    // qualifier asks, and No stays in the dialog.
    EXPECT_EQ(Edit([](platform::DialogDriver& d) { d.Type(P::kGroupEdit, u"3").Click(IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(Edit([](platform::DialogDriver& d) {
                  d.Select(P::kQualifierList, 2).Click(IDCANCEL);
                  EXPECT_FALSE(d.Dialog().IsEnded()) << "No keeps the dialog open";
                  d.Click(IDCANCEL);
              },
                   {IDNO, IDYES}),
              IDCANCEL);
    EXPECT_EQ(form_.DataState.textQualifier, 0);
}

// A length being typed ("-") is not reported; one of 0 or less is, and
// the edit shows the kept length again. Quiet numbers silence the report.
TEST_F(DelimitedParameters, TypedLengthReportsOnlyFinishedNumbers)
{
    const auto typeLengths = [](platform::DialogDriver& d) {
        d.Type(P::kLengthEdit, u"-");
        d.Type(P::kLengthEdit, u"0");
        EXPECT_EQ(d.Text(P::kLengthEdit), u"500");
        d.Click(IDCANCEL);
    };
    EXPECT_EQ(Edit(typeLengths, {IDOK}), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Number must be greater than zero - '0'"});

    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kQuietNumbers;
    EXPECT_EQ(Edit(typeLengths), IDCANCEL);
    EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(DelimitedParameters, RemoveDataAsksAndNoStoresTheRest)
{
    ASSERT_EQ(Edit([](platform::DialogDriver& d) {
                  d.Select(P::kQualifierList, 1).Click(P::kRemoveDataButton);
                  EXPECT_FALSE(d.IsEnabled(P::kQualifierList));
                  EXPECT_EQ(d.Text(P::kRemoveDataButton), u"Enable Data");
                  d.Click(IDOK);
              },
                   {IDNO}),
              IDOK);
    EXPECT_EQ(BoxTexts().back(), "Remove data from current page?");
    EXPECT_EQ(form_.DataState.dataFileName, u"people.csv");
    EXPECT_EQ(form_.DataState.textQualifier, 1);
    ASSERT_EQ(Edit([](platform::DialogDriver& d) { d.Click(P::kRemoveDataButton).Click(IDOK); }, {IDYES}), IDOK);
    EXPECT_TRUE(form_.DataState.dataFileName.empty());
}

}  // namespace
