// A job form whose background is an existing PDF: the Welcome Menu's Create
// PDF batch copies the file's pages and composes the form's record objects
// over the first page of each cycle that the FORMS entry's layout value
// gives (":n" pages, ":*" the whole file, the first page alone without one).
// On an imposed sheet each up shows the file's pages in turn behind its
// record. Pages read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

// `pages` pages the card's size, each with the line "Source page N" (or
// another label before N).
std::string PdfBackgroundPages(int pages, const std::string& label = "Source page ")
{
    // Entry i of this list becomes object i + 1, so the catalog is object 1, the page tree object
    // 2 and the font object 3. The page tree stays empty until the loop has gathered the page
    // numbers.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (int page = 1; page <= pages; ++page) {
        // Each page takes two objects, itself and then its content: page 1 is object 4 with
        // content 5, page 2 is object 6 with content 7. The Contents reference is written before
        // its object exists, so nothing may be pushed between the two.
        const size_t pageObject = objects.size() + 1;
        const std::string content = "BT /F1 10 Tf 20 20 Td (" + label + std::to_string(page) + ") Tj ET\n";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 252 144] /Resources << /Font << /F1 3 0 R >> >>"
                          " /Contents " + std::to_string(pageObject + 1) + " 0 R >>");
        // The length counts the newline that ends the content, so "endstream" follows directly.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        kids += std::to_string(pageObject) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so the offset points at its "N 0 obj" line, as the
        // cross-reference table requires.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table counts the free object 0 as well: with three pages there are 9 objects, so the
    // header reads "0 10" and the trailer's Size is 10.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes long. Ten digits, a blank, five digits,
        // a blank, "n", a blank and the newline make up that length, so the blank before the
        // newline has to stay.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// A card with one merged field.
bool WritePdfBackgroundCard(Workspace& workspace, const CString& path)
{
    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    // The size goes into the page setup and into the document's own fields, both in dots and in
    // thousandths of a dot. Change them together, or the card has two sizes.
    doc.PageSetup.pageWidth = batchcard::Dots(batchcard::kWidthDots);
    doc.PageSetup.pageHeight = batchcard::Dots(batchcard::kHeightDots);
    doc.PageSetup.pageWidthDots = doc.PageWidthDots = batchcard::kWidthDots;
    doc.PageSetup.pageHeightDots = doc.PageHeightDots = batchcard::kHeightDots;
    doc.PageWidth = batchcard::kWidthDots * 1000;
    doc.PageHeight = batchcard::kHeightDots * 1000;
    doc.SetOrientation(0);
    doc.PageSetup.SetOrientation(0);
    FontStyleRequest style;
    style.pointSize = 1200;
    const int font = ResolveStyledFont(doc, u"Liberation Sans", style, 0, 0).number;
    // Without a usable font number the run below could not be set, so the card is not written and
    // the caller's ASSERT_TRUE stops the test.
    if (font < 1)
        return false;
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = batchcard::Dots(75);
    box->y = batchcard::Dots(80);
    box->boxWidth = batchcard::Dots(640);
    box->boxHeight = batchcard::Dots(70);
    // NAME is the header of the only column in each people.csv the tests write. The run carries
    // the same reference text as the box, in the resolved font.
    box->fieldReference = u"$$NAME.";
    box->runs.Add(batchcard::Run(box->fieldReference, font));
    doc.DataSettings.dataFileName = u"people.csv";
    return SaveDesignFile(doc, path);
}

// One blank between words.
std::string PdfBackgroundPageText(const std::string& file, size_t page)
{
    // pdftotext counts pages from 1, and giving the same number as first and last page limits the
    // output to that page.
    const std::string number = std::to_string(page);
    std::string text =
        pdftest::RunCommand("pdftotext -f " + number + " -l " + number + " " + pdftest::Quote(file) + " -").output;
    // Line breaks and the form feed that pdftotext puts after a page become blanks too, so the
    // text compares as one line. The cast is needed because isspace is undefined for negative char
    // values.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }, ' ');
    // The predicate matches only two blanks in a row, so double letters survive: "Ann  Lee"
    // becomes "Ann Lee", not "An Le".
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }), text.end());
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}

