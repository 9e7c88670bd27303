// Page operations, pages of other documents and file lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <fstream>
#include <sstream>

#include "PdfTestSupport.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using pdftest::Quote;
using pdftest::RunCommand;

// The result is a temporary, so a pointer from c_str() on it lasts only until the end of the full
// expression. Calls here therefore use it directly as an argument and do not store the pointer.
std::u16string Utf16Of(const std::string& text) { return platform::Utf8ToUtf16(text); }

// The first word of each page's text, page by page.
std::vector<std::string> PageLabels(const std::filesystem::path& path)
{
    // pdftotext ends each page with a form feed, which is what the loop below splits on; -raw
    // keeps the text in the order of the content stream.
    const std::string text = RunCommand("pdftotext -raw " + Quote(path) + " -").output;
    std::vector<std::string> labels;
    std::stringstream pages(text);
    std::string page;
    while (std::getline(pages, page, '\f')) {
        std::stringstream words(page);
        std::string first, second;
        // Two words are joined into the label, so "Source page 3" is kept as "Source page". A page
        // without text leaves the first word empty and adds no label, so after a blank page an
        // index in the result no longer matches the page number.
        words >> first >> second;
        if (!first.empty()) {
            labels.push_back(first + " " + second);
        }
    }
    return labels;
}

// Adds page labelling to the library fixture, so that a test can tell from the text of a saved
// file where each page ended up.
class PdfPagesTest : public pdftest::PdfLibraryTest {
protected:
    // Labels every page of the selected document "Page N" in order.
    void LabelPages(int count)
    {
        // One font serves every page of the document. Page 1 must exist already, as only later
        // pages are added, and each must come back with the expected number. A failed ASSERT here
        // leaves only this helper, and the calling test carries on.
        const int32_t font = f().DPLAddStandardFont(lib(), 4);
        for (int page = 1; page <= count; ++page) {
            if (page > 1) {
                ASSERT_EQ(f().DPLNewPage(lib()), page);
            }
            f().DPLSelectFont(lib(), font);
            f().DPLDrawText(lib(), 72, 72, Utf16Of("Page " + std::to_string(page)).c_str());
        }
    }
};

TEST_F(PdfPagesTest, InsertDeleteAndMoveKeepTheOrderAsked)
{
    LabelPages(4);
    // The first argument is the page after which the blank goes, and the result is the new page
    // count: inserting one after page 2 of 4 gives 5.
    EXPECT_EQ(f().DPLInsertPages(lib(), 2, 1), 5);  // blank page 3
    EXPECT_EQ(f().DPLDeletePages(lib(), 1, 1), 4);  // Page 2, blank, Page 3, Page 4
    ASSERT_EQ(f().DPLSelectPage(lib(), 4), 1);
    // The selected page is the one that moves, and the selection goes with it: page 4 becomes page
    // 1 and is still selected.
    EXPECT_EQ(f().DPLMovePage(lib(), 1), 1);       // Page 4, Page 2, blank, Page 3
    EXPECT_EQ(f().DPLSelectedPage(lib()), 1);
    // Page numbers run from 1 to the count, here 4. Both numbers just outside are refused, and a
    // refused selection must leave the old one in place.
    EXPECT_EQ(f().DPLSelectPage(lib(), 0), 0);
    EXPECT_EQ(f().DPLSelectPage(lib(), 5), 0);
    EXPECT_EQ(f().DPLSelectedPage(lib()), 1);
    // Drawing goes to the page selected, whatever was drawn there before.
    f().DPLSelectPage(lib(), 3);
    // Page 3 is the blank inserted above. Without this text PageLabels would skip it and its
    // position could not be checked.
    f().DPLDrawText(lib(), 72, 72, u"Inserted page");
    const auto path = Save("order.pdf");
    EXPECT_THAT(PageLabels(path), ElementsAre("Page 4", "Page 2", "Inserted page", "Page 3"));
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
}

