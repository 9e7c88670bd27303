#pragma once
// A worker's own instance of the PDF library for text widths: it makes the
// fonts and kerning pairs the run's library was given (`FontCallLog`) and
// answers a width with a sheet's text choices without waiting for the
// writer, whose instance it never touches. A short text's width once asked
// is kept for its text and choices: a field's values recur from card to card.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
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

  // A kept width: each text has one place, by its hash, and a text met
  // there later takes it over.
  static constexpr std::size_t kKeptCharacters = 30;
  struct KeptWidth {
    std::size_t hash = 0;
    std::size_t length = 0;  // 0: nothing kept here
    std::array<char16_t, kKeptCharacters> text{};
    double width = 0;
  };
  // The widths kept under one set of text choices: each place names its
  // width (0 none, else its index + 1), the widths lie together as they were
  // first kept, so a few recurring texts touch little memory.
  struct Kept {
    SharedLibraryCalls::TextState state;
    std::vector<std::uint16_t> places;
    std::vector<KeptWidth> widths;
  };
  Kept &KeptFor(const SharedLibraryCalls::TextState &state);
  // A text's hash and length; a length past kKeptCharacters is not kept.
  struct KeptKey {
    std::size_t hash;
    std::size_t length;
  };
  static KeptKey KeyOf(const char16_t *text);

  std::unique_ptr<PdfCalls> instance_;
  const FontCallLog &log_;
  std::size_t made_ = 0;
  std::map<int32_t, int32_t> fonts_;  // this instance's font of each of the run's
  SharedLibraryCalls::TextState applied_;
  std::vector<Kept> kept_;
  std::size_t last_ = 0;  // the entry of kept_ found last
};
