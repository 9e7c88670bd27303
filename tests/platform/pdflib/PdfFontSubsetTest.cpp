// Embedded faces are written once, as subsets of the glyphs drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "PdfTestSupport.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

// The rows of pdffonts for fonts, without its two heading lines.
std::vector<std::string> FontRows(const std::filesystem::path& path)
{
    // The output is read whatever the exit status; if the tool fails, few or no rows come back and
    // the caller's count check fails.
    std::istringstream lines(RunCommand("pdffonts " + Quote(path)).output);
    std::vector<std::string> rows;
    std::string line;
    for (int skipped = 0; std::getline(lines, line);)
        if (skipped++ >= 2 && !line.empty())
            rows.push_back(line);
    return rows;
}

// The tests compare what was drawn with what pdffonts, pdftotext and a rendering find. Text
// extraction relies on the Unicode map and rendering on the outlines, so one can succeed where the
// other fails.
class PdfFontSubsetTest : public pdftest::PdfLibraryTest {
protected:
    // Reports a missing font by name but cannot stop the test, since it returns a value; callers
    // assert the id again before they use it.
    int32_t AddFont(const char16_t* name)
    {
        const int32_t font = f().DPLAddTrueTypeFont(lib(), name, 1);
        EXPECT_GT(font, 0) << platform::Utf16ToUtf8(name)
                           << " is not installed (fonts-dejavu-core, fonts-liberation)";
        return font;
    }

    // Takes UTF-8 and hands the library UTF-16, so a character beyond U+FFFF such as U+1F600
    // arrives as two code units.
    void Draw(int32_t font, double y, const std::string& utf8)
    {
        ASSERT_EQ(f().DPLSelectFont(lib(), font), 1);
        f().DPLSetTextSize(lib(), 14);
        ASSERT_EQ(f().DPLDrawText(lib(), 72, y, platform::Utf8ToUtf16(utf8).c_str()), 1);
    }

    // Dark pixels of a page rendered in grey: glyphs missing from an
    // embedded subset draw nothing.
    long DarkPixels(const std::filesystem::path& pdf, int page)
    {
        const auto prefix = Scratch("render-" + std::to_string(page));
        const std::string number = std::to_string(page);
        // At 72 dpi one pixel is one point. The singlefile option leaves the page number out of
        // the file's name, so the page is put into the prefix to keep renderings apart.
        EXPECT_EQ(RunCommand("pdftoppm -gray -r 72 -singlefile -f " + number + " -l " + number + " " +
                             Quote(pdf) + " " + Quote(prefix))
                      .status,
                  0);
        std::ifstream in(prefix.string() + ".pgm", std::ios::binary);
        const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch header;
        // The last \s stands for exactly one character, because samples begin right after it.
        // Repeating it could swallow dark samples whose values happen to be whitespace. The -1
        // fails any check for a minimum of dark pixels.
        if (!std::regex_search(image, header, std::regex("^P5\\s+\\d+\\s+\\d+\\s+255\\s")))
            return -1;
        long dark = 0;
        // The cast matters where char is signed: white, 255, would read as -1 and count as dark.
        for (size_t i = static_cast<size_t>(header.length(0)); i < image.size(); ++i)
            dark += static_cast<unsigned char>(image[i]) < 128 ? 1 : 0;
        return dark;
    }
};

