#pragma once

// Makes an object's grid current for the length of a scope and selects the
// previous grid again when it ends, on every return path.

#include "model/CDravikDoc.h"

class ScopedGrid {
public:
    ScopedGrid(CDravikDoc& doc, int grid) : doc_(doc), previous_(doc.SelectCurrentGrid(grid)) {}
    ~ScopedGrid() { doc_.SelectCurrentGrid(previous_); }
    ScopedGrid(const ScopedGrid&) = delete;
    ScopedGrid& operator=(const ScopedGrid&) = delete;

private:
    CDravikDoc& doc_;
    int previous_;
};
