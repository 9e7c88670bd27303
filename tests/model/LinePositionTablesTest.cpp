// The line-position tables of the OMR tracks: marking a stretch, the reset
// for the page's rate and the rebuild from the edge set-up and OMR fields.

#include <gtest/gtest.h>

#include <vector>

#include "model/LinePositionTables.h"
#include "model/ModelFixture.h"

namespace {

class LinePositionTables : public ModelFixture {
protected:
    // Lines set in the table of `lpi`.
    std::vector<int> Marked(int lpi)
    {
        std::vector<int> lines;
        const std::span<uint8_t> table = LinePositionTable(Doc(), lpi);
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i])
                lines.push_back(static_cast<int>(i));
        return lines;
    }
    size_t MarkedCount() { return Marked(5).size() + Marked(6).size() + Marked(8).size(); }
    void Sparse(bool on) { frame_.m_Preferences.SparseLineMarks = on; }
};

TEST_F(LinePositionTables, MarkingATrackSetsItsLinesInTheTableOfItsPitch)
{
    MarkLinePositions(Doc(), 0, 300, 6, 0, 1);
    EXPECT_EQ(Marked(6), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(LinePositionTable(Doc(), 0).data(), LinePositionTable(Doc(), 6).data());  // 0 counts as 6
    // Every second line, and nothing past the table's 14 inches.
    MarkLinePositions(Doc(), 0, 5000, 5, 1, 2);
    const std::span<uint8_t> five = LinePositionTable(Doc(), 5);
    ASSERT_EQ(five.size(), 70u);
    EXPECT_EQ(five[0], 2);
    EXPECT_EQ(five[1], 0);
    EXPECT_EQ(five[68], 2);
    EXPECT_EQ(Doc().OmrTracks.pitchMarks[0][70], 0);
    // Lines before the page and rates without a table are left alone.
    MarkLinePositions(Doc(), -600, 60, 8, 0, 1);
    EXPECT_EQ(Marked(8), (std::vector<int>{0, 1}));
    EXPECT_TRUE(LinePositionTable(Doc(), 7).empty());
    MarkLinePositions(Doc(), 0, 300, 7, 0, 1);
}

TEST_F(LinePositionTables, TheResetFillsTheTableOfThePagesRateUnlessMarkingIsSparse)
{
    struct Case {
        bool portrait;
        int portraitRate, landscapeRate;
        int filled;  // the rate whose table is full; 0 none
    };
    for (const Case& c : {Case{true, 8, 5, 8}, Case{false, 8, 5, 5}, Case{false, 6, 0, 0}, Case{true, 7, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.portrait << " " << c.portraitRate << " " << c.landscapeRate);
        MarkLinePositions(Doc(), 0, 300, 6, 0, 1);
        Doc().PageSetup.flags = c.portrait ? MultiUpSettings_record::kPortrait : 0;
        Doc().OmrTracks.perInch[0] = static_cast<uint8_t>(c.portraitRate);
        Doc().OmrTracks.perInch[1] = static_cast<uint8_t>(c.landscapeRate);
        EXPECT_TRUE(Doc().ResetLinePositionTables());
        const size_t full = c.filled == 5 ? 70 : c.filled == 6 ? 84 : c.filled == 8 ? 112 : 0;
        EXPECT_EQ(MarkedCount(), full);
        if (c.filled != 0)
            EXPECT_EQ(Marked(c.filled).size(), full);
    }
    Sparse(true);
    EXPECT_FALSE(Doc().ResetLinePositionTables());
    EXPECT_EQ(MarkedCount(), 0u);
}

TEST_F(LinePositionTables, ASparseRebuildMarksTheFirstOrTheLastLineOfThePage)
{
    Sparse(true);
    Doc().PageSetup.flags = MultiUpSettings_record::kPortrait;
    Doc().PageWidthDots = 2550;
    Doc().PageHeightDots = 3300;
    Doc().OmrTracks.perInch[0] = 6;
    Doc().OmrTracks.perInch[1] = 5;
    Doc().OmrTracks.sides[1] = 0;
    // No set-up entry among those that count: a plain reset, sparse, marks nothing.
    Doc().OmrTracks.narrowPitch = 1;
    Doc().OmrTracks.edgeMarks[45] = 1;
    EXPECT_FALSE(LineSetupHasEntries(Doc().OmrTracks));
    MarkLinePositions(Doc(), 0, 300, 8, 0, 1);
    Doc().RebuildLinePositionTables(nullptr);
    EXPECT_EQ(MarkedCount(), 0u);

    Doc().OmrTracks.narrowPitch = 0;
    ASSERT_TRUE(LineSetupHasEntries(Doc().OmrTracks));
    Doc().RebuildLinePositionTables(nullptr);
    EXPECT_EQ(Marked(6), (std::vector<int>{62}));  // (3300 - 150) / 50 - 1
    EXPECT_EQ(MarkedCount(), 1u);
    // Landscape: along the width at 5 lines per inch.
    Doc().PageSetup.flags = 0;
    Doc().RebuildLinePositionTables(nullptr);
    EXPECT_EQ(Marked(5), (std::vector<int>{39}));  // (2550 - 120) / 60 - 1
    // A page longer than the track ends on its last line.
    Doc().PageWidthDots = 6000;
    Doc().RebuildLinePositionTables(nullptr);
    EXPECT_EQ(Marked(5), (std::vector<int>{69}));
    // The first-line flag marks line 0.
    Doc().OmrTracks.sides[1] = 1;
    Doc().RebuildLinePositionTables(nullptr);
    EXPECT_EQ(Marked(5), (std::vector<int>{0}));
    EXPECT_EQ(MarkedCount(), 1u);
}

TEST_F(LinePositionTables, OmrFieldsThatMarkTheirTrackAddItAfterTheRebuild)
{
    Sparse(true);
    Doc().PageSetup.flags = MultiUpSettings_record::kPortrait;
    CFormOMR* marking = Doc().AddNewOmrField(0);
    CFormOMR* silent = Doc().AddNewOmrField(0);
    for (CFormOMR* field : {marking, silent}) {
        field->gridNumber = Doc().CurrentGridNumber;
        field->trackDensity[0] = 8;
        field->trackPosition[0] = At(150000, UnitPrinterDot);  // half an inch
        field->trackLength[0] = At(300000, UnitPrinterDot);
        field->trackStep[0] = 1;
        field->trackDensity[1] = 5;
    }
    marking->trackMarking = 1;
    ASSERT_EQ(Doc().GridOriginY, 0);
    Doc().RebuildLinePositionTables(nullptr);
    // Dots 150 to 450 at 37.5 dots a line: lines 4 up to 12, every second.
    EXPECT_EQ(Marked(8), (std::vector<int>{4, 6, 8, 10}));
    EXPECT_EQ(MarkedCount(), 4u);
}

}  // namespace
