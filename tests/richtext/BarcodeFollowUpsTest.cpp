// The barcode follow-ups of an edit: the barcode-font expression of a data
// box's runs and the 2-D symbology number of a text.

#include <gtest/gtest.h>

#include "model/CFormText.h"
#include "richtext/BarcodeFontExpression.h"
#include "richtext/TwoDBarcodeKind.h"

namespace {

OCArray<text_data_record> RunsOf(std::initializer_list<CString> texts)
{
    OCArray<text_data_record> runs;
    for (const CString& text : texts) {
        text_data_record run;
        run.text = text;
        runs.Add(run);
    }
    return runs;
}

// Kinds 1 and 10 share the 2OF5 pattern and differ in its last argument. A kind without a pattern,
// such as 13 or -1, gives back the third argument unchanged.
TEST(BarcodeFontExpression, PutsTheJoinedRunsIntoTheKindsPattern)
{
    const OCArray<text_data_record> runs = RunsOf({u"12", u"34"});
    struct Case {
        int kind;
        const char16_t* expected;
    };
    for (const Case& c : {Case{0, u"1234"}, Case{1, u"2OF5('1234',0)"}, Case{2, u"CODE39('1234',0)"},
                          Case{4, u"CODE128('1234',1)"}, Case{8, u"POSTNET('1234')"}, Case{10, u"2OF5('1234',1)"},
                          Case{12, u"2OF7('1234')"}, Case{13, u"kept"}, Case{-1, u"kept"}})
        EXPECT_EQ(BarcodeFontExpression(c.kind, runs, u"kept"), c.expected) << "kind " << c.kind;
}

TEST(BarcodeFontExpression, SkipsARunThatWouldReach1014CharactersAndTriesTheNext)
{
    // 1000 + 20 passes the limit, so the second run is left out whole; 1000 + 5 stays below it, so
    // the third still joins.
    const OCArray<text_data_record> runs = RunsOf({CString(1000, u'a'), CString(20, u'b'), CString(5, u'c')});
    const CString joined = BarcodeFontExpression(0, runs, CString());
    EXPECT_EQ(joined, CString(1000, u'a') + CString(5, u'c'));
    // 1013 fits, 1014 does not.
    EXPECT_EQ(BarcodeFontExpression(0, RunsOf({CString(1000, u'a'), CString(13, u'b')}), CString()).size(), 1013u);
    EXPECT_EQ(BarcodeFontExpression(0, RunsOf({CString(1000, u'a'), CString(14, u'b')}), CString()).size(), 1000u);
}

// Flags are added and never cleared, so each new one must win over those already set. Read from
// the bottom up, the checks give the order of the tests: QR code, PDF417, Data Matrix, Aztec,
// 4-State, MaxiCode. Without a flag the number is 0.
TEST(TwoDBarcodeKind, NumbersTheSymbologyInItsTestOrder)
{
    CFormText text;
    EXPECT_EQ(TwoDBarcodeKind(text), 0);
    text.maxiCode = 1;
    EXPECT_EQ(TwoDBarcodeKind(text), 2);
    text.usps4State = 1;
    EXPECT_EQ(TwoDBarcodeKind(text), 4);
    text.aztec = 1;
    EXPECT_EQ(TwoDBarcodeKind(text), 6);
    text.dataMatrix = 1;
    EXPECT_EQ(TwoDBarcodeKind(text), 3);
    text.pdf417Older = 1;
    EXPECT_EQ(TwoDBarcodeKind(text), 1) << "either PDF417 flag";
    text.qrCode = 1;
    EXPECT_EQ(TwoDBarcodeKind(text), 5);
}

}  // namespace