// New pages follow the last page whatever changed the list between them,
// past a node of the page tree, and in a document read from a file.
TEST_F(PdfPagesTest, NewPagesFollowTheLastPageAfterTheListChanged)
{
    LabelPages(70);
    const int32_t font = f().DPLAddStandardFont(lib(), 4);
    // DPLNewPage returns the new page's number, which equals the page count because the page goes
    // last. The expected count is therefore also a check that the steps before it changed the list
    // as intended.
    const auto addLabelled = [&](const std::string& label, int32_t count) {
        EXPECT_EQ(f().DPLNewPage(lib()), count);
        f().DPLSelectFont(lib(), font);
        f().DPLDrawText(lib(), 72, 72, Utf16Of(label).c_str());
    };
    EXPECT_EQ(f().DPLDeletePages(lib(), 1, 65), 5);  // Page 66 to Page 70
    addLabelled("New 1", 6);
    EXPECT_EQ(f().DPLInsertPages(lib(), 0, 1), 7);  // blank first
    addLabelled("New 2", 8);
    ASSERT_EQ(f().DPLSelectPage(lib(), 8), 1);
    // The page added as "New 2" moves from place 8 to place 2, right behind the blank. The next
    // new page must still go to the end, as page 9, and not behind the page just moved.
    EXPECT_EQ(f().DPLMovePage(lib(), 2), 1);
    addLabelled("New 3", 9);
    const auto path = Save("grown.pdf");
    EXPECT_THAT(PageLabels(path), ElementsAre("New 2", "Page 66", "Page 67", "Page 68", "Page 69", "Page 70",
                                              "New 1", "New 3"));
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);

    // The file read back has nine pages, the unlabelled blank among them, so the pages added below
    // start at 10. The loaded document becomes the selected one and gets a font of its own.
    ASSERT_EQ(f().DPLLoadFromFile(lib(), Utf16Of(path.string()).c_str(), u""), 1);
    const int32_t again = f().DPLAddStandardFont(lib(), 4);
    for (int page = 10; page <= 80; ++page) {
        ASSERT_EQ(f().DPLNewPage(lib()), page);
        f().DPLSelectFont(lib(), again);
        f().DPLDrawText(lib(), 72, 72, Utf16Of("Added " + std::to_string(page)).c_str());
    }
    const auto grownAgain = Save("grown-again.pdf");
    const std::vector<std::string> labels = PageLabels(grownAgain);
    // There are 80 pages, but the blank first one gives no label, which leaves 79. Page n is thus
    // at index n - 2: "New 3" is page 9 at index 7, and "Added 80" is at index 78.
    ASSERT_EQ(labels.size(), 79u);
    EXPECT_EQ(labels[7], "New 3");
    EXPECT_EQ(labels[8], "Added 10");
    EXPECT_EQ(labels[78], "Added 80");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(grownAgain)).status, 0);
}

TEST_F(PdfPagesTest, DeletingEveryPageIsRefused)
{
    LabelPages(2);
    // The range covers both pages. The call must refuse it as a whole, so the count stays at 2 and
    // does not drop to 1.
    EXPECT_EQ(f().DPLDeletePages(lib(), 1, 2), 0);
    EXPECT_EQ(f().DPLPageCount(lib()), 2);
}

