// A document that uses every group of the library, checked by independent readers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "PdfTestSupport.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using pdftest::Quote;
using pdftest::RunCommand;

// The temporary this returns lives until the end of the full expression, so passing U(x).c_str()
// straight into a call is fine, while keeping that pointer for a later statement would leave it
// dangling.
std::u16string U(const std::string& text) { return platform::Utf8ToUtf16(text); }

// BuildEveryGroup makes the large document for the first test; the other tests draw small ones of
// their own. The library keeps a current document, page, stream, font, colour and image, and its
// calls act on those, so the order of the calls decides what lands where.
class PdfDocumentTest : public pdftest::PdfLibraryTest {
protected:
    // Draws one text and returns nothing; the readers check it.
    void Text(int32_t font, double size, double x, double y, const std::string& text)
    {
        // Fatal assertions need a function returning void, which is why this helper has no result.
        // A failure here leaves Text alone: the caller goes on to its next line, and the test is
        // still marked as failed.
        ASSERT_EQ(f().DPLSelectFont(lib(), font), 1);
        f().DPLSetTextSize(lib(), size);
        ASSERT_EQ(f().DPLDrawText(lib(), x, y, U(text).c_str()), 1);
    }

    // Returns a path, so it can use EXPECT but not ASSERT in its own body; a failed step is
    // reported and the build carries on. Page 1 is finished last, because its thumbnail is a
    // rendering of the page itself.
    std::filesystem::path BuildEveryGroup()
    {
        const auto source = MakeSourcePdf("source.pdf", 2, 200, 100);
        // Kept because loading the source later makes another document the selected one; this id
        // is the way back.
        const int32_t output = f().DPLSelectedDocument(lib());
        f().DPLSetOrigin(lib(), 1);
        f().DPLSetPrecision(lib(), 4);
        f().DPLSetInformation(lib(), 1, u"Test Author");
        f().DPLSetInformation(lib(), 2, u"Business cards");
        f().DPLSetInformation(lib(), 5, u"Torvanis");
        f().DPLSetCustomInformation(lib(), u"Print Application", u"Torvanis tests");
        f().DPLSetViewerPreferences(lib(), 14, 2);
        f().DPLSetPageLayout(lib(), 0);
        // With compressed content the operators cannot be read from the saved file directly, so
        // the test expands a copy with qpdf before it searches the objects.
        f().DPLCompressContent(lib());

        // Page 1: a business card with text in every kind of font.
        f().DPLSetPageDimensions(lib(), 252, 144);
        // The test later looks for Liberation Sans under this name, so it needs a machine whose
        // font matching answers Arial with that face.
        const int32_t regular = f().DPLAddTrueTypeFont(lib(), u"Arial {1252}", 1);
        const int32_t bold = f().DPLAddTrueTypeFont(lib(), u"Arial [Bold]", 1);
        const int32_t helvetica = f().DPLAddStandardFont(lib(), 4);
        // An absolute path: the test needs this font installed at exactly this place.
        const int32_t type1 =
            f().DPLAddType1Font(lib(), u"/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.pfm");
        EXPECT_GT(regular, 0);
        EXPECT_GT(bold, 0);
        EXPECT_GT(helvetica, 0);
        EXPECT_GT(type1, 0);
        f().DPLSetTextColorCMYK(lib(), 0, 0, 0, 1);
        Text(regular, 14, 18, 30, "Jane Doe");
        Text(bold, 9, 18, 45, "Managing Director");
        f().DPLSetTextColor(lib(), 0.1, 0.1, 0.5);
        Text(helvetica, 8, 18, 60, "Standard Helvetica line");
        Text(type1, 8, 18, 72, "Type one line");
        f().DPLSetTextUnderline(lib(), 1);
        Text(regular, 8, 18, 84, "Grüße € naïve");
        // Underline, like the character spacing below, stays in force until changed, so it is
        // switched off before it can reach later text.
        f().DPLSetTextUnderline(lib(), 0);
        f().DPLSetCharacterSpacing(lib(), 0.5);
        EXPECT_EQ(f().DPLDrawRotatedText(lib(), u"Turned", 90, 240, 130), 1);
        f().DPLSetCharacterSpacing(lib(), 0);

        // Graphics: CMYK box, separation colour with overprint, lines, shapes, a clipped path.
        f().DPLSetFillColorCMYK(lib(), 1, 0.5, 0, 0);
        EXPECT_EQ(f().DPLDrawBox(lib(), 180, 10, 60, 20, 1), 1);
        EXPECT_EQ(f().DPLAddSeparationColor(lib(), u"Spot Gold", 0, 0.2, 0.8, 0.1, 0), 1);
        EXPECT_EQ(f().DPLSetFillColorSep(lib(), u"Spot Gold", 0.5), 1);
        // A separation must be added by name before it can be used as a fill; an unknown name
        // gives 0 instead of making a new colour.
        EXPECT_EQ(f().DPLSetFillColorSep(lib(), u"Never added", 0.5), 0);
        f().DPLSetOverprint(lib(), 1, 1, 1);
        f().DPLDrawCircle(lib(), 210, 60, 12, 1);
        // Overprint is ended before the lines and the clipped path, so the circle is the shape
        // drawn with it. The saved file must then hold "/OP true".
        f().DPLSetOverprint(lib(), 0, 0, 0);
        f().DPLSetLineColorSep(lib(), u"Spot Gold", 1);
        f().DPLSetLineWidth(lib(), 0.5);
        f().DPLSetLineDash(lib(), 2, 1);
        f().DPLSetLineCap(lib(), 1);
        f().DPLDrawLine(lib(), 18, 95, 234, 95);
        f().DPLSetLineDash(lib(), 0, 0);
        f().DPLSetLineColor(lib(), 1, 0, 0);
        f().DPLDrawArc(lib(), 210, 110, 10, 0, 270, 1, 2);
        // A PDF clip can only be narrowed, never widened, within one graphics state. Saving here
        // and loading after the box is what frees the rest of the page from the clip.
        f().DPLSaveState(lib());
        f().DPLStartPath(lib(), 150, 100);
        f().DPLAddLineToPath(lib(), 170, 100);
        // The arguments are a centre and a sweep; the radius follows from the current point. From
        // (170, 100) about (170, 110) it is 10 points.
        f().DPLAddArcToPath(lib(), 170, 110, 90);
        f().DPLAddCurveToPath(lib(), 175, 130, 160, 130, 150, 120);
        f().DPLClosePath(lib());
        f().DPLSetClippingPath(lib());
        f().DPLSetFillColor(lib(), 0, 0.5, 0);
        // The box spans 140 to 180 across and 90 to 140 down, wider than the path on the left and
        // below, so the fill shows the clip's outline and not its own corners.
        f().DPLDrawBox(lib(), 140, 90, 40, 50, 1);
        f().DPLLoadState(lib());
        f().DPLStartPath(lib(), 150, 100);
        f().DPLAddLineToPath(lib(), 170, 100);
        f().DPLDrawPath(lib(), 0);

        // Layer: optional content in a stream of its own, hidden.
        const int32_t group = f().DPLNewOptionalContentGroup(lib(), u"Clear");
        EXPECT_GT(group, 0);
        // The page starts with one content stream, so the new one is number 2, and number 1 is the
        // one to go back to.
        const int32_t stream = f().DPLNewContentStream(lib());
        EXPECT_EQ(stream, 2);
        // Drawing goes to the selected stream, and the optional mark below names no stream either,
        // so both depend on this selection.
        f().DPLSelectContentStream(lib(), stream);
        Text(helvetica, 6, 18, 130, "Layer text");
        f().DPLSetContentStreamOptional(lib(), group);
        f().DPLSetOptionalContentGroupVisible(lib(), group, 0);
        // Without this step, whatever is drawn next on the page would go into the hidden layer.
        f().DPLSelectContentStream(lib(), 1);

        // Outline, links and a note.
        EXPECT_GT(f().DPLNewOutline(lib(), 0, u"Card front", 1, 0), 0);
        EXPECT_EQ(f().DPLAddLinkToWeb(lib(), 18, 20, 80, 12, u"https://example.org/", 1), 1);
        EXPECT_EQ(f().DPLAddNoteAnnotation(lib(), 5, 5, 0, 30, 30, 144, 96, u"", u"A note", 0, 0, 1, 1), 1);

        // Page 2: another size, turned.
        EXPECT_EQ(f().DPLNewPage(lib()), 2);
        f().DPLSetPageDimensions(lib(), 612, 792);
        // Rotation leaves the stated size alone: pdfinfo must report 612 x 792 together with a
        // rotation of 90.
        f().DPLRotatePage(lib(), 90);
        Text(helvetica, 12, 72, 72, "Second page");
        EXPECT_EQ(f().DPLAddLinkToPage(lib(), 72, 60, 100, 14, 1, 0, 0), 1);

        // Page 3: a captured page of another PDF, placed twice, and images.
        EXPECT_EQ(f().DPLNewPage(lib()), 3);
        f().DPLSetPageDimensions(lib(), 400, 300);
        EXPECT_EQ(f().DPLLoadFromFile(lib(), U(source.string()).c_str(), u""), 1);
        // Loading selects the loaded document, so its id can be read here. The output must be
        // selected again before pages are copied, since the copy goes into the selected document.
        const int32_t loaded = f().DPLSelectedDocument(lib());
        EXPECT_NE(loaded, output);
        EXPECT_EQ(f().DPLSelectDocument(lib(), output), 1);
        EXPECT_NE(f().DPLCopyPageRanges(lib(), loaded, u"1"), 0);
        // The copied page is appended: three pages of our own and page 1 of the source make four.
        EXPECT_EQ(f().DPLPageCount(lib()), 4);
        // Capturing takes the page out of the document and keeps it as something to draw, so the
        // count falls from 4 back to 3.
        const int32_t captured = f().DPLCapturePage(lib(), 4);
        EXPECT_GT(captured, 0);
        EXPECT_EQ(f().DPLPageCount(lib()), 3);
        // The source is removed before the captured page is drawn, which shows that the capture
        // does not depend on the document it came from.
        EXPECT_EQ(f().DPLRemoveDocument(lib(), loaded), 1);
        f().DPLSelectPage(lib(), 3);
        EXPECT_EQ(f().DPLDrawCapturedPage(lib(), captured, 10, 10, 200, 100), 1);
        // Half the size of the first placing, 100 x 50 against 200 x 100, so both keep the page's
        // proportions.
        EXPECT_EQ(f().DPLDrawRotatedCapturedPage(lib(), captured, 220, 290, 100, 50, 90), 1);

        const uint8_t* picture = f().DPLRenderPageToString(lib(), 96, 1, 0);
        // The length belongs to the string result handed out last, so it is read before another
        // call can replace that result.
        const int32_t length = f().DPLAnsiStringResultLength(lib());
        EXPECT_NE(picture, nullptr);
        EXPECT_GT(length, 100);
        // The bytes are copied out of the library's buffer, so the add call below reads from
        // memory the test owns.
        const std::vector<uint8_t> png(picture, picture + length);
        const int32_t image = f().DPLAddImageFromString(lib(), png.data(), length, 1);
        EXPECT_GT(image, 0);
        // No select call comes before this: adding an image also selects it. The height follows in
        // the same way as the width, 144 pt * 96 / 72 = 192.
        EXPECT_EQ(f().DPLImageWidth(lib()), 336);  // 252 pt at 96 dpi
        EXPECT_EQ(f().DPLImageHeight(lib()), 192);
        // 336 pixels over 168 points and 192 over 96 give the same scale both ways, two pixels to
        // a point, so the picture is not distorted.
        EXPECT_EQ(f().DPLDrawImage(lib(), 10, 150, 168, 96), 1);
        EXPECT_EQ(f().DPLDrawImage(lib(), 200, 150, 84, 48), 1);  // the same image again, by id
        EXPECT_EQ(f().DPLDrawRotatedImage(lib(), 300, 290, 84, 48, 90), 1);
        // The thumbnail call names neither page nor image; it takes the selected ones, so both are
        // chosen first.
        f().DPLSelectPage(lib(), 1);
        EXPECT_EQ(f().DPLSelectImage(lib(), image), 1);
        EXPECT_EQ(f().DPLSetPageThumbnail(lib()), 1);
        return Save("every-group.pdf");
    }
};

