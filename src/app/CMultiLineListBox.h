#pragma once

// A list box whose items may span several lines (word-wrapped when the owner
// asks) and carry their own background colour as item data.

#include <cstdint>

#include "platform/ui/CListBox.h"

class CDC;

class CMultiLineListBox : public CListBox {
public:
    static constexpr DWORD_PTR kWhite = 0xFFFFFF;

    void SetWordWrap(bool on) { m_WordWrap = on ? 1 : 0; }
    // Inserts at `index` with a white background; the index, or -1.
    int InsertString(int index, const CString& text);
    // The item's height in pixels: its text laid out in the list's width,
    // broken at words when word wrap is on, else one line per line end.
    int MeasureItem(int index) const;
    // The background an item is drawn on: the highlight while selected.
    DWORD_PTR BackgroundOf(int index) const;
    // What the owner asks to be drawn and the item's state.
    static constexpr unsigned kDrawEntire = 0x1;
    static constexpr unsigned kDrawSelect = 0x2;
    static constexpr unsigned kStateSelected = 0x1;
    // Draws an item in its rectangle: a selected one on the highlight in the
    // highlight text colour (the context's colours put back after), any
    // other on its own background; nothing when neither the whole item nor
    // its selection is asked for.
    void DrawItem(CDC& dc, int index, const RECT& rect, unsigned action, unsigned state) const;

    int32_t m_WordWrap = 0;
    // The list font's metrics in pixels.
    int m_LineHeight = 13;
    int m_AverageCharWidth = 7;
};
