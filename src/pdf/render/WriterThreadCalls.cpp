#include "pdf/render/WriterThreadCalls.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "pdf/render/CallNameLists.h"
#include "pdf/render/QRCodeAwaited.h"

namespace {

// Handed-over tapes the composing side may run ahead by, of a few sheets
// each. A thread woken on a busy machine may wait a third of a millisecond
// for a core: with three tapes the walk and the writer took turns waiting
// for each other.
constexpr std::size_t kWriterThreadTapes = 8;
// Once the tapes fill that room, the composing side sleeps until no more
// than these are left, woken once for several tapes.
constexpr std::size_t kWriterThreadTapesResumed = 4;
// A sleeping writer is woken once this many tapes wait, or when the
// composing side waits for it: a wake costs the waker as much as
// composing a few cards, and the writer keeps up a few tapes behind.
constexpr std::size_t kWriterThreadTapesAWake = 2;
constexpr std::size_t kWriterThreadPagesATape = 4;

// Widths the composing side asks of the library, under its lock, before
// it makes an instance of its own: making one and giving it the run's fonts
// takes as long as thousands of questions, and a run of a card or two asks
// a few (where sheets are composed on workers, the walk asks a few hundred
// in a long run).
constexpr std::size_t kWriterThreadWidthsAskedFirst = 64;

// Answered by the composing side itself.
constexpr std::string_view kWriterThreadAnswered[] = {
    "DPLPageCount", "DPLSelectedPage", "DPLGetTextWidth"};

// Awaited: the library's own answer, or a call that changes what the
// composing side follows (pages, documents, kerning pairs).
constexpr std::string_view kWriterThreadAwaited[] = {
    "DPLGetPageBox",      "DPLPageWidth",
    "DPLPageHeight",      "DPLImageWidth",
    "DPLImageHeight",     "DPLImageHorizontalResolution",
    "DPLImageVerticalResolution", "DPLImageResolutionUnits",
    "DPLSelectedDocument", "DPLLastErrorCode",
    "DPLAnnotationCount", "DPLNewDocument",
    "DPLLoadFromFile",    "DPLSelectDocument",
    "DPLMergeDocument",   "DPLRemoveDocument",
    "DPLCopyPageRanges",  "DPLInsertPages",
    "DPLDeletePages",     "DPLCapturePage",
    "DPLAddImageFromFile", "DPLAddStandardFont",
    "DPLAddTrueTypeFont", "DPLAddTrueTypeSubsettedFont",
    "DPLAddType1Font",    "DPLNewContentStream",
    "DPLNewOptionalContentGroup", "DPLNewOutline",
    "DPLNewDestination",  "DPLAddSeparationColor",
    "DPLSetKerning",      "DPLDrawPDF",
    "DPLDrawBarcode",     "DPLDrawModuleSymbol",
};

// Awaited calls that add a font or a kerning pair, which the widths'
// instance takes too.
constexpr std::string_view kWriterThreadFonts[] = {
    "DPLAddStandardFont", "DPLAddTrueTypeFont", "DPLAddTrueTypeSubsettedFont",
    "DPLAddType1Font", "DPLSetKerning"};

// Awaited calls after which the library draws in another document, with its
// own text choices.
constexpr std::string_view kWriterThreadDocuments[] = {
    "DPLNewDocument", "DPLLoadFromFile", "DPLSelectDocument",
    "DPLMergeDocument", "DPLRemoveDocument"};

} // namespace

WriterThreadCalls::WriterThreadCalls(std::unique_ptr<PdfCalls> library,
                                     std::unique_ptr<PdfCalls> widths,
                                     MakeWidths makeWidths)
    : library_(std::move(library)), widths_(std::move(widths)),
      makeWidths_(std::move(makeWidths)),
      shared_(*library_), answers_(shared_, *this) {}

PdfCalls *WriterThreadCalls::Widths() {
  if (!widths_ && makeWidths_) {
    if (widthsAsked_ < kWriterThreadWidthsAskedFirst) {
      ++widthsAsked_;
      return nullptr;
    }
    widths_ = makeWidths_();
    if (!widths_)
      makeWidths_ = nullptr;
  }
  if (!widths_ || fontLog_.Size() == widthsMade_)
    return widths_.get();
  for (const FontCallLog::Entry &entry : fontLog_.Since(widthsMade_)) {
    ++widthsMade_;
    if (!entry.kerningFont) {
      if (const int32_t mirrored = entry.call(*widths_); mirrored != 0)
        answers_.MapFont(entry.answer, mirrored);
      continue;
    }
    // A kerning pair belongs to the font the library had selected.
    if (const auto font = answers_.Mirrored(entry.kerningFont)) {
      widths_->DPLSelectFont(*font);
      entry.call(*widths_);
    }
    answers_.ForgetWidthsChoices();
  }
  return widths_.get();
}

