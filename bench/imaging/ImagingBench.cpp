// Load, quarter turn, 1-bit conversion and save of a letter page scanned at
// 300 dpi (2,550 x 3,300 pixels), each step timed alone and the chain whole.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/ImageTransform.h"
#include "platform/text/Utf.h"

namespace {

using platform::RasterImage;

// Times four imaging steps separately and then as one chain, on a synthetic page drawn in memory.
// The first call to Files() writes that page as a PNG to a temporary folder, and the benchmarks
// start from this one file. Single-step benchmarks prepare their input outside the timed region,
// while the chain times everything from reading to saving.
constexpr int kWidth = 2550;
constexpr int kHeight = 3300;

// Soft colour gradients with dark bars, like a page with pictures and text.
RasterImage MakePage() {
  RasterImage image;
  image.Create(kWidth, kHeight, 24);
  image.SetXResolution(300);
  image.SetYResolution(300);
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < kWidth; ++x) {
      // Bars fill the first 40 rows of every 120, broken by a 25-pixel gap at the start of every
      // 125 columns. For example, x = 30, y = 10 is dark, but x = 10, y = 10 shows the gradient.
      const bool bar = (y / 40) % 3 == 0 && (x / 25) % 5 != 0;
      // Integer arithmetic keeps the gradient within a byte: the last column gives 2549 * 255 /
      // 2550 = 254.
      row[3 * x] = static_cast<std::uint8_t>(bar ? 20 : x * 255 / kWidth);
      row[3 * x + 1] = static_cast<std::uint8_t>(bar ? 20 : y * 255 / kHeight);
      row[3 * x + 2] = static_cast<std::uint8_t>(bar ? 20 : 200);
    }
  }
  return image;
}

class PageFiles {
 public:
  PageFiles() {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "torvanis-imaging-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    platform::SaveImageFile(MakePage(), Path("page.png"), platform::kFormatPng);
  }
  ~PageFiles() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
  CString Path(const std::string& name) const { return platform::Utf8ToUtf16((folder_ / name).string()); }

 private:
  std::filesystem::path folder_;
};

const PageFiles& Files() {
  // Built on the first call and destroyed at normal exit, so the benchmarks share one folder and
  // the page is encoded once.
  static const PageFiles files;
  return files;
}

RasterImage Loaded() {
  RasterImage image;
  platform::LoadImageFile(Files().Path("page.png"), {}, image);
  return image;
}

// Marks the benchmark as failed but does not leave the caller, so later steps in the same pass
// still run.
void Check(benchmark::State& state, int result) {
  if (result != platform::kImageSuccess) state.SkipWithError(("imaging result " + std::to_string(result)).c_str());
}

// The page file is written before the first timed iteration, never inside it.
void BM_LoadPng(benchmark::State& state) {
  const CString page = Files().Path("page.png");
  for (auto _ : state) {
    RasterImage image;
    Check(state, platform::LoadImageFile(page, {}, image));
    benchmark::DoNotOptimize(image.Bits().data());
  }
}

void BM_TurnQuarter(benchmark::State& state) {
  const RasterImage page = Loaded();
  for (auto _ : state) {
    state.PauseTiming();
    // RotateImage changes its argument, so each pass turns a fresh copy, made while the clock is
    // stopped.
    RasterImage image = page;
    state.ResumeTiming();
    Check(state, platform::RotateImage(image, 9000, platform::kRotateResize, 0));
  }
}

void BM_ConvertTo1BitDithered(benchmark::State& state) {
  const RasterImage page = Loaded();
  for (auto _ : state) {
    state.PauseTiming();
    // A reused image would already be 1-bit on the second pass.
    RasterImage image = page;
    state.ResumeTiming();
    Check(state, platform::ChangeBitsPerPixel(image, 1,
                                              platform::kColourResFixedPalette | platform::kColourResFloydSteinberg));
  }
}

void BM_Save1BitTiff(benchmark::State& state) {
  RasterImage image = Loaded();
  // Converted once before the loop, which leaves only the save in the timing.
  platform::ChangeBitsPerPixel(image, 1, platform::kColourResFixedPalette | platform::kColourResFloydSteinberg);
  const CString out = Files().Path("out.tif");
  for (auto _ : state) Check(state, platform::SaveImageFile(image, out, platform::kFormatTiffLzw));
}

void BM_WholeChain(benchmark::State& state) {
  const CString page = Files().Path("page.png");
  const CString out = Files().Path("chain.tif");
  for (auto _ : state) {
    // A new image each pass makes the chain start again from the file.
    RasterImage image;
    Check(state, platform::LoadImageFile(page, {}, image));
    Check(state, platform::RotateImage(image, 9000, platform::kRotateResize, 0));
    Check(state, platform::ChangeBitsPerPixel(image, 1,
                                              platform::kColourResFixedPalette | platform::kColourResFloydSteinberg));
    Check(state, platform::SaveImageFile(image, out, platform::kFormatTiffLzw));
  }
}

BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnQuarter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTo1BitDithered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save1BitTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeChain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
