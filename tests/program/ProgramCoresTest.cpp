// A job's PDF made by the program on one core and on every core it may use:
// the two files are the same, byte for byte, and so are the run's errors.
// The workers the run uses follow the cores the process may run on, so the
// one-core run is started with its affinity narrowed.

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRunSupport.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Ten cards a sheet: thirty sheets, the last one part full.
constexpr int kProgramCoresRecords = 297;

using programtest::OneCore;

// A job of the example user folder, as the case prepares it.
struct CoresCase {
    const char* name;
    const char* job;  // the job file in Forms
    // Run on the copied user folder before both runs.
    void (*prepare)(const fs::path& folder);
    bool runError = false;  // the run reports an error
};

void KeepExample(const fs::path&) {}

// The card without its QR Code: its pages go to the workers a few at a time,
// and thirty sheets end with a part-full group.
void MakePlainCard(const fs::path& folder)
{
    const std::string command = testpaths::ExampleToolPath() + " " + folder.string() + " --no-qr Plain >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// A card of data boxes alone: no static content is captured, so each up
// composes the boxes the record's load merged.
void MakeFieldsOnlyCard(const fs::path& folder)
{
    const std::string command =
        testpaths::ExampleToolPath() + " " + folder.string() + " --fields-only FieldsOnly >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// The title drawn as POSTNET bars through the barcode face without a frame:
// the bars are as long as the record's digits measure, five, nine or eleven
// of them, changing from card to card.
void PostalBarsCard(const fs::path& folder, const std::string& variant)
{
    const std::string command =
        testpaths::ExampleToolPath() + " " + folder.string() + " " + variant + " PostalBars >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    static constexpr int kDigits[] = {5, 9, 11, 9};
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n > 0) {
            std::string digits;
            for (int i = 0; i < kDigits[n % 4]; ++i)
                digits += static_cast<char>('0' + (n + i) % 10);
            const size_t title = line.find(',') + 1;
            line.replace(title, line.find(',', title) - title, digits);
        }
        rewritten += line + "\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
}

// On a card of data boxes alone.
void PostalBarsOfTitles(const fs::path& folder)
{
    PostalBarsCard(folder, "--postal-bars");
}

// On the card with its border and firm's name: each up draws the copies of
// the boxes beside the captured fixed content.
void PostalBarsOnFixedCard(const fs::path& folder)
{
    PostalBarsCard(folder, "--card-postal-bars");
}

// Record 150's e-mail too long for the largest symbol: a run error under its
// record amid symbols encoded on the workers.
void OverlongRecord(const fs::path& folder)
{
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (n == 150)
            line += std::string(4000, 'x');
        rewritten += line + "\r\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
}

// One address on every card: its symbol is written once and placed again
// on every sheet.
void OneAddressOnEveryCard(const fs::path& folder)
{
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n > 0)
            line = line.substr(0, line.rfind(',')) + ",info@example.com\r";
        rewritten += line + "\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
}

// Parts of seven sheets: the run saves each part between sheets.
void SplitEverySevenSheets(const fs::path& folder)
{
    std::ofstream(folder / "Forms" / "BusinessCards.hvj", std::ios::binary | std::ios::app) << "PDFSPLITPAGES=7\r\n";
}

// The example job with `from` in its file replaced by `to`.
void ChangeJob(const fs::path& folder, const std::string& from, const std::string& to)
{
    const fs::path job = folder / "Forms" / "BusinessCards.hvj";
    std::string text = programtest::ReadText(job);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
}

// Fronts with their QR Codes, each sheet followed by its back of the plain
// card, the records mirrored behind their fronts; the last back part full.
void FrontsAndBacks(const fs::path& folder)
{
    const std::string command = testpaths::ExampleToolPath() + " " + folder.string() + " --no-qr Back >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,}", "FORMS={BusinessCard.dtd,;\n\tBack.dtd,}");
    ChangeJob(folder, "DUPLEX=SIMPLEX", "DUPLEX=DUPLEX");
}

// Fronts with their QR Codes, backs with a picture on every card and one
// that a rule gives some records.
void PicturesRuleAndBacks(const fs::path& folder)
{
    const std::string command =
        testpaths::ExampleToolPath() + " " + folder.string() + " --pictures Back >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,}", "FORMS={BusinessCard.dtd,;\n\tBack.dtd,}");
    ChangeJob(folder, "DUPLEX=SIMPLEX", "DUPLEX=DUPLEX");
}

// One side of cards with a picture on every card and one that a rule gives
// some records: pictures met first on a worker go to the run, later sheets
// are composed on the workers.
void PicturesAndRule(const fs::path& folder)
{
    const std::string command =
        testpaths::ExampleToolPath() + " " + folder.string() + " --pictures Pictures >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,}", "FORMS={Pictures.dtd,}");
}

// As above, and a job condition gives records with a 7 in their name the
// front again in place of their back: the forms a record walks change
// from record to record.
void PicturesRuleConditionAndBacks(const fs::path& folder)
{
    PicturesRuleAndBacks(folder);
    std::ofstream(folder / "Forms" / "BusinessCards.hvj", std::ios::binary | std::ios::app)
        << "CONDITIONS=2 {NAME,CN,'7',T}(0,BusinessCard.dtd,0,1,,0,0)..\n";
}