void WriterThreadCalls::LogFont(int32_t answer, bool addsFont,
                                std::function<int32_t(PdfCalls &)> call) {
  if (answer == 0)
    return;
  FontCallLog::Entry entry{std::move(call), addsFont ? answer : 0, {}};
  if (!addsFont) {
    const std::optional<int32_t> font = shared_.WriterTextState().font;
    if (!font)
      return;
    entry.kerningFont = font;
  }
  fontLog_.Add(std::move(entry));
}

WriterThreadCalls::MakeWorkerWidths WriterThreadCalls::WorkerWidthsMaker() const {
  if (!makeWidths_)
    return {};
  return [make = makeWidths_,
          &log = fontLog_]() -> std::unique_ptr<WorkerTextWidths> {
    std::unique_ptr<PdfCalls> instance = make();
    if (!instance)
      return nullptr;
    return std::make_unique<WorkerTextWidths>(std::move(instance), log);
  };
}

WriterThreadCalls::~WriterThreadCalls() { Stop(); }

void WriterThreadCalls::Start() {
  if (running_)
    return;
  PdfCalls &library = shared_.Writer();
  answers_.Follow(library.DPLPageCount(), library.DPLSelectedPage());
  answers_.ForgetText();
  tape_ = std::make_unique<PdfCallTape>(answers_);
  running_ = true;
}

void WriterThreadCalls::Stop() {
  if (!running_)
    return;
  CaughtUp();
  tape_.reset();
  running_ = false;
}

// The writer thread starts with the first tape handed over while the
// composing side goes on: until then the calls it awaits are made by the
// composing thread itself, so that a run of a page or two starts none.
void WriterThreadCalls::StartWriter() {
  if (!writer_.joinable())
    writer_ = std::jthread([this](const std::stop_token &stop) { Write(stop); });
}

void WriterThreadCalls::HandOver() {
  if (tape_->empty())
    return;
  // The next tape is about as long: room for it saves regrowing it.
  const std::size_t bytes = tape_->bytes();
  QueueForWriter(std::move(tape_));
  tape_ = SpareTape();
  if (tape_)
    tape_->Reuse(answers_);
  else
    tape_ = std::make_unique<PdfCallTape>(answers_);
  tape_->Reserve(bytes + bytes / 8);
}

std::unique_ptr<PdfCallTape> WriterThreadCalls::SpareTape() {
  if (spareTapes_.empty())
    return nullptr;
  std::unique_ptr<PdfCallTape> tape = std::move(spareTapes_.back());
  spareTapes_.pop_back();
  return tape;
}

void WriterThreadCalls::HandOverSheet(std::unique_ptr<PdfCallTape> tape,
                                      int32_t pageCount,
                                      int32_t selectedPage) {
  HandOver();
  if (!tape->empty())
    QueueForWriter(std::move(tape));
  answers_.Follow(pageCount, selectedPage);
}

void WriterThreadCalls::QueueForWriter(std::unique_ptr<PdfCallTape> tape) {
  StartWriter();
  bool wakeWriter = false;
  {
    std::unique_lock lock(mutex_);
    if (handedOver_.size() >= kWriterThreadTapes)
      AwaitWriter(lock, Awaited::Room);
    handedOver_.push_back(std::move(tape));
    ++writing_;
    if (!madeTapes_.empty()) {
      spareTapes_.push_back(std::move(madeTapes_.back()));
      madeTapes_.pop_back();
    }
    wakeWriter = handedOver_.size() >= kWriterThreadTapesAWake &&
                 std::exchange(writerAsleep_, false);
  }
  if (wakeWriter)
    writerWake_.Wake();
}

