#pragma once

// The head of the file that keeps the measured installed families between
// runs; read and written by resources/DeviceFontCache.cpp. Little-endian.
// After it: the key's bytes, then `entryCount` device_font_entry records.

#include <cstdint>

struct device_font_cache_header {
    char magic[8] = {'T', 'V', 'D', 'F', 'O', 'N', 'T', 'S'};
    uint32_t version = 1;
    uint32_t entryBytes = 0;  // sizeof(device_font_entry) of the writer
    uint64_t keyBytes = 0;
    uint64_t entryCount = 0;
    uint64_t checksum = 0;    // FNV-1a of everything after the head
};
static_assert(sizeof(device_font_cache_header) == 40);
