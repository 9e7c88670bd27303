/*
 * Measures text widths on a library instance of its own, which is kept in step by replaying the
 * logged font calls before a width is asked for. Each width is then looked up by text under its
 * font, size, scaling and kerning, and measured only when it is not kept. The replay and the
 * measuring share the record of what the instance has applied, so whatever selects a font must
 * update or clear it.
 */
#include "pdf/render/WorkerTextWidths.h"

#include <algorithm>

#include "platform/runtime/Fnv1a.h"

namespace {

// Places for a run's recurring texts under one set of choices (a power of
// two), and the sets of choices kept at once.
constexpr std::size_t kWorkerTextWidthsPlaces = 1024;
constexpr std::size_t kWorkerTextWidthsChoices = 8;
static_assert(kWorkerTextWidthsPlaces < 0xFFFF, "a place names its width in 16 bits");

} // namespace

WorkerTextWidths::KeptKey WorkerTextWidths::KeyOf(const char16_t *text) {
  // The length and hash in one pass, stopping past what can be kept.
  platform::Fnv1a hash;
  // Counts at most one past kKeptCharacters, which is enough for Width to see that the text is too
  // long to keep.
  std::size_t length = 0;
  for (; length <= kKeptCharacters && text[length] != 0; ++length)
    hash.AddUnit(text[length]);
  const std::uint64_t value = hash.Value();
  return {static_cast<std::size_t>(value ^ (value >> 32)), length};
}

void WorkerTextWidths::CatchUp() {
  if (log_.Size() == made_)
    return;
  // A kerning pair changes its font's widths.
  kept_.clear();
  // Replayed in log order, since a kerning entry needs its font made first. The map leads from the
  // font number the log recorded to the one this instance gave.
  for (const FontCallLog::Entry &entry : log_.Since(made_)) {
    ++made_;
    if (entry.kerningFont) {
      const auto font = fonts_.find(*entry.kerningFont);
      if (font == fonts_.end())
        continue;
      instance_->DPLSelectFont(font->second);
      entry.call(*instance_);
      // The replay selected a font behind Measure's back, so the next measurement sets everything
      // again.
      applied_ = {};
      continue;
    }
    if (const int32_t made = entry.call(*instance_); made != 0)
      fonts_[entry.answer] = made;
  }
}

WorkerTextWidths::Kept &
WorkerTextWidths::KeptFor(const SharedLibraryCalls::TextState &state) {
  // A sheet's pieces mostly ask under the choices the one before asked.
  if (last_ < kept_.size() && kept_[last_].state == state)
    return kept_[last_];
  for (std::size_t i = 0; i < kept_.size(); ++i)
    if (kept_[i].state == state) {
      last_ = i;
      return kept_[i];
    }
  // The set added first goes, even if it was used last.
  if (kept_.size() == kWorkerTextWidthsChoices)
    kept_.erase(kept_.begin());
  kept_.push_back({state, std::vector<std::uint16_t>(kWorkerTextWidthsPlaces), {}});
  last_ = kept_.size() - 1;
  return kept_.back();
}

std::optional<double>
WorkerTextWidths::Width(const SharedLibraryCalls::TextState &state,
                        const char16_t *text) {
  if (log_.Size() != made_)
    CatchUp();
  if (!state.font || !state.size || !state.scaling || !state.kerning)
    return std::nullopt;
  const KeptKey kept = KeyOf(text);
  if (kept.length == 0 || kept.length > kKeptCharacters)
    return Measure(state, text);
  const std::u16string_view key(text, kept.length);
  const std::size_t hash = kept.hash;
  Kept &choices = KeptFor(state);
  // A place holds 0 when empty, else the index of its width plus one: the first text kept stores 1
  // and is found at widths[0].
  std::uint16_t &place = choices.places[hash & (kWorkerTextWidthsPlaces - 1)];
  if (place != 0) {
    const KeptWidth &found = choices.widths[place - 1];
    if (found.hash == hash && found.length == key.size() &&
        std::equal(key.begin(), key.end(), found.text.begin()))
      return found.width;
  }
  const std::optional<double> width = Measure(state, text);
  if (width) {
    // A text whose hash falls on a taken place overwrites that width, so the widths never
    // outnumber the places and the index fits 16 bits.
    if (place == 0) {
      choices.widths.emplace_back();
      place = static_cast<std::uint16_t>(choices.widths.size());
    }
    KeptWidth &keep = choices.widths[place - 1];
    keep.hash = hash;
    keep.length = key.size();
    std::copy(key.begin(), key.end(), keep.text.begin());
    keep.width = *width;
  }
  return width;
}

std::optional<double>
WorkerTextWidths::Measure(const SharedLibraryCalls::TextState &state,
                          const char16_t *text) {
  const auto font = fonts_.find(*state.font);
  if (font == fonts_.end())
    return std::nullopt;
  // Only settings that differ from the last measurement are sent to the instance.
  if (applied_.font != font->second)
    instance_->DPLSelectFont(font->second);
  if (applied_.size != state.size)
    instance_->DPLSetTextSize(*state.size);
  if (applied_.scaling != state.scaling)
    instance_->DPLSetTextScaling(*state.scaling);
  if (applied_.kerning != state.kerning)
    instance_->DPLUseKerning(*state.kerning);
  applied_ = {font->second, state.size, state.scaling, state.kerning};
  return instance_->DPLGetTextWidth(text);
}