// One job and what its PDF must hold. An empty page list means that no PDF may come out. The last
// two members have defaults, so a row may stop after its pages, but a row with conditions has to
// give the run error as "" first.
struct PdfBackgroundCase {
    const char* name;
    const char* entry;               // the FORMS entry
    std::vector<std::string> pages;  // each page's text, in order
    const char* runError = "";       // a line of the run log, or ""
    const char* conditions = "";     // job condition lines
};

// WithParamInterface adds the row to a fixture that already has its own base, so the test can use
// both GetParam and the application set up by AppFixture.
class PdfBackgroundBatch : public AppFixture, public ::testing::WithParamInterface<PdfBackgroundCase> {};

// Writes the cards, the background, the data and the job file for one row, runs the batch on the
// job, then checks the run log, the page count and the text of each page in order.
TEST_P(PdfBackgroundBatch, ComposesTheRecordsOverTheCopiedPages)
{
    const PdfBackgroundCase& row = GetParam();
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    // Set by OR so that the other options held in the same word keep their values.
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    ASSERT_TRUE(WritePdfBackgroundCard(workspace, Wide("user/Forms/Card.dtd")));
    ASSERT_TRUE(WritePdfBackgroundCard(workspace, Wide("user/Forms/Plain.dtd")));
    WriteFile("user/Forms/Letter.pdf", PdfBackgroundPages(3));
    // A row with conditions gets two more records, because its job action fires at Bob and the
    // walk needs records after him to show where they land.
    WriteFile("user/Data/people.csv", std::string("NAME\r\nAnn Lee\r\nBob Kay\r\n") + (*row.conditions ? "Cy Dunn\r\nDi Eve\r\n" : ""));
    WriteFile("user/Forms/Job.hvj", std::string("// Job Setup File\n\nFORMS={") + row.entry +
                                        "}\n\nDATA={NAME=people.csv,DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,"
                                        "TEXTQUAL=NONE}\n\nADVANCE=NO\nDUPLEX=SIMPLEX\n" + row.conditions);
    // The answer is given ahead, as CreatePdfOfFile comes back only with the finished result and
    // the test cannot step in between.
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    // Joined into one string, so an expected error may stand anywhere in the log, while a row
    // without one demands that the log is empty.
    std::string runLog;
    for (const CString& line : result.runErrors)
        runLog += platform::Utf16ToUtf8(line) + "\n";
    if (*row.runError)
        EXPECT_NE(runLog.find(row.runError), std::string::npos) << runLog;
    else
        EXPECT_EQ(runLog, "");
    // A row that expects no PDF ends here, since the checks below read the file. It has to shut
    // the application down itself before it returns.
    if (row.pages.empty()) {
        EXPECT_FALSE(result.pdf);
        app_.ExitInstance();
        return;
    }
    ASSERT_TRUE(result.pdf);
    const std::string file = platform::Utf16ToUtf8(*result.pdf);
    const pdftest::CommandResult info = pdftest::RunCommand("pdfinfo " + pdftest::Quote(file));
    // The number starts 6 characters on, after "Pages:", and stoul skips the blanks before it. The
    // check for npos comes first because npos + 6 would wrap round to 5 and read from the wrong
    // place.
    const size_t pages = info.output.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.output;
    EXPECT_EQ(std::stoul(info.output.substr(pages + 6)), row.pages.size()) << info.output;
    for (size_t page = 0; page < row.pages.size(); ++page)
        EXPECT_EQ(PdfBackgroundPageText(file, page + 1), row.pages[page]) << "page " << page + 1;
    app_.ExitInstance();
}