// Each tool looks at another side of the file: qpdf at its structure, pdfinfo at properties and
// page sizes, pdffonts at embedding, pdftotext at the text, and the expanded copy at entries the
// others do not print.
TEST_F(PdfDocumentTest, DocumentWithEveryGroupPassesTheIndependentReaders)
{
    const auto path = BuildEveryGroup();

    const auto check = RunCommand("qpdf --check " + Quote(path));
    EXPECT_EQ(check.status, 0) << check.output;

    // The page range makes pdfinfo print a size and rotation for each page; without it only the
    // first page's size appears. The runs of spaces in the expected strings are its column padding
    // and must match exactly.
    const auto info = RunCommand("pdfinfo -f 1 -l 3 " + Quote(path));
    EXPECT_THAT(info.output, HasSubstr("Title:           Business cards"));
    EXPECT_THAT(info.output, HasSubstr("Author:          Test Author"));
    EXPECT_THAT(info.output, HasSubstr("Creator:         Torvanis"));
    EXPECT_THAT(info.output, HasSubstr("Pages:           3"));
    EXPECT_THAT(info.output, HasSubstr("252 x 144 pts"));
    EXPECT_THAT(info.output, HasSubstr("612 x 792 pts"));
    EXPECT_THAT(info.output, HasSubstr("rot:   90"));
    EXPECT_THAT(info.output, HasSubstr("400 x 300 pts"));
    EXPECT_THAT(info.output, HasSubstr("Encrypted:       no"));

    // The TrueType faces are embedded as subsets with Unicode maps.
    const auto fonts = RunCommand("pdffonts " + Quote(path));
    // The plus sign ends the six-letter subset tag. The space at the end keeps "LiberationSans "
    // from matching the row of LiberationSans-Bold.
    for (const std::string line : {"+LiberationSans ", "+LiberationSans-Bold "}) {
        const auto at = fonts.output.find(line);
        ASSERT_NE(at, std::string::npos) << fonts.output;
        // Cut at the line's end, so that a "yes yes yes" in a later font's row cannot satisfy this
        // one.
        const std::string row = fonts.output.substr(at, fonts.output.find('\n', at) - at);
        EXPECT_THAT(row, HasSubstr("yes yes yes")) << row;  // embedded, subset, Unicode map
    }
    EXPECT_THAT(fonts.output, HasSubstr("NimbusRoman-Regular"));

    // The texts come back in the order written.
    const auto text = RunCommand("pdftotext -raw " + Quote(path) + " -");
    const std::vector<std::string> expected{"Jane Doe", "Managing Director", "Standard Helvetica line",
                                            "Type one line", "Grüße € naïve", "Second", "Source page 1"};
    size_t position = 0;
    // Each search starts where the last text was found, so one that appears only earlier counts as
    // missing. After a miss the position stays put, and the remaining texts are still checked.
    for (const std::string& line : expected) {
        const auto at = text.output.find(line, position);
        EXPECT_NE(at, std::string::npos) << "'" << line << "' missing or out of order in:\n" << text.output;
        if (at != std::string::npos)
            position = at;
    }
    // The captured page is drawn on page 3.
    EXPECT_THAT(RunCommand("pdftotext -f 3 -l 3 " + Quote(path) + " -").output, HasSubstr("Source page 1"));

    // The rest shows in the objects themselves.
    const auto plain = Scratch("plain.pdf");
    // Expands the streams and writes objects outside object streams, so that dictionaries and
    // operators can be found by a plain text search.
    ASSERT_EQ(RunCommand("qpdf --qdf --object-streams=disable " + Quote(path) + " " + Quote(plain)).status, 0);
    std::ifstream in(plain, std::ios::binary);
    const std::string objects((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(objects, HasSubstr("/Thumb "));
    EXPECT_THAT(objects, HasSubstr("/OCProperties"));
    EXPECT_THAT(objects, HasSubstr("/OC /OC"));
    // A PDF name cannot hold a plain space; it is written as #20, here and in the custom
    // information key below.
    EXPECT_THAT(objects, HasSubstr("/Spot#20Gold"));
    EXPECT_THAT(objects, HasSubstr("/OP true"));
    // Comes from the viewer preference call with 14 and 2 in BuildEveryGroup; changing either
    // number there changes this line.
    EXPECT_THAT(objects, HasSubstr("/Duplex /DuplexFlipLongEdge"));
    EXPECT_THAT(objects, HasSubstr("/Print#20Application (Torvanis tests)"));
    EXPECT_THAT(objects, HasSubstr("/URI (https://example.org/)"));
    EXPECT_THAT(objects, HasSubstr("/Title (Card front)"));
}

TEST_F(PdfDocumentTest, PageRendersWithTheDrawnColours)
{
    f().DPLSetOrigin(lib(), 1);
    f().DPLSetPageDimensions(lib(), 100, 100);
    f().DPLSetFillColor(lib(), 1, 0, 0);
    f().DPLDrawBox(lib(), 0, 0, 100, 50, 1);  // top half red, as the top-left origin puts it
    const auto path = Save("halves.pdf");
    const auto ppm = Scratch("halves");
    // At 9 dpi the page is 100 * 9 / 72 = 12.5 pixels a side, a tiny picture that still has clear
    // red and white halves. The tool adds "-1" for the page to the prefix.
    ASSERT_EQ(RunCommand("pdftoppm -r 9 " + Quote(path) + " " + Quote(ppm)).status, 0);
    std::ifstream in(ppm.string() + "-1.ppm", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the indexing below: an empty or missing picture stops the test here.
    ASSERT_GT(bytes.size(), 20u);
    // After the three header lines: the first pixel red, the last white.
    size_t pixels = 0;
    // Each turn moves to just behind the next newline. After the type, the size and the maximum
    // value, the index stands on the first sample.
    for (int line = 0; line < 3; ++line)
        pixels = bytes.find('\n', pixels) + 1;
    ASSERT_EQ(bytes.compare(0, 2, "P6"), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[pixels]), 255);
    EXPECT_EQ(static_cast<unsigned char>(bytes[pixels + 1]), 0);
    // The second byte from the end is the green of the last pixel: 255 for white, 0 if red had
    // reached the bottom. Its red byte would be 255 in both cases and prove nothing.
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 2]), 255);
}

