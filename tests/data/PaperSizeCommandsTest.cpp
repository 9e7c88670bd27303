/*
 * Checks the commands that set a paper size on a settings record, and the lookups from menu
 * commands and list positions to size codes. A setter returns true and raises the document's
 * Modified only when the size really changes, so the tests first bring the record to a known size.
 * Sizes are held at 300,000 units to the inch. A further test covers which design files a
 * finishing template job names.
 */
#include <gtest/gtest.h>

#include "data/ui/PaperSizeCommands.h"
#include "data/CVplJob.h"
#include "model/ModelFixture.h"
#include "model/MultiUpSettings_record.h"

namespace {

class PaperSizeCommands : public ModelFixture {};

TEST_F(PaperSizeCommands, PresetsSetTheSizeOnceAndKeepThePortraitWidthShort)
{
    MultiUpSettings_record record;
    record.flags = MultiUpSettings_record::kPortrait;
    ASSERT_TRUE(SetPaperSizeByCode(Doc(), record, 3));  // A4 first
    // Choosing A4 counted as a change too, so the mark is cleared before the preset under test.
    Doc().Modified = 0;

    const auto letter = PaperPresetCode(33553);
    // 0 is a real size code, so a command without a preset has to give an empty optional and not
    // zero.
    ASSERT_EQ(letter, 0);
    EXPECT_TRUE(SetPaperSizeByCode(Doc(), record, *letter));
    EXPECT_EQ(GetCurrentPaperSizeCode(record), 0);
    EXPECT_EQ(record.pageWidth.value, 2550000);   // 8.5 in
    EXPECT_EQ(record.pageHeight.value, 3300000);  // 11 in
    // One dot is 1,000 units: 2,550,000 / 1,000 = 2,550.
    EXPECT_EQ(record.pageWidthDots, 2550);
    EXPECT_EQ(Doc().Modified, 1);

    Doc().Modified = 0;
    EXPECT_FALSE(SetPaperSizeByCode(Doc(), record, *letter));  // the preset in force
    EXPECT_EQ(Doc().Modified, 0);

    EXPECT_EQ(PaperPresetCode(33725), 21);
    EXPECT_EQ(PaperPresetCode(33564), std::nullopt);  // the Page Size dialog, not a preset
}

TEST_F(PaperSizeCommands, PageSizeListItemsAreCodesThenEnvelopes)
{
    EXPECT_EQ(PageSizeListCode(6), 14);
    EXPECT_EQ(PageSizeListCode(16), 22);
    EXPECT_EQ(PageSizeListCode(17), std::nullopt);
    ASSERT_TRUE(EnvelopeSize(22));  // #10
    // 2,850,000 / 300,000 is 9.5 inches.
    EXPECT_EQ(EnvelopeSize(22)->longSide, 2850000);
    EXPECT_EQ(EnvelopeSize(22)->shortSide, 1238100);
    EXPECT_EQ(EnvelopeSize(27), std::nullopt);

    MultiUpSettings_record record;
    EXPECT_TRUE(SetCustomPaperSize(Doc(), record, kA5LongSide, kA5ShortSide));
    // The code is found from the measurements, so a custom size equal to A5 reports A5's code
    // while the custom flag stays set.
    EXPECT_EQ(GetCurrentPaperSizeCode(record), 16);
    EXPECT_TRUE(record.flags & MultiUpSettings_record::kCustomPage);
    EXPECT_EQ(record.pageWidth.value, kA5LongSide);  // landscape: the long side across
    EXPECT_FALSE(SetCustomPaperSize(Doc(), record, kA5LongSide, kA5ShortSide));
}

TEST_F(PaperSizeCommands, FinishingTemplateJobsNameTheirDesignFiles)
{
    struct Case {
        uint32_t kind;
        const char16_t* front;
        const char16_t* back;
        size_t names;
    };
    // Only .dtd names count, in either case of letters, so "<None>", an empty name and a PDF add
    // nothing. Kind 5 gives both sides, while kind 6 gives none although both of its names would
    // qualify.
    for (const Case& c : {Case{5, u"card.dtd", u"back.DTD", 2}, Case{7, u"card.dtd", u"<None>", 1},
                          Case{10, u"scan.pdf", u"back.dtd", 1}, Case{9, u"card.dtd", u"", 1},
                          Case{6, u"card.dtd", u"back.dtd", 0}, Case{11, u"card.dtd", u"", 0},
                          Case{0, u"card.dtd", u"", 0}, Case{8, u"card.pdf", u"", 0}}) {
        CVplJob job;
        job.sheet.templ.number = c.kind;
        _form_record form;
        form.name = c.front;
        form.secondName = c.back;
        job.jobSets.push_back({u"Set", {form}});
        EXPECT_EQ(FinishingTemplateForms(job).size(), c.names) << c.kind;
    }
    CVplJob empty;
    // Even a kind that uses both sides must cope with a job that has no sets.
    empty.sheet.templ.number = 5;
    EXPECT_TRUE(FinishingTemplateForms(empty).empty());

    // The question is asked only for a change of size.
    MultiUpSettings_record record;
    ASSERT_TRUE(SetPaperSizeByCode(Doc(), record, 3));
    EXPECT_FALSE(PaperSizeByCodeChanges(record, 3));
    EXPECT_TRUE(PaperSizeByCodeChanges(record, 0));
}

}  // namespace