// With three source pages, ":*" gives each of two records the whole file, 6 pages. ":2" starts
// cycles at pages 1 and 3, so Ann and Bob share one pass of 3 pages. A second form adds a page per
// record: 2 x (3 + 1) = 8. Inserted after Bob's set of 4 pages, the file takes Cy on page 1 and Di
// on page 3 under ":2", 7 pages in all. Copied plainly it takes no record, so Cy and Di follow
// with two pages each, 11 in all.
INSTANTIATE_TEST_SUITE_P(
    Cycles, PdfBackgroundBatch,
    ::testing::Values(
        PdfBackgroundCase{"WholeFile", "Card.dtd,Letter.pdf:*",
                          {"Ann Lee Source page 1", "Source page 2", "Source page 3", "Bob Kay Source page 1",
                           "Source page 2", "Source page 3"}},
        PdfBackgroundCase{"TwoPages", "Card.dtd,Letter.pdf:2",
                          {"Ann Lee Source page 1", "Source page 2", "Bob Kay Source page 3"}},
        PdfBackgroundCase{"FirstPageOnly", "Card.dtd,Letter.pdf",
                          {"Ann Lee Source page 1", "Source page 2", "Source page 3", "Bob Kay Source page 1",
                           "Source page 2", "Source page 3"}},
        // In a job of two forms each record's set holds the copied pages,
        // then the plain form's page.
        PdfBackgroundCase{"SecondForm", "Card.dtd,Letter.pdf:*;\n\tPlain.dtd,",
                          {"Ann Lee Source page 1", "Source page 2", "Source page 3", "Ann Lee",
                           "Bob Kay Source page 1", "Source page 2", "Source page 3", "Bob Kay"}},
        PdfBackgroundCase{"MissingFile", "Card.dtd,Gone.pdf:2", {}, "Cannot find input file"},
        // A file a job action inserts as the walk goes on from Bob's set:
        // the form that gives ":n" is composed over it cycle by cycle, the
        // records it takes placed there; copied as it is otherwise.
        PdfBackgroundCase{"InsertedCycles", "Card.dtd,:2;\n\tPlain.dtd,",
                          {"Ann Lee", "Ann Lee", "Bob Kay", "Bob Kay", "Cy Dunn Source page 1", "Source page 2",
                           "Di Eve Source page 3"},
                          "",
                          "CONDITIONS=1 {NAME,=,'Bob Kay',T}(0,,0,0,,0,0,,,,,,,,,Letter.pdf,)..\n"},
        PdfBackgroundCase{"InsertedPlain", "Card.dtd,;\n\tPlain.dtd,",
                          {"Ann Lee", "Ann Lee", "Bob Kay", "Bob Kay", "Source page 1", "Source page 2",
                           "Source page 3", "Cy Dunn", "Cy Dunn", "Di Eve", "Di Eve"},
                          "",
                          "CONDITIONS=1 {NAME,=,'Bob Kay',T}(0,,0,0,,0,0,,,,,,,,,Letter.pdf,)..\n"}),
    [](const ::testing::TestParamInfo<PdfBackgroundCase>& info) { return std::string(info.param.name); });

