/*
 * Checks how printer fonts get names for other orientations, which font is chosen for a wanted
 * family, size and weight, and which face stands in on the screen. Templates pair an orientation
 * code with a name, 1 for portrait and 0 for landscape. Calls that define a font enter it in the
 * document's font slots, and the tests look there for the name it was given.
 */
#include <gtest/gtest.h>

#include "fonts/FontFixture.h"
#include "model/FontRecords.h"
#include "fonts/PrinterFontFaces.h"
#include "fonts/PrinterFontVariants.h"
#include "fonts/FontSlots.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

class PrinterFontVariants : public FontFixture {};

TEST_F(PrinterFontVariants, NamesTurnToAnotherOrientation)
{
    struct Case {
        std::u16string name;
        int own;  // the orientation the name has
        int code;
        std::u16string turned;
    };
    // The scheme is recognised from the form of the name. More than the orientation letter can
    // change: L11TRA turns into P16TRA.
    const Case cases[] = {
        {u"Arial12-8UP", 1, 0, u"Arial12-8UL"},  // sized identifier: its last letter
        {u"TR5B2D", 0, 1, u"TR5B2E"},            // six letters: the letter of the group
        {u"TR5B2A", 0, 2, u"TR5B2G"},
        {u"P10TRA", 1, 0, u"L10TRA"},            // orientation first
        {u"L11TRA", 0, 1, u"P16TRA"},
        {u"SIGN", 1, 0, u"SIGO"},                // any other name: the next free name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        font_record& r = AddTemplate({{c.own, c.name}}, kFontEmUnits);
        // The call takes the name and replaces it with the turned one, so it works on a copy. It
        // also stores the turned name in the record as a new variant.
        CString name = c.name;
        EXPECT_TRUE(MakeOrientedFontName(doc(), r, c.code, false, name));
        EXPECT_EQ(name, c.turned);
        EXPECT_EQ(GetVariantNameByCode(r, c.code), c.turned);
        EXPECT_EQ(r.variants[VariantIndexOfCode(c.code)].identifier, -1);
        // For a sized identifier the frame remembers the face alone, without size and orientation;
        // for the others it remembers the whole turned name.
        EXPECT_EQ(frame_.m_LastOrientedFontName, c.name == u"Arial12-8UP" ? u"Arial" : c.turned);
    }
    EXPECT_TRUE(doc().Fonts.resourceSetChanged);
}

TEST_F(PrinterFontVariants, TurnedNamesAvoidNamesInUse)
{
    // Another font holds SIGO and SIGP, so counting on from SIGN the first free name is SIGQ.
    AddTemplate({{1, u"SIGO"}, {0, u"SIGP"}}, kFontEmUnits);
    font_record& r = AddTemplate({{1, u"SIGN"}, {3, u"SIGNI"}}, kFontEmUnits);
    CString name = u"SIGN";
    EXPECT_TRUE(MakeOrientedFontName(doc(), r, 0, false, name));
    EXPECT_EQ(name, u"SIGQ");
    name = u"SIGN";
    // The result is false because nothing was made, yet the name is still set to the existing
    // variant's.
    EXPECT_FALSE(MakeOrientedFontName(doc(), r, 3, false, name));  // it has one already
    EXPECT_EQ(name, u"SIGNI");
}

