#pragma once

// Fixed-width fields of 8-bit text records: mode 0 copies printable bytes
// (others become blanks), mode 1 copies the bytes and a 0, both then pad
// with blanks to the width; mode 2 writes a 16-bit value in lower-case hex
// with a 0. Other modes write nothing. `length` is the source length in
// modes 0 and 1 and the value in mode 2. The destination holds width + 1
// bytes.

#include <cstddef>
#include <cstdint>

void FormatFixedWidthField(int mode, const char* source, uint32_t length, char* destination, size_t width);
