#pragma once

// Moving a file into a resource folder: a rename where it can be, the
// program's copy (with its questions) where it cannot.

#include <string_view>

struct OrvexDoc_struct;

// True when the file was moved. The target is replaced in one step, so a
// failure never loses it; fonts and images (and moves across file systems)
// are copied by FileCopy with the kind as its mode, then removed.
bool MoveFileTo(std::u16string_view source, std::u16string_view target, int kind, OrvexDoc_struct* owner = nullptr);