TEST_F(PdfPagesTest, NormalizingATurnedPageMakesItUprightWithItsContent)
{
    f().DPLSetOrigin(lib(), 1);
    f().DPLSetPageDimensions(lib(), 200, 100);
    LabelPages(1);
    f().DPLRotatePage(lib(), 90);
    const auto turned = Save("turned.pdf");
    ASSERT_EQ(f().DPLLoadFromFile(lib(), Utf16Of(turned.string()).c_str(), u""), 1);
    // The width is that of the page box and ignores the rotation, so it is still 200 although the
    // page is shown 100 wide. Normalising swaps the box to 100 x 200 and takes the rotation away,
    // so what is shown stays the same.
    EXPECT_EQ(f().DPLPageWidth(lib()), 200);
    EXPECT_EQ(f().DPLNormalizePage(lib(), 0), 1);
    EXPECT_EQ(f().DPLPageWidth(lib()), 100);
    EXPECT_EQ(f().DPLPageHeight(lib()), 200);
    const auto upright = Save("upright.pdf");
    const auto info = RunCommand("pdfinfo " + Quote(upright)).output;
    EXPECT_THAT(info, HasSubstr("100 x 200 pts"));
    EXPECT_THAT(info, ::testing::ContainsRegex("rot: +0"));
    EXPECT_THAT(PageLabels(upright), ElementsAre("Page 1"));
}

// An annotation turns with its page: its rectangle goes where the page's
// content goes, and its appearance turns so that it fills it unstretched.
// The page is another program's (the library's own stamps have no
// appearance of their own): 200 x 100 points shown a quarter turned.
TEST_F(PdfPagesTest, NormalizingATurnedPageTurnsItsAnnotations)
{
    const auto turned = Scratch("stamped.pdf");
    // The file is written without a cross-reference table, so loading it depends on the reader
    // finding the objects by itself. The stream is a temporary, closed at the end of this
    // statement, so the bytes are on disk before the load.
    std::ofstream(turned, std::ios::binary)
        << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 /Annots [4 0 R] "
           "/Contents 6 0 R >> endobj\n"
           "4 0 obj << /Type /Annot /Subtype /Stamp /Rect [10 50 70 80] /AP << /N 5 0 R >> >> endobj\n"
           "5 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 60 30] /Length 0 >> stream\nendstream endobj\n"
           "6 0 obj << /Length 0 >> stream\nendstream endobj\n"
           "trailer << /Root 1 0 R >>\n%%EOF\n";
    ASSERT_EQ(f().DPLLoadFromFile(lib(), Utf16Of(turned.string()).c_str(), u""), 1);
    EXPECT_EQ(f().DPLNormalizePage(lib(), 0), 1);
    const auto upright = Save("stamped-upright.pdf");
    // The QDF form with object streams disabled puts the dictionaries in plain text, where the
    // patterns below can find them.
    const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable " + Quote(upright) + " -").output;
    // Returns the first four numbers of the first array found under the key, or an empty vector
    // when there is none, which is why the sizes are asserted before indexing. A matrix has six
    // numbers; its last two, the shift, are not compared.
    const auto numbers = [&qdf](const char* key) {
        std::smatch found;
        std::vector<double> values;
        const std::regex pattern(std::string("/") + key +
                                 R"(\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))");
        if (std::regex_search(qdf, found, pattern))
            for (int i = 1; i <= 4; ++i)
                values.push_back(std::stod(found[i].str()));
        return values;
    };
    // A quarter turn takes (x, y) to (y, 200 - x); the appearance turns with it.
    const std::vector<double> rect = numbers("Rect");
    const std::vector<double> matrix = numbers("Matrix");
    ASSERT_EQ(rect.size(), 4u) << qdf.substr(0, 3000);
    ASSERT_EQ(matrix.size(), 4u) << qdf.substr(0, 3000);
    // The corner (10, 50) goes to (50, 190) and (70, 80) to (80, 130), which in ascending order
    // gives 50, 130, 80, 190. The matrix 0 -1 1 0 takes (x, y) to (y, -x), the same turn without
    // the shift. The 60 x 30 appearance becomes 30 x 60, exactly the size of the new rectangle.
    const double wantRect[] = {50, 130, 80, 190};
    const double wantMatrix[] = {0, -1, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(rect[i], wantRect[i], 0.01) << i;
        EXPECT_NEAR(matrix[i], wantMatrix[i], 0.001) << i;
    }
}