// The composing side sleeps until the writer has done what it waits for.
void WriterThreadCalls::AwaitWriter(std::unique_lock<std::mutex> &lock,
                                    Awaited awaited) {
  while (!(awaited == Awaited::Room
               ? handedOver_.size() <= kWriterThreadTapesResumed
               : writing_ == 0)) {
    if (std::exchange(writerAsleep_, false))
      writerWake_.Wake();
    awaited_ = awaited;
    composerWake_.Arm();
    composerWake_.SleepUnlocked(lock);
  }
}

void WriterThreadCalls::CatchUp() {
  if (!running_)
    return;
  PdfCalls &library = CaughtUp();
  answers_.Follow(library.DPLPageCount(), library.DPLSelectedPage());
  answers_.ForgetText();
}

PdfCalls &WriterThreadCalls::CaughtUp() {
  if (!writer_.joinable()) {
    // Nothing was handed over: the kept calls are made here, in order.
    if (!tape_->empty()) {
      shared_.ReplayOnWriter(*tape_);
      tape_ = std::make_unique<PdfCallTape>(answers_);
    }
    return shared_.Writer();
  }
  HandOver();
  std::unique_lock lock(mutex_);
  AwaitWriter(lock, Awaited::CaughtUp);
  return shared_.Writer();
}

void WriterThreadCalls::Write(const std::stop_token &stop) {
  const std::stop_callback wakeToStop(stop, [this] {
    bool asleep = false;
    {
      const std::lock_guard lock(mutex_);
      asleep = std::exchange(writerAsleep_, false);
    }
    if (asleep)
      writerWake_.Wake();
  });
  for (;;) {
    std::unique_ptr<PdfCallTape> tape;
    bool wakeComposer = false;
    {
      std::unique_lock lock(mutex_);
      while (handedOver_.empty()) {
        if (stop.stop_requested())
          return;
        writerWake_.Arm();
        writerAsleep_ = true;
        writerWake_.SleepUnlocked(lock);
      }
      tape = std::move(handedOver_.front());
      handedOver_.pop_front();
      // The composing side waiting for room goes on once it has room for a
      // few tapes: it is woken once for them, not once a tape.
      if (awaited_ == Awaited::Room &&
          handedOver_.size() <= kWriterThreadTapesResumed) {
        awaited_ = Awaited::Nothing;
        wakeComposer = true;
      }
    }
    if (wakeComposer)
      composerWake_.Wake();
    // A call refused here was answered the same on the composing side, or
    // its refusal changes nothing the composition asks.
    shared_.ReplayOnWriter(*tape);
    {
      const std::lock_guard lock(mutex_);
      if (madeTapes_.size() < kWriterThreadTapes)
        madeTapes_.push_back(std::move(tape));
      --writing_;
      wakeComposer = awaited_ == Awaited::CaughtUp && writing_ == 0;
      if (wakeComposer)
        awaited_ = Awaited::Nothing;
    }
    if (wakeComposer)
      composerWake_.Wake();
  }
}