// Counts occurrences that do not overlap. The part must not be empty, or the search would never
// move on. It matches prefixes too: "Source page 1" would also be found in "Source page 10", so
// the test files stay below ten pages.
size_t PdfBackgroundCount(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The imposed jobs are written out in each test, so this fixture carries no row.
class PdfBackgroundSheet : public AppFixture {};

// On an imposed sheet each up shows the file's next page behind its record,
// round again after the last page.
TEST_F(PdfBackgroundSheet, EachUpShowsTheNextPageBehindItsRecord)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    ASSERT_TRUE(WritePdfBackgroundCard(workspace, Wide("user/Forms/Card.dtd")));
    WriteFile("user/Forms/Letter.pdf", PdfBackgroundPages(3));
    // One record more than the file has pages, so the fourth up has to go round to page 1 again.
    WriteFile("user/Data/people.csv", "NAME\r\nAnn Lee\r\nBob Kay\r\nCy Dunn\r\nDi Eve\r\n");
    WriteFile("user/Forms/Job.hvj",
              "// Job Setup File\n\nFORMS={Card.dtd,Letter.pdf:*}\n\nDATA={NAME=people.csv,DATATYPE=DELIMITED,"
              "LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\nPAPERSIZE=2550,3300\nADVANCE=NO\nDUPLEX=SIMPLEX\n"
              "MULTIUP=1,5,2,0\n");
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    EXPECT_TRUE(result.runErrors.empty());
    ASSERT_TRUE(result.pdf);
    const std::string file = platform::Utf16ToUtf8(*result.pdf);
    const pdftest::CommandResult info = pdftest::RunCommand("pdfinfo " + pdftest::Quote(file));
    const size_t pages = info.output.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.output;
    EXPECT_EQ(std::stoul(info.output.substr(pages + 6)), 1u) << info.output;
    const std::string sheet = PdfBackgroundPageText(file, 1);
    // Counting each name, rather than comparing the whole text, leaves the order in which
    // pdftotext reads the ups out of the check.
    for (const char* name : {"Ann Lee", "Bob Kay", "Cy Dunn", "Di Eve"})
        EXPECT_EQ(PdfBackgroundCount(sheet, name), 1u) << name << " in " << sheet;
    // Ann, Bob, Cy and Di take pages 1, 2, 3 and 1, so page 1 shows twice and the others once.
    EXPECT_EQ(PdfBackgroundCount(sheet, "Source page 1"), 2u) << sheet;
    EXPECT_EQ(PdfBackgroundCount(sheet, "Source page 2"), 1u) << sheet;
    EXPECT_EQ(PdfBackgroundCount(sheet, "Source page 3"), 1u) << sheet;
    // Each page lies on its up: its line 2 points right of the record's
    // name and 97.2 points below it, as on the card.
    struct Word {
        double x, y;
        std::string text;
    };
    // The counts above would also hold if a page lay behind the wrong up, so the positions are
    // compared as well.
    std::vector<Word> words;
    // The -bbox output gives every word its own box, measured from the top left, so a larger y
    // lies lower. A source line arrives as three words, of which "Source" marks its start.
    const std::string boxes = pdftest::RunCommand("pdftotext -bbox " + pdftest::Quote(file) + " -").output;
    // The groups are xMin, yMin and the word. The raw string needs its "re" delimiter because the
    // pattern itself contains a closing bracket followed by a quote.
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    // The iterator refers to both the text and the regex without copying them, so they have to be
    // named variables that outlive the loop.
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    int sources = 0;
    for (const Word& source : words) {
        if (source.text != "Source")
            continue;
        ++sources;
        // The source line starts 20 points from its page's left edge and the name 18 points from
        // it, as 75 dots at 300 to the inch are 18 points: hence the 2. Half a point is left for
        // rounding.
        const bool onItsUp = std::any_of(words.begin(), words.end(), [&source](const Word& name) {
            return std::abs(name.x + 2 - source.x) < 0.5 && std::abs(name.y + 97.2 - source.y) < 0.5;
        });
        EXPECT_TRUE(onItsUp) << "Source at " << source.x << "," << source.y;
    }
    // Without this count the loop would pass on a sheet where no "Source" was found.
    EXPECT_EQ(sources, 4);
    app_.ExitInstance();
}