// `pages` pages the card's size, each with the line "Background page N" and
// a band of its own shade.
std::string BackgroundPages(int pages)
{
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (int page = 1; page <= pages; ++page) {
        const size_t pageObject = objects.size() + 1;
        const std::string content = std::to_string(page * 0.2) + " g 0 0 252 18 re f\nBT /F1 9 Tf 160 130 Td (Background page " +
                                    std::to_string(page) + ") Tj ET\n";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 252 144] /Resources << /Font << /F1 3 0 R >> >>"
                          " /Contents " + std::to_string(pageObject + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        kids += std::to_string(pageObject) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        const std::string number = std::to_string(offset);
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Each up shows the background's next page behind its record: three pages
// run round ten ups, so each sheet starts on another page.
void PdfBackground(const fs::path& folder)
{
    std::ofstream(folder / "Forms" / "Background.pdf", std::ios::binary) << BackgroundPages(3);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,}", "FORMS={BusinessCard.dtd,Background.pdf:*}");
}

// Both sides on backgrounds of their own, the front's of three pages and
// the back's of two.
void DuplexPdfBackgrounds(const fs::path& folder)
{
    FrontsAndBacks(folder);
    std::ofstream(folder / "Forms" / "Background.pdf", std::ios::binary) << BackgroundPages(3);
    std::ofstream(folder / "Forms" / "BackBackground.pdf", std::ios::binary) << BackgroundPages(2);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,;\n\tBack.dtd,}",
              "FORMS={BusinessCard.dtd,Background.pdf:*;\n\tBack.dtd,BackBackground.pdf:*}");
}

// One up a page: each record's card over the background's first page, its
// other pages copied after it.
void PdfBackgroundOneUp(const fs::path& folder)
{
    std::ofstream(folder / "Forms" / "Background.pdf", std::ios::binary) << BackgroundPages(3);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,}", "FORMS={BusinessCard.dtd,Background.pdf}");
    ChangeJob(folder, "PAPERSIZE=2550,3300\n", "");
    ChangeJob(folder, "MULTIUP=1,5,2,0,225/225,150/150:-0.001;0,0,2,0,0/0,,,,,,,1", "");
}

// A job action inserts the background's pages after record 150's card: the
// run loads and merges the file between pages it composes.
void InsertedPdf(const fs::path& folder)
{
    PdfBackgroundOneUp(folder);
    ChangeJob(folder, "FORMS={BusinessCard.dtd,Background.pdf}", "FORMS={BusinessCard.dtd,}");
    std::ofstream(folder / "Forms" / "BusinessCards.hvj", std::ios::binary | std::ios::app)
        << "CONDITIONS=1 {NAME,=,'Card Holder 150',T}(0,,0,0,,0,0,,,,,,,,,Background.pdf,)..\n";
}

// The records last to first, and record 150's title holding a NUL (a note
// under its record): the records read ahead of the walk follow the reversed
// index, and one whose read says something is left for the walk to read.
void ReversedWithNul(const fs::path& folder)
{
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n == 150)
            line.insert(line.find(',') + 1, std::string(1, '\0'));
        rewritten += line + "\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
    ChangeJob(folder, "DATA={NAME=BusinessCards.csv,", "DATA={NAME=BusinessCards.csv,REVERSE=1,");
}

// Names beyond Latin-1 on some records, measured through the font files
// where the walk lays its boxes out: one at the start of a batch of sheets
// a worker draws, one in its middle and a whole sheet of them.
void NamesBeyondLatin1(const fs::path& folder)
{
    const fs::path data = folder / "Data" / "BusinessCards.csv";
    std::istringstream lines(programtest::ReadText(data));
    std::string line, rewritten;
    for (int n = 0; std::getline(lines, line); ++n) {
        const int record = n - 1;
        if (record == 5 || record == 50 || record == 55 || record == 151 || (record >= 90 && record < 100))
            line.replace(0, line.find(','), "\xC5\x81ucja \xC5\x9Aliwi\xC5\x84ska");
        rewritten += line + "\n";
    }
    std::ofstream(data, std::ios::binary | std::ios::trunc) << rewritten;
}

// The plain card in parts of seven sheets: each part walks the form loaded
// again, and its workers lay out the boxes it has then.
void PlainCardInParts(const fs::path& folder)
{
    MakePlainCard(folder);
    std::ofstream(folder / "Forms" / "Plain.hvj", std::ios::binary | std::ios::app) << "PDFSPLITPAGES=7\r\n";
}

void PlainCardNamesBeyondLatin1(const fs::path& folder)
{
    MakePlainCard(folder);
    NamesBeyondLatin1(folder);
}

void FieldsOnlyNamesBeyondLatin1(const fs::path& folder)
{
    MakeFieldsOnlyCard(folder);
    NamesBeyondLatin1(folder);
}

