#pragma once

// The head of the file that keeps the font resolvers' answers between runs;
// read and written by platform/fonts/KeptFontAnswers.cpp. Little-endian.
// After it: the configuration's stamps, then one section a resolver's build
// (its identity, its file, the configuration key, the faces, the characters, the
// family names and the listed files), every text as its length and bytes.

#include <cstdint>

struct font_answers_cache_header {
    char magic[8] = {'T', 'V', 'F', 'O', 'N', 'T', 'A', 'N'};
    uint32_t version = 1;
    uint32_t reserved = 0;
    uint64_t bodyBytes = 0;  // everything after the head
    uint64_t checksum = 0;   // FNV-1a of everything after the head
};
static_assert(sizeof(font_answers_cache_header) == 32);
