#pragma once
// The run's library calls, made either at once or, while the writer thread
// runs, by a thread of their own: the composing thread keeps its calls on a
// tape, hands the tape over at each new page and goes on composing the next
// sheet while the writer makes the calls on the library in the same order.
// What the composition asks is answered without waiting where it can be (the
// page count and selected page, which the composing side follows, and a
// text's width, asked of the library under its lock); anything else that
// needs the library's own answer (a new font, a page box, a capture) waits
// until the writer has caught up and is made on the library at once.
//
// A kept call answers the library's success: a run whose calls fail goes
// its own way only where the answer is awaited.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "pdf/render/PdfCallTape.h"
#include "pdf/render/PdfCalls.h"
#include "pdf/render/FontCallLog.h"
#include "pdf/render/SharedLibraryCalls.h"
#include "pdf/render/WorkerTextWidths.h"
#include "platform/runtime/ThreadWake.h"

class WriterThreadCalls final : public PdfCalls {
public:
  // Made before anything is drawn on `library`, which it then owns.
  // `widths`, another instance of the library, answers the composing side's
  // text widths without waiting for the writer: every font added to the
  // library is added to it too, before the next width is asked of it.
  // `makeWidths` makes another instance for a worker's text widths (see
  // `WorkerWidthsMaker`), and the composing side's own when no `widths` is
  // given, once it has asked the library a few widths: a run that measures
  // little there makes none.
  using MakeWidths = std::function<std::unique_ptr<PdfCalls>()>;
  explicit WriterThreadCalls(std::unique_ptr<PdfCalls> library,
                             std::unique_ptr<PdfCalls> widths = nullptr,
                             MakeWidths makeWidths = {});
  ~WriterThreadCalls() override;
  WriterThreadCalls(const WriterThreadCalls &) = delete;
  WriterThreadCalls &operator=(const WriterThreadCalls &) = delete;

  // From here on the calls are kept and made by the writer thread, which
  // starts with the first tape handed over.
  void Start();
  // Every call kept is made on the library and the calls are made at once
  // again.
  void Stop();
  bool Running() const { return running_; }

  // The library's side that workers composing sheets apart ask.
  SharedLibraryCalls &Shared() { return shared_; }
  // The pages as the calls kept so far leave them: where a sheet composed
  // apart starts.
  int32_t KeptPageCount() { return answers_.DPLPageCount(); }
  int32_t KeptSelectedPage() { return answers_.DPLSelectedPage(); }
  // Hands over, after the calls kept so far, a sheet composed apart onto
  // `tape`, which leaves `pageCount` pages with `selectedPage` selected.
  // The text choices it made are the writer's: the composing side asks a
  // width again only after `CatchUp`.
  void HandOverSheet(std::unique_ptr<PdfCallTape> tape, int32_t pageCount,
                     int32_t selectedPage);
  // A tape the writer has made, with its room, to be taken again
  // (`PdfCallTape::Reuse`); null when none has come back. The composing
  // side's.
  std::unique_ptr<PdfCallTape> SpareTape();
  // Every call kept and handed over is made on the library, and the
  // composing side's answers follow it from there.
  void CatchUp();
  // What makes a worker's own instance for text widths, given every font
  // the library is given (null without one), on any thread: making one
  // takes milliseconds, which the worker spends rather than the walk.
  using MakeWorkerWidths = std::function<std::unique_ptr<WorkerTextWidths>()>;
  MakeWorkerWidths WorkerWidthsMaker() const;

#define TORVANIS_WRITER_THREAD_DECLARE(result, name, parameters, arguments)    \
  result name parameters override;
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_WRITER_THREAD_DECLARE)
#undef TORVANIS_WRITER_THREAD_DECLARE

