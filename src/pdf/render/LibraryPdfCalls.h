#pragma once
// The renderer's calls bound to the run's loaded PDF library: each passes the
// library instance first. A function the library lacks answers 0.
#include "pdf/render/PdfCalls.h"
#include "platform/pdflib/PdfFunctions.h"

class LibraryPdfCalls final : public PdfCalls {
public:
  LibraryPdfCalls(const platform::PdfFunctions &functions, int32_t instance)
      : functions_(functions), instance_(instance) {}

#define TORVANIS_PDF_RENDER_FORWARD_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#define TORVANIS_PDF_RENDER_FORWARD(result, name, parameters, arguments)       \
  result name parameters override {                                            \
    return Forward<result>(                                                    \
        functions_.name TORVANIS_PDF_RENDER_FORWARD_ARGS arguments);           \
  }
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_RENDER_FORWARD)
#undef TORVANIS_PDF_RENDER_FORWARD
#undef TORVANIS_PDF_RENDER_FORWARD_ARGS

private:
  template <typename Result, typename Function, typename... Arguments>
  Result Forward(Function function, Arguments... arguments) const {
    return function ? function(instance_, arguments...) : Result{};
  }

  const platform::PdfFunctions &functions_;
  int32_t instance_;
};
