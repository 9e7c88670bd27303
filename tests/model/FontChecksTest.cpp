/*
 * Checks what happens when a font lacks the orientation a text or page asks for, or is not there
 * at all. Texts are written to bytes by TextInFontOne and read back by Load, so the font check
 * runs as part of loading. The other tests call the mode functions directly. Messages are
 * collected by the fixture and compared by number.
 */
#include <gtest/gtest.h>

#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/FontModes.h"
#include "model/ModelFixture.h"

namespace {

class FontChecks : public ModelFixture {
protected:
    // A text record with one run in font 1, written by a version-10 writer.
    std::vector<uint8_t> TextInFontOne(int orientation)
    {
        CFormText* text = Doc().AddNewText(0);
        text->fontOrientation = orientation;
        text_data_record run;
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = 1;
        run.text = u"A";
        text->runs.Add(run);
        return Stored([&](CArchive& ar) { text->ArchiveRecord(ar, &Doc(), false, 0); });
    }

    CFormText Load(const std::vector<uint8_t>& bytes, bool fontCheckOff)
    {
        // The reader goes by this version, so it has to match the one the bytes were written in.
        Doc().LoadedVersions[VersionText] = 10;
        CFormText text;
        Loaded(bytes, [&](CArchive& ar) { text.ArchiveRecord(ar, &Doc(), fontCheckOff, 0); });
        return text;
    }
};

TEST_F(FontChecks, AFontWithoutTheOrientationVariantTurnsTheTextOnce)
{
    font_record portraitOnly;
    portraitOnly.flags = kFontPortrait;
    Doc().FontTable.fontSlots[1] = &portraitOnly;
    const std::vector<uint8_t> landscape = TextInFontOne(0);

    // The same bytes are loaded twice. With the check off the orientation stays 0 and no message
    // appears; with it on the text is turned to 1 and one message is shown.
    CFormText unchecked = Load(landscape, true);
    EXPECT_EQ(unchecked.fontOrientation, 0);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(IsFontMarkedUsed(Doc().FontTable, 1)) << "used whether or not tested";

    CFormText checked = Load(landscape, false);
    EXPECT_EQ(checked.fontOrientation, 1) << "the first variant the font has: portrait";
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8098});
    // The slot points to a local of this test, while the document belongs to the fixture and
    // outlives it, so the pointer is taken out again.
    Doc().FontTable.fontSlots[1] = nullptr;
}

TEST_F(FontChecks, FontModeDifferenceCountsQuarterTurnsFromThePage)
{
    Doc().PageSetup.SetOrientation(3);
    // Font 5 has no record of its own: it goes by slot 0's.
    font_record fallback;
    Doc().FontTable.fontSlots[0] = &fallback;
    // Font 5 sits at position 4: its first orientation bit gives mode 1.
    Doc().FontTable.fontOrientBit0[0] |= 0x80000000u >> 4;
    // The page stands at 3 and the font's mode is 1, which leaves 3 - 1 = 2 quarter turns.
    EXPECT_EQ(FontModeDifference(Doc(), 0, 5), 2);
    Doc().FontTable.fontOrientBit0[0] = 0;
    EXPECT_EQ(FontModeDifference(Doc(), 0, 5), 1);
    Doc().PrinterClass = 2;
    EXPECT_EQ(FontModeDifference(Doc(), 3, 5), 0) << "printer class 2 keeps the given mode";
    EXPECT_TRUE(ShownIds().empty());
    Doc().FontTable.fontSlots[0] = nullptr;
}

}  // namespace

namespace {

TEST_F(FontChecks, AFontNumberWithoutAFontIsAnErrorAndTheWorkGoesOn)
{
    Doc().PageSetup.SetOrientation(1);
    // The call reports the error but still returns a usable mode, and endedWith_ below shows that
    // the program was not ended.
    EXPECT_EQ(FontModeOfFontNumber(Doc(), 7, false), 1) << "the page's own mode";
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11019});
    EXPECT_NE(ShownTitles().back().find("Error"), std::string::npos) << ShownTitles().back();
    EXPECT_TRUE(endedWith_.empty());
}

}  // namespace
