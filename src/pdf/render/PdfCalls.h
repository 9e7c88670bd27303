#pragma once
// The page renderer's side of the PDF library: one operation per library
// function it calls, with the run's library instance supplied by the
// implementation. The output run binds it to the loaded library; tests put a
// recorder in its place.
#include <cstdint>

#include "pdf/render/PdfCallList.h"

class PdfCalls {
public:
  virtual ~PdfCalls() = default;
#define TORVANIS_PDF_RENDER_DECLARE(result, name, parameters, arguments)       \
  virtual result name parameters = 0;
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_RENDER_DECLARE)
#undef TORVANIS_PDF_RENDER_DECLARE
};