// A run normalises before every card: on an upright page that must leave the
// drawing open, or each card gets a content object (and a table entry) of its
// own, which a million cards cannot afford.
TEST_F(PdfPagesTest, NormalizingAnUprightPageKeepsItsDrawingInOneContentObject)
{
    const int32_t font = f().DPLAddStandardFont(lib(), 4);
    f().DPLSelectFont(lib(), font);
    for (int card = 1; card <= 3; ++card) {
        EXPECT_EQ(f().DPLNormalizePage(lib(), 0), 1);
        f().DPLDrawText(lib(), 72, 72.0 * card, Utf16Of("Card " + std::to_string(card)).c_str());
    }
    const auto path = Save("cards.pdf");
    EXPECT_THAT(RunCommand("pdftotext -raw " + Quote(path) + " -").output,
                ::testing::ContainsRegex("Card 1\\s+Card 2\\s+Card 3"));
    const auto json = RunCommand("qpdf --json --json-key=pages " + Quote(path)).output;
    const auto contents = json.find("\"contents\"");
    ASSERT_NE(contents, std::string::npos);
    const auto end = json.find(']', contents);
    // The list ends at the first closing bracket, and each content object in it is a reference
    // ending in R. Counting that letter counts the objects: one for all three cards, where a new
    // object per card would give three.
    const std::string list = json.substr(contents, end - contents);
    EXPECT_EQ(std::count(list.begin(), list.end(), 'R'), 1) << list;
}

// A page found upright is found so again without a look at it, until it is
// turned or its box moves: then it is normalised as any other.
TEST_F(PdfPagesTest, AnUprightPageTurnedOrMovedIsNormalizedAgain)
{
    const struct {
        const char* label;
        // A plain function pointer, so the lambdas below cannot capture and get the functions and
        // the instance as arguments.
        void (*change)(const platform::PdfFunctions& f, int32_t lib);
        double width, height;
    } cases[] = {
        {"turned", [](const platform::PdfFunctions& f, int32_t lib) { f.DPLRotatePage(lib, 90); }, 100, 200},
        {"moved", [](const platform::PdfFunctions& f, int32_t lib) { f.DPLSetPageBox(lib, 1, 10, 0, 200, 100); },
         200, 100},
    };
    // Each case works on a new page of the same document, so the turned page is page 2 and the
    // moved one page 3, as the pdfinfo call after the loop expects.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f().DPLNewPage(lib());
        f().DPLSetOrigin(lib(), 1);
        f().DPLSetPageDimensions(lib(), 200, 100);
        EXPECT_EQ(f().DPLNormalizePage(lib(), 0), 1);
        c.change(f(), lib());
        // Were the page still taken as upright here, the turned one would keep its width of 200
        // and the moved one its left edge at 10. Part 0 of the box is that left edge, which
        // normalising must bring back to 0.
        EXPECT_EQ(f().DPLNormalizePage(lib(), 0), 1);
        EXPECT_EQ(f().DPLPageWidth(lib()), c.width);
        EXPECT_EQ(f().DPLPageHeight(lib()), c.height);
        EXPECT_EQ(f().DPLGetPageBox(lib(), 1, 0), 0);
    }
    const auto info = RunCommand("pdfinfo -f 2 -l 3 " + Quote(Save("again.pdf"))).output;
    EXPECT_THAT(info, ::testing::ContainsRegex("Page +2 size: +100 x 200 pts"));
    EXPECT_THAT(info, ::testing::ContainsRegex("Page +2 rot: +0"));
    EXPECT_THAT(info, ::testing::ContainsRegex("Page +3 size: +200 x 100 pts"));
}