TEST_F(PdfFontSubsetTest, TwoFacesOnThreePagesAreEmbeddedOnceAsSubsets)
{
    f().DPLSetOrigin(lib(), 1);
    // Each face also under a second name of the same file: "Times New Roman"
    // is Liberation Serif here, and a code page suffix names the same face.
    const int32_t sans = AddFont(u"DejaVu Sans");
    const int32_t serif = AddFont(u"Liberation Serif");
    ASSERT_GT(sans, 0);
    ASSERT_GT(serif, 0);
    const std::string pages[3][2] = {
        {"Καλημέρα κόσμε", "Page one"},
        {"Привет, мир", "Page two"},
        {"Smile \U0001F600 ok", "Page three"},
    };
    for (int page = 0; page < 3; ++page) {
        if (page > 0) {
            ASSERT_EQ(f().DPLNewPage(lib()), page + 1);
        }
        // The sample text names only the letters of "Привет", but "мир" is drawn as well and must
        // come back, so neither the sample nor the code page may limit the glyphs embedded.
        const int32_t sansHere =
            page == 1 ? f().DPLAddTrueTypeSubsettedFont(lib(), u"DejaVu Sans {1252}", u"Привет", 0) : sans;
        const int32_t serifHere = page == 2 ? AddFont(u"Times New Roman") : serif;
        Draw(sansHere, 100, pages[page][0]);
        Draw(serifHere, 200, pages[page][1]);
    }
    const auto path = Save("subsets.pdf");

    const auto check = RunCommand("qpdf --check " + Quote(path));
    EXPECT_EQ(check.status, 0) << check.output;

    const auto rows = FontRows(path);
    // Two rows, although the pages use four font requests: names that lead to the same face must
    // share one embedded program.
    ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
    // The rows are joined because the order in which the fonts are listed does not matter.
    EXPECT_THAT(rows[0] + "\n" + rows[1], ContainsRegex("[A-Z]{6}\\+DejaVuSans .* yes yes yes"));
    EXPECT_THAT(rows[0] + "\n" + rows[1], ContainsRegex("[A-Z]{6}\\+LiberationSerif .* yes yes yes"));

    // The font programs (their lengths before compression) are a small part
    // of the faces' files.
    const std::string objects = RunCommand("qpdf --json " + Quote(path)).output;
    const std::regex programLength("\"/Length1\": ([0-9]+)");
    std::vector<uintmax_t> programs;
    for (auto it = std::sregex_iterator(objects.begin(), objects.end(), programLength); it != std::sregex_iterator();
         ++it)
        programs.push_back(std::stoull((*it)[1]));
    ASSERT_EQ(programs.size(), 2u) << objects.substr(0, 2000);
    uintmax_t faces = 0;
    // The format prints the bare path without a newline, so the output can be used directly as a
    // file name.
    for (const char* face : {"DejaVu Sans", "Liberation Serif"})
        faces += std::filesystem::file_size(RunCommand("fc-match -f '%{file}' '" + std::string(face) + "'").output);
    // Both programs together must stay below a fifth of the two installed files, which a face
    // embedded whole would easily exceed.
    EXPECT_LT((programs[0] + programs[1]) * 5, faces) << programs[0] << " + " << programs[1] << " of " << faces;

    for (int page = 0; page < 3; ++page) {
        const std::string number = std::to_string(page + 1);
        const auto text = RunCommand("pdftotext -f " + number + " -l " + number + " " + Quote(path) + " -").output;
        EXPECT_THAT(text, HasSubstr(pages[page][0]));
        EXPECT_THAT(text, HasSubstr(pages[page][1]));
    }
}

TEST_F(PdfFontSubsetTest, TextDrawnAfterASaveIsInTheNextSave)
{
    // The first save settles a subset holding the letters of "Alpha". The Greek letters come
    // afterwards, so the second save has to build the subset again from everything drawn so far.
    const int32_t sans = AddFont(u"DejaVu Sans");
    ASSERT_GT(sans, 0);
    Draw(sans, 100, "Alpha");
    const auto first = Save("first.pdf");
    ASSERT_EQ(f().DPLNewPage(lib()), 2);
    Draw(sans, 100, "ΩΨΦ");
    const auto second = Save("second.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(second)).status, 0);
    EXPECT_THAT(RunCommand("pdftotext " + Quote(second) + " -").output, HasSubstr("ΩΨΦ"));
    // Finding the text above proves the character map but not the outlines; dark pixels on page 2
    // show that the new glyphs are really there.
    EXPECT_GT(DarkPixels(second, 2), 20);
    EXPECT_THAT(RunCommand("pdffonts " + Quote(first)).output, ContainsRegex("\\+DejaVuSans .* yes yes yes"));
}

// Pages taken into another document after a save carry every glyph they draw.
TEST_F(PdfFontSubsetTest, PagesTakenIntoAnotherDocumentAfterASaveKeepTheirGlyphs)
{
    const int32_t source = f().DPLSelectedDocument(lib());
    const int32_t sans = AddFont(u"DejaVu Sans");
    ASSERT_GT(sans, 0);
    Draw(sans, 100, "Alpha");
    // Saved for its effect on the source's font, not for the file. The Greek text below is drawn
    // later, and the source is not saved again before its page is copied.
    Save("source.pdf");
    Draw(sans, 300, "ΩΨΦ");

    const int32_t target = f().DPLNewDocument(lib());
    ASSERT_GT(target, 0);
    ASSERT_EQ(f().DPLSelectDocument(lib(), target), 1);
    // Copies from the source by its id into the selected target. The page must bring glyphs that
    // no saved subset of the source contains yet.
    ASSERT_NE(f().DPLCopyPageRanges(lib(), source, u"1"), 0);
    const auto path = Save("target.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    const auto text = RunCommand("pdftotext " + Quote(path) + " -").output;
    EXPECT_THAT(text, HasSubstr("Alpha"));
    EXPECT_THAT(text, HasSubstr("ΩΨΦ"));
}

}  // namespace
