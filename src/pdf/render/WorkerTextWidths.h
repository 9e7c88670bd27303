#pragma once
// A worker's own instance of the PDF library for text widths: it makes the
// fonts and kerning pairs the run's library was given (`FontCallLog`) and
// answers a width with a sheet's text choices without waiting for the
// writer, whose instance it never touches.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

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

  std::unique_ptr<PdfCalls> instance_;
  const FontCallLog &log_;
  std::size_t made_ = 0;
  std::map<int32_t, int32_t> fonts_;  // this instance's font of each of the run's
  SharedLibraryCalls::TextState applied_;
};
