#pragma once

// How a two-sided sheet is turned over for its back. The PDF asks the
// printer to turn a duplex job's sheets over on their long edge and a
// tumble duplex job's over their short edge; each back up is laid where its
// front lies after that turn: a turn side to side mirrors the columns, one
// head over heels mirrors the rows.

#include <cstdint>

// True when the back's rows mirror the front's; false when its columns do.
// A square sheet turns as an upright one.
bool BackSideMirrorsRows(int32_t duplexMode, int64_t sheetWidth, int64_t sheetHeight);
