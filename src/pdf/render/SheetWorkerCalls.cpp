/*
 * Composes a sheet without touching the library's drawing state: calls are kept on a tape, while
 * page numbers and text choices are followed in fields here. The macro at the end defines each
 * override and picks its route by name as it is compiled, either to Own or straight to the tape,
 * with unanswerable_ set for some. Begin starts a sheet and TakeTape ends it, leaving tape_ null,
 * so Begin has to run again before the next call.
 */
#include "pdf/render/SheetWorkerCalls.h"

#include <string_view>
#include <type_traits>

#include "pdf/render/CallNameLists.h"
#include "pdf/render/QRCodeAwaited.h"

namespace {

// Questions only the library can answer where the writer stands, and calls
// whose answer it alone gives or that change what every sheet shares.
constexpr std::string_view kSheetWorkerOwn[] = {
    "DPLPageCount",  "DPLSelectedPage",   "DPLNewPage",
    "DPLSelectPage", "DPLGetTextWidth",   "DPLSelectFont",
    "DPLSetTextSize", "DPLSetTextScaling", "DPLUseKerning",
    "DPLSaveState",  "DPLLoadState",
};

// Being listed here only sets unanswerable_; the call still goes to the tape and returns the
// tape's answer. kSheetWorkerOwn is tested first, so a name in both lists would never count as
// unanswerable.
constexpr std::string_view kSheetWorkerUnanswerable[] = {
    "DPLGetPageBox",    "DPLPageWidth",     "DPLPageHeight",
    "DPLImageWidth",    "DPLImageHeight",   "DPLImageHorizontalResolution",
    "DPLImageVerticalResolution", "DPLImageResolutionUnits",
    "DPLSelectedDocument", "DPLLastErrorCode", "DPLAnnotationCount",
    "DPLSetKerning",    "DPLDrawPDF",       "DPLDrawBarcode",
    "DPLDrawModuleSymbol",
};

} // namespace

// tapeAnswers_ is declared before tape_, so it is already built when the tape is given it.
// Swapping the two members would break that.
SheetWorkerCalls::SheetWorkerCalls(SharedLibraryCalls &shared,
                                   int32_t pageCount, int32_t selectedPage,
                                   const SharedLibraryCalls::TextState &text)
    : shared_(shared), tapeAnswers_(shared),
      tape_(std::make_unique<PdfCallTape>(tapeAnswers_)),
      pageCount_(pageCount), selectedPage_(selectedPage), text_(text) {}

void SheetWorkerCalls::Begin(int32_t pageCount, int32_t selectedPage,
                             const SharedLibraryCalls::TextState &text,
                             std::unique_ptr<PdfCallTape> spare) {
  // Read before the tape is reused: the size of the tape still held, or the size TakeTape noted.
  // 8000 bytes lead to room for 9000 below.
  const std::size_t bytes = tape_ ? tape_->bytes() : tapeBytes_;
  tapeAnswers_.Reset();
  // A tape not handed over (its sheets composed again) is taken again too.
  if (!tape_)
    tape_ = std::move(spare);
  if (tape_)
    tape_->Reuse(tapeAnswers_);
  else
    tape_ = std::make_unique<PdfCallTape>(tapeAnswers_);
  // The next sheet is about as long: room for it saves regrowing the tape.
  if (bytes > 0)
    tape_->Reserve(bytes + bytes / 8);
  pageCount_ = pageCount;
  selectedPage_ = selectedPage;
  text_ = text;
  savedText_.clear();
  unanswerable_ = false;
}

