/*
 * Checks how a layout is stored in the multiple-up record and how an empty job record takes its
 * first values from the form record. Sizes are kept both as exact internal units and as whole dots
 * of 1000 units, and flag bits tell how margins and orientation are to be read. Seeding works on
 * an unset record, so a job that already has its own settings keeps them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/PaperSizes.h"
#include "imposition/MultiUpRecordRules.h"

namespace {

using Rec = MultiUpSettings_record;

TEST(MultiUpRecord, BleedIsStoredInDotsOrHundredths)
{
    struct Case {
        int32_t bleed;
        int16_t stored;
        bool hundredths;
    };
    // 37500 units are 37.5 dots, a fraction that whole dots would lose, so 3750 hundredths are
    // stored. 35433 is cut to 3543. One inch is an even 300 dots and is stored that way.
    const Case cases[] = {
        {37500, 3750, true},   // 1/8 inch
        {35433, 3543, true},   // 3 mm
        {300000, 300, false},  // 1 inch
        {0, 0, false},
    };
    for (const Case& c : cases) {
        Rec record;
        // The flag starts out opposite to the expected value, so a function that left it alone
        // would fail.
        record.options = c.hundredths ? 0 : Rec::kMarginHundredths;  // every writer sets or clears it
        StoreBleedMargins(record, c.bleed);
        for (const int16_t margin : record.margins)
            EXPECT_EQ(margin, c.stored) << c.bleed;
        EXPECT_EQ((record.options & Rec::kMarginHundredths) != 0, c.hundredths) << c.bleed;
    }
}

TEST(MultiUpRecord, VirtualPageSetsPaperDotsAndOrientation)
{
    Rec record;
    // Portrait is set beforehand, so the wide page below has to clear it actively.
    record.flags = Rec::kPortrait | (1u << 26);
    ApplyVirtualPageToFormRecord(record, 1125000, 675000, 37500, false);  // 3.75 x 2.25 in
    EXPECT_EQ(record.pageWidth.value, 1125000);
    EXPECT_EQ(record.pageHeight.value, 675000);
    EXPECT_TRUE(record.pageWidth.IsResolved());
    EXPECT_EQ(record.pageWidthDots, 1125);
    EXPECT_EQ(record.pageHeightDots, 675);
    EXPECT_FALSE(record.IsPortrait());
    EXPECT_EQ(record.Orientation(), 0u);

    ApplyVirtualPageToFormRecord(record, 675000, 675000, 0, false);  // a square counts as portrait
    EXPECT_TRUE(record.IsPortrait());
    EXPECT_EQ(record.Orientation(), 1u);

    // The record is still portrait from the square page. The last argument keeps it so, although
    // 1125000 by 675000 is wider than high.
    ApplyVirtualPageToFormRecord(record, 1125000, 675000, 0, true);  // placing by hand keeps it
    EXPECT_TRUE(record.IsPortrait());
}

TEST(MultiUpRecord, SheetSizeWritesThePaperCodeAndKeepsUnits)
{
    Rec record;
    record.virtualWidth.SetUnit(UnitCentimetre);
    // 11 by 8.5 in is Letter lying on its side, so the code is found whichever side comes first.
    // The new width replaces the value and leaves the unit tag beside it alone.
    EXPECT_EQ(SetRecordSheetSize(record, 3300000, 2550000), kPaperLetter);
    EXPECT_EQ(GetPaperSizeCode(record, false), kPaperLetter);
    EXPECT_EQ(record.virtualWidth.value, 3300000);
    EXPECT_EQ(record.virtualWidth.Unit(), static_cast<uint32_t>(UnitCentimetre));
    EXPECT_EQ(SetRecordSheetSize(record, 3000000, 2000000), kPaperCustom);
    EXPECT_EQ(GetPaperSizeCode(record, false), kPaperCustom);
}

TEST(MultiUpRecord, UnsetJobRecordIsSeededFromTheFormOnce)
{
    Rec form;
    form.margins[0] = 37;
    form.pageWidthDots = 1050;
    form.pageHeightDots = 600;
    form.flags = Rec::kPageCodeGiven | Rec::kPortrait;
    form.options = 0x55;
    std::strcpy(form.formName, "card");
    std::strcpy(form.formTitle, "Business card");

    Rec job;
    ASSERT_TRUE(IsJobRecordUnset(job));
    ASSERT_TRUE(SeedJobRecordFromForm(job, form));
    EXPECT_EQ(job.margins[0], 37);
    EXPECT_EQ(job.pageWidthDots, 1050);
    EXPECT_EQ(job.flags, form.flags);
    // The form's 0x55 and both names lie behind the flag word and are not copied.
    EXPECT_EQ(job.options, 0) << "only the bytes through the flag word";
    EXPECT_STREQ(job.formName, "");
    EXPECT_FALSE(IsJobRecordUnset(job));
    form.margins[0] = 12;
    // The first seeding filled the job, so it no longer counts as unset and the form's later
    // margin of 12 does not get in.
    EXPECT_FALSE(SeedJobRecordFromForm(job, form));
    EXPECT_EQ(job.margins[0], 37);
}

TEST(MultiUpRecord, PaperSizeCommandCopiesTheWholeRecord)
{
    Rec form;
    form.pageWidthDots = 1050;
    form.pageHeightDots = 600;
    std::strcpy(form.formTitle, "Title");
    Rec job;
    ASSERT_TRUE(SeedJobRecordForPaperSize(job, form));
    // Compares the raw bytes, so the names and options that the shorter seeding leaves out must
    // match here as well.
    EXPECT_EQ(std::memcmp(&job, &form, sizeof job), 0);

    Rec named;
    std::strcpy(named.formName, "sheet");
    // A form name is enough to make a record count as set, even with no page size in it.
    EXPECT_FALSE(SeedJobRecordForPaperSize(named, form));
    Rec unsized;
    EXPECT_FALSE(SeedJobRecordForPaperSize(job, unsized));
}

}  // namespace
