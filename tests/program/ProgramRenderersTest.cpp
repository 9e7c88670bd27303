// The example job's PDF as three independent readers render it (MuPDF,
// poppler and Ghostscript): they paint the same marks, and every card's QR
// Code reads back with its record's address at 150 and at 300 dpi.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRunSupport.h"
#include "platform/barcode/MonoBitmap.h"
#include "platform/barcode/SymbolReader.h"

namespace {

namespace fs = std::filesystem;

// Two sheets of ten cards.
constexpr int kProgramRenderersRecords = 20;

using programtest::GreyPicture;
using programtest::ReadGreyPicture;

// Grey 127 becomes dark and 128 does not, the same limit by which UnmatchedShare takes a pixel of
// its first picture as dark.
platform::MonoBitmap Thresholded(const GreyPicture& picture)
{
    platform::MonoBitmap bitmap(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) < 128)
                bitmap.SetDark(x, y);
    return bitmap;
}

// The share of `a`'s dark pixels with no mark of `b` within a pixel: edges
// fall a pixel apart from reader to reader, and a hairline is lighter in one
// than in another, but a mark one reader leaves out or moves shows.
double UnmatchedShare(const GreyPicture& a, const GreyPicture& b)
{
    long dark = 0, unmatched = 0;
    // The outermost pixels are left out so that each neighbour looked up below lies inside the
    // picture. `b` is read at the coordinates of `a`, so both must have the same size, which the
    // test asserts beforehand.
    for (int y = 1; y + 1 < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) {
            if (a.At(x, y) >= 128)
                continue;
            ++dark;
            bool marked = false;
            // The limit for `b` is laxer than for `a`: a pixel of 100 in `a` is matched by a faint
            // 200 next to it in `b`, but not by 224 or lighter.
            for (int dy = -1; dy <= 1 && !marked; ++dy)
                for (int dx = -1; dx <= 1 && !marked; ++dx)
                    marked = b.At(x + dx, y + dy) < 224;
            unmatched += marked ? 0 : 1;
        }
    // A page without dark pixels counts as wholly unmatched, so a blank rendering fails the test's
    // bound instead of passing it or dividing by zero.
    return dark == 0 ? 1.0 : static_cast<double>(unmatched) / static_cast<double>(dark);
}

// The commands are lambdas without captures, which convert to a plain function pointer. All that
// varies between runs has to come in through the arguments.
struct Renderer {
    const char* name;
    // The command that renders every page of `pdf` at `dpi` as grey PGM
    // files whose names start with `stem`.
    std::string (*command)(const fs::path& pdf, int dpi, const fs::path& stem);
};

// Keeps a path with spaces or shell signs one word of the command line. The path itself must have
// no single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

const Renderer kRenderers[] = {
    {"MuPDF",
     [](const fs::path& pdf, int dpi, const fs::path& stem) {
         // The tool puts the page number in place of %d, so each page gets its own file.
         return "mutool draw -q -r " + std::to_string(dpi) + " -c gray -o " + Quoted(stem.string() + "-%d.pgm") + " " +
                Quoted(pdf);
     }},
    {"poppler",
     [](const fs::path& pdf, int dpi, const fs::path& stem) {
         // pdftoppm takes the bare stem and adds the page number and the ending itself, so there
         // is no %d here.
         return "pdftoppm -r " + std::to_string(dpi) + " -gray " + Quoted(pdf) + " " + Quoted(stem);
     }},
    {"Ghostscript",
     [](const fs::path& pdf, int dpi, const fs::path& stem) {
         // The two AlphaBits settings smooth text and line edges, which this device otherwise
         // draws hard. Without NOPAUSE and BATCH, gs would wait at a prompt after a page and at
         // the end.
         return "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -r" +
                std::to_string(dpi) + " -sOutputFile=" + Quoted(stem.string() + "-%d.pgm") + " " + Quoted(pdf);
     }},
};

