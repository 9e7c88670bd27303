/*
 * Checks how a document font is traced to the outline and metrics files of an installed Type 1
 * font. Each test defines font 1 in the document, adds records to the program's map or the
 * document's own, and asks FindInstalledType1Font for the paths; where a font should be found,
 * small files are put on disk first. A result needs a map record for the name and an outline file
 * that exists, while the metrics path is derived from the outline's.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FontFixture.h"
#include "model/ProjectFolders.h"
#include "model/FontLookup.h"
#include "model/FontTableBits.h"
#include "fonts/InstalledType1Fonts.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"

namespace {

// In the records below style is 0 for plain, 2 for bold and 3 for bold italic, the counterpart of
// the weight and style that DefineFont gives the font.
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
        // The weight is ORed into the flags, 10 for bold and 4 for normal, so its bits must still
        // be zero here: 4 over 10 would give 14.
        r.flags |= static_cast<uint32_t>(bold ? 10 : 4) << kFontWeightShift;
        r.style = italic ? 1 : 0;
        // The slot holds only a pointer to the record. A later call sets slot 1 again, which lets
        // one test try several fonts in turn.
        doc().FontTable.fontSlots[1] = &r;
        doc().FontTable.fontCount = 1;
        MarkFontUsed(doc(), 1);
    }
    PostScriptFontMap programMap_;
};

// The map's font file as a whole path, or found in the document's fonts folder.
TEST_F(InstalledType1Fonts, TheMapsRecordOfTheFontsStyleGivesItsFiles)
{
    const CString fonts = GetFontsFolder(doc(), false);
    std::filesystem::create_directories(platform::ToOsPath(fonts));
    // Only this file lies in the fonts folder and stands in the map without a path; the other two
    // are found by their whole path. Each temporary stream closes at the end of its statement, so
    // the files are complete before the lookup.
    std::ofstream(platform::ToOsPath(fonts + u"/gara.pfb")) << "outline";
    std::ofstream(Path("garab.PFB")) << "outline";
    std::ofstream(Path("garabi.pfb")) << "outline";
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-Roman", 0, u"gara.pfb"));
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-Bold", 2, WidePath("garab.PFB")));
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-BoldItalic", 3, WidePath("garabi.pfb")));
    struct Case {
        bool bold, italic;
        CString outline, metrics;
    };
    // The expected paths need exactly one slash here, whether or not the folder's name ends in
    // one.
    const CString local = fonts.back() == u'/' ? fonts : fonts + u"/";
    for (const Case& c : {Case{false, false, local + u"gara.pfb", local + u"gara.pfm"},
                          Case{true, false, WidePath("garab.PFB"), WidePath("garab.pfm")},
                          Case{true, true, WidePath("garabi.pfb"), WidePath("garabi.pfm")}}) {
        DefineFont(u"Garamond", c.bold, c.italic);
        const auto found = FindInstalledType1Font(doc(), programMap_, 1);
        ASSERT_TRUE(found) << c.bold << c.italic;
        EXPECT_EQ(found->outlinePath, c.outline);
        // No .pfm file was written: the path is the outline's with its extension replaced, even an
        // upper-case one, as garab.PFB gives garab.pfm.
        EXPECT_EQ(found->metricsPath, c.metrics);
    }
}

TEST_F(InstalledType1Fonts, AFaceTheMapServesWithoutAFileIsNoType1Font)
{
    // An empty file name, a file that exists nowhere, a face without a record and a font number
    // never defined must each give no result.
    programMap_.Add(MapRecord(u"Helvetica", u"Helvetica", 0, u""));
    programMap_.Add(MapRecord(u"Optima", u"Optima", 0, u"optima.pfb"));  // in no folder
    DefineFont(u"Helvetica", false, false);
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 1));
    DefineFont(u"Optima", false, false);
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 1));
    DefineFont(u"Futura", false, false);
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 1));
    EXPECT_FALSE(FindInstalledType1Font(doc(), programMap_, 2));  // no such font
}

TEST_F(InstalledType1Fonts, TheDocumentsOwnMapComesFirst)
{
    // Both files exist and both records match, so only the order of the two maps can decide.
    std::ofstream(Path("program.pfb")) << "outline";
    std::ofstream(Path("own.pfb")) << "outline";
    programMap_.Add(MapRecord(u"Garamond", u"Garamond-Roman", 0, WidePath("program.pfb")));
    doc().Fonts.postScriptMap.Add(MapRecord(u"Garamond", u"Garamond-Roman", 0, WidePath("own.pfb")));
    DefineFont(u"Garamond", false, false);
    const auto found = FindInstalledType1Font(doc(), programMap_, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->outlinePath, WidePath("own.pfb"));
}

}  // namespace
