#pragma once

// The head of the file that keeps the installed families between runs; read
// and written by fonts/KeptInstalledFamilies.cpp. Little-endian.
// After it: the key's bytes, then the families (a count, then each family's
// fields, every text as its length and its code units).

#include <cstdint>

struct installed_families_cache_header {
  char magic[8] = {'T', 'V', 'F', 'A', 'M', 'L', 'I', 'S'};
  uint32_t version = 1;
  uint32_t reserved = 0;
  uint64_t keyBytes = 0;
  uint64_t bodyBytes = 0;  // the families after the key
  uint64_t checksum = 0;   // FNV-1a of everything after the head
};
static_assert(sizeof(installed_families_cache_header) == 40);
