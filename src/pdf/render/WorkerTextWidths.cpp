#include "pdf/render/WorkerTextWidths.h"

namespace {

// Beyond these a run's texts are mostly its own: the kept ones start again
// rather than grow with the run.
constexpr std::size_t kWorkerTextWidthsKept = 4096;
constexpr std::size_t kWorkerTextWidthsChoices = 64;

} // namespace

void WorkerTextWidths::CatchUp() {
  if (log_.Size() == made_)
    return;
  // A kerning pair changes its font's widths.
  kept_.clear();
  for (const FontCallLog::Entry &entry : log_.Since(made_)) {
    ++made_;
    if (entry.kerningFont) {
      const auto font = fonts_.find(*entry.kerningFont);
      if (font == fonts_.end())
        continue;
      instance_->DPLSelectFont(font->second);
      entry.call(*instance_);
      applied_ = {};
      continue;
    }
    if (const int32_t made = entry.call(*instance_); made != 0)
      fonts_[entry.answer] = made;
  }
}

WorkerTextWidths::KeptWidths &
WorkerTextWidths::KeptFor(const SharedLibraryCalls::TextState &state) {
  for (Kept &kept : kept_)
    if (kept.state == state)
      return kept.widths;
  if (kept_.size() == kWorkerTextWidthsChoices)
    kept_.clear();
  kept_.push_back({state, {}});
  return kept_.back().widths;
}

std::optional<double>
WorkerTextWidths::Width(const SharedLibraryCalls::TextState &state,
                        const char16_t *text) {
  CatchUp();
  if (!state.font || !state.size || !state.scaling || !state.kerning)
    return std::nullopt;
  KeptWidths &widths = KeptFor(state);
  const std::u16string_view key(text);
  if (const auto found = widths.find(key); found != widths.end())
    return found->second;
  const std::optional<double> width = Measure(state, text);
  if (width) {
    if (widths.size() == kWorkerTextWidthsKept)
      widths.clear();
    widths.emplace(key, *width);
  }
  return width;
}

std::optional<double>
WorkerTextWidths::Measure(const SharedLibraryCalls::TextState &state,
                          const char16_t *text) {
  const auto font = fonts_.find(*state.font);
  if (font == fonts_.end())
    return std::nullopt;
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
