/*
 * Checks how page margins are stored in two units and matched against numbered presets. The flag
 * at the end of a PageMargins is false for dots, 300 to the inch, and true for hundredths of a
 * dot, so 300 and 30000 are both one inch. SetPageMargins writes a record, which DocumentMargins
 * and CheckedMarginPreset read back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/PageMarginPresets.h"
#include "model/OrvexDoc_struct.h"

namespace {

std::unique_ptr<OrvexDoc_struct> WithMargins(const PageMargins& m)
{
    auto doc = std::make_unique<OrvexDoc_struct>();
    SetPageMargins(*doc, m);
    return doc;
}

TEST(PageMargins, PresetsAreCheckedInTheDocumentsOwnUnit)
{
    struct Case {
        PageMargins stored;
        int checked;
    };
    // 5 is the answer for margins that match no preset, as with 10, 20, 30, 40.
    for (const Case& c : {Case{{0, 0, 0, 0, true}, 0}, Case{{300, 300, 300, 300, false}, 1},
                          Case{{30000, 30000, 30000, 30000, true}, 1}, Case{{150, 150, 150, 150, false}, 2},
                          Case{{225, 300, 225, 300, false}, 3}, Case{{600, 300, 600, 300, false}, 4},
                          Case{{60000, 30000, 60000, 30000, true}, 5}, Case{{10, 20, 30, 40, false}, 5}}) {
        EXPECT_EQ(CheckedMarginPreset(*WithMargins(c.stored)), c.checked) << c.stored.left << "/" << c.stored.top;
    }
}

TEST(PageMargins, APresetTheDocumentHasChangesNothing)
{
    auto owned = WithMargins({225, 300, 225, 300, false});
    OrvexDoc_struct& doc = *owned;
    // The result tells whether the record changed; preset 3 is already there, so it is false.
    EXPECT_FALSE(SetPageMargins(doc, *MarginPreset(3)));
    EXPECT_EQ(DocumentMargins(doc), (PageMargins{225, 300, 225, 300, false}));

    EXPECT_TRUE(SetPageMargins(doc, *MarginPreset(2)));
    EXPECT_EQ(DocumentMargins(doc), (PageMargins{15000, 15000, 15000, 15000, true}));
    EXPECT_EQ(doc.PageSetup.margins[0], 15000);
    EXPECT_TRUE(SetPageMargins(doc, *MarginPreset(4)));
    EXPECT_EQ(DocumentMargins(doc), (PageMargins{600, 300, 600, 300, false}));
}

TEST(PageMargins, CustomMarginsKeepWholeDotsUnlessAValueIsNone)
{
    EXPECT_EQ(MarginsFromInternal(300000, 300000, 150000, 0), (PageMargins{300, 300, 150, 0, false}));
    // At 300000 to the inch 99900 is 99.9 dots, not a whole number, so the four values go to
    // hundredths: 99900 / 10 = 9990.
    EXPECT_EQ(MarginsFromInternal(99900, 300000, 300000, 300000), (PageMargins{9990, 30000, 30000, 30000, true}));
    // 2 inches do not fit the 16-bit record in hundredths: whole dots, rounded.
    EXPECT_EQ(MarginsFromInternal(99900, 600000, 300000, 300000), (PageMargins{100, 600, 300, 300, false}));
}

}  // namespace