TEST_F(PdfPagesTest, PageBoxesAreMeasuredFromTheTopLeft)
{
    f().DPLSetOrigin(lib(), 1);
    f().DPLSetPageDimensions(lib(), 200, 100);
    // The values are left, top, width and height, and the parts read back below follow the same
    // order.
    EXPECT_EQ(f().DPLSetPageBox(lib(), 2, 10, 20, 150, 50), 1);
    const double expected[] = {10, 20, 150, 50};
    for (int part = 0; part < 4; ++part)
        EXPECT_DOUBLE_EQ(f().DPLGetPageBox(lib(), 2, part), expected[part]) << part;
    EXPECT_DOUBLE_EQ(f().DPLGetPageBox(lib(), 1, 2), 200);
    EXPECT_EQ(f().DPLSetPageBox(lib(), 9, 0, 0, 10, 10), 0);
    const auto path = Save("boxes.pdf");
    // pdfinfo prints left, bottom, right and top measured from the bottom left. On a page 100
    // high, a box 20 from the top and 50 high runs from 30 to 80, and 10 plus a width of 150 gives
    // 160.
    EXPECT_THAT(RunCommand("pdfinfo -box " + Quote(path)).output, HasSubstr("CropBox:            10.00    30.00   160.00    80.00"));
}

TEST_F(PdfPagesTest, PagesOfAnotherDocumentAreAppendedInTheOrderGiven)
{
    const auto source = MakeSourcePdf("source.pdf", 3, 200, 100);
    const int32_t output = f().DPLSelectedDocument(lib());
    LabelPages(1);
    ASSERT_EQ(f().DPLLoadFromFile(lib(), Utf16Of(source.string()).c_str(), u""), 1);
    const int32_t loaded = f().DPLSelectedDocument(lib());
    // Loading selected the source document, and pages are copied into the selected one, so the
    // output has to be selected again first.
    ASSERT_EQ(f().DPLSelectDocument(lib(), output), 1);
    EXPECT_NE(f().DPLCopyPageRanges(lib(), loaded, u"3,1"), 0);
    EXPECT_NE(f().DPLCopyPageRanges(lib(), loaded, u"1-2"), 0);
    // Page 0, a page beyond the three, a word, an open range, an empty item and an empty string
    // are all refused. None may add a page: the count below is 1 + 2 + 2 + 3 = 8.
    for (const char16_t* bad : {u"0", u"4", u"x", u"1-", u"2,,3", u""})
        EXPECT_EQ(f().DPLCopyPageRanges(lib(), loaded, bad), 0) << platform::Utf16ToUtf8(bad);
    EXPECT_EQ(f().DPLMergeDocument(lib(), loaded), 1);
    EXPECT_EQ(f().DPLMergeDocument(lib(), output), 0);  // not into itself
    EXPECT_EQ(f().DPLPageCount(lib()), 8);
    EXPECT_EQ(f().DPLRemoveDocument(lib(), loaded), 1);
    EXPECT_EQ(f().DPLRemoveDocument(lib(), loaded), 0);
    const auto path = Save("appended.pdf");
    EXPECT_THAT(PageLabels(path), ElementsAre("Page 1", "Source page", "Source page", "Source page", "Source page",
                                              "Source page", "Source page", "Source page"));
    const auto text = RunCommand("pdftotext -raw " + Quote(path) + " -").output;
    // The labels above drop the page numbers, so the order within "3,1" is checked here: source
    // page 3 must appear before source page 1.
    const auto three = text.find("Source page 3"), one = text.find("Source page 1");
    EXPECT_LT(three, one);
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
}

