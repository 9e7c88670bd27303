/*
 * Checks that a document keeps records under names compared without regard to case, so that adding
 * a differently cased duplicate is refused and leaves the first record untouched.
 */
#include "CoreFixture.h"
#include "model/PdeRecords.h"
#include "model/PDE_record.h"

namespace {

class PdeRecords : public CoreFixture {};

PDE_record PdeDefinition(std::string name, int32_t width)
{
    PDE_record record;
    record.name = std::move(name);
    record.flags = PDE_record::kSizeGiven;
    record.width.value = width;
    return record;
}

TEST_F(PdeRecords, NamesAreFoundWithoutRegardToCaseAndAddedOnce)
{
    EXPECT_EQ(FindPdeRecord(doc(), "CARD"), nullptr);
    EXPECT_TRUE(AddPdeRecord(doc(), PdeDefinition("Card", 350000)));
    EXPECT_TRUE(AddPdeRecord(doc(), PdeDefinition("Label", 200000)));
    const PDE_record* card = FindPdeRecord(doc(), "cARD");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width.value, 350000);
    EXPECT_TRUE(ShownIds().empty());

    // The refused add reports message 5055 and neither grows the list nor replaces the width
    // 350000 with 1.
    EXPECT_FALSE(AddPdeRecord(doc(), PdeDefinition("CARD", 1)));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{5055});
    EXPECT_EQ(doc().PdeRecords.size(), 2u);
    EXPECT_EQ(FindPdeRecord(doc(), "card")->width.value, 350000);
}

}  // namespace
