#pragma once

// Plain steps of the keyboard moves and resizes of the design view.

#include <cstdint>

#include "units/value_unit.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class CFormImage;

// The step in dots of keyboard snap `mode` (1 quarter, 2 half, 3 whole
// grid) for a grid size in internal units; 0 for mode 0 (one pixel).
int KeyboardSnapStepDots(int mode, int32_t gridInternal);
// Repeat modes 0 and 2 carry the position list along by `delta` dots.
void ShiftRepeatPositions(CDravikDoc& doc, int repeatMode, OCArray<value_unit>& list, int16_t delta);
// The image's scales follow its new width (`across`) or height.
void ApplyImageScaleAfterResize(CFormImage& image, bool across);
