/*
 * Checks how a font or logo file becomes the slots of a FontConversion. The first tests work on
 * slots in memory: logo text is split between two fonts by its tags and joined again, and a glyph
 * is trimmed to its set dots. The others write small files, pass them to LoadFontOrLogoFile() and
 * look at the slots, the messages shown and the document's list of missing resources. Reset()
 * comes before each load, so that nothing of an earlier font remains.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CoreFixture.h"
#include "model/ProjectFolders.h"
#include "fonts/FontConversionLoad.h"
#include "HalvekFileFixture.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// Slot 0 with codes 'A'..'F' defined, each with an advance and a glyph.
FontConversion ConversionWithLetters()
{
    // Each advance equals its own code, so a test can recognise the value after it has moved to
    // another slot.
    FontConversion c;
    c.Reset();
    for (int code = 'A'; code <= 'F'; ++code) {
        c.EnterCode(kSlotLoaded, code);
        c.slots[kSlotLoaded].advances[static_cast<size_t>(code)] = static_cast<int16_t>(code);
        GlyphBitmap g;
        g.width = 8;
        g.rows = 1;
        g.bits = {0xFF};
        c.slots[kSlotLoaded].glyphs[static_cast<size_t>(code)] = g;
    }
    return c;
}

// The third field of a tag is the font number, so the text after [10,20,2] goes to the second
// font. Its codes move with their advances and glyphs, and slot 0 loses them.
TEST(FontConversionSlots, LogoTextTagsSplitTheCodesBetweenTwoFonts)
{
    FontConversion c = ConversionWithLetters();
    c.SplitLogoText("AB[10,20,2]CD");
    EXPECT_EQ(c.slots[kSlotLoaded].logoText, "AB");
    EXPECT_EQ(c.slots[kSlotSecondFont].logoText, "CD");
    EXPECT_TRUE(c.twoFontLogo);
    EXPECT_NE(c.slots[kSlotSecondFont].logo, 0);
    for (const char code : {'C', 'D'}) {
        const size_t at = static_cast<size_t>(code);
        // Mask value 2 is bit 1, the second font; a code that stays in the first font has 1.
        EXPECT_EQ(c.charFontMask[at], 2);
        // Glyph indexes are the code plus one, so 'C', code 67, has index 68.
        EXPECT_EQ(c.charGlyphIndex[kSlotSecondFont][at], at + 1);
        EXPECT_EQ(c.slots[kSlotSecondFont].advances[at], code);
        EXPECT_TRUE(c.slots[kSlotSecondFont].glyphs[at]);
        EXPECT_FALSE(c.slots[kSlotLoaded].glyphs[at]);
        EXPECT_EQ(c.slots[kSlotLoaded].advances[at], 0);
    }
    EXPECT_EQ(c.charFontMask['A'], 1);
    EXPECT_TRUE(c.slots[kSlotLoaded].glyphs['A']);
    EXPECT_FALSE(c.slots[kSlotSecondFont].glyphs['A']);
}

// Text after [,,1] is appended to the first font's text. Joining writes each font's text once, the
// first font's first, so the result is ABEF[,,2]CD and not the order that was entered.
TEST(FontConversionSlots, SwitchingBackToTheFirstFontKeepsItsText)
{
    FontConversion c = ConversionWithLetters();
    c.SplitLogoText("AB[,,2]CD[,,1]EF");
    EXPECT_EQ(c.slots[kSlotLoaded].logoText, "ABEF");
    EXPECT_EQ(c.slots[kSlotSecondFont].logoText, "CD");
    EXPECT_EQ(c.charFontMask['E'], 1);
    c.BuildLogoText();
    EXPECT_EQ(c.logoText, "ABEF[,,2]CD");
}

// [5] and [,7] are tags without a third field: they vanish from the text and switch no font. [x]
// is not taken as a tag and stays in the text as it is.
TEST(FontConversionSlots, TagsWithoutAFontNumberStayInTheFirstFont)
{
    FontConversion c = ConversionWithLetters();
    c.SplitLogoText("A[5]B[,7]C[x]");
    EXPECT_EQ(c.slots[kSlotLoaded].logoText, "ABC[x]");
    EXPECT_FALSE(c.twoFontLogo);
    c.BuildLogoText();
    EXPECT_EQ(c.logoText, "ABC[x]");
}

TEST(FontConversionSlots, TrimmingCorrectsTheCellOfAnUprightGlyph)
{
    FontConversionSlot slot;
    slot.glyphLayout = {0, 6};
    GlyphBitmap g;
    g.width = 10;
    g.rows = 3;
    // Ten columns need two bytes a row, so the third byte starts row 1; 0x1C is 00011100, which
    // sets columns 3 to 5.
    g.bits = {0, 0, 0x1C, 0, 0, 0};  // row 1, columns 3..5
    slot.glyphs['x'] = g;
    slot.cellWidths['x'] = 10;
    slot.cellHeights['x'] = 3;
    slot.cellX['x'] = 4;
    slot.cellY['x'] = 7;
    TrimSlotGlyph(slot, 'x');
    EXPECT_EQ(slot.cellWidths['x'], 3);
    EXPECT_EQ(slot.cellHeights['x'], 1);
    // Three empty columns on the left are cut away, so the cell moves right by 3, from 4 to 7.
    EXPECT_EQ(slot.cellX['x'], 4 + 3);
    EXPECT_EQ(slot.cellY['x'], 7 + 3 - 1 - 1);  // H - top - rows
    EXPECT_EQ(slot.glyphs['x']->width, 3);
}

// Takes a Type 1 font with the values offered.
class AcceptType1Values : public WindowRequests {
public:
    // Stands in for the user pressing OK: the offered values come back unchanged, and a filled
    // result lets the import go on.
    std::optional<Type1ImportValues> AskImportPostScriptFont(OrvexDoc_struct*, const Type1ImportValues& v) override
    {
        return v;
    }
};

class FontConversionLoads : public CoreFixture {
protected:
    FontConversionLoads() { frame_.SetWindows(&accepting_); }
    // The base's frame still exists when accepting_ is destroyed, so it has to be given back the
    // base's window object first; otherwise it would keep a pointer to a dead one.
    ~FontConversionLoads() override { frame_.SetWindows(&window_); }
    AcceptType1Values accepting_;
    // Creates missing folders, then writes in binary so that no byte is changed. The stream is a
    // temporary and closes at the end of its statement, so the file is complete before a test
    // loads it.
    void WriteBytes(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    FontConversion c;
};

// One 8 x 16 glyph for 'A' (portrait: stored as 16 bits by 8 rows).
std::string FontWithOneGlyph()
{
    // A cell of 8 by 16 dots is 128 bits, or 16 bytes.
    std::string bits(16, '\0');
    bits[4] = '\xFF';  // row 2 after the word swap: bits 0..7 of the cell's height
    return MakeHalvekFixtureFile('P', 'P', 70, {{'A', 2, 0, 248, 253, 30}}, bits);
}

TEST_F(FontConversionLoads, AHalvekFontFillsSlotZeroAndItsSnapshot)
{
    c.Reset();
    CString path = WidePath("a.fnt");
    WriteBytes("a.fnt", FontWithOneGlyph());
    const FontLoadResult result = LoadFontOrLogoFile(c, doc(), path, {});
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.status, kFontLoadDone);
    const FontConversionSlot& slot = c.slots[kSlotLoaded];
    EXPECT_EQ(slot.kind, kSlotHalvek);
    EXPECT_EQ(slot.name.substr(0, 6), "ZZ12BP");
    EXPECT_EQ(slot.glyphLayout, (std::array<uint8_t, 2>{2, 0}));
    EXPECT_EQ(c.charFontMask['A'], 1);
    EXPECT_EQ(c.charGlyphIndex[kSlotLoaded]['A'], 'A' + 1);
    ASSERT_TRUE(slot.glyphs['A']);
    // Trimmed to the one set row: 8 bits wide (the cell's height) by one row.
    EXPECT_EQ(slot.cellWidths['A'], 1);
    EXPECT_EQ(slot.cellHeights['A'], 8);
    EXPECT_FALSE(c.fontInfoPresent);
    EXPECT_EQ(c.slots[kSlotSnapshot].kind, kSlotHalvek);
    // The snapshot has the trimmed width 1 as well, so it is taken after the glyphs have been
    // trimmed.
    EXPECT_EQ(c.slots[kSlotSnapshot].cellWidths['A'], 1);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FontConversionLoads, TheInformationFileOverridesSizeAndSplitsTheLogoText)
{
    c.Reset();
    WriteBytes("b.fnt", FontWithOneGlyph());
    // The information file is found by the font's own name with the suffix AUX, in the same
    // folder.
    WriteBytes("b.AUX", "POINTSIZE=12\nLOGOTEXT='AA'\n");
    CString path = WidePath("b.fnt");
    ASSERT_TRUE(LoadFontOrLogoFile(c, doc(), path, {}).loaded);
    EXPECT_TRUE(c.fontInfoPresent);
    // 12 points are 12 * 1200 / 72 = 200 units, and the size is kept in 1/256 of a unit: 51200.
    EXPECT_EQ(c.slots[kSlotLoaded].size, 200 * 256);  // 12 points in 1/1200 inch
    EXPECT_EQ(c.slots[kSlotLoaded].logoText, "AA");
    EXPECT_EQ(c.slots[kSlotLoaded].logo, 0);  // a Halvek font stays a font
    EXPECT_EQ(c.logoText, "AA");
    EXPECT_EQ(c.slots[kSlotSnapshot].logoText, "AA");
}

TEST_F(FontConversionLoads, HeaderKindsAndFailures)
{
    // Each case gives the file's bytes, the expected result, the slot kind and the messages shown.
    // A refused file leaves kind 0 and shows 10029, whether it starts with an escape sequence or
    // is a single byte long.
    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
        uint8_t kind;
        std::vector<uint32_t> shown;
    };
    const std::vector<Case> cases = {
        {"ii.fnt", "ii" + std::string(200, '\0'), true, kSlotOther, {}},
        {"pcl.sfp", "\x1B(s" + std::string(200, 'x'), false, 0, {10029}},
        {"pclc.sfp", "\x1B*c" + std::string(200, 'x'), false, 0, {10029}},
        {"short.fnt", "P", false, 0, {10029}},
        {"t1.pfa", "%!PS-AdobeFont-1.0: X\n/FontName /Xy def\n/FontType 1 def" + std::string(100, ' '), true,
         kSlotPostScript, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears the messages of the case before, as ShownIds() is compared with this case's list
        // alone.
        host_.shown.clear();
        c.Reset();
        WriteBytes(k.name, k.bytes);
        CString path = WidePath(k.name);
        const FontLoadResult result = LoadFontOrLogoFile(c, doc(), path, {});
        EXPECT_EQ(result.loaded, k.loaded);
        EXPECT_EQ(c.slots[kSlotLoaded].kind, k.kind);
        EXPECT_EQ(ShownIds(), k.shown);
    }
    // Looks at the slot as the last case left it, so the Type 1 font has to stay at the end of the
    // table.
    EXPECT_TRUE(c.slots[kSlotLoaded].notDisplayable);  // the Type 1 font
}

TEST_F(FontConversionLoads, ABareNameIsLookedForInTheFontsFolder)
{
    c.Reset();
    const CString folder = GetFontsFolder(doc(), false);
    std::filesystem::create_directories(platform::Utf16ToUtf8(folder));
    // The file exists in the fonts folder alone, so opening the bare name as it stands would not
    // find it.
    std::ofstream(platform::Utf16ToUtf8(folder) + "/lost.fnt", std::ios::binary) << FontWithOneGlyph();
    CString path = u"lost.fnt";
    ASSERT_TRUE(LoadFontOrLogoFile(c, doc(), path, {}).loaded);
    // The path is passed by reference, and the loader replaces it with the full path of the file
    // it opened.
    EXPECT_EQ(path, platform::JoinPath(folder, u"lost.fnt"));
}

TEST_F(FontConversionLoads, AMissingFileIsReportedOrRecorded)
{
    c.Reset();
    CString path = WidePath("gone.fnt");
    EXPECT_EQ(LoadFontOrLogoFile(c, doc(), path, {}).status, kFontLoadCannotOpen);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10002});

    host_.shown.clear();
    CString logo = WidePath("gone.LGO");
    // With both flags set, a missing file is not reported by a message but entered in the
    // document's list, under its name without folder and suffix. The status differs too:
    // kFontLoadMissing instead of kFontLoadCannotOpen.
    const FontLoadResult recorded = LoadFontOrLogoFile(c, doc(), logo, {kSlotLoaded, true, true});
    EXPECT_FALSE(recorded.loaded);
    EXPECT_EQ(recorded.status, kFontLoadMissing);
    EXPECT_TRUE(host_.shown.empty());
    ASSERT_EQ(doc().MissingResources.GetSize(), 1);
    EXPECT_EQ(platform::FieldText(doc().MissingResources[0].name), u"gone");
    EXPECT_EQ(doc().MissingResources[0].kind, kMissingLogo);
}

}  // namespace