#define TORVANIS_WRITER_THREAD_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#define TORVANIS_WRITER_THREAD_DEFINE(result, name, parameters, arguments)     \
  result WriterThreadCalls::name parameters {                                  \
    if constexpr (CallNameListed(kWriterThreadFonts, #name)) {             \
      const result answer = (running_ ? CaughtUp() : shared_.Writer())         \
                                .name arguments;                               \
      LogFont(static_cast<int32_t>(answer),                                    \
              std::string_view(#name) != "DPLSetKerning",                      \
              FontCallLog::Kept(&PdfCalls::name TORVANIS_WRITER_THREAD_ARGS    \
                                    arguments));                               \
      if (std::string_view(#name) == "DPLSetKerning" && answer != 0 &&         \
          HasWidths())                                                         \
        answers_.ForgetText();                                                 \
      if (running_)                                                            \
        answers_.Follow(shared_.Writer().DPLPageCount(),                       \
                        shared_.Writer().DPLSelectedPage());                   \
      return answer;                                                           \
    }                                                                          \
    if (!running_)                                                             \
      return shared_.Writer().name arguments;                                  \
    if constexpr (CallNameListed(kWriterThreadAnswered, #name)) {          \
      return answers_.name arguments;                                          \
    } else if (std::bool_constant<CallNameListed(kWriterThreadAwaited,     \
                                                     #name)>::value ||         \
               (std::string_view(#name) == "DPLDrawQRCode" &&                  \
                QRCodeAwaitsLibrary arguments)) {                        \
      PdfCalls &library = CaughtUp();                                          \
      const result answer = library.name arguments;                            \
      answers_.Follow(library.DPLPageCount(), library.DPLSelectedPage());      \
      if constexpr (CallNameListed(kWriterThreadDocuments, #name))         \
        answers_.ForgetText();                                                 \
      return answer;                                                           \
    } else {                                                                   \
      if constexpr (std::string_view(#name) == "DPLNewPage")                   \
        if (++pagesKept_ % kWriterThreadPagesATape == 0)                       \
          HandOver();                                                          \
      if constexpr (std::string_view(#name) == "DPLSaveState")                 \
        answers_.SaveText();                                                   \
      if constexpr (std::string_view(#name) == "DPLLoadState")                 \
        if (!answers_.LoadText()) {                                            \
          /* A state put aside before: the library's choices return. */        \
          const result answer = CaughtUp().name arguments;                     \
          answers_.ForgetText();                                               \
          return answer;                                                       \
        }                                                                      \
      return tape_->name arguments;                                            \
    }                                                                          \
  }
TORVANIS_PDF_RENDER_CALLS(TORVANIS_WRITER_THREAD_DEFINE)
#undef TORVANIS_WRITER_THREAD_DEFINE

void WriterThreadCalls::Answers::Follow(int32_t pageCount,
                                        int32_t selectedPage) {
  pageCount_ = pageCount;
  selectedPage_ = selectedPage;
}

void WriterThreadCalls::Answers::ForgetText() {
  text_ = owner_.HasWidths() ? shared_.WriterTextState()
                             : SharedLibraryCalls::TextState{};
  saved_.clear();
  applied_ = {};  // a kerning pair chose the widths' font
}

std::optional<int32_t>
WriterThreadCalls::Answers::Mirrored(std::optional<int32_t> font) const {
  if (!font)
    return std::nullopt;
  const auto found = fonts_.find(*font);
  if (found == fonts_.end())
    return std::nullopt;
  return found->second;
}

bool WriterThreadCalls::Answers::LoadText() {
  if (saved_.empty())
    return false;
  text_ = saved_.back();
  saved_.pop_back();
  return true;
}

int32_t WriterThreadCalls::Answers::DPLPageCount() { return pageCount_; }

int32_t WriterThreadCalls::Answers::DPLSelectedPage() { return selectedPage_; }

int32_t WriterThreadCalls::Answers::DPLNewPage() {
  selectedPage_ = ++pageCount_;
  return selectedPage_;
}

int32_t WriterThreadCalls::Answers::DPLSelectPage(int32_t page) {
  if (page < 1 || page > pageCount_)
    return 0;
  selectedPage_ = page;
  return 1;
}

double WriterThreadCalls::Answers::DPLGetTextWidth(const char16_t *text) {
  PdfCalls *const widths = owner_.Widths();
  const std::optional<int32_t> font = Mirrored(text_.font);
  if (widths == nullptr || !font || !text_.size || !text_.scaling ||
      !text_.kerning)
    return shared_.TextWidth(text_, text);
  // The widths' instance takes the choices that changed since it was last
  // asked.
  if (applied_.font != font)
    widths->DPLSelectFont(*font);
  if (applied_.size != text_.size)
    widths->DPLSetTextSize(*text_.size);
  if (applied_.scaling != text_.scaling)
    widths->DPLSetTextScaling(*text_.scaling);
  if (applied_.kerning != text_.kerning)
    widths->DPLUseKerning(*text_.kerning);
  applied_ = {font, text_.size, text_.scaling, text_.kerning};
  return widths->DPLGetTextWidth(text);
}

// As the library takes them: no size or scaling of 0, or below for a size.
int32_t WriterThreadCalls::Answers::DPLSelectFont(int32_t font) {
  text_.font = font;
  return 1;
}

int32_t WriterThreadCalls::Answers::DPLSetTextSize(double size) {
  if (size <= 0)
    return 0;
  text_.size = size;
  return 1;
}

int32_t WriterThreadCalls::Answers::DPLSetTextScaling(double percent) {
  if (percent == 0)
    return 0;
  text_.scaling = percent;
  return 1;
}

int32_t WriterThreadCalls::Answers::DPLUseKerning(int32_t use) {
  text_.kerning = use != 0 ? 1 : 0;
  return 1;
}
