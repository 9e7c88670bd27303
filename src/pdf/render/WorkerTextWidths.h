#pragma once
// A worker's own instance of the PDF library for text widths: it makes the
// fonts and kerning pairs the run's library was given (`FontCallLog`) and
// answers a width with a sheet's text choices without waiting for the
// writer, whose instance it never touches. A width once asked is kept for
// its text and choices: a field's values recur from card to card.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf/render/FontCallLog.h"
#include "pdf/render/PdfCalls.h"
#include "pdf/render/SharedLibraryCalls.h"

class WorkerTextWidths {
public:
  WorkerTextWidths(std::unique_ptr<PdfCalls> instance, const FontCallLog &log)
      : instance_(std::move(instance)), log_(log) {}

  // None when the font is not one the run's library was given.
  std::optional<double> Width(const SharedLibraryCalls::TextState &state,
                              const char16_t *text);

private:
  void CatchUp();
  std::optional<double> Measure(const SharedLibraryCalls::TextState &state,
                                const char16_t *text);

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const {
      return std::hash<std::u16string_view>{}(text);
    }
  };
  using KeptWidths =
      std::unordered_map<std::u16string, double, TextHash, std::equal_to<>>;
  // The widths kept under one set of text choices.
  struct Kept {
    SharedLibraryCalls::TextState state;
    KeptWidths widths;
  };
  KeptWidths &KeptFor(const SharedLibraryCalls::TextState &state);

  std::unique_ptr<PdfCalls> instance_;
  const FontCallLog &log_;
  std::size_t made_ = 0;
  std::map<int32_t, int32_t> fonts_;  // this instance's font of each of the run's
  SharedLibraryCalls::TextState applied_;
  std::vector<Kept> kept_;
};
