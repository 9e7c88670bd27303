// The last PDF the frame shows, and the small tables of printer families and
// micro-text fonts.

#include <gtest/gtest.h>

#include "app/GalleryColours.h"
#include "app/LastPdfFile.h"
#include "model/OrvexDoc_struct.h"
#include "resources/PrinterFamilies.h"
#include "model/ResourceSetHeader.h"
#include "model/ResourceSetState.h"

namespace {

// The PDF takes the run's name if there is one, otherwise the form's file name without its
// extension. With neither there is no result.
TEST(FrameTables, TheLastPdfAndItsQuotedPath)
{
    EXPECT_EQ(LastPdfFile(u"/out", u"Run 3", u"/jobs/Cards.dtd"), u"/out/Run 3.PDF");
    EXPECT_EQ(LastPdfFile(u"/out", u"", u"/jobs/Cards.dtd"), u"/out/Cards.PDF");
    EXPECT_FALSE(LastPdfFile(u"/out", u"", u""));
    EXPECT_EQ(QuotedPdfPath(u"/out/say \"hi\".PDF"), u"\"/out/say \\\"hi\\\".PDF\"");
    // 300 characters and two quotes would make 302, so a length of 263 shows that a long path is
    // cut.
    EXPECT_EQ(QuotedPdfPath(std::u16string(300, u'a')).size(), 263u);
}

TEST(FrameTables, PrinterFamiliesAndMicroTextFonts)
{
    struct Case {
        const char16_t* name;
        int code;
        bool highlight;
        bool colour;
    };
    // Names are matched with their case: "postscript (color)" gets 27, the same code as the
    // unknown "Laser".
    for (const Case c : {Case{u"PostScript (Color)", 22, false, true}, Case{u"Hewlett Packard PCL (HighLight Color)", 17, true, false},
                         Case{u"Hewlett Packard PCL (Monochrome)", 16, false, false}, Case{u"postscript (color)", 27, false, false},
                         Case{u"Laser", 27, false, false}}) {
        const PrinterFamily family = PrinterFamilyOf(c.name);
        EXPECT_EQ(family.code, c.code);
        EXPECT_EQ(family.highlight, c.highlight);
        EXPECT_EQ(family.colour, c.colour);
    }
    EXPECT_EQ(GetMicroTextFontName(2, 3), u"micro_f7_b");
    EXPECT_EQ(GetMicroTextFontName(3, 1), u"MICROTEXT9B");
    EXPECT_FALSE(GetMicroTextFontName(4, 0));
    // The check ignores neither prefix nor size: "micro_f7_b", a name GetMicroTextFontName
    // returns, is not accepted as a micro-text font file.
    EXPECT_TRUE(IsMicroTextFontFile(u"MICRO_F9"));
    EXPECT_FALSE(IsMicroTextFontFile(u"micro_f7_b"));
}

TEST(FrameTables, APrinterFamilyIsTakenIntoTheResourceSet)
{
    OrvexDoc_struct doc;
    // A reference into the document's own settings, so what the calls below change in the document
    // shows up here.
    ResourceSetHeader& s = *doc.ResourceNames.set.settings;
    // Bits 0 and 1 give 3. The colour family clears bit 1 and sets bit 2, giving 5; "Laser" is
    // neither colour nor highlight, which leaves only bit 0.
    s.printerOptions = 1u | (1u << 1);  // ASCII, highlight
    SetPrinterFamily(doc, u"PostScript (Color)");
    EXPECT_EQ(s.printerType, 22);
    EXPECT_EQ(s.printerOptions, 1u | (1u << 2)) << "colour replaces highlight; other options stay";
    EXPECT_TRUE(doc.ResourceNames.set.marks.maskA & (1u << 11)) << "the printer counts as given";
    SetPrinterFamily(doc, u"Laser");
    EXPECT_EQ(s.printerType, 27);
    EXPECT_EQ(s.printerOptions, 1u);
    // Starts from a value other than 8, so that the change made by SetDefaultPrinterCode can be
    // seen. Bit 7 of the mask then marks the code as given.
    s.languageCode = 1;
    SetDefaultPrinterCode(doc);
    EXPECT_EQ(s.languageCode, 8);
    EXPECT_TRUE(doc.ResourceNames.set.marks.maskA & (1u << 7));
}

TEST(FrameTables, GalleryColoursKeepTheirNamesAndOrder)
{
    // The 50 shades are five rows of ten, one column for each theme colour.
    const GalleryColourLists lists = GalleryColours();
    ASSERT_EQ(lists.theme.size(), 10u);
    ASSERT_EQ(lists.shades.size(), 50u);
    ASSERT_EQ(lists.standard.size(), 10u);
    EXPECT_EQ(lists.theme[3].name, u"Dark Blue, Text 2");
    EXPECT_EQ(lists.theme[3].colour, RGB(31, 73, 125));
    EXPECT_EQ(lists.standard[8].name, u"Black");
    EXPECT_EQ(lists.standard[8].colour, RGB(0, 36, 95));
    // Row by row across the ten theme colours.
    struct Case {
        size_t index;
        const char16_t* name;
    };
    // The index is row times ten plus column: 42 is row 4, column 2 (Tan), and 49 is row 4, column
    // 9 (Orange, Accent 6).
    for (const Case c : {Case{0, u"White, Background 1, Darker 5%"}, Case{1, u"Black, Text 1, Lighter 50%"},
                         Case{2, u"Tan, Background 2, Darker 10%"}, Case{4, u"Blue, Accent 1, Lighter 80%"},
                         Case{42, u"Tan, Background 2, Darker 90%"}, Case{49, u"Orange, Accent 6, Darker 50%"}})
        EXPECT_EQ(lists.shades[c.index].name, c.name) << c.index;
    // Lighter shades move towards white, darker ones towards black.
    EXPECT_GT(GetRValue(lists.shades[4].colour), 79);
    // Only the red channel is compared, for one lightened shade of the first row and one darkened
    // shade of the last.
    EXPECT_LT(GetRValue(lists.shades[49].colour), 245);
}

}  // namespace
