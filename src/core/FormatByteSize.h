#pragma once

// A file size in readable form: "%llu bytes" below 1024, else Kb, Mb or Gb
// with up to three decimals, trailing zeros cut (the point stays: "1. Mb").

#include <cstdint>

#include "platform/text/CString.h"

CString FormatByteSize(uint64_t bytes);
