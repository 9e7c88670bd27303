/*
 * Lets one writer and several workers share a single PDF library instance behind a mutex. Writer
 * calls go through to the library, and those that change text state or the document are noted per
 * document. Workers keep their text choices to themselves and reach the library only to measure a
 * text, which TextWidthFor does by applying their choices, measuring and putting the writer's
 * back. Two counters let a writer that holds the lock for a whole tape see waiting askers and step
 * aside for them.
 */
#include "pdf/render/SharedLibraryCalls.h"

#include <string_view>
#include <thread>
#include <type_traits>

#include "pdf/render/CallNameLists.h"

namespace {

// Questions whose answer depends on where the writer stands, and a call
// that changes a font the writer draws with.
constexpr std::string_view kSharedLibraryUnanswerable[] = {
    "DPLPageCount",     "DPLSelectedPage",
    "DPLGetPageBox",    "DPLPageWidth",
    "DPLPageHeight",    "DPLImageWidth",
    "DPLImageHeight",   "DPLImageHorizontalResolution",
    "DPLImageVerticalResolution", "DPLImageResolutionUnits",
    "DPLSelectedDocument", "DPLLastErrorCode",
    "DPLAnnotationCount", "DPLSetKerning",
};

// The writer's calls that change the text state a width depends on.
constexpr std::string_view kSharedLibraryWriterNotes[] = {
    "DPLSelectFont",   "DPLSetTextSize",   "DPLSetTextScaling",
    "DPLUseKerning",   "DPLSaveState",     "DPLLoadState",
    "DPLNewDocument",  "DPLLoadFromFile",  "DPLSelectDocument",
    "DPLRemoveDocument",
};

} // namespace

// Sends only the fields that are set in `wanted` and differ from `current`, so an unset field
// causes no call. `current` must describe what the library really holds, or a needed call is
// skipped. The caller must hold the mutex.
void SharedLibraryCalls::Apply(const TextState &wanted,
                               const TextState &current) {
  if (wanted.font && wanted.font != current.font)
    library_.DPLSelectFont(*wanted.font);
  if (wanted.size && wanted.size != current.size)
    library_.DPLSetTextSize(*wanted.size);
  if (wanted.scaling && wanted.scaling != current.scaling)
    library_.DPLSetTextScaling(*wanted.scaling);
  if (wanted.kerning && wanted.kerning != current.kerning)
    library_.DPLUseKerning(*wanted.kerning);
}

std::unique_lock<std::mutex> SharedLibraryCalls::LockToAsk() {
  // Raised before blocking on the mutex, so that LetAskerFirst can see that somebody is waiting.
  asking_.fetch_add(1, std::memory_order_relaxed);
  std::unique_lock lock(mutex_);
  asking_.fetch_sub(1, std::memory_order_relaxed);
  // Counted while the lock is held. The release pairs with the acquire load in LetAskerFirst,
  // whose wait ends once this number has moved.
  granted_.fetch_add(1, std::memory_order_release);
  return lock;
}

void SharedLibraryCalls::LetAskerFirst(std::unique_lock<std::mutex> &held) {
  // One asker at least goes first; then the writer takes its turn with
  // the others, so that neither side waits for ever.
  const unsigned long granted = granted_.load(std::memory_order_relaxed);
  // The count above is read while the lock is still held, so any change seen later comes from an
  // asker let in after this unlock.
  held.unlock();
  // Ends as soon as one asker has been granted the lock or none is waiting; without the second
  // test the writer could spin with nobody to wait for.
  while (granted_.load(std::memory_order_acquire) == granted &&
         asking_.load(std::memory_order_relaxed) != 0)
    std::this_thread::yield();
  // Blocks until the asker is done, so the caller owns the lock again on return, as it did on
  // entry.
  held.lock();
}

std::optional<std::size_t>
SharedLibraryCalls::ReplayOnWriter(const PdfCallTape &tape) {
  // Held over the whole tape instead of being taken for each call.
  std::unique_lock lock(mutex_);
  // Declared after `lock` and so destroyed before it: the writer's pointer is cleared while the
  // mutex is still owned, also when Replay throws.
  struct Held {
    WriterCalls &writer;
    ~Held() { writer.held = nullptr; }
  } held{writer_};
  // While this is set, writer calls give way through it instead of locking; the mutex is not
  // recursive, so a second lock on this thread would hang.
  writer_.held = &lock;
  return tape.Replay(writer_);
}

double SharedLibraryCalls::TextWidthFor(const TextState &state,
                                        const char16_t *text) {
  // One lock spans setting, measuring and restoring, so no writer call can run under a worker's
  // font or size.
  const std::unique_lock lock = LockToAsk();
  // The worker's choices over the writer's; afterwards the writer's again.
  const TextState writerState = Current().state;
  TextState asked = writerState;
  if (state.font)
    asked.font = state.font;
  if (state.size)
    asked.size = state.size;
  if (state.scaling)
    asked.scaling = state.scaling;
  if (state.kerning)
    asked.kerning = state.kerning;
  // If the writer has font 1 and size 12 and the worker chose only size 10, just the size is sent,
  // the text is measured in font 1 at 10, and size 12 is sent back.
  Apply(asked, writerState);
  const double width = library_.DPLGetTextWidth(text);
  Apply(writerState, asked);
  return width;
}

