/*
 * Asks for a styled font by family name before and after the family exists in the document. At
 * first the answer is a fallback; once two fixed fonts share the family, the request's bold flag
 * decides which of them is put into the font table and returned by number.
 */
#include <gtest/gtest.h>

#include <memory>

#include "commands/ResolveStyledFont.h"
#include "fonts/FontFixture.h"
#include "model/FontRecords.h"
#include "fonts/PrinterFontFaces.h"
#include "model/font_family_table.h"

namespace {

class ResolveStyledFontTest : public FontFixture {};

// A family that only the resource set's fixed fonts make up is served by its
// best variant before the fallback family stands in.
TEST_F(ResolveStyledFontTest, AFamilyOfFixedFontsGivesItsVariantBeforeTheFallback)
{
    FontStyleRequest bold;
    bold.pointSize = 1000;
    bold.bold = true;
    EXPECT_TRUE(ResolveStyledFont(doc(), u"Trend", bold, 0, 1).fallback) << "no such family yet";

    auto owned = std::make_unique<font_family_table>();
    owned->name = u"Trend";
    font_family_table& family = *owned;
    doc().Fonts.families.push_back(std::move(owned));
    font_record& regular = AddTemplate({{1, u"TR1A0E"}}, kFontFixedPitch | kFontEmUnits | (4u << 28));
    // The top four bits hold the weight, 4 for regular and 10 for bold. The u suffix matters: 10
    // shifted by 28 does not fit a signed int.
    font_record& boldFace = AddTemplate({{1, u"TR2A0E"}}, kFontFixedPitch | kFontEmUnits | (10u << 28));
    for (font_record* r : {&regular, &boldFace}) {
        r->pointSize = 1000;
        r->family = &family;
        r->flags |= kFontFixedRange;
        r->firstCode = 32;
        r->lastCode = 90;
    }
    const ResolvedFont resolved = ResolveStyledFont(doc(), u"Trend", bold, 0, 1);
    EXPECT_FALSE(resolved.fallback);
    // The number is used as an index into the font slots, so the test stops here unless it is
    // positive.
    ASSERT_GT(resolved.number, 0);
    EXPECT_EQ(GetFontVariantName(doc().FontTable.fontSlots[static_cast<size_t>(resolved.number)]), u"TR2A0E");
    FontStyleRequest regularStyle;
    regularStyle.pointSize = 1000;
    const ResolvedFont plain = ResolveStyledFont(doc(), u"Trend", regularStyle, 0, 1);
    ASSERT_GT(plain.number, 0);
    EXPECT_EQ(GetFontVariantName(doc().FontTable.fontSlots[static_cast<size_t>(plain.number)]), u"TR1A0E");
}

}  // namespace
