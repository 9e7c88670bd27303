#pragma once

// The desktop's colours as the host reads them from its palette: they take
// the place of the classic scheme's, and whoever draws with them hears of
// every change.

#include <functional>
#include <span>
#include <utility>

#include "platform/gdi/SystemColors.h"

struct SystemColorEntry {
    int index;
    COLORREF colour;
};

// Replaces the given colours and tells every listener.
void SetSystemColors(std::span<const SystemColorEntry> colours);
// Back to the classic scheme, telling every listener.
void ResetSystemColors();

// A listener of changes; the id ends it.
int AddSystemColorListener(std::function<void()> listener);
void RemoveSystemColorListener(int id);
