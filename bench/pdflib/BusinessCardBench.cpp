// Writes many pages of a business card through the loaded PDF library, as an
// output run does: two text lines in an embedded TrueType font, a CMYK box and
// a picture placed by its id on every page. Reports pages per second, the
// output size and how much the process grew while writing; and cards with a
// picture of their own each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pdflib/ProcessMemory.h"
#include "LoadedPdfLibrary.h"
#include "platform/pdflib/PdfLibrary.h"
#include "platform/text/Utf.h"

namespace {

using pdfbench::PeakMegabytes;
using pdfbench::ResidentMegabytes;

// The library's page as PNG bytes at `dpi`; the document is removed.
std::vector<uint8_t> RenderedPage(const platform::PdfFunctions& f, int32_t lib, int32_t document, int dpi)
{
    const uint8_t* png = f.DPLRenderPageToString(lib, dpi, 1, 0);
    std::vector<uint8_t> bytes(png, png + f.DPLAnsiStringResultLength(lib));
    f.DPLRemoveDocument(lib, document);
    return bytes;
}

// A small picture to place: a page of the library rendered to PNG.
std::vector<uint8_t> MakePicture(const platform::PdfFunctions& f, int32_t lib)
{
    const int32_t document = f.DPLNewDocument(lib);
    f.DPLSetPageDimensions(lib, 72, 36);
    f.DPLSetFillColor(lib, 0.9, 0.4, 0.1);
    f.DPLDrawCircle(lib, 36, 18, 15, 1);
    return RenderedPage(f, lib, document, 150);
}

void BusinessCards(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const auto output = std::filesystem::temp_directory_path() / "torvanis-bench-cards.pdf";
    const std::u16string outputName = platform::Utf8ToUtf16(output.string());
    double growth = 0, size = 0;
    // Loaded once, as a run does; the first font lookup reads the system's
    // font cache, which is no part of writing pages.
    const platform::PdfLibrary* library = pdfbench::LoadedPdfLibrary(state);
    if (!library)
        return;
    const auto& f = library->Functions();
    const int32_t lib = library->Instance();
    const std::vector<uint8_t> picture = MakePicture(f, lib);
    f.DPLAddTrueTypeFont(lib, u"Arial", 1);
    for (auto _ : state) {
        const double before = ResidentMegabytes();

        const int32_t document = f.DPLNewDocument(lib);
        f.DPLSetOrigin(lib, 1);
        f.DPLCompressContent(lib);
        const int32_t font = f.DPLAddTrueTypeFont(lib, u"Arial", 1);
        const int32_t image = f.DPLAddImageFromString(lib, picture.data(), static_cast<int32_t>(picture.size()), 1);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                f.DPLNewPage(lib);
            f.DPLSetPageDimensions(lib, 252, 144);
            f.DPLSetFillColorCMYK(lib, 0.8, 0.1, 0, 0.05);
            f.DPLDrawBox(lib, 0, 0, 252, 24, 1);
            f.DPLSelectImage(lib, image);
            f.DPLDrawImage(lib, 190, 40, 48, 24);
            f.DPLSelectFont(lib, font);
            f.DPLSetTextSize(lib, 14);
            f.DPLSetTextColorCMYK(lib, 0, 0, 0, 1);
            const std::u16string name = u"Card holder " + platform::Utf8ToUtf16(std::to_string(page));
            f.DPLDrawText(lib, 18, 70, name.c_str());
            f.DPLSetTextSize(lib, 9);
            f.DPLDrawText(lib, 18, 90, u"Managing Director, Example Ltd.");
        }
        if (f.DPLSaveToFile(lib, outputName.c_str()) != 1) {
            state.SkipWithError("save failed");
            return;
        }
        growth = ResidentMegabytes() - before;
        size = static_cast<double>(std::filesystem::file_size(output)) / (1024.0 * 1024.0);
        f.DPLRemoveDocument(lib, document);
    }
    std::filesystem::remove(output);
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["output_MB"] = size;
    state.counters["rss_growth_MB"] = growth;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}

BENCHMARK(BusinessCards)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A card holder's photo, 200 pixels a side: shades that change across the
// picture, as a photo's do, and the card's number in it.
std::vector<uint8_t> MakePhoto(const platform::PdfFunctions& f, int32_t lib, int card)
{
    const int32_t document = f.DPLNewDocument(lib);
    f.DPLSetPageDimensions(lib, 72, 72);
    for (int ring = 12; ring > 0; --ring) {
        const double shade = (ring * 7 + card) % 13 / 13.0;
        f.DPLSetFillColor(lib, shade, 0.5 * shade + 0.3, 1 - shade);
        f.DPLDrawCircle(lib, 36 + ring % 3, 36 - ring % 2, ring * 3.5, 1);
    }
    f.DPLSetTextSize(lib, 11);
    f.DPLDrawText(lib, 8, 40, platform::Utf8ToUtf16(std::to_string(card)).c_str());
    return RenderedPage(f, lib, document, 200);
}

// Cards each with a picture of its own (a photo by record): the picture is
// added, and its samples compressed, once a card. The photos are made
// before the clock starts.
void CardsWithTheirOwnPhoto(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const auto output = std::filesystem::temp_directory_path() / "torvanis-bench-photos.pdf";
    const std::u16string outputName = platform::Utf8ToUtf16(output.string());
    const platform::PdfLibrary* library = pdfbench::LoadedPdfLibrary(state);
    if (!library)
        return;
    const auto& f = library->Functions();
    const int32_t lib = library->Instance();
    constexpr int kPhotos = 50;
    std::vector<std::vector<uint8_t>> photos;
    for (int photo = 0; photo < kPhotos; ++photo)
        photos.push_back(MakePhoto(f, lib, photo));
    double size = 0;
    for (auto _ : state) {
        const int32_t document = f.DPLNewDocument(lib);
        f.DPLSetOrigin(lib, 1);
        f.DPLCompressContent(lib);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                f.DPLNewPage(lib);
            f.DPLSetPageDimensions(lib, 252, 144);
            const std::vector<uint8_t>& photo = photos[static_cast<size_t>(page % kPhotos)];
            const int32_t image = f.DPLAddImageFromString(lib, photo.data(), static_cast<int32_t>(photo.size()), 1);
            f.DPLSelectImage(lib, image);
            f.DPLDrawImage(lib, 180, 30, 54, 54);
        }
        if (f.DPLSaveToFile(lib, outputName.c_str()) != 1) {
            state.SkipWithError("save failed");
            return;
        }
        size = static_cast<double>(std::filesystem::file_size(output)) / (1024.0 * 1024.0);
        f.DPLRemoveDocument(lib, document);
    }
    std::filesystem::remove(output);
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["output_MB"] = size;
}

BENCHMARK(CardsWithTheirOwnPhoto)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