// A colour is written when it differs from the one in force: again after
// others between, not after a restore that brings it back, and again after
// a restore that undoes it.
TEST_F(PdfDocumentTest, ColoursAreWrittenWhenTheColourInForceDiffers)
{
    f().DPLSetPageDimensions(lib(), 100, 100);
    // With two decimals 0.25 and 0.75 are written in full, as the expected string needs.
    f().DPLSetPrecision(lib(), 2);
    const auto fillBox = [&](double r, double g, double b) {
        f().DPLSetFillColor(lib(), r, g, b);
        f().DPLDrawBox(lib(), 10, 10, 20, 20, 1);
    };
    fillBox(1, 0, 0);
    fillBox(0, 0, 1);
    fillBox(1, 0, 0);
    fillBox(0, 1, 0);
    fillBox(0.25, 0.5, 0.75);
    fillBox(0, 0, 1);
    fillBox(1, 0, 0);
    // Red is in force at the save and blue is set inside it. The restore brings red back, so
    // asking for red writes nothing, and the blue after it must be written anew. Ten boxes thus
    // give nine rg lines.
    f().DPLSaveState(lib());
    fillBox(0, 0, 1);
    f().DPLLoadState(lib());
    fillBox(1, 0, 0);
    fillBox(0, 0, 1);
    // Uncompressed, because the loop below compares whole lines and needs every operator readable
    // on a line of its own.
    const std::string objects = SavedUncompressed("colours.pdf");
    ASSERT_FALSE(objects.empty());
    // The colour operators and the saves and restores, in order.
    std::string written;
    std::istringstream lines(objects);
    for (std::string line; std::getline(lines, line);)
        if (line == "q" || line == "Q" || line.ends_with(" rg"))
            written += line + "|";
    EXPECT_THAT(written, HasSubstr("1 0 0 rg|0 0 1 rg|1 0 0 rg|0 1 0 rg|0.25 0.5 0.75 rg|0 0 1 rg|1 0 0 rg|q|"
                                   "0 0 1 rg|Q|0 0 1 rg|"));
}

