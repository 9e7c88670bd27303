#include <gtest/gtest.h>

#include "FontFixture.h"
#include "fonts/FontLookup.h"
#include "fonts/FontTableBits.h"
#include "fonts/InstalledType1Fonts.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

PostScript_map_record MapRecord(std::u16string_view display, std::u16string_view ps, uint16_t style,
                                std::u16string_view file)
{
    PostScript_map_record r;
    platform::CopyToField(r.displayName, display);
    platform::CopyToField(r.postScriptName, ps);
    platform::CopyToField(r.fontFile, file);
    r.style = style;
    return r;
}

class InstalledType1Fonts : public FontFixture {
protected:
    // Font 1: an installed face of that name, bold and italic as asked.
    void DefineFont(const std::u16string& name, bool bold, bool italic)
    {
        font_record& r = AddTemplate({{1, name}}, kFontPortrait | kFontInstantiated | kFontTrueTypeSubstitute);
        r.flags |= static_cast<uint32_t>(bold ? 10 : 4) << kFontWeightShift;
        r.style = italic ? 1 : 0;
        doc().FontTable.fontSlots[1] = &r;
        doc().FontTable.fontCount = 1;
        MarkFontUsed(doc(), 1);
    }
    PostScriptFontMap programMap_;
};

TEST_F(InstalledType1Fonts, TheMapsRecordOfTheFontsStyleGivesItsFiles)
{
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-Roman", 0, u"gara.pfb"));
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-Bold", 2, u"Fonts/garab.PFB"));
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-BoldItalic", 3, u"garabi.pfb"));
    struct Case {
        bool bold, italic;
        const char16_t* outline;
        const char16_t* metrics;
    };
    for (const Case& c : {Case{false, false, u"gara.pfb", u"gara.pfm"},
                          Case{true, false, u"Fonts/garab.PFB", u"Fonts/garab.pfm"},
                          Case{true, true, u"garabi.pfb", u"garabi.pfm"}}) {
        DefineFont(u"Garamond", c.bold, c.italic);
        const auto found = FindInstalledType1Font(doc(), programMap_, 1);
        ASSERT_TRUE(found) << c.bold << c.italic;
        EXPECT_EQ(found->outlinePath, c.outline);
        EXPECT_EQ(found->metricsPath, c.metrics);
    }
}

TEST_F(InstalledType1Fonts, AFaceTheMapServesWithoutAFileIsNoType1Font)
{
    programMap_.Add(MapRecord(u"Helvetica", u"Helvetica", 0, u""));
    DefineFont(u"Helvetica", false, false);
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 1));
    DefineFont(u"Optima", false, false);
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 1));
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 2));  // no such font
}

TEST_F(InstalledType1Fonts, TheDocumentsOwnMapComesFirst)
{
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-Roman", 0, u"program.pfb"));
    doc().Fonts.postScriptMap.Add(MapRecord(u"Garamond", u"Garamond-Roman", 0, u"own.pfb"));
    DefineFont(u"Garamond", false, false);
    const auto found = FindInstalledType1Font(doc(), programMap_, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->outlinePath, u"own.pfb");
}

}  // namespace
