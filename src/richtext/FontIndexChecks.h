#pragma once

// The font number a run may use: text fonts 1-256, logo fonts 257-384.

#include <cstdint>

struct OrvexDoc_struct;

// Above 256: 8012 and 256. 0 or below: 1, with 8011 unless quietWhenLow
// (interactive design clamps silently).
int16_t ClampFontIndex(OrvexDoc_struct& doc, int16_t number, bool quietWhenLow);
// Above 384: 8012 and 384. 256 or below: 8011 and 257.
int16_t ClampLogoFontIndex(OrvexDoc_struct& doc, int16_t number);
