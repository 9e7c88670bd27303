#pragma once
// TODO(pdf/run): sheets are composed on workers (`SheetComposers`) only
// where the walk draws nothing between a sheet's ups (one form, one side,
// upright ups, no PDF behind them), and the one walk that feeds them reads
// every record: the walk split across cores is next (bench/README.md). A
// formula measuring a text in a font the form lacks defines the font in the
// form's design record: a worker's sheet that would is composed again on
// the run's generator.
// A sheet's library calls made away from the library: every call that
// changes the document is kept with its arguments, to be made on the library
// later in the same order; a question (a text's width, the page count, a
// box) goes to `answers` at once and is not kept. The calls a question
// depends on (the selected font and its size, the page and its boxes, the
// image) are kept and also told to `answers`, which answers them. A sheet
// composed into a tape on a worker thread and replayed by the one writer
// makes the same calls, in the same order, as the sheet composed on the
// library itself.
//
// A call that only the library can answer (a new font, image, capture,
// layer, outline or document) is kept and answered 0, and the tape notes
// it: its composition must be made on the library instead. Any other kept
// call answers 1, the library's success: a composition that would have gone
// another way on a failure learns of it from Replay.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/render/PdfCalls.h"

class PdfCallTape final : public PdfCalls {
public:
  // `answers` is asked from the composing thread: it must be safe there.
  explicit PdfCallTape(PdfCalls &answers) : answers_(&answers) {}
  // Empties the tape for calls answered by `answers`, keeping its room: a
  // tape made goes back and forth between the composing side and the
  // writer instead of being made for every sheet.
  void Reuse(PdfCalls &answers);

  // Kept calls.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The room the kept calls take, and room kept ahead for more.
  std::size_t bytes() const { return used_; }
  void Reserve(std::size_t bytes);
  void Clear();
  // Where a call only the library can answer may be made on it after all:
  // `escape` answers the library once everything composed before this tape
  // is on it (null when that cannot be). The calls kept so far are then
  // made on it, and the call itself, with the library's answer; the tape
  // goes on from there.
  void SetEscape(std::function<PdfCalls *()> escape) {
    escape_ = std::move(escape);
  }
  // The position of the first kept call only the library could answer:
  // the tape must not be replayed, its composition is made again on the
  // library.
  std::optional<std::size_t> FirstLibraryCall() const {
    return firstLibraryCall_;
  }

  // Makes the kept calls on `target` in order. Returns the position of the
  // first call `target` refused (answered 0), or nothing when all went
  // through; the calls after it are made all the same.
  std::optional<std::size_t> Replay(PdfCalls &target) const;

#define TORVANIS_PDF_TAPE_DECLARE(result, name, parameters, arguments)         \
  result name parameters override;
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_TAPE_DECLARE)
#undef TORVANIS_PDF_TAPE_DECLARE

private:
  template <class... Arguments>
  void Keep(uint16_t call, Arguments... arguments);
  // The library, with the calls kept so far made on it and the tape
  // emptied; null without an escape.
  PdfCalls *Escape();
  // `bytes` more at the end of the kept calls.
  unsigned char *Room(std::size_t bytes);

  // Room a tape grows into is written before it is read: it is not
  // cleared first (a tape's first sheets grew it by megabytes).
  struct UnclearedBytes : std::allocator<unsigned char> {
    template <class U> struct rebind {
      using other = UnclearedBytes;
    };
    void construct(unsigned char *) noexcept {}
    void construct(unsigned char *at, unsigned char value) noexcept {
      *at = value;
    }
  };

  PdfCalls *answers_;
  // The kept calls, then room for more.
  std::vector<unsigned char, UnclearedBytes> bytes_;
  std::size_t used_ = 0;
  std::size_t count_ = 0;
  std::optional<std::size_t> firstLibraryCall_;
  std::function<PdfCalls *()> escape_;
  bool refusedOnEscape_ = false;  // a call made on escaping was refused
};
