// What the one writer pays per card when sheets are composed on workers and
// handed over as tapes of library calls: ten business cards a Letter sheet
// (a box, a fixed text, two merged texts, no QR Code) drawn through the
// loaded PDF library directly, kept on a tape and replayed, and replayed
// alone from tapes made beforehand (what is left to the writer). The
// writer's time a card bounds the run's rate however many workers compose.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pdf/render/LibraryPdfCalls.h"
#include "pdf/render/PdfCallTape.h"
#include "LoadedPdfLibrary.h"
#include "platform/pdflib/PdfLibrary.h"
#include "platform/text/Utf.h"

namespace {

constexpr double kSheetWidth = 612, kSheetHeight = 792;
constexpr double kCardWidth = 252, kCardHeight = 144;
constexpr int kCardsPerSheet = 10;
constexpr int kSheets = 5000;

void DrawSheet(PdfCalls& pdf, int32_t font, int firstRecord)
{
    for (int card = 0; card < kCardsPerSheet; ++card) {
        const double left = 54 + (card % 2) * kCardWidth, top = 36 + (card / 2) * kCardHeight;
        const std::string record = std::to_string(firstRecord + card);
        pdf.DPLSetFillColorCMYK(0.8, 0.1, 0, 0.05);
        pdf.DPLDrawBox(left, top, kCardWidth, 24, 1);
        pdf.DPLSelectFont(font);
        pdf.DPLSetTextColorCMYK(0, 0, 0, 1);
        pdf.DPLSetTextSize(9);
        pdf.DPLDrawText(left + 18, top + 124, u"Example Ltd. \u00b7 1 Market Street");
        pdf.DPLSetTextSize(14);
        pdf.DPLDrawText(left + 18, top + 60, platform::Utf8ToUtf16("Card Holder " + record).c_str());
        pdf.DPLSetTextSize(9);
        pdf.DPLDrawText(left + 18, top + 78, platform::Utf8ToUtf16("card.holder" + record + "@example.com").c_str());
    }
}

// 0: direct, 1: kept and replayed, 2: replayed from tapes made beforehand.
void SheetTape(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const platform::PdfLibrary* library = pdfbench::LoadedPdfLibrary(state);
    if (!library)
        return;
    const auto& f = library->Functions();
    const int32_t lib = library->Instance();
    LibraryPdfCalls calls(f, lib);
    const auto output = std::filesystem::temp_directory_path() /
                        ("torvanis-bench-tape-" + std::to_string(getpid()) + ".pdf");
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t document = f.DPLNewDocument(lib);
        f.DPLSetOrigin(lib, 1);
        f.DPLCompressContent(lib);
        const int32_t font = f.DPLAddStandardFont(lib, 4);
        std::vector<std::unique_ptr<PdfCallTape>> tapes;
        if (mode == 2)
            for (int sheet = 0; sheet < kSheets; ++sheet) {
                tapes.push_back(std::make_unique<PdfCallTape>(calls));
                DrawSheet(*tapes.back(), font, sheet * kCardsPerSheet);
            }
        state.ResumeTiming();
        PdfCallTape tape(calls);
        for (int sheet = 0; sheet < kSheets; ++sheet) {
            if (sheet > 0)
                calls.DPLNewPage();
            calls.DPLSetPageDimensions(kSheetWidth, kSheetHeight);
            if (mode == 0) {
                DrawSheet(calls, font, sheet * kCardsPerSheet);
            } else if (mode == 1) {
                tape.Clear();
                DrawSheet(tape, font, sheet * kCardsPerSheet);
                tape.Replay(calls);
            } else {
                tapes[static_cast<size_t>(sheet)]->Replay(calls);
            }
        }
        f.DPLSaveToFile(lib, platform::Utf8ToUtf16(output.string()).c_str());
        state.PauseTiming();
        f.DPLRemoveDocument(lib, document);
        tapes.clear();
        state.ResumeTiming();
    }
    std::filesystem::remove(output);
    state.counters["cards/s"] = benchmark::Counter(static_cast<double>(kSheets) * kCardsPerSheet,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(SheetTape)->ArgName("mode")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
