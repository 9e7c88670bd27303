/*
 * Reads fixed-size text fields, with or without a terminator, and writes them terminated.
 */
#include "model/dataTable.h"

#include <algorithm>
#include <cstring>

std::string_view RowText(const char* field, size_t capacity)
{
    return {field, ::strnlen(field, capacity)};
}

void SetRowText(char* field, size_t capacity, std::string_view text)
{
    // Needs a capacity of at least 1, since 0 - 1 would wrap.
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(field, text.data(), n);
    // Clearing the whole tail leaves no old bytes in a stored row.
    std::memset(field + n, 0, capacity - n);
}
