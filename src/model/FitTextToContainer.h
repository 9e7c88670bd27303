#pragma once

// A text or data box that was set loose (a group move) taken back into the
// page cell, rounded box or circle whose origin it kept.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CFormText;

inline constexpr int kFitTextIsText = 1;  // the object is a text, not a data box

// `cellOrigin` is the page point (internal units, grid origin included) the
// cell's corner should be at. When the geometry tables hold a cell there of
// the text's attachment type, the text takes its type, inner size, borders
// and origin (its own position is left to the caller) and true is returned;
// otherwise the text is detached and false is returned.
bool FitTextToContainer(POINT cellOrigin, CFormText& text, CDravikDoc& doc, int flags);
