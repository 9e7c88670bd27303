/*
 * Ties the amount of data in a barcode box to the symbol's size, its capacity and the warnings
 * shown when they clash. The first tests call the size, limit and counting functions directly. The
 * fixture tests run the checks on a box filled by Fill, then look at the measured size or the
 * messages the host recorded. A flag passed in by the caller holds back repeated warnings, so the
 * order of calls decides how many appear.
 */
#include <gtest/gtest.h>

#include "model/MergedRecord.h"
#include "data/DataBoxSizing.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormDataBox.h"
#include "model/TextRecordDefaults.h"

namespace {

TEST(DataBoxSizing, SymbolSizesFollowTheDataLength)
{
    // The size changes in steps, not evenly: a length of 59 still gives 257 by 89, while 60
    // already gives 200 by 60.
    EXPECT_EQ(MatrixSymbolSize(59, false, 0, 0), (SymbolSize{257, 89}));
    EXPECT_EQ(MatrixSymbolSize(60, false, 0, 0), (SymbolSize{200, 60}));
    EXPECT_EQ(MatrixSymbolSize(100, false, 0, 0), (SymbolSize{140, 140}));
    EXPECT_EQ(MatrixSymbolSize(10, true, 0, 0), (SymbolSize{50, 50}));
    EXPECT_EQ(MatrixSymbolSize(10, true, 0, 3), (SymbolSize{25, 56}));  // 8 x 18 sixteenths
    EXPECT_EQ(PDF417SymbolSize(21, 0), (SymbolSize{460, 120}));
    EXPECT_EQ(PDF417SymbolSize(221, 0), (SymbolSize{800, 200}));
    // A last argument of 1 exchanges the sides, so 460 by 120 becomes 120 by 460.
    EXPECT_EQ(PDF417SymbolSize(21, 1), (SymbolSize{120, 460}));
    // An empty record keeps the size the symbol has.
    EXPECT_FALSE(MatrixSymbolSize(0, true, 0, 0));
    // The second argument tells whether the data is all digits, which pack tighter: mode 4 takes
    // 138 digits but, as the report test below shows, only 93 letters.
    EXPECT_EQ(MaxiCodeLimit(4, true), 138);
    EXPECT_EQ(MaxiCodeLimit(6, false), 93);
    EXPECT_EQ(MaxiCodeLimit(5, true), 113);
    // Mode 2 yields no limit at all, so a caller has to expect an empty result.
    EXPECT_FALSE(MaxiCodeLimit(2, true));
}

TEST(DataBoxSizing, CountsDataAndItsMode)
{
    OCArray<text_data_record> runs;
    text_data_record run;
    InitTextDataRecord(run, u"123");
    runs.Add(run);
    // None of the modes expected below is -1, so a later 2 must have been written by the call.
    int mode = -1;
    EXPECT_EQ(CountSymbolData(runs, SymbolQRCode, mode), 3);
    EXPECT_EQ(mode, 2);
    InitTextDataRecord(run, u"AB:");
    runs.Add(run);
    // Runs add up: this call sees 123AB: and the next two see 123AB:a.
    CountSymbolData(runs, SymbolPdf417, mode);
    EXPECT_EQ(mode, 0);
    InitTextDataRecord(run, u"a");
    runs.Add(run);
    CountSymbolData(runs, SymbolMaxiCode, mode);
    EXPECT_EQ(mode, 1);
    // The runs are the same as for the call before, yet the mode goes from 1 to 2, so it depends
    // on the symbol as well as on the data.
    CountSymbolData(runs, SymbolMatrix, mode);
    EXPECT_EQ(mode, 2);
}

class DataBoxChecks : public RecordFieldsFixture {
protected:
    void Fill(const std::u16string& text)
    {
        // Old runs go first, so the data length is exactly that of the new text.
        box_.runs.RemoveAll();
        text_data_record run;
        InitTextDataRecord(run, text);
        box_.runs.Add(run);
    }
    CFormDataBox box_;
    MergedRecord merged_;
    bool warned_ = false;
};

TEST_F(DataBoxChecks, MaxiCodeOverItsLimitIsReportedOnce)
{
    box_.maxiCode = 1;
    box_.maxiCodeMode = 4;
    // 138 digits fill mode 4 to its limit and pass; one more is reported.
    Fill(std::u16string(138, u'1'));
    CheckBarcodeDataLength(merged_, box_, frameData_, warned_, false);
    EXPECT_EQ(ShownCount(), 0u);
    Fill(std::u16string(139, u'1'));
    CheckBarcodeDataLength(merged_, box_, frameData_, warned_, false);
    ASSERT_EQ(ShownCount(), 1u);
    EXPECT_NE(host_.shown[0].text.find(u"Maxicode"), CString::npos);
    EXPECT_NE(host_.shown[0].text.find(u"(138)"), CString::npos);
    // The flag is set by now, so the same overlong data adds no message until the test clears it.
    CheckBarcodeDataLength(merged_, box_, frameData_, warned_, false);
    EXPECT_EQ(ShownCount(), 1u);
    warned_ = false;
    Fill(std::u16string(94, u'A'));
    CheckBarcodeDataLength(merged_, box_, frameData_, warned_, false);
    EXPECT_NE(host_.shown[1].text.find(u"(93)"), CString::npos);
}

TEST_F(DataBoxChecks, QRSizeAndTextModeConflict)
{
    box_.qrCode = 1;
    box_.qrScale = 0;
    // The box is as large as the printed symbol: its scale decides, not
    // the data's length (no scale kept counts as 100 %).
    Fill(std::u16string(79, u'A'));
    CheckBarcodeDataLength(merged_, box_, frameData_, warned_, false);
    EXPECT_EQ(box_.measuredWidth, 150);
    EXPECT_EQ(box_.measuredHeight, 150);
    // Twice the scale doubles 150 to 300, although the data shrinks from 79 to 3 characters.
    box_.qrScale = 200;
    Fill(std::u16string(3, u'A'));
    CheckBarcodeDataLength(merged_, box_, frameData_, warned_, false);
    EXPECT_EQ(box_.measuredWidth, 300);
    EXPECT_EQ(box_.measuredHeight, 300);

    // A flag of its own keeps this warning independent of the length warning.
    bool modeWarned = false;
    Fill(u"ABC");
    CheckBarcodeTextMode(box_, 0, frameData_, modeWarned);
    EXPECT_FALSE(modeWarned);
    // One lower-case letter is enough to clash with mode 0. The check runs twice to show that the
    // message comes once.
    Fill(u"aBC");
    CheckBarcodeTextMode(box_, 0, frameData_, modeWarned);
    CheckBarcodeTextMode(box_, 0, frameData_, modeWarned);
    EXPECT_TRUE(Shown(15300));
    EXPECT_EQ(ShownCount(), 1u);
}

}  // namespace