// The writer's text choices, noted when the library took them.
template <SharedLibraryCalls::CallName Call, class... Arguments>
void SharedLibraryCalls::NoteWriter(Arguments... arguments) {
  constexpr std::string_view call = Call.view();
  WriterDocument &document = Current();
  if constexpr (call == "DPLSaveState") {
    document.saved.push_back(document.state);
  } else if constexpr (call == "DPLLoadState") {
    // A load without a noted save leaves the noted state as it is.
    if (!document.saved.empty()) {
      document.state = document.saved.back();
      document.saved.pop_back();
    }
  } else if constexpr (call == "DPLNewDocument" || call == "DPLLoadFromFile" ||
                       call == "DPLSelectDocument" ||
                       call == "DPLRemoveDocument") {
    // Stays 0 unless the call has exactly one int32_t argument.
    int32_t named = 0;
    if constexpr (sizeof...(Arguments) == 1 &&
                  (std::is_same_v<Arguments, int32_t> && ...))
      named = (arguments, ...);
    // This may erase the entry that `document` refers to; the assignments below are not compiled
    // for these calls, so the reference is not used again.
    NoteWriterDocument(call, named);
  }
  if constexpr (sizeof...(Arguments) == 1 &&
                (std::is_arithmetic_v<Arguments> && ...)) {
    // A double holds every int32_t exactly, so the font number survives the trip there and back.
    const double value = static_cast<double>((arguments, ...));
    if constexpr (call == "DPLSelectFont")
      document.state.font = static_cast<int32_t>(value);
    else if constexpr (call == "DPLSetTextSize")
      document.state.size = value;
    else if constexpr (call == "DPLSetTextScaling")
      document.state.scaling = value;
    else if constexpr (call == "DPLUseKerning")
      document.state.kerning = value != 0 ? 1 : 0;
  }
}

// The library tells which document the writer stands in now; a new one
// starts with a new document's state.
void SharedLibraryCalls::NoteWriterDocument(std::string_view call,
                                            int32_t document) {
  // Cleared first, so that the cached pointer cannot outlast an entry erased below.
  current_ = nullptr;
  if (call == "DPLRemoveDocument")
    documents_.erase(document);
  // Asked of the library after the call has taken effect, so it also covers calls that change the
  // selection without naming a document. The mutex must be held, as it is in the writer calls that
  // lead here.
  const int32_t selected = library_.DPLSelectedDocument();
  if (call == "DPLNewDocument" || call == "DPLLoadFromFile")
    documents_.erase(selected);
  currentDocument_ = selected;
}

// Defines a writer call for each row. In a replay the lock is already owned and may be lent to an
// asker first; otherwise it is taken for this call. `lock` is declared outside the branch so that
// it also covers the noting. A zero answer counts as not taken and leaves the noted state alone,
// and NoteWriter is instantiated only for listed names.
#define TORVANIS_SHARED_WRITER_DEFINE(result, name, parameters, arguments)     \
  result SharedLibraryCalls::WriterCalls::name parameters {                    \
    std::unique_lock<std::mutex> lock;                                         \
    if (held != nullptr)                                                       \
      shared_.GiveWay(*held);                                                  \
    else                                                                       \
      lock = shared_.LockToAsk();                                              \
    const result answer = calls_.name arguments;                               \
    if constexpr (CallNameListed(kSharedLibraryWriterNotes, #name))       \
      if (answer != result{})                                                  \
        shared_.NoteWriter<#name> arguments;                                   \
    return answer;                                                             \
  }
// Applied to a row's bracketed argument list: (x, y) becomes ", x, y" and () becomes nothing, so
// calls without arguments leave no stray comma after the name.
#define TORVANIS_SHARED_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
TORVANIS_PDF_RENDER_CALLS(TORVANIS_SHARED_WRITER_DEFINE)
#undef TORVANIS_SHARED_WRITER_DEFINE

// A worker's questions: a text's width with its own choices; its choices
// kept; what it cannot be answered noted.
#define TORVANIS_SHARED_WORKER_DEFINE(result, name, parameters, arguments)     \
  result SharedLibraryCalls::WorkerQuestions::name parameters {                \
    if constexpr (CallNameListed(kSharedLibraryUnanswerable, #name)) {                          \
      unanswerable_ = true;                                                    \
      return result{};                                                         \
    } else {                                                                   \
      return Answer<result>(#name TORVANIS_SHARED_ARGS arguments);             \
    }                                                                          \
  }
TORVANIS_PDF_RENDER_CALLS(TORVANIS_SHARED_WORKER_DEFINE)
#undef TORVANIS_SHARED_WORKER_DEFINE
#undef TORVANIS_SHARED_ARGS

template <class Result, class... Arguments>
Result SharedLibraryCalls::WorkerQuestions::Answer(std::string_view call,
                                                   Arguments... arguments) {
  if constexpr (sizeof...(Arguments) == 1) {
    // The const here is what makes the type test below compare with a const pointer. That test
    // also keeps pointers out of the numeric comparisons in the other branch.
    const auto value = (arguments, ...);
    if constexpr (std::is_same_v<decltype(value), const char16_t *const>) {
      // Only this question takes the lock; other calls with a single text fall through to the
      // plain success below.
      if (call == "DPLGetTextWidth")
        return static_cast<Result>(shared_.TextWidthFor(state_, value));
    } else {
      // As the library does: no size or scaling of 0, or below for a size.
      if (call == "DPLSelectFont")
        state_.font = static_cast<int32_t>(value);
      else if (call == "DPLSetTextSize" && value <= 0)
        return Result{};
      else if (call == "DPLSetTextSize")
        state_.size = static_cast<double>(value);
      else if (call == "DPLSetTextScaling" && value == 0)
        return Result{};
      else if (call == "DPLSetTextScaling")
        state_.scaling = static_cast<double>(value);
      else if (call == "DPLUseKerning")
        state_.kerning = value != 0 ? 1 : 0;
    }
  }
  // Non-zero means success, matching the test in the writer calls. Choices just kept and calls
  // with any other number of arguments end here without reaching the library.
  return Result{1};
}
