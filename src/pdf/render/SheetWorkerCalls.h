#pragma once
// The library calls of a sheet composed on a worker: kept on a tape of the
// sheet's own, to be made on the library by the writer in the sheet's turn.
// Its questions are answered here: the pages as the sheet's own calls move
// them from where the sheet starts, and a text's width from the shared
// library with the sheet's text choices, begun from those the library will
// have when the sheet's turn comes. A call whose answer only the library
// can give where the writer stands (a page box, an image's size, a symbol it
// may refuse, a kerning pair) is kept all the same and noted: the sheet is
// then composed again on the library.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/render/PdfCallTape.h"
#include "pdf/render/PdfCalls.h"
#include "pdf/render/SharedLibraryCalls.h"
#include "pdf/render/WorkerTextWidths.h"

class SheetWorkerCalls final : public PdfCalls {
public:
  // `text`: the library's text choices where the sheet starts.
  SheetWorkerCalls(SharedLibraryCalls &shared, int32_t pageCount,
                   int32_t selectedPage,
                   const SharedLibraryCalls::TextState &text);

  // A new sheet: its calls kept from here on a tape of their own, begun
  // where the library will stand when the sheet's turn comes; in the room
  // of `spare` (a tape the writer made) where there is one.
  void Begin(int32_t pageCount, int32_t selectedPage,
             const SharedLibraryCalls::TextState &text,
             std::unique_ptr<PdfCallTape> spare = nullptr);

  // The sheet asked what only the library can answer, or made a call whose
  // answer it needs: it is composed again on the library.
  bool Unanswerable() const {
    return unanswerable_ || tape_->FirstLibraryCall().has_value();
  }
  int32_t PageCount() const { return pageCount_; }
  int32_t SelectedPage() const { return selectedPage_; }
  // The text choices the sheet leaves the library with.
  const SharedLibraryCalls::TextState &Text() const { return text_; }
  std::unique_ptr<PdfCallTape> TakeTape() {
    tapeBytes_ = tape_->bytes();
    return std::move(tape_);
  }
  // Widths from the worker's own instance, where it knows the font.
  void MeasureWith(WorkerTextWidths *widths) { widths_ = widths; }

#define TORVANIS_SHEET_WORKER_DECLARE(result, name, parameters, arguments)     \
  result name parameters override;
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_SHEET_WORKER_DECLARE)
#undef TORVANIS_SHEET_WORKER_DECLARE

private:
  // The calls answered here, kept too where they change the document;
  // `Call`: the call's place in the list of them, so that the call is
  // chosen as it is compiled.
  template <class Result, std::size_t Call, class... Arguments>
  Result Own(Arguments... arguments);

  SharedLibraryCalls &shared_;
  WorkerTextWidths *widths_ = nullptr;
  // Told the kept calls the tape's own questions depend on; never asked,
  // since every question is answered here.
  SharedLibraryCalls::WorkerQuestions tapeAnswers_;
  std::unique_ptr<PdfCallTape> tape_;
  int32_t pageCount_;
  int32_t selectedPage_;
  SharedLibraryCalls::TextState text_;
  std::vector<SharedLibraryCalls::TextState> savedText_;
  bool unanswerable_ = false;
  std::size_t tapeBytes_ = 0;  // the last tape handed over
};