const CoresCase kCoresCases[] = {
    {"Example", "BusinessCards.hvj", KeepExample},
    {"PlainCard", "Plain.hvj", MakePlainCard},
    {"FieldsOnlyCard", "FieldsOnly.hvj", MakeFieldsOnlyCard},
    {"PlainCardNamesBeyondLatin1", "Plain.hvj", PlainCardNamesBeyondLatin1},
    {"FieldsOnlyNamesBeyondLatin1", "FieldsOnly.hvj", FieldsOnlyNamesBeyondLatin1},
    {"PlainCardInParts", "Plain.hvj", PlainCardInParts},
    {"PostalBarsOfTitles", "PostalBars.hvj", PostalBarsOfTitles},
    {"PostalBarsOnFixedCard", "PostalBars.hvj", PostalBarsOnFixedCard},
    {"RecordWithoutSymbol", "BusinessCards.hvj", OverlongRecord, true},
    {"OneAddressOnEveryCard", "BusinessCards.hvj", OneAddressOnEveryCard},
    {"SplitParts", "BusinessCards.hvj", SplitEverySevenSheets},
    {"Duplex", "BusinessCards.hvj", FrontsAndBacks},
    {"PicturesAndRule", "BusinessCards.hvj", PicturesAndRule},
    {"DuplexPicturesAndRule", "BusinessCards.hvj", PicturesRuleAndBacks},
    {"DuplexPicturesRuleAndCondition", "BusinessCards.hvj", PicturesRuleConditionAndBacks},
    {"PdfBackground", "BusinessCards.hvj", PdfBackground},
    {"DuplexPdfBackgrounds", "BusinessCards.hvj", DuplexPdfBackgrounds},
    {"PdfBackgroundOneUp", "BusinessCards.hvj", PdfBackgroundOneUp},
    {"InsertedPdf", "BusinessCards.hvj", InsertedPdf},
    {"ReversedWithNul", "BusinessCards.hvj", ReversedWithNul, true},
};

class ProgramCores : public ::testing::TestWithParam<CoresCase> {
protected:
    ProgramCores() : root_(fs::temp_directory_path() / ("torvanis-cores-" + std::to_string(::getpid())))
    {
        fs::remove_all(root_);
        programtest::CopyExampleUserFolder(root_ / "Torvanis", kProgramCoresRecords);
    }
    ~ProgramCores() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    struct Run {
        std::string pdf;  // the files the run wrote, each after its name
        std::string errors;  // the run errors it reported, in order
        std::string err;     // the whole error stream, to show a failure
        int status = -1;
    };

    Run CreatePdf(const std::string& name)
    {
        const fs::path folder = root_ / "Torvanis";
        const fs::path job = folder / "Forms" / GetParam().job;
        fs::remove_all(folder / "Output");
        const programtest::Finished finished =
            programtest::StartProgram({"--settings", (root_ / name / "settings").string(), "--user-folder",
                                       folder.string(), "--create-pdf", job.string()},
                                      {root_ / name / "home", root_ / name / "run"}, root_ / name / "out")
                .Wait();
        Run run;
        run.status = finished.status;
        run.err = finished.err;
        std::vector<fs::path> written;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder / "Output"))
            written.push_back(entry.path());
        std::sort(written.begin(), written.end());
        for (const fs::path& file : written)
            run.pdf += file.filename().string() + "\n" + programtest::ReadText(file);
        std::istringstream lines(finished.err);
        for (std::string line; std::getline(lines, line);)
            if (line.find("run error") != std::string::npos)
                run.errors += line + "\n";
        return run;
    }

    fs::path root_;
};

TEST_P(ProgramCores, TheJobsPdfIsTheSameOnOneCoreAndOnAll)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    if (CPU_COUNT(&cores) < 2)
        GTEST_SKIP() << "one core: every run is a one-core run";
    GetParam().prepare(root_ / "Torvanis");
    Run oneCore;
    {
        const OneCore narrowed;
        oneCore = CreatePdf("one");
    }
    const Run allCores = CreatePdf("all");

    ASSERT_GT(oneCore.pdf.size(), 10000u) << oneCore.err;
    EXPECT_EQ(allCores.pdf.size(), oneCore.pdf.size());
    EXPECT_TRUE(allCores.pdf == oneCore.pdf) << "the PDFs differ from byte " << std::mismatch(oneCore.pdf.begin(), oneCore.pdf.end(), allCores.pdf.begin(), allCores.pdf.end()).first - oneCore.pdf.begin();
    EXPECT_EQ(!oneCore.errors.empty(), GetParam().runError) << oneCore.errors;
    EXPECT_EQ(allCores.errors, oneCore.errors);
    EXPECT_EQ(oneCore.status, GetParam().runError ? 4 : 0) << oneCore.err;
    EXPECT_EQ(allCores.status, oneCore.status) << allCores.err;
}

INSTANTIATE_TEST_SUITE_P(Jobs, ProgramCores, ::testing::ValuesIn(kCoresCases),
                         [](const ::testing::TestParamInfo<CoresCase>& info) { return std::string(info.param.name); });

}  // namespace
