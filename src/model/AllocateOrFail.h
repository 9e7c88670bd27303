#pragma once

// A raw block whose failed allocation is reported as a Fatal message
// (12000, "Memory allocation failure (type %d, amount %d)", type 35).

#include <cstddef>
#include <memory>

struct OrvexDoc_struct;

// Nothing, after the report, for a size of 0 or a failed allocation.
std::unique_ptr<std::byte[]> AllocateOrFail(OrvexDoc_struct& doc, size_t size);
