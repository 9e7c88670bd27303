// A card with fixed content (border, firm's name) whose title is drawn as
// POSTNET bars through the barcode face, without a frame, over titles of
// five, nine and eleven digits: poppler renders the PDF and finds each
// card's name, and below it the card's bars are counted and measured. Each
// card carries its own digits' bars (a frame bar at each end, five a digit
// and five for the check digit) at the pitch of every other card, on one
// core and on all.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ProgramRunSupport.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Two sheets of ten cards.
constexpr int kPostalBarsRecords = 20;
constexpr int kPostalBarsDpi = 300;

int DigitsOfRecord(int record)
{
    static constexpr int kDigits[] = {5, 9, 11, 9};
    return kDigits[record % 4];
}

// The bars the deepest row of the band crosses, and how far they reach
// (pixels from the first bar's left to the last bar's right).
struct CountedBars {
    int bars = 0;
    int span = 0;
};

CountedBars CountBars(const programtest::GreyPicture& page, int left, int right, int top, int bottom)
{
    CountedBars best;
    for (int y = std::max(top, 0); y < std::min(bottom, page.height); ++y) {
        int runs = 0, first = -1, last = -1;
        bool dark = false;
        for (int x = std::max(left, 0); x < std::min(right, page.width); ++x) {
            const bool now = page.At(x, y) < 128;
            if (now && !dark)
                ++runs;
            if (now) {
                first = first < 0 ? x : first;
                last = x;
            }
            dark = now;
        }
        if (runs > best.bars)
            best = {runs, last - first};
    }
    return best;
}

class ProgramPostalBars : public ::testing::Test {
protected:
    ProgramPostalBars() : root_(fs::temp_directory_path() / ("torvanis-postal-bars-" + std::to_string(::getpid())))
    {
        fs::remove_all(root_);
        programtest::CopyExampleUserFolder(root_ / "Torvanis", kPostalBarsRecords);
    }
    ~ProgramPostalBars() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The titles become digits, their count changing from card to card.
    void MakeCard()
    {
        const fs::path folder = root_ / "Torvanis";
        const std::string command =
            testpaths::ExampleToolPath() + " " + folder.string() + " --card-postal-bars CardBars >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ofstream data(folder / "Data" / "BusinessCards.csv", std::ios::binary | std::ios::trunc);
        data << "NAME,TITLE,EMAIL\r\n";
        for (int record = 1; record <= kPostalBarsRecords; ++record) {
            std::string digits;
            for (int i = 0; i < DigitsOfRecord(record); ++i)
                digits += static_cast<char>('0' + (record + i) % 10);
            data << "Card Holder " << record << "," << digits << ",holder." << record << "@example.com\r\n";
        }
    }

    fs::path CreatePdf(const std::string& name)
    {
        const fs::path folder = root_ / "Torvanis";
        fs::remove_all(folder / "Output");
        const programtest::Finished finished =
            programtest::StartProgram({"--settings", (root_ / name / "settings").string(), "--user-folder",
                                       folder.string(), "--create-pdf", (folder / "Forms" / "CardBars.hvj").string()},
                                      {root_ / name / "home", root_ / name / "run"}, root_ / name / "out")
                .Wait();
        EXPECT_EQ(finished.status, 0) << finished.err;
        const fs::path kept = root_ / (name + ".pdf");
        fs::copy_file(folder / "Output" / "CardBars.pdf", kept, fs::copy_options::overwrite_existing);
        return kept;
    }

    // Each record's bars, found below its name on its page.
    std::map<int, CountedBars> BarsOfCards(const fs::path& pdf)
    {
        std::map<int, CountedBars> cards;
        const std::string stem = (root_ / "page").string();
        for (int page = 1;; ++page) {
            const std::string number = std::to_string(page);
            const std::string words = (root_ / "words.html").string();
            const std::string render = "pdftoppm -r " + std::to_string(kPostalBarsDpi) + " -gray -f " + number +
                                       " -l " + number + " -singlefile '" + pdf.string() + "' '" + stem +
                                       "' 2>/dev/null && pdftotext -bbox -f " + number + " -l " + number + " '" +
                                       pdf.string() + "' '" + words + "'";
            if (std::system(render.c_str()) != 0)
                break;
            const programtest::GreyPicture picture = programtest::ReadGreyPicture(stem + ".pgm");
            EXPECT_GT(picture.width, 0) << "page " << page;
            const std::string text = programtest::ReadText(words);
            static const std::regex kName(
                "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Card</word>\\s*"
                "<word[^>]*>Holder</word>\\s*<word[^>]*>([0-9]+)</word>");
            for (auto found = std::sregex_iterator(text.begin(), text.end(), kName); found != std::sregex_iterator();
                 ++found) {
                // The bars start under the name, within the card's 3.5 inches.
                const double scale = kPostalBarsDpi / 72.0;
                const double x = std::stod((*found)[1]), y = std::stod((*found)[2]);
                cards[std::stoi((*found)[3])] =
                    CountBars(picture, static_cast<int>((x - 9) * scale), static_cast<int>((x + 220) * scale),
                              static_cast<int>(y * scale), static_cast<int>((y + 30) * scale));
            }
            fs::remove(stem + ".pgm");
        }
        return cards;
    }

    void ExpectBarsOfOwnDigits(const fs::path& pdf)
    {
        const std::map<int, CountedBars> cards = BarsOfCards(pdf);
        ASSERT_EQ(cards.size(), static_cast<size_t>(kPostalBarsRecords));
        std::vector<double> pitches;
        for (const auto& [record, counted] : cards) {
            EXPECT_EQ(counted.bars, 2 + 5 * (DigitsOfRecord(record) + 1)) << "card " << record;
            pitches.push_back(static_cast<double>(counted.span) / std::max(1, counted.bars - 1));
        }
        std::vector<double> sorted = pitches;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        // A card drawn at another record's length has its bars twice as far
        // apart, or half; the face's own end spaces vary the pitch a little.
        for (const auto& [record, counted] : cards) {
            const double pitch = pitches[static_cast<size_t>(std::distance(cards.begin(), cards.find(record)))];
            EXPECT_NEAR(pitch, median, median * 0.15)
                << "card " << record << " of " << DigitsOfRecord(record) << " digits: " << counted.bars
                << " bars across " << counted.span << " pixels";
        }
    }

    fs::path root_;
};

TEST_F(ProgramPostalBars, EachCardsBarsSpanItsOwnDigitsOnOneCoreAndOnAll)
{
    MakeCard();
    {
        const programtest::OneCore narrowed;
        ExpectBarsOfOwnDigits(CreatePdf("one"));
    }
    ExpectBarsOfOwnDigits(CreatePdf("all"));
}

}  // namespace