// Pages taken one call at a time share the source's embedded font, as pages
// taken in one call do; a source drawn on in between still gives its new
// content.
TEST_F(PdfPagesTest, PagesTakenCallByCallEmbedTheSourcesFontOnce)
{
    const int32_t output = f().DPLSelectedDocument(lib());
    const int32_t source = f().DPLNewDocument(lib());
    const int32_t face = f().DPLAddTrueTypeFont(lib(), u"Arial", 1);
    ASSERT_GT(face, 0);
    f().DPLSelectFont(lib(), face);
    f().DPLDrawText(lib(), 72, 72, u"Card 1");
    const auto sourcePath = Save("card.pdf");
    // The source is dropped and read back from its file, so the pages are taken from a loaded
    // document with its font already embedded.
    ASSERT_EQ(f().DPLRemoveDocument(lib(), source), 1);
    ASSERT_EQ(f().DPLLoadFromFile(lib(), Utf16Of(sourcePath.string()).c_str(), u""), 1);
    const int32_t loaded = f().DPLSelectedDocument(lib());
    const auto fileSize = std::filesystem::file_size(sourcePath);

    struct Case {
        const char* how;
        int32_t (*take)(const platform::PdfFunctions& f, int32_t lib, int32_t source);
    };
    const Case cases[] = {
        {"copied", [](const platform::PdfFunctions& f, int32_t lib, int32_t source) {
             return f.DPLCopyPageRanges(lib, source, u"1");
         }},
        {"merged", [](const platform::PdfFunctions& f, int32_t lib, int32_t source) {
             return f.DPLMergeDocument(lib, source);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int32_t target = f().DPLNewDocument(lib());
        for (int i = 0; i < 10; ++i)
            ASSERT_NE(c.take(f(), lib(), loaded), 0);
        const auto path = Save(std::string(c.how) + ".pdf");
        // The product is taken before the division, so the half is kept: a source of 1000 bytes
        // allows 1500. The font count below checks the same point directly.
        EXPECT_LT(std::filesystem::file_size(path), fileSize * 3 / 2) << "the font is embedded more than once";
        const std::string fonts = RunCommand("pdffonts " + Quote(path)).output;
        EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << fonts;  // two heading lines, one font
        EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
        ASSERT_EQ(f().DPLSelectDocument(lib(), target), 1);
        f().DPLRemoveDocument(lib(), target);
    }

    const int32_t target = f().DPLNewDocument(lib());
    // The new document starts with a blank page, so this copy is page 2 and the one taken after
    // the drawing is page 3. Only page 3 may show the later text: what is shared between calls
    // must neither hide new content nor change pages already taken.
    ASSERT_NE(f().DPLCopyPageRanges(lib(), loaded, u"1"), 0);
    ASSERT_EQ(f().DPLSelectDocument(lib(), loaded), 1);
    f().DPLSelectFont(lib(), f().DPLAddStandardFont(lib(), 4));
    f().DPLDrawText(lib(), 72, 144, u"Drawn later");
    ASSERT_EQ(f().DPLSelectDocument(lib(), target), 1);
    ASSERT_NE(f().DPLCopyPageRanges(lib(), loaded, u"1"), 0);
    const auto path = Save("drawn-between.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    EXPECT_THAT(RunCommand("pdftotext -f 3 -l 3 " + Quote(path) + " -").output, HasSubstr("Drawn later"));
    EXPECT_THAT(RunCommand("pdftotext -f 2 -l 2 " + Quote(path) + " -").output, Not(HasSubstr("Drawn later")));
    f().DPLSelectDocument(lib(), output);
}

TEST_F(PdfPagesTest, CapturedPageLeavesThePageListAndDrawsWhereAsked)
{
    f().DPLSetOrigin(lib(), 1);
    LabelPages(2);
    // Capturing takes page 2 out of the list, so the count drops to 1, and the returned number is
    // what draws it later. A page that does not exist gives 0, as does drawing an unknown capture.
    const int32_t captured = f().DPLCapturePage(lib(), 2);
    EXPECT_GT(captured, 0);
    EXPECT_EQ(f().DPLPageCount(lib()), 1);
    EXPECT_EQ(f().DPLCapturePage(lib(), 5), 0);
    EXPECT_EQ(f().DPLDrawCapturedPage(lib(), captured + 1000, 0, 0, 10, 10), 0);
    f().DPLSelectPage(lib(), 1);
    EXPECT_EQ(f().DPLDrawCapturedPage(lib(), captured, 0, 400, 297.5, 421), 1);
    const auto path = Save("captured.pdf");
    const auto box = RunCommand("pdftotext -bbox " + Quote(path) + " -").output;
    // "Page 2" at (72, 72) on an A4 page, halved and moved down by 400.
    EXPECT_THAT(box, HasSubstr(">Page</word>"));
    // The target is 297.5 x 421, half of A4 each way, so text at x = 72 starts at 0 + 72 / 2 = 36.
    // Page 1 has its text at 72 and cannot match.
    const auto at = box.find("xMin=\"36.");
    EXPECT_NE(at, std::string::npos) << box;
}

TEST_F(PdfPagesTest, FileListMergesItsFilesInOrder)
{
    const auto first = MakeSourcePdf("first.pdf", 2, 200, 100);
    const auto second = MakeSourcePdf("second.pdf", 1, 300, 100);
    // A list that was never filled counts as empty and is no error, and each name has its own
    // list.
    EXPECT_EQ(f().DPLFileListCount(lib(), u"Cards"), 0);
    f().DPLAddToFileList(lib(), u"Cards", Utf16Of(first.string()).c_str());
    f().DPLAddToFileList(lib(), u"Cards", Utf16Of(second.string()).c_str());
    EXPECT_EQ(f().DPLFileListCount(lib(), u"Cards"), 2);
    EXPECT_EQ(f().DPLFileListCount(lib(), u"Other"), 0);
    const auto merged = Scratch("merged.pdf");
    const int32_t selected = f().DPLSelectedDocument(lib());
    EXPECT_NE(f().DPLMergeFileListFast(lib(), u"Cards", Utf16Of(merged.string()).c_str()), 0);
    // Merging a list writes its own output file and must leave the caller's document selected.
    EXPECT_EQ(f().DPLSelectedDocument(lib()), selected);
    const auto info = RunCommand("pdfinfo -f 1 -l 3 " + Quote(merged)).output;
    EXPECT_THAT(info, HasSubstr("Pages:           3"));
    EXPECT_THAT(info, HasSubstr("300 x 100 pts"));
    EXPECT_EQ(f().DPLClearFileList(lib(), u"Cards"), 1);
    EXPECT_EQ(f().DPLFileListCount(lib(), u"Cards"), 0);
    EXPECT_EQ(f().DPLMergeFileListFast(lib(), u"Cards", Utf16Of(merged.string()).c_str()), 0);
}

TEST_F(PdfPagesTest, FileListWithAMissingFileFailsWithoutWriting)
{
    const auto first = MakeSourcePdf("first.pdf", 1, 200, 100);
    f().DPLAddToFileList(lib(), u"Cards", Utf16Of(first.string()).c_str());
    // The missing file comes second, so the failure arises after a good first entry, and even then
    // no merged file may be left behind.
    f().DPLAddToFileList(lib(), u"Cards", Utf16Of(Scratch("missing.pdf").string()).c_str());
    const auto merged = Scratch("merged.pdf");
    EXPECT_EQ(f().DPLMergeFileListFast(lib(), u"Cards", Utf16Of(merged.string()).c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(merged));
}

TEST_F(PdfPagesTest, LoadingAFileThatIsNoPdfFailsWithAnErrorCode)
{
    const auto bogus = Scratch("bogus.pdf");
    { std::ofstream(bogus) << "not a pdf"; }
    const int32_t selected = f().DPLSelectedDocument(lib());
    // Two kinds of failure are tried, a file with the wrong content and a path with no file. Both
    // must set an error code and keep the document that was selected before.
    for (const auto& path : {bogus, Scratch("missing.pdf")}) {
        EXPECT_EQ(f().DPLLoadFromFile(lib(), Utf16Of(path.string()).c_str(), u""), 0);
        EXPECT_NE(f().DPLLastErrorCode(lib()), 0);
        EXPECT_EQ(f().DPLSelectedDocument(lib()), selected);
    }
}

}  // namespace
