#pragma once

// Texts attached to a box that was resized by a handle drag.

#include <cstdint>

class CDravikDoc;

// Every attached text, then data box, lying at the box's left edge whose
// column was the box's old width and is now wider than the box takes the
// new width. Box position and old height in internal units, widths in dots.
void ResizeAttachedTexts(CDravikDoc& doc, int32_t boxX, int32_t boxY, int32_t oldWidth, int32_t oldHeight,
                         int32_t newWidth);
