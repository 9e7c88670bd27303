#include "pdf/render/WorkerTextWidths.h"

void WorkerTextWidths::CatchUp() {
  if (log_.Size() == made_)
    return;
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

std::optional<double>
WorkerTextWidths::Width(const SharedLibraryCalls::TextState &state,
                        const char16_t *text) {
  CatchUp();
  if (!state.font || !state.size || !state.scaling || !state.kerning)
    return std::nullopt;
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