class ProgramRenderers : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder. What an
    // earlier process of the same id left is removed first, as the copy does not overwrite files.
    ProgramRenderers() : root_(fs::temp_directory_path() / ("torvanis-renderers-" + std::to_string(::getpid())))
    {
        fs::remove_all(root_);
        programtest::CopyExampleUserFolder(root_ / "Torvanis", kProgramRenderersRecords);
    }
    ~ProgramRenderers() override
    {
        // With an error code given, remove_all reports a failure there instead of throwing, and an
        // exception leaving a destructor would end the test process.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // A failed run is reported but the path is still returned, so the caller has to check that the
    // file exists.
    fs::path CreatePdf()
    {
        const fs::path folder = root_ / "Torvanis";
        const programtest::Finished finished =
            programtest::StartProgram({"--settings", (root_ / "settings").string(), "--user-folder", folder.string(),
                                       "--create-pdf", (folder / "Forms" / "BusinessCards.hvj").string()},
                                      {root_ / "home", root_ / "run"}, root_ / "out")
                .Wait();
        EXPECT_EQ(finished.status, 0) << finished.err;
        return folder / "Output" / "BusinessCards.pdf";
    }

    // The pages as the renderer draws them, in page order.
    std::vector<GreyPicture> Render(const Renderer& renderer, const fs::path& pdf, int dpi)
    {
        // One folder for each renderer and resolution, since every file found in it is taken as a
        // page of this run.
        const fs::path folder = root_ / (std::string(renderer.name) + "-" + std::to_string(dpi));
        fs::create_directories(folder);
        const std::string command = renderer.command(pdf, dpi, folder / "page") + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        // Page numbers of one width or another: by length first, then by name.
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            // A directory lists its files in no set order. Of page-2.pgm and page-10.pgm the
            // shorter name goes first, where plain text order would put page 10 before page 2.
            const std::string x = a.filename().string(), y = b.filename().string();
            return x.size() != y.size() ? x.size() < y.size() : x < y;
        });
        std::vector<GreyPicture> pages;
        for (const fs::path& file : files)
            pages.push_back(ReadGreyPicture(file));
        return pages;
    }

    fs::path root_;
};

TEST_F(ProgramRenderers, ThreeReadersPaintTheSameCardsAndEverySymbolReadsBack)
{
#ifndef TORVANIS_HAVE_ZXING
    // The skip returns from the test, so the comparison of the renderers' marks is left out too,
    // not just the reading of symbols.
    GTEST_SKIP() << "no symbol decoder installed";
#endif
    const fs::path pdf = CreatePdf();
    ASSERT_TRUE(fs::exists(pdf));
    std::vector<std::string> addresses;
    for (int record = 1; record <= kProgramRenderersRecords; ++record)
        addresses.push_back("holder." + std::to_string(record) + "@example.com");
    // Sorted as text, holder.10 comes before holder.2. The symbols read are sorted the same way,
    // so the order in which they are found does not matter, but a missing, doubled or wrong one
    // does.
    std::sort(addresses.begin(), addresses.end());

    for (const int dpi : {150, 300}) {
        // Filled in the order of kRenderers, so one index serves for both the pictures and the
        // renderer's name in the messages below.
        std::vector<std::vector<GreyPicture>> rendered;
        for (const Renderer& renderer : kRenderers) {
            rendered.push_back(Render(renderer, pdf, dpi));
            const std::vector<GreyPicture>& pages = rendered.back();
            // Twenty records at ten a sheet make two pages. The assertion also lets the comparison
            // below use the page count of one renderer for another.
            ASSERT_EQ(pages.size(), 2u) << renderer.name << " at " << dpi << " dpi";
            std::vector<std::string> read;
            for (const GreyPicture& page : pages) {
                ASSERT_GT(page.width, 0) << renderer.name;
                for (std::string& symbol : testing_barcode::ReadSymbols(Thresholded(page), "QRCode"))
                    read.push_back(std::move(symbol));
            }
            std::sort(read.begin(), read.end());
            EXPECT_EQ(read, addresses) << renderer.name << " at " << dpi << " dpi";
        }
        // Both orders of each pair are compared, because UnmatchedShare only sees marks of the
        // first picture that the second lacks. Three renderers make six comparisons a page.
        for (size_t a = 0; a < rendered.size(); ++a)
            for (size_t b = 0; b < rendered.size(); ++b) {
                if (a == b)
                    continue;
                for (size_t page = 0; page < rendered[a].size(); ++page) {
                    const GreyPicture& first = rendered[a][page];
                    const GreyPicture& second = rendered[b][page];
                    ASSERT_EQ(first.width, second.width);
                    ASSERT_EQ(first.height, second.height);
                    // Of 100,000 dark pixels 499 may go unmatched; 500 fail.
                    EXPECT_LT(UnmatchedShare(first, second), 0.005)
                        << kRenderers[a].name << " against " << kRenderers[b].name << ", page " << page + 1 << " at "
                        << dpi << " dpi";
                }
            }
    }
}

}  // namespace
