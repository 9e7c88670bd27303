/*
 * Draws text pieces through the generator and compares the recorded library calls, the returned
 * widths and the reported errors with what each font setup should give. Face writes font 1's
 * record and its PDF name, Draw sends one piece at a fixed place, and the recorder's answers stand
 * for the library's. Clearing the recorder drops only its calls: its answers and the fonts the
 * generator has already added stay, so the order of the pieces within a test matters. The last
 * tests call the character scan and the barcode layout directly, without a generator.
 */
#include "TextFixture.h"
#include "pdf/render/NonAsciiCharacters.h"
#include "fonts/WaspBarcodes.h"

namespace {

// Everything here works on font 1. Calling Face again within a test puts a new record in the same
// slot, while the fonts added to the PDF for the earlier record remain known to the generator.
class PdfFonts : public TextFixture {
protected:
    // Font 1 named `face` for the PDF, with weight and italic style.
    font_record& Face(const std::u16string& face, int weight = 0, bool italic = false, uint32_t flags = 0)
    {
        font_record& r = PutFont(1, 20, 40, 30);
        // The weight shares the flags word with the option bits and sits above kFontWeightShift.
        // In these tests 10 comes out as bold and 0 as plain.
        r.flags |= flags | (static_cast<uint32_t>(weight) << kFontWeightShift);
        r.style = italic ? 1 : 0;
        // The names are indexed by font number, so font 1 needs two entries and entry 0 stays
        // empty.
        generator_.textRun.fontOutputNames.assign(2, CString());
        generator_.textRun.fontOutputNames[1] = face;
        return r;
    }
    // Returns the generator's result: the width of the piece in dots, or -1 when the piece is not
    // drawn. Positions are in thousandths of a dot and a dot is 0.24 points, so x 100000 is 100
    // dots or 24 points, and y 200000 is 48 points.
    int32_t Draw(const std::u16string& text, int font = 1)
    {
        TextPieceRequest request;
        request.x = 100000;
        request.y = 200000;
        request.fontNumber = font;
        request.text = &object_;
        CString piece = text;
        return generator_.DrawTextPiece(request, piece);
    }
    CFormText object_;
};

TEST_F(PdfFonts, StandardFacesTakeTheirStyledIdAndKey)
{
    struct Case {
        std::u16string face;
        int weight;
        bool italic;
        std::string call;
        std::u16string key;
    };
    // The step to italic differs by family: Times italic is 10, two above the plain 8, but Courier
    // italic is 3 above the plain 0. One base per family plus one common style offset would
    // therefore give wrong ids.
    const Case cases[] = {
        {u"Times", 10, true, "DPLAddStandardFont 11", u"Times-Bold-Italic"},
        {u"Times", 0, true, "DPLAddStandardFont 10", u"Times-Italic"},
        {u"Courier", 0, true, "DPLAddStandardFont 3", u"Courier-Italic"},
        {u"Helvetica", 10, false, "DPLAddStandardFont 5", u"Helvetica-Bold"},
        {u"TimesRoman", 0, false, "DPLAddStandardFont 8", u"TimesRoman"},
    };
    for (const Case& c : cases) {
        Face(c.face, c.weight, c.italic);
        pdf_.Clear();
        // The three lists describe the same fonts and are emptied together. A key left from the
        // case before would break the check below for exactly one key.
        generator_.fontKeys.clear();
        generator_.fontIds.clear();
        generator_.fontUseCounts.clear();
        Draw(u"Text");
        EXPECT_EQ(pdf_.Named("DPLAddStandardFont"), std::vector<std::string>{c.call});
        EXPECT_EQ(generator_.fontKeys, CStringArray{c.key});
    }
}

TEST_F(PdfFonts, WindowsFaceWithoutItsStyleInTheDictionaryIsAddedStyled)
{
    Face(u"Liberation Sans", 10, false, kFontTrueTypeSubstitute | 0x100);
    Draw(u"Bold words");
    // The prefix matches both the whole-font call and the subsetted one, so this also shows that
    // no subset was made. The style travels in brackets after the face name.
    EXPECT_EQ(pdf_.Named("DPLAddTrueType"), std::vector<std::string>{"DPLAddTrueTypeFont Liberation Sans [Bold] 1"});
    Face(u"Liberation Sans", 10, true, kFontTrueTypeSubstitute | 0x100);
    Draw(u"Bold italic");
    EXPECT_EQ(pdf_.Named("DPLAddTrueType").back(), "DPLAddTrueTypeFont Liberation Sans [BoldItalic] 1");
}

TEST_F(PdfFonts, UnicodePiecesShareASubsetWhenItHoldsTheirCharacters)
{
    Face(u"Liberation Serif", 0, false, kFontTrueTypeSubstitute);
    // The first and second pieces have no accented characters in common, so each brings its own
    // subset. "üß" is wholly contained in "Grüße" and reuses that subset, and the plain ASCII
    // piece takes the whole font, with no code page in its name.
    Draw(u"Grüße");
    Draw(u"Καλή");
    Draw(u"üß");
    Draw(u"plain");
    EXPECT_EQ(pdf_.Named("DPLAddTrueType"),
              (std::vector<std::string>{"DPLAddTrueTypeSubsettedFont Liberation Serif {1252} Grüße 0",
                                        "DPLAddTrueTypeSubsettedFont Liberation Serif {1252} Καλή 0",
                                        "DPLAddTrueTypeFont Liberation Serif 1"}));
    // The plain face is listed first although its font was added last, so the place in this list
    // is not the order of the library calls.
    EXPECT_EQ(generator_.fontKeys,
              (CStringArray{u"Liberation Serif", u"Liberation Serif{-0}", u"Liberation Serif{-1}"}));
    // Entry 1 is the subset {-0}, used by "Grüße" and again by "üß".
    EXPECT_EQ(generator_.fontUseCounts[1], 2);
}

TEST_F(PdfFonts, AnsiTableRowDropsTheSubsetAndAppendsItsCodePage)
{
    Face(u"Old Face", 0, false, kFontTrueTypeSubstitute);
    // The row for this face names code page 1250, which replaces the {1252} and the subset that
    // accented text gets without a row.
    generator_.textRun.trueTypeTable = {{u"Old Face", 1250, 1, 1, 1}};
    Draw(u"plain");
    Draw(u"Łódź");
    // An 8-bit font is never subset: the second piece finds the first's font.
    EXPECT_EQ(pdf_.Named("DPLAddTrueType"), std::vector<std::string>{"DPLAddTrueTypeFont Old Face {1250} 1"});
    // Adding is done once, but each of the two pieces selects the font.
    EXPECT_EQ(pdf_.Named("DPLSelectFont").size(), 2u);
}

TEST_F(PdfFonts, Type1PieceWithCharactersBeyondEightBitsIsReportedAndDrawn)
{
    Face(u"Post Face", 0, false, kFontTrueTypeSubstitute);
    // Only the outline path is filled in here. The library is given the metrics path, made from it
    // by putting .pfm in place of .PFB.
    generator_.textRun.findInstalledType1Font = [](int, Type1FontFiles& files, CStringArray&) {
        files.outlinePath = u"/fonts/POST.PFB";
        return true;
    };
    // One point is 1 / 0.24 = 4.17 dots, which comes back as 4.
    EXPECT_EQ(Draw(u"aΩé€"), 4);  // the recorder's width answer: 1 point
    ASSERT_EQ(RunErrors().size(), 1u);
    // The limit is the character's code: é is E9 and fits in eight bits, while Ω and € do not and
    // are listed both as text and in hex.
    EXPECT_NE(RunErrors()[0].find("'Ω€'/hex'03A9,20AC'"), std::string::npos) << RunErrors()[0];
    EXPECT_NE(RunErrors()[0].find("PostScript font 'Post Face'"), std::string::npos);
    EXPECT_EQ(pdf_.Named("DPLAddType1Font"), std::vector<std::string>{"DPLAddType1Font /fonts/POST.pfm"});
    EXPECT_EQ(pdf_.Named("DPLDrawText").size(), 1u);
}

// A font's face is resolved once for the pieces drawn in it, its messages
// still said for each piece (the same error of one card is listed and
// counted once), and again when the font's record changes.
TEST_F(PdfFonts, FaceIsResolvedOncePerFontUntilItsRecordChanges)
{
    font_record& record = Face(u"Post Face", 0, false, kFontTrueTypeSubstitute);
    int lookups = 0;
    // The message is added on each lookup, so a second report without a second lookup can only
    // come from the kept result.
    generator_.textRun.findInstalledType1Font = [&lookups](int, Type1FontFiles& files, CStringArray& messages) {
        ++lookups;
        files.outlinePath = u"/fonts/POST.PFB";
        messages.push_back(u"metrics file missing");
        return true;
    };
    Draw(u"one");
    Draw(u"two");
    EXPECT_EQ(lookups, 1);
    // Two reports are handed over, one for each piece, but they are the same error and count as
    // one.
    EXPECT_EQ(frame_.RunErrorsHandedOver(), 2u);
    EXPECT_EQ(frame_.RunErrorCount(), 1);
    EXPECT_EQ(pdf_.Named("DPLDrawText").size(), 2u);

    // The record is changed through the reference, with no call that tells the generator, so the
    // kept face has to be checked against the record's present contents when the next piece is
    // drawn.
    record.style = 1;  // changed in place: italic from now on
    Draw(u"three");
    EXPECT_EQ(lookups, 2);
    Face(u"Times", 10);  // a new record in the same slot
    pdf_.Clear();
    Draw(u"four");
    EXPECT_EQ(lookups, 2);  // a standard face: no installed-font lookup
    EXPECT_EQ(pdf_.Named("DPLAddStandardFont"), std::vector<std::string>{"DPLAddStandardFont 9"});
}

TEST_F(PdfFonts, MissingFaceIsSubstitutedOnceReported)
{
    Face(u"No Such Face", 10);
    Draw(u"one");
    Draw(u"two");
    ASSERT_EQ(RunErrors().size(), 1u);
    // The substitute keeps the weight of the missing face: weight 10 asks for Arial in bold.
    EXPECT_NE(RunErrors()[0].find("Font 'No Such Face' not found; substituted with 'Arial [Bold]'"),
              std::string::npos);
    EXPECT_EQ(pdf_.Named("DPLAddTrueType"), std::vector<std::string>{"DPLAddTrueTypeFont Arial [Bold] 1"});
    EXPECT_EQ(pdf_.Named("DPLDrawText").size(), 2u);
}

TEST_F(PdfFonts, SubstituteThatCannotBeAddedFallsBackToTheFirstFontSaidSo)
{
    Face(u"Courier");
    // This puts a first font into the PDF, to which the recorder gives id 1. The later fallback
    // needs it.
    Draw(u"first");
    Face(u"No Such Face");
    // An answer of 0 is a refusal. Both ways of adding a TrueType font are refused, so Arial
    // cannot get in as a subset either.
    pdf_.answers["DPLAddTrueTypeFont"] = 0;
    pdf_.answers["DPLAddTrueTypeSubsettedFont"] = 0;
    pdf_.Clear();
    Draw(u"second");
    ASSERT_EQ(RunErrors().size(), 2u);
    EXPECT_NE(RunErrors()[1].find("Font substitution of 'Arial' failed; using 'Courier' instead"), std::string::npos)
        << RunErrors()[1];
    // Id 1 is the Courier font added by the first piece, although the record now names another
    // face.
    EXPECT_EQ(pdf_.Named("DPLSelectFont"), std::vector<std::string>{"DPLSelectFont 1"});
}

TEST_F(PdfFonts, KerningIsSwitchedOnOncePerRun)
{
    Face(u"Courier");
    generator_.textRun.kerningEnabled = true;
    Draw(u"one");
    Draw(u"two");
    EXPECT_EQ(pdf_.Named("DPLUseKerning"), std::vector<std::string>{"DPLUseKerning 1"});
}

TEST_F(PdfFonts, FontsFrom128OnAndUnusedFontsAreNotDrawn)
{
    // Font 130 has a record like the others, so it is its number that keeps it from being drawn.
    PutFont(130, 20);
    EXPECT_EQ(Draw(u"x", 130), -1);
    font_record& unused = PutFont(2, 20);
    (void)unused;
    // The record of font 2 stays in place. Clearing the marks of the used fonts is what makes it
    // count as unused.
    doc().FontTable.usedFonts[0] = 0;
    EXPECT_EQ(Draw(u"x", 2), -1);
    EXPECT_EQ(Draw(u"", 1), -1);
    // A refused piece leaves no trace at all: no font is added, selected or measured for it.
    EXPECT_TRUE(pdf_.calls.empty());
}

TEST_F(PdfFonts, PieceIsPlacedOnItsBaselineAndMeasuredInDots)
{
    Face(u"Courier");
    pdf_.answers["DPLGetTextWidth"] = 72;
    // 72 points are 72 / 0.24 = 300 dots.
    EXPECT_EQ(Draw(u"Text"), 300);
    // The width depends on the font and the size, so both are set before it is asked. The baseline
    // lies the ascent of 30 dots below the piece's y: 48 + 7.2 = 55.2 points.
    EXPECT_EQ(pdf_.calls, (std::vector<std::string>{"DPLAddStandardFont 0", "DPLSelectFont 1", "DPLSetTextSize 12",
                                                    "DPLGetTextWidth Text", "DPLSetTextColor 0 0 0",
                                                    "DPLDrawText 24 55.2 Text"}));
}

TEST_F(PdfFonts, PiecePlacementByTurnAndPitch)
{
    Face(u"Courier");  // ascent 30 dots
    pdf_.answers["DPLGetTextWidth"] = 4.8;  // 20 dots
    struct Case {
        int fontMode;
        int32_t pitch;
        std::vector<std::string> draws;
    };
    // The ascent of 7.2 points is laid off in the turned direction: down for mode 0 (48 to 55.2),
    // left for 1 (24 to 16.8), up for 2 (48 to 40.8) and right for 3 (24 to 31.2). In a cell of 30
    // dots a character of 20 leaves 5 on each side, so the first starts at 24 + 1.2 and the next
    // 7.2 points on. Under mode 3 the cells run up the page, from 46.8 to 39.6.
    const Case cases[] = {
        {0, 0, {"DPLDrawText 24 55.2 ab"}},
        {1, 0, {"DPLDrawRotatedText ab 270 16.8 48"}},
        {3, 0, {"DPLDrawRotatedText ab 90 31.2 48"}},
        {2, 0, {"DPLDrawRotatedText ab 180 24 40.8"}},
        // Cells of 30 dots, each character of 20 dots centred in its cell.
        {0, 30000, {"DPLDrawText 25.2 55.2 a", "DPLDrawText 32.4 55.2 b"}},
        {3, 30000, {"DPLDrawRotatedText a 90 31.2 46.8", "DPLDrawRotatedText b 90 31.2 39.6"}},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        TextPieceRequest request;
        request.x = 100000;
        request.y = 200000;
        request.fontNumber = 1;
        request.fontMode = c.fontMode;
        request.fixedPitch = c.pitch;
        CString piece = u"ab";
        generator_.DrawTextPiece(request, piece);
        // Both kinds are collected, so a plain call made for a turned piece fails the comparison
        // too.
        std::vector<std::string> draws = pdf_.Named("DPLDrawRotatedText");
        for (const std::string& d : pdf_.Named("DPLDrawText"))
            draws.push_back(d);
        EXPECT_EQ(draws, c.draws) << c.fontMode << " " << c.pitch;
    }
}

TEST_F(PdfFonts, FormOverrideColourTakesThePlaceOfTheRunsColour)
{
    Face(u"Courier");
    pdf_.answers["DPLGetTextWidth"] = 4.8;
    FormOverrideColor white{PackRgb(255, 255, 255), 30, 0, 0};
    // The generator holds a pointer to the colour, so the object has to live until the last piece
    // is drawn.
    generator_.formOverrideColor = &white;
    EXPECT_EQ(Draw(u"one"), 20);
    EXPECT_EQ(pdf_.Named("DPLSetTextColorSep").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLDrawText").size(), 1u);
    // A white piece in the separation is left out while separations are
    // suppressed; the layout still advances by its width.
    pdf_.Clear();
    generator_.separationSuppress = true;
    // The same 20 dots as for the drawn piece: 4.8 / 0.24.
    EXPECT_EQ(Draw(u"two"), 20);
    EXPECT_TRUE(pdf_.Named("DPLDrawText").empty());
    EXPECT_TRUE(pdf_.Named("DPLSetTextColor").empty());
}

TEST_F(PdfFonts, UnderlineStylesOfAPiece)
{
    Face(u"Courier");
    underline_record dashed;
    dashed.flags = 1;
    dashed.value2 = 2;
    dashed.value4 = 13;
    dashed.value14 = 20;
    const int style = generator_.FindOrAddUnderlineStyle(dashed);
    // An equal description finds the existing style instead of adding a second one.
    EXPECT_EQ(generator_.FindOrAddUnderlineStyle(dashed), style);
    TextPieceRequest request;
    request.fontNumber = 1;
    request.underlineStyle = style;
    CString piece = u"under";
    generator_.DrawTextPiece(request, piece);
    const std::vector<std::string> expected{"DPLSetTextUnderline 2", "DPLSetTextUnderlineDistance 2.88",
                                            "DPLSetTextUnderlineDash 2 4"};
    // The first four calls add, select and size the font and measure the text. The underline is
    // set up after them and before the text is drawn.
    EXPECT_EQ(std::vector<std::string>(pdf_.calls.begin() + 4, pdf_.calls.begin() + 7), expected);
    // The underline is switched off again at the end, or it would carry over to the next piece.
    EXPECT_EQ(pdf_.calls.back(), "DPLSetTextUnderline 0");
}

TEST(NonAsciiScan, DistinctCharactersBeyondTheLimit)
{
    // The old content shows two things: a scan that finds nothing leaves the string alone, and one
    // that finds something replaces it rather than adding to it.
    CString high = u"stale";
    EXPECT_FALSE(FindNonAsciiCharacters(u"plain", &high, false).found);
    EXPECT_EQ(high, u"stale");
    // With the last argument true the limit rises from ASCII to eight bits, so é no longer counts.
    EXPECT_FALSE(FindNonAsciiCharacters(u"café", &high, true).found);
    const NonAsciiScan scan = FindNonAsciiCharacters(u"ééaΩé", &high, false);
    // Different characters are counted, not occurrences: é comes three times and counts once. Both
    // strings keep the order of first appearance, and distinct holds the plain "a" as well.
    EXPECT_EQ(scan.count, 2u);
    EXPECT_EQ(high, u"éΩ");
    EXPECT_EQ(scan.distinct, u"éaΩ");
    EXPECT_FALSE(scan.cut);
    std::u16string many;
    for (char16_t c = 0x100; c < 0x100 + 300; ++c)
        many += c;
    // The output string may be null. Of the 300 different characters 256 are kept, and cut says
    // that the list is incomplete.
    const NonAsciiScan cut = FindNonAsciiCharacters(many, nullptr, false);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.distinct.size(), 256u);
}

TEST(WaspBarcodes, SymbologyAndCode128Length)
{
    const WaspBarcode code128 = WaspBarcodeLayout(u"WASP 128", u"0123456789", 1200, 500, 80, 0);
    EXPECT_EQ(code128.symbology, 3);
    // 110 modules of 2.922 dots make 321.42, so the given object width of 500 plays no part.
    EXPECT_EQ(code128.width, 321);
    EXPECT_EQ(WaspBarcodeLayout(u"WASP 128", u"0123456789", 1200, 500, 80, 1).height, 321);
    EXPECT_EQ(WaspBarcodeLayout(u"WASP 39", u"A", 0, 1, 1, 0).symbology, 1);
    // For this face the data decide along with the name: these thirteen digits give 2, the twelve
    // below give 14.
    EXPECT_EQ(WaspBarcodeLayout(u"WASP UPC", u"0123456789012", 0, 1, 1, 0).symbology, 2);
    // The faces the library never drew: bars only when their font is missing.
    EXPECT_EQ(WaspBarcodeLayout(u"WASP UPC", u"123456789012", 0, 1, 1, 0).symbology, 14);
    EXPECT_EQ(WaspBarcodeLayout(u"WASP UPC EAN JAN", u"123456789012", 0, 1, 1, 0).symbology, 6);
    EXPECT_TRUE(WaspBarcodeLayout(u"WASP UPC EAN JAN", u"123456789012", 0, 1, 1, 0).fontOnly);
    EXPECT_FALSE(WaspBarcodeLayout(u"WASP 39 M", u"A", 0, 1, 1, 0).fontOnly);
    EXPECT_TRUE(WaspBarcodeLayout(u"WASP 39 MC", u"A", 0, 1, 1, 0).caption);
    // A name that begins with WASP is not enough: this face gets 0, the same as Arial.
    EXPECT_EQ(WaspBarcodeLayout(u"WASP OCR A", u"12", 0, 1, 1, 0).symbology, 0);
    EXPECT_EQ(WaspBarcodeLayout(u"WASP I2of5", u"12", 0, 1, 1, 0).symbology, 5);
    EXPECT_EQ(WaspBarcodeLayout(u"WASP POST", u"12", 0, 1, 1, 0).symbology, 4);
    EXPECT_EQ(WaspBarcodeLayout(u"Arial", u"12", 0, 1, 1, 0).symbology, 0);
}

TEST(WaspBarcodes, BarsKeepTheModuleWidthOfTheFaceSizeWhateverTheObjectsWidth)
{
    // "*A*" in Code 39 is 38 modules of 12 points' 2.922 dots: 111 dots,
    // however wide the text measured in a stand-in face; twice the size
    // makes it twice as long, and turned it is the symbol's height.
    for (const int32_t objectWidth : {40, 900})
        EXPECT_EQ(WaspBarcodeLayout(u"WASP 39 M", u"A", 1200, objectWidth, 80, 0).width, 111);
    // The size is in hundredths of a point. At 24 points a module is twice as wide, so 38 of them
    // take 222 dots.
    EXPECT_EQ(WaspBarcodeLayout(u"WASP 39 M", u"A", 2400, 900, 80, 0).width, 222);
    EXPECT_EQ(WaspBarcodeLayout(u"WASP 39 M", u"A", 1200, 900, 80, 1).height, 111);
    EXPECT_EQ(WaspModuleMilliDots(1200), 2922);
    // Full ASCII carries a lower-case letter as two characters (+A).
    EXPECT_GT(WaspBarcodeLayout(u"WASP 39 M", u"a", 1200, 900, 80, 0, true).width, 111);
    // Data the symbology cannot carry keeps the object's size, and so do
    // the postal bars.
    EXPECT_EQ(WaspBarcodeLayout(u"WASP POST", u"12345", 1200, 900, 80, 0).width, 900);
    // Interleaved 2 of 5 carries digits only, so the "x" makes the data unusable and the width
    // stays at 900.
    EXPECT_EQ(WaspBarcodeLayout(u"WASP I2of5 M", u"12x", 1200, 900, 80, 0).width, 900);
}

}  // namespace