TEST_F(PrinterFontVariants, TheBestFixedFontServesAStyle)
{
    font_family_table family;
    // The top four bits of the flags hold the weight: 4 here and 10 for the bold face, the same
    // numbers that the searches below pass.
    font_record& regular = AddTemplate({{1, u"TR1A0E"}}, kFontFixedPitch | kFontEmUnits | (4u << 28));
    regular.pointSize = 1000;
    font_record& boldFace = AddTemplate({{1, u"TR2A0E"}}, kFontFixedPitch | kFontEmUnits | (10u << 28));
    boldFace.pointSize = 1020;
    for (font_record* r : {&regular, &boldFace}) {
        r->family = &family;
        r->flags |= kFontFixedRange;  // 59 characters
        r->firstCode = 32;
        r->lastCode = 90;
    }
    // It matches the wanted size and weight exactly, so it would win if the family were not
    // respected.
    font_record& other = AddTemplate({{1, u"XX2A0E"}}, kFontFixedPitch | kFontEmUnits | (10u << 28));
    other.pointSize = 1000;  // another family

    CString base = u"TR5A0E";  // a name no candidate has: every candidate is ranked
    // The bold face is 1020 against the 1000 asked for, while the regular one has the exact size:
    // within the allowed distance the weight decides. The result is the number of the slot filled.
    EXPECT_EQ(FindFontVariant(doc(), &family, base, 1000, 10, false, 1), 1);
    EXPECT_EQ(GetFontVariantName(doc().FontTable.fontSlots[1]), u"TR2A0E");
    base = u"TR1A0E";
    EXPECT_EQ(FindFontVariant(doc(), &family, base, 1000, 4, false, 1), 2);
    EXPECT_EQ(GetFontVariantName(doc().FontTable.fontSlots[2]), u"TR1A0E");
    // The search may change the base name, as the last one does, so it is set again before each
    // call.
    base = u"TR1A0E";
    // The nearest size, 1020, is 380 away. The failed search takes no slot, and the next one gets
    // 3.
    EXPECT_EQ(FindFontVariant(doc(), &family, base, 1400, 4, false, 1), -1);  // no size near
    // No candidate has the landscape form: the best gets a variant under the
    // base name, of the first letter group while few characters are defined.
    base = u"TR1A0E";
    EXPECT_EQ(FindFontVariant(doc(), &family, base, 1000, 4, false, 0), 3);
    EXPECT_EQ(base, u"TR1A0B");
    EXPECT_EQ(GetVariantNameByCode(regular, 0), u"TR1A0B");
}

TEST_F(PrinterFontVariants, DisplayFacesOfPrinterFonts)
{
    font_record plain;
    // The face is the part before the dollar sign.
    EXPECT_EQ(GetDisplayFontName(doc(), plain, u"Univers55$12-8UP", 1), u"Univers55");
    EXPECT_EQ(GetDisplayFontName(doc(), plain, u"", 1), u"Arial");
    // This option bit changes the face for an empty name from Arial to Courier.
    GetWorkspace()->m_Preferences.OptionWords[0] |= 0x40;
    EXPECT_EQ(GetDisplayFontName(doc(), plain, u"", 1), u"Courier");
    font_family_table family;
    family.faceName = u"Times New Roman";
    font_record substitute;
    substitute.flags = kFontTrueTypeSubstitute;
    substitute.family = &family;
    // A substitute font shows its family's face whatever its printer name says; asked for by face
    // name, as below, the given face stands.
    EXPECT_EQ(GetDisplayFontName(doc(), substitute, u"Times12-8UP", 1), u"Times New Roman");
    EXPECT_EQ(GetSubstituteFaceName(doc(), substitute, u"Courier", 1), u"Courier");
}

TEST_F(PrinterFontVariants, UnknownNamesCanBeShownInArial)
{
    AddTemplate({{1, u"Arial"}}, kFontPrinterTemplate | kFontEmUnits);
    // Only the face is exchanged: size 10.5, the style letters and the orientation carry over to
    // Arial. A name without a size, like the one below, is not converted.
    EXPECT_TRUE(DefineFontByPrinterName(doc(), u"Gone10.5BI_P", 1));
    EXPECT_EQ(GetFontVariantName(doc().FontTable.fontSlots[1]), u"Arial10.5BI_P");
    EXPECT_FALSE(DefineFontByPrinterName(doc(), u"Gone", 2));
}

TEST_F(PrinterFontVariants, AFormReadAgainAfterMissingFontsShowsThemInArial)
{
    AddTemplate({{1, u"Arial"}}, kFontPrinterTemplate | kFontEmUnits);
    // The first reading leaves the font undefined. Once the frame notes that missing resources
    // were checked, the same call defines it in Arial.
    EXPECT_EQ(DefineFontSlot(doc(), u"Gone10.5BI_P", false, false, false), -1);
    frame_.m_MissingResourcesChecked = true;
    const int slot = DefineFontSlot(doc(), u"Gone10.5BI_P", false, false, false);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(GetFontVariantName(doc().FontTable.fontSlots[slot]), u"Arial10.5BI_P");
    EXPECT_EQ(DefineFontSlot(doc(), u"Gone", false, false, false), -1);
}

}  // namespace