// Branches are picked by argument count and type first, then by name. The last branch of each
// group has no name test: no arguments ends in DPLLoadState, a double in DPLSetTextScaling, an
// integer in DPLUseKerning. A name added to kSheetWorkerOwn needs its own branch or it is taken
// for one of these.
template <class Result, std::size_t Call, class... Arguments>
Result SheetWorkerCalls::Own(Arguments... arguments) {
  constexpr std::string_view call = kSheetWorkerOwn[Call];
  if constexpr (sizeof...(Arguments) == 0) {
    if constexpr (call == "DPLPageCount")
      return pageCount_;
    if constexpr (call == "DPLSelectedPage")
      return selectedPage_;
    if constexpr (call == "DPLNewPage") {
      tape_->DPLNewPage();
      // The new page goes last and becomes the selected one: with 3 pages, both fields become 4
      // and 4 is returned, whatever the tape answered.
      selectedPage_ = ++pageCount_;
      return selectedPage_;
    }
    if constexpr (call == "DPLSaveState") {
      savedText_.push_back(text_);
      return tape_->DPLSaveState();
    }
    // DPLLoadState. A state put aside before the sheet began: its choices
    // are not known here.
    if (savedText_.empty()) {
      // text_ stays as it was, and the load is still kept on the tape below.
      unanswerable_ = true;
    } else {
      text_ = savedText_.back();
      savedText_.pop_back();
    }
    return tape_->DPLLoadState();
  } else {
    static_assert(sizeof...(Arguments) == 1);
    // The fold yields the one argument; the const on the variable is why the types compared below
    // are const too.
    const auto value = (arguments, ...);
    if constexpr (std::is_same_v<decltype(value), const char16_t *const>) {
      // DPLGetTextWidth. A choice the sheet did not make would be whatever
      // the writer has then.
      if (!text_.font || !text_.size || !text_.scaling || !text_.kerning) {
        // The zero width returned is no measurement; the flag tells the caller to drop this
        // composition.
        unanswerable_ = true;
        return Result{};
      }
      // The worker's own widths come first; without one, the shared library is asked, which means
      // waiting for its lock.
      if (widths_ != nullptr)
        if (const std::optional<double> width = widths_->Width(text_, value))
          return static_cast<Result>(*width);
      return static_cast<Result>(shared_.TextWidth(text_, value));
    } else if constexpr (std::is_same_v<decltype(value), const double>) {
      // As the library takes them: no size or scaling of 0, or below for a
      // size.
      if constexpr (call == "DPLSetTextSize") {
        // A refused value returns 0 and reaches neither text_ nor the tape, so later widths use
        // the size before it.
        if (value <= 0)
          return Result{};
        text_.size = value;
        return tape_->DPLSetTextSize(value);
      }
      if (value == 0)
        return Result{};
      text_.scaling = value;
      return tape_->DPLSetTextScaling(value);
    } else {
      if constexpr (call == "DPLSelectPage") {
        // Pages count from 1: with 4 pages, 0 and 5 return 0, nothing is kept and the selection
        // stays.
        if (value < 1 || value > pageCount_)
          return Result{};
        tape_->DPLSelectPage(value);
        selectedPage_ = value;
        return Result{1};
      }
      if constexpr (call == "DPLSelectFont") {
        text_.font = value;
        return tape_->DPLSelectFont(value);
      }
      // Any non-zero value is noted as 1, so equal settings compare equal as text states; the tape
      // keeps the value as given.
      text_.kerning = value != 0 ? 1 : 0;
      return tape_->DPLUseKerning(value);
    }
  }
}

// `arguments` brings its own parentheses, so it completes each call it follows. A QR code is kept
// on the tape in either case and flagged only when QRCodeAwaitsLibrary says so for these very
// arguments.
#define TORVANIS_SHEET_WORKER_DEFINE(result, name, parameters, arguments)      \
  result SheetWorkerCalls::name parameters {                                   \
    if constexpr (CallNameListed(kSheetWorkerOwn, #name)) {                 \
      return Own<result, CallNameIndex(kSheetWorkerOwn, #name)>arguments;      \
    } else {                                                                   \
      if constexpr (CallNameListed(kSheetWorkerUnanswerable, #name))        \
        unanswerable_ = true;                                                  \
      if constexpr (std::string_view(#name) == "DPLDrawQRCode")                \
        if (QRCodeAwaitsLibrary arguments)                                     \
          unanswerable_ = true;                                                \
      return tape_->name arguments;                                            \
    }                                                                          \
  }
TORVANIS_PDF_RENDER_CALLS(TORVANIS_SHEET_WORKER_DEFINE)
#undef TORVANIS_SHEET_WORKER_DEFINE
