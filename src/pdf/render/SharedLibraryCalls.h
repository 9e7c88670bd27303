#pragma once
// The run's one PDF library shared by the writer, which replays finished
// sheets onto it, and the workers composing the next sheets, which ask it
// how wide a text is. Every use goes through one lock: the library keeps one
// drawing context and is not to be used by two threads at once.
//
// A text's width depends on the selected font, its size, the scaling and
// the kerning switch. The writer's choices are noted as they pass; a worker
// keeps those its sheet made and asks with them (the rest as the writer's),
// the writer's put back afterwards, so that neither sees the other's. A question that depends on where the
// writer stands (the page count, a page box, an image, the last error) or a
// call that changes what the writer shares (a kerning pair) has no answer
// for a worker: the worker notes it, and its sheet is composed on the
// library instead.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "pdf/render/PdfCallTape.h"
#include "pdf/render/PdfCalls.h"
#include "pdf/render/ShiftedPdfCalls.h"

class SharedLibraryCalls {
public:
  // Made before anything is drawn: the library's text state is taken to be
  // a new document's.
  explicit SharedLibraryCalls(PdfCalls &library)
      : library_(library), currentDocument_(library.DPLSelectedDocument()),
        writer_(*this) {}
  SharedLibraryCalls(const SharedLibraryCalls &) = delete;
  SharedLibraryCalls &operator=(const SharedLibraryCalls &) = delete;

  // What a text's width depends on; a worker's unset choices are the
  // writer's, the writer's start as a new document's.
  struct TextState {
    std::optional<int32_t> font;
    std::optional<double> size;
    std::optional<double> scaling;
    std::optional<int32_t> kerning;
    bool operator==(const TextState &) const = default;
  };

  // The writer's side: every call passed on under the lock.
  PdfCalls &Writer() { return writer_; }
  // Makes a tape's calls on the writer's side, the lock held across them
  // and given up only while another thread asks. As the tape's Replay.
  std::optional<std::size_t> ReplayOnWriter(const PdfCallTape &tape);

  // A text's width with `state`'s choices over the writer's, asked from
  // any thread.
  double TextWidth(const TextState &state, const char16_t *text) {
    return TextWidthFor(state, text);
  }
  // The writer's text choices as the library took them.
  TextState WriterTextState() {
    const std::unique_lock lock = LockToAsk();
    return Current().state;
  }

  // A worker's side, one per worker: the answers of a sheet's tape.
  class WorkerQuestions final : public PdfCalls {
  public:
    explicit WorkerQuestions(SharedLibraryCalls &shared) : shared_(shared) {}
    // A question without an answer for a worker was asked since the last
    // Reset: the sheet is composed on the library instead.
    bool Unanswerable() const { return unanswerable_; }
    // A new sheet: nothing asked yet, no choices of its own.
    void Reset() {
      unanswerable_ = false;
      state_ = {};
    }

#define TORVANIS_SHARED_WORKER_DECLARE(result, name, parameters, arguments)    \
  result name parameters override;
    TORVANIS_PDF_RENDER_CALLS(TORVANIS_SHARED_WORKER_DECLARE)
#undef TORVANIS_SHARED_WORKER_DECLARE

  private:
    template <class Result, class... Arguments>
    Result Answer(std::string_view call, Arguments... arguments);

    SharedLibraryCalls &shared_;
    TextState state_;
    bool unanswerable_ = false;
  };

private:
  class WriterCalls final : public ForwardingPdfCalls {
  public:
    explicit WriterCalls(SharedLibraryCalls &shared)
        : ForwardingPdfCalls(shared.library_), shared_(shared) {}
#define TORVANIS_SHARED_WRITER_DECLARE(result, name, parameters, arguments)    \
  result name parameters override;
    TORVANIS_PDF_RENDER_CALLS(TORVANIS_SHARED_WRITER_DECLARE)
#undef TORVANIS_SHARED_WRITER_DECLARE

    // Set while a tape is replayed: the lock is held already.
    std::unique_lock<std::mutex> *held = nullptr;

  private:
    SharedLibraryCalls &shared_;
  };

  // Takes the lock for a thread other than a replaying writer: the writer
  // gives way to it between two calls.
  std::unique_lock<std::mutex> LockToAsk();
  // Between a replay's calls: lets a thread waiting to ask go first. Every
  // call of a tape passes here, most with no one asking.
  void GiveWay(std::unique_lock<std::mutex> &held) {
    if (asking_.load(std::memory_order_relaxed) != 0)
      LetAskerFirst(held);
  }
  void LetAskerFirst(std::unique_lock<std::mutex> &held);
  double TextWidthFor(const TextState &state, const char16_t *text);
  // A call's name as a template argument: what a call notes is chosen as
  // it is compiled.
  template <std::size_t N> struct CallName {
    char text[N];
    constexpr CallName(const char (&name)[N]) {
      for (std::size_t i = 0; i < N; ++i)
        text[i] = name[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
  };
  template <CallName Call, class... Arguments>
  void NoteWriter(Arguments... arguments);
  void NoteWriterDocument(std::string_view call, int32_t document);
  // Sets on the library what `wanted` gives and `current` does not match.
  void Apply(const TextState &wanted, const TextState &current);

  // The writer's text state of each document of the library, with the
  // states its SaveState calls put aside (LoadState takes them back).
  struct WriterDocument {
    TextState state{std::nullopt, 12.0, 100.0, 0};
    std::vector<TextState> saved;
  };
  // Found once for each document the writer stands in: the text calls of
  // every card note their choices here.
  WriterDocument &Current() {
    if (current_ == nullptr)
      current_ = &documents_[currentDocument_];
    return *current_;
  }

  PdfCalls &library_;
  std::mutex mutex_;
  std::atomic<int> asking_{0};  // threads waiting for the lock to ask
  std::atomic<unsigned long> granted_{0};  // times an asker got the lock
  // Under the lock.
  std::map<int32_t, WriterDocument> documents_;
  int32_t currentDocument_;
  WriterDocument *current_ = nullptr;  // documents_[currentDocument_] once found
  WriterCalls writer_;
};
