#pragma once

// Hunspell, loaded when a dictionary is first opened rather than at every
// start: mapping and binding it was about 1 ms of each start, and a
// headless run checks no spelling.

#include <hunspell/hunspell.h>

#include <memory>

namespace platform {

// The library read at the first dictionary (package libhunspell-1.7-0).
constexpr const char* kHunspellLibrary = "libhunspell-1.7.so.0";

// The calls the program makes on Hunspell (its C interface).
struct HunspellCalls {
  decltype(&Hunspell_create) create = nullptr;
  decltype(&Hunspell_destroy) destroy = nullptr;
  decltype(&Hunspell_spell) spell = nullptr;
  decltype(&Hunspell_suggest) suggest = nullptr;
  decltype(&Hunspell_free_list) freeList = nullptr;

  bool Complete() const;
};

// The calls of the library of that file name, which stays loaded; nothing
// when it is not installed or lacks one of them.
std::unique_ptr<const HunspellCalls> LoadHunspellLibrary(const char* fileName);
// The system's Hunspell, loaded at the first call; null when it is not installed.
const HunspellCalls* SystemHunspell();

}  // namespace platform
