#pragma once

// A character's width from a font record's width table: the look-up both
// text measures make for every 8-bit character, inline so that neither
// pays a call for it.

#include <algorithm>
#include <cstdint>

#include "model/font_record.h"

// Printer map mode 2: the code whose width stands for 0x80..0xFF.
inline constexpr uint8_t kFontTableMapMode2[128] = {
    0x43, 0x75, 0x65, 0x61, 0x61, 0x61, 0x61, 0x63, 0x65, 0x65, 0x65, 0xF5, 0xF5, 0xF5, 0x41, 0x41,
    0x45, 0xF1, 0xE1, 0x6F, 0x6F, 0x6F, 0x75, 0x75, 0x79, 0x4F, 0x55, 0xA2, 0xA3, 0x7F, 0x7F, 0x7F,
    0x61, 0xF5, 0x6F, 0x75, 0x6E, 0x4E, 0xE3, 0xEB, 0xBF, 0x7F, 0x7F, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F,
    0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F,
    0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F,
    0x7F, 0xFB, 0x7F, 0x7F, 0x7F, 0x7F, 0xB5, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0xF9, 0x7F, 0x7F,
    0x7F, 0xB1, 0x8C, 0x8C, 0x7F, 0x7F, 0xB8, 0x7F, 0xB0, 0x7F, 0x7F, 0x7F, 0x7F, 0xB2, 0x7F, 0x7F,
};

// The width entry of a code, 0 outside the table.
[[gnu::always_inline]] inline int FontTableWidthOf(const font_record& r, int code)
{
    const int i = code - r.firstCode;
    if (code < r.firstCode || code > r.lastCode || i >= static_cast<int>(r.widths.size()))
        return 0;
    return r.widths[static_cast<size_t>(i)];
}

// The code measured for c: the character map of mode 2 and the currency sign.
[[gnu::always_inline]] inline int FontTableMappedCode(const font_record& r, int c, int mode)
{
    if (r.lastCode < 0xA4)
        return c;
    if (mode == 2 && c >= 0x80)
        return kFontTableMapMode2[c - 0x80];
    if ((mode == 1 || mode == 2) && c == '$')
        return 0xA4;
    return c;
}

// A character's entry in the width table, and whether the table defines
// it; an undefined lower-case letter takes its capital's width, any other
// character the first code's.
struct FontTableWidth {
    int width;
    bool defined;
};

[[gnu::always_inline]] inline FontTableWidth FontTableCharacterWidth(const font_record& r, char16_t c, int mode)
{
    const int width = c < r.firstCode ? 0 : FontTableWidthOf(r, FontTableMappedCode(r, c, mode));
    if (width != 0)
        return {width, true};
    const int capital = c >= u'a' && c <= u'z' ? FontTableWidthOf(r, c - 32) : 0;
    return {capital != 0 ? capital : FontTableWidthOf(r, r.firstCode), false};
}

// Whether 8-bit characters of the record are measured from its table.
inline bool MeasuresFromFontTable(const font_record& r) { return !r.Has(kFontFixedPitch) && !r.widths.empty(); }

// A record's table as one text reads it: with the codes measured as they
// stand (no map mode to apply), an 8-bit character's width is one bounded
// look-up.
class FontTableReader {
public:
    FontTableReader() = default;
    FontTableReader(const font_record& r, int mode)
        : record_(&r), mode_(mode), first_(r.firstCode),
          count_(std::min<unsigned>(r.widths.size(), r.lastCode >= r.firstCode ? r.lastCode - r.firstCode + 1u : 0u)),
          asCoded_(r.lastCode < 0xA4 || (mode != 1 && mode != 2))
    {
    }

    const font_record* Record() const { return record_; }

    // FontTableCharacterWidth's width of an 8-bit character.
    [[gnu::always_inline]] int Width(char16_t c) const
    {
        if (asCoded_) {
            const unsigned i = static_cast<unsigned>(c) - first_;
            if (i < count_ && record_->widths[i] != 0)
                return record_->widths[i];
        }
        return FontTableCharacterWidth(*record_, c, mode_).width;
    }

private:
    const font_record* record_ = nullptr;
    int mode_ = 0;
    unsigned first_ = 0;
    unsigned count_ = 0;
    bool asCoded_ = false;
};