private:
  // The library's success to every call.
  class Succeeding : public PdfCalls {
  public:
#define TORVANIS_WRITER_SUCCEEDING(result, name, parameters, arguments)        \
  result name parameters override { return Succeed<result> arguments; }
    TORVANIS_PDF_RENDER_CALLS(TORVANIS_WRITER_SUCCEEDING)
#undef TORVANIS_WRITER_SUCCEEDING

  private:
    template <class Result, class... Arguments>
    static Result Succeed(Arguments...) {
      return Result{1};
    }
  };

  // The answers the composing side gives itself while calls are kept.
  class Answers final : public Succeeding {
  public:
    Answers(SharedLibraryCalls &shared, WriterThreadCalls &owner)
        : shared_(shared), owner_(owner) {}
    // The library's pages, taken from it while it stands where the
    // composition does.
    void Follow(int32_t pageCount, int32_t selectedPage);
    // The text choices are the writer's from here on, nothing put aside.
    void ForgetText();
    // The widths' instance took another font for a kerning pair.
    void ForgetWidthsChoices() { applied_ = {}; }
    // A font the library answered `font` for is `mirrored` in the widths'.
    void MapFont(int32_t font, int32_t mirrored) { fonts_[font] = mirrored; }
    std::optional<int32_t> Mirrored(std::optional<int32_t> font) const;
    void SaveText() { saved_.push_back(text_); }
    // False when nothing was put aside since the text was forgotten.
    bool LoadText();

    int32_t DPLPageCount() override;
    int32_t DPLSelectedPage() override;
    int32_t DPLNewPage() override;
    int32_t DPLSelectPage(int32_t page) override;
    double DPLGetTextWidth(const char16_t *text) override;
    int32_t DPLSelectFont(int32_t font) override;
    int32_t DPLSetTextSize(double size) override;
    int32_t DPLSetTextScaling(double percent) override;
    int32_t DPLUseKerning(int32_t use) override;

  private:
    SharedLibraryCalls &shared_;
    WriterThreadCalls &owner_;  // its widths' instance
    std::map<int32_t, int32_t> fonts_;  // the widths' font of each of the library's
    SharedLibraryCalls::TextState applied_;  // the choices the widths' instance has
    int32_t pageCount_ = 0;
    int32_t selectedPage_ = 0;
    SharedLibraryCalls::TextState text_;
    std::vector<SharedLibraryCalls::TextState> saved_;
  };

  // The library with every kept call made on it.
  PdfCalls &CaughtUp();
  void StartWriter();
  void HandOver();
  void QueueForWriter(std::unique_ptr<PdfCallTape> tape);
  void Write(const std::stop_token &stop);
  // What the composing side sleeps until.
  enum class Awaited { Nothing, Room, CaughtUp };
  void AwaitWriter(std::unique_lock<std::mutex> &lock, Awaited awaited);

  // Whether the composing side has an instance of its own for widths, made
  // or to be made.
  bool HasWidths() const { return widths_ != nullptr || makeWidths_ != nullptr; }
  // That instance, made if need be, with every font and kerning pair the
  // library was given; null without one.
  PdfCalls *Widths();
  // Keeps a call that added a font or kerning pair for the workers' instances.
  void LogFont(int32_t answer, bool addsFont,
               std::function<int32_t(PdfCalls &)> call);

  std::unique_ptr<PdfCalls> library_;
  std::unique_ptr<PdfCalls> widths_;
  MakeWidths makeWidths_;
  FontCallLog fontLog_;
  std::size_t widthsMade_ = 0;  // entries of the log made on `widths_`
  std::size_t widthsAsked_ = 0;  // of the library, before `widths_` is made
  SharedLibraryCalls shared_;
  Answers answers_;
  std::unique_ptr<PdfCallTape> tape_;
  bool running_ = false;
  std::size_t pagesKept_ = 0;  // new pages on the tapes

  // The composing side and the writer sleep on wake words of their own: a
  // condition variable's signal may wait for the threads it woke before.
  mutable std::mutex mutex_;
  std::deque<std::unique_ptr<PdfCallTape>> handedOver_;  // oldest first
  // Tapes made, kept for their room: the writer frees nothing the composing
  // side made, and a tape's room is not made and cleared for every sheet.
  std::vector<std::unique_ptr<PdfCallTape>> madeTapes_;
  // Taken from them as a tape is handed over; the composing side's alone.
  std::vector<std::unique_ptr<PdfCallTape>> spareTapes_;
  std::size_t writing_ = 0;  // tapes handed over and not yet made
  bool writerAsleep_ = false;
  Awaited awaited_ = Awaited::Nothing;
  platform::ThreadWake writerWake_;
  platform::ThreadWake composerWake_;
  std::jthread writer_;
};
