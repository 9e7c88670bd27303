// Writes press sheets of business cards through the loaded PDF library, as
// an output run does: ten 3.5 x 2 inch cards on a Letter sheet, each card a
// box, a fixed text, two merged texts and (unless switched off) a 0.8-inch QR
// Code of the card's own e-mail address. Reports cards per second, the output
// size, the growth while writing, the process's peak memory and the cards per
// second of CPU time of all its threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pdflib/ProcessMemory.h"
#include "LoadedPdfLibrary.h"
#include "platform/pdflib/PdfLibrary.h"
#include "platform/text/Utf.h"

namespace {

constexpr double kSheetWidth = 612, kSheetHeight = 792;
constexpr double kCardWidth = 252, kCardHeight = 144;
constexpr int kCardColumns = 2, kCardRows = 5;
constexpr double kQRCodeSize = 57.6;

std::u16string Numbered(const char* prefix, int number, const char* suffix)
{
    return platform::Utf8ToUtf16(prefix + std::to_string(number) + suffix);
}

void DrawCard(const platform::PdfFunctions& f, int32_t lib, int32_t font, double left, double top, int record,
              bool qrCode)
{
    f.DPLSetFillColorCMYK(lib, 0.8, 0.1, 0, 0.05);
    f.DPLDrawBox(lib, left, top, kCardWidth, 24, 1);
    f.DPLSelectFont(lib, font);
    f.DPLSetTextColorCMYK(lib, 0, 0, 0, 1);
    f.DPLSetTextSize(lib, 9);
    f.DPLDrawText(lib, left + 18, top + 124, u"Example Ltd. \u00b7 1 Market Street");
    f.DPLSetTextSize(lib, 14);
    f.DPLDrawText(lib, left + 18, top + 60, Numbered("Card Holder ", record, "").c_str());
    f.DPLSetTextSize(lib, 9);
    const std::u16string email = Numbered("card.holder", record, "@example.com");
    f.DPLDrawText(lib, left + 18, top + 78, email.c_str());
    if (qrCode) {
        f.DPLSetFillColorCMYK(lib, 0, 0, 0, 1);
        f.DPLDrawQRCode(lib, left + kCardWidth - kQRCodeSize - 14, top + 40, kQRCodeSize,
                        (u"mailto:" + email).c_str(), 0, 0);
    }
}

void BusinessCardSheets(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    const bool qrCode = state.range(1) != 0;
    const auto output = std::filesystem::temp_directory_path() /
                        ("torvanis-bench-sheets-" + std::to_string(getpid()) + ".pdf");
    const std::u16string outputName = platform::Utf8ToUtf16(output.string());
    const platform::PdfLibrary* library = pdfbench::LoadedPdfLibrary(state);
    if (!library)
        return;
    const auto& f = library->Functions();
    const int32_t lib = library->Instance();
    f.DPLAddTrueTypeFont(lib, u"Arial", 1);  // reads the system's font cache once
    double growth = 0, size = 0, cpu = 0;
    for (auto _ : state) {
        const double before = pdfbench::ResidentMegabytes();
        const double cpuBefore = pdfbench::ProcessCpuSeconds();
        const int32_t document = f.DPLNewDocument(lib);
        f.DPLSetOrigin(lib, 1);
        f.DPLCompressContent(lib);
        const int32_t font = f.DPLAddTrueTypeFont(lib, u"Arial", 1);
        int record = 1;
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            if (sheet > 1)
                f.DPLNewPage(lib);
            f.DPLSetPageDimensions(lib, kSheetWidth, kSheetHeight);
            for (int row = 0; row < kCardRows; ++row)
                for (int column = 0; column < kCardColumns; ++column)
                    DrawCard(f, lib, font, 54 + column * kCardWidth, 36 + row * kCardHeight, record++, qrCode);
        }
        if (f.DPLSaveToFile(lib, outputName.c_str()) != 1) {
            state.SkipWithError("save failed");
            return;
        }
        growth = pdfbench::ResidentMegabytes() - before;
        cpu += pdfbench::ProcessCpuSeconds() - cpuBefore;
        size = static_cast<double>(std::filesystem::file_size(output)) / (1024.0 * 1024.0);
        f.DPLRemoveDocument(lib, document);
    }
    // Set to check the file with other readers.
    if (std::getenv("TORVANIS_BENCH_KEEP_OUTPUT") == nullptr)
        std::filesystem::remove(output);
    const double cards = static_cast<double>(sheets) * kCardColumns * kCardRows;
    state.counters["cards_per_second"] =
        benchmark::Counter(cards * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Cards per second of CPU time of all threads: the rate on idle cores.
    state.counters["cards_per_cpu_second"] = cpu > 0 ? cards * static_cast<double>(state.iterations()) / cpu : 0;
    state.counters["output_MB"] = size;
    state.counters["rss_growth_MB"] = growth;
    state.counters["peak_rss_MB"] = pdfbench::PeakMegabytes();
}

BENCHMARK(BusinessCardSheets)
    ->ArgNames({"sheets", "qr"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