// A stack the run works out (a negative stack setting) takes its lines from
// the background's pages: with two pages each stack is one sheet, so the
// first sheet shows the first four records and the second the next four.
TEST_F(PdfBackgroundSheet, AWorkedOutStackTakesItsLinesFromTheBackgroundsPages)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    ASSERT_TRUE(WritePdfBackgroundCard(workspace, Wide("user/Forms/Card.dtd")));
    WriteFile("user/Forms/Letter.pdf", PdfBackgroundPages(2));
    // Eight records fill two sheets of four ups. The names are single words with none inside
    // another, so each can be counted alone.
    WriteFile("user/Data/people.csv", "NAME\r\nAnn\r\nBob\r\nCyd\r\nDot\r\nEve\r\nFay\r\nGus\r\nHal\r\n");
    WriteFile("user/Forms/Job.hvj",
              "// Job Setup File\n\nFORMS={Card.dtd,Letter.pdf:*}\n\nDATA={NAME=people.csv,DATATYPE=DELIMITED,"
              "LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\nPAPERSIZE=2550,3300\nADVANCE=NO\nDUPLEX=SIMPLEX\n"
              "MULTIUP=1,2,2,0,0,0,0,-1\n");
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    EXPECT_TRUE(result.runErrors.empty());
    ASSERT_TRUE(result.pdf);
    const std::string file = platform::Utf16ToUtf8(*result.pdf);
    // Each name is looked for on its own sheet, so a stack of another depth, which would spread
    // neighbouring records over different sheets, fails here.
    const std::vector<std::vector<const char*>> sheets = {{"Ann", "Bob", "Cyd", "Dot"}, {"Eve", "Fay", "Gus", "Hal"}};
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        const std::string text = PdfBackgroundPageText(file, sheet + 1);
        for (const char* name : sheets[sheet])
            EXPECT_EQ(PdfBackgroundCount(text, name), 1u) << name << " on sheet " << sheet + 1 << ": " << text;
        // The four ups run through the two pages as 1, 2, 1, 2, on the first sheet and again on
        // the second.
        EXPECT_EQ(PdfBackgroundCount(text, "Source page 1"), 2u) << text;
        EXPECT_EQ(PdfBackgroundCount(text, "Source page 2"), 2u) << text;
    }
    app_.ExitInstance();
}

// Duplex sheets of two forms: each form's ups show its own file, the
// fronts the front's and the backs the back's.
TEST_F(PdfBackgroundSheet, DuplexSidesShowTheirOwnFormsFiles)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    ASSERT_TRUE(WritePdfBackgroundCard(workspace, Wide("user/Forms/Card.dtd")));
    ASSERT_TRUE(WritePdfBackgroundCard(workspace, Wide("user/Forms/Plain.dtd")));
    // The two labels differ so that the text of a side tells which file lies behind it.
    WriteFile("user/Forms/Front.pdf", PdfBackgroundPages(1, "Front design "));
    WriteFile("user/Forms/Back.pdf", PdfBackgroundPages(1, "Back design "));
    WriteFile("user/Data/people.csv", "NAME\r\nAnn Lee\r\nBob Kay\r\nCy Dunn\r\n");
    WriteFile("user/Forms/Job.hvj",
              "// Job Setup File\n\nFORMS={Card.dtd,Front.pdf;\n\tPlain.dtd,Back.pdf}\n\nDATA={NAME=people.csv,"
              "DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\nPAPERSIZE=2550,3300\nADVANCE=NO\n"
              "DUPLEX=DUPLEX\nMULTIUP=1,5,2,0\n");
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    EXPECT_TRUE(result.runErrors.empty());
    ASSERT_TRUE(result.pdf);
    const std::string file = platform::Utf16ToUtf8(*result.pdf);
    // The three records fit on one sheet, so page 1 of the PDF is its front and page 2 its back.
    for (const size_t side : {1u, 2u}) {
        SCOPED_TRACE(side == 1 ? "front" : "back");
        const std::string sheet = PdfBackgroundPageText(file, side);
        for (const char* name : {"Ann Lee", "Bob Kay", "Cy Dunn"})
            EXPECT_EQ(PdfBackgroundCount(sheet, name), 1u) << name << " in " << sheet;
        // Each file has a single page, which repeats behind all three records. The other file's
        // label is searched without its number, so any trace of it on this side counts.
        EXPECT_EQ(PdfBackgroundCount(sheet, side == 1 ? "Front design 1" : "Back design 1"), 3u) << sheet;
        EXPECT_EQ(PdfBackgroundCount(sheet, side == 1 ? "Back design" : "Front design"), 0u) << sheet;
    }
    app_.ExitInstance();
}

}  // namespace