// One bad value of a design must not make an arc of a billion degrees or a
// shape a million kilometres off the page: sweeps stop at a full turn and
// such coordinates are refused.
TEST_F(PdfDocumentTest, ArcsStopAtAFullTurnAndFarCoordinatesAreRefused)
{
    // The draw member is a plain function pointer, so the lambdas cannot capture anything; the
    // function table and the library handle come in as parameters.
    struct Case {
        const char* what;
        int32_t (*draw)(const platform::PdfFunctions& f, int32_t lib);
        int32_t result;
    };
    const Case cases[] = {
        {"arc of 1e9 degrees", [](const platform::PdfFunctions& f, int32_t lib) {
             // An answer of 1 means the arc was drawn, cut to a full turn. Unlimited, 1e9 degrees
             // would be about 2.8 million turns.
             return f.DPLDrawArc(lib, 100, 100, 50, 0, 1e9, 0, 0);
         }, 1},
        {"arc from -1e9 to 1e9 degrees", [](const platform::PdfFunctions& f, int32_t lib) {
             return f.DPLDrawArc(lib, 100, 100, 50, -1e9, 1e9, 1, 2);
         }, 1},
        {"path arc of 1e9 degrees", [](const platform::PdfFunctions& f, int32_t lib) {
             f.DPLStartPath(lib, 150, 100);
             // The result is kept while the path is drawn, so that the arc reaches the file and
             // counts in the size check, and the case still reports what adding the arc returned.
             const int32_t added = f.DPLAddArcToPath(lib, 100, 100, 1e9);
             f.DPLDrawPath(lib, 0);
             return added;
         }, 1},
        {"path arc of -1e9 degrees", [](const platform::PdfFunctions& f, int32_t lib) {
             f.DPLStartPath(lib, 150, 100);
             const int32_t added = f.DPLAddArcToPath(lib, 100, 100, -1e9);
             f.DPLDrawPath(lib, 0);
             return added;
         }, 1},
        {"arc centred at -1e9", [](const platform::PdfFunctions& f, int32_t lib) {
             return f.DPLDrawArc(lib, -1e9, -1e9, 50, 0, 90, 0, 0);
         }, 0},
        {"arc of radius 1e9", [](const platform::PdfFunctions& f, int32_t lib) {
             return f.DPLDrawArc(lib, 100, 100, 1e9, 0, 90, 0, 0);
         }, 0},
        {"arc to an angle that is no number", [](const platform::PdfFunctions& f, int32_t lib) {
             // Comparisons with NaN are false, so a check of the form "larger than the limit"
             // would let it pass; it needs to be refused in its own right.
             return f.DPLDrawArc(lib, 100, 100, 50, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0);
         }, 0},
        {"path arc about -1e9", [](const platform::PdfFunctions& f, int32_t lib) {
             f.DPLStartPath(lib, 150, 100);
             return f.DPLAddArcToPath(lib, -1e9, 100, 90);
         }, 0},
        {"path arc from a point 1e9 away", [](const platform::PdfFunctions& f, int32_t lib) {
             // The centre is ordinary here. The far starting point alone makes the radius huge, so
             // the refusal has to come from the current point.
             f.DPLStartPath(lib, 1e9, 100);
             return f.DPLAddArcToPath(lib, 100, 100, 90);
         }, 0},
        {"circle centred at -1e9", [](const platform::PdfFunctions& f, int32_t lib) {
             return f.DPLDrawCircle(lib, 100, -1e9, 50, 0);
         }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.draw(f(), lib()), c.result) << c.what;
    const auto path = Save("arcs.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    // The size shows that the sweeps were really cut: four accepted arcs of at most one turn fit
    // easily, while millions of turns would not.
    EXPECT_LT(std::filesystem::file_size(path), 20'000u);
}

TEST_F(PdfDocumentTest, SavingOntoAFolderIsRefusedAndKeepsTheFolder)
{
    const auto folder = Scratch("Output");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(f().DPLSaveToFile(lib(), U(folder.string()).c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The same folder with a slash at the end, a path without a file name, must be refused just as
    // the plain one is.
    EXPECT_EQ(f().DPLSaveToFile(lib(), U(folder.string() + "/").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The same document still saves beside it.
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(Save("Output.pdf"))).status, 0);
}

// A page too large for a picture (a side of 2 million points: 2 GB of
// pixels at 96 dpi; of a billion) is refused with its reason before
// anything is drawn, and the module renders the next page as before.
TEST_F(PdfDocumentTest, APagePastThePictureLimitIsRefusedWithItsReason)
{
    // At 96 dpi the first side is about 2.67 million pixels by 267, at three bytes each some 2.1
    // GB. The second gives about 356 thousand million pixels, a count that no longer fits in 32
    // bits.
    for (const std::string side : {"2000000", "1000000000"}) {
        const auto file = Scratch("huge-page.pdf");
        // The file has no cross-reference table, so the loader has to find the objects by
        // scanning, and no offsets need adjusting when the side's length changes. The unnamed
        // stream closes at the end of the statement, before the file is loaded.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
               "2 0 obj<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>endobj\n"
               "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 " << side << " 200]>>endobj\n"
               "4 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 72 36]>>endobj\n"
               "trailer<</Root 1 0 R>>\n%%EOF\n";
        ASSERT_EQ(f().DPLLoadFromFile(lib(), U(file.string()).c_str(), u""), 1) << side;
        EXPECT_EQ(f().DPLRenderPageToString(lib(), 96, 1, 0), nullptr) << side;
        // Read straight after the refusal, before another library call can change the last error.
        EXPECT_THAT(platform::Utf16ToUtf8(f().DPLLastErrorText(lib())), HasSubstr("past the")) << side;
        // Page 2 of the same document measures 72 x 36 points, so it shows that the refusal
        // concerns one page and not the document.
        EXPECT_NE(f().DPLRenderPageToString(lib(), 96, 2, 0), nullptr) << side;
        // Removed in each pass, because the next one writes its file under the same name.
        EXPECT_EQ(f().DPLRemoveDocument(lib(), f().DPLSelectedDocument(lib())), 1);
    }
}

}  // namespace
