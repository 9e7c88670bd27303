#pragma once

// The measurement record: how a length was written (a literal in one of ten
// units, a named value plus an offset) or its value in internal units once
// resolved. Stored raw in design files, so its bytes are fixed.
//
// Internal units are thousandths of a dot at 300 dpi (1 inch = 300,000).

#include <cstdint>
#include <cstdlib>

#include "units/Length.h"

enum MeasureUnit : uint32_t {
    UnitInch = 0,
    UnitCentimetre = 1,   // millimetre while the document's millimetre switch is on
    UnitPrinterDot = 2,   // at the page setup's printer resolution
    UnitGridCell = 3,
    UnitCharsPerInch = 4,
    UnitLinesPerInch = 5,
    UnitPoint = 6,
    UnitXDot = 7,         // 1/600 inch
    UnitDot300 = 8,
    UnitDefault = 9,      // the default unit of the current unit context
};

// Added to unit 1 in the unit argument of the text routines: millimetres for
// that one call.
inline constexpr uint32_t kUnitMillimetreFlag = 0x10;

inline constexpr int32_t kInternalPerInch = Length::kMilliDotsPerInch;
inline constexpr int32_t kInternalPerDot = Length::kMilliDotsPerDot;

struct value_unit {
    // b0 pending literal, b1 resolved, b2-5 unit, b6-15 thousandths,
    // b16-31 carried unchanged.
    uint32_t flags = 0;
    // Resolved: the value. Otherwise b0 sign, b1-15 whole part, b16-31 carried.
    int32_t value = 0;
    int16_t index = 0;   // named value, -1 for none
    uint16_t zero = 0;

    static constexpr uint32_t kLiteral = 0x1;
    static constexpr uint32_t kResolved = 0x2;

    bool IsResolved() const { return (flags & kResolved) != 0; }
    bool IsLiteral() const { return (flags & (kLiteral | kResolved)) == kLiteral; }
    bool IsReference() const { return (flags & (kLiteral | kResolved)) == 0; }

    uint32_t Unit() const { return (flags >> 2) & 0xF; }
    void SetUnit(uint32_t unit) { flags = (flags & ~0x3Cu) | ((unit & 0xF) << 2); }
    uint32_t Thousandths() const { return (flags >> 6) & 0x3FF; }
    void SetThousandths(uint32_t t) { flags = (flags & ~0xFFC0u) | ((t & 0x3FF) << 6); }

    // Literal and reference offset: sign and whole part of the value word.
    bool Negative() const { return (value & 1) != 0; }
    uint32_t Whole() const { return (static_cast<uint32_t>(value) >> 1) & 0x7FFF; }
    void SetSignAndWhole(bool negative, uint32_t whole)
    {
        const uint32_t kept = static_cast<uint32_t>(value) & 0xFFFF0000u;
        value = static_cast<int32_t>(kept | ((whole & 0x7FFF) << 1) | (negative ? 1u : 0u));
    }

    // A resolved record holding `v` in `unit`.
    static value_unit Resolved(int32_t v, uint32_t unit)
    {
        value_unit r;
        r.flags = kResolved;
        r.SetUnit(unit);
        r.value = v;
        r.index = 0;
        return r;
    }
    // A pending literal: sign, whole part and thousandths in `unit`.
    static value_unit Literal(bool negative, uint32_t whole, uint32_t thousandths, uint32_t unit)
    {
        value_unit r;
        r.flags = kLiteral;
        r.SetUnit(unit);
        r.SetThousandths(thousandths);
        r.value = 0;
        r.SetSignAndWhole(negative, whole);
        return r;
    }
    // A reference to named value `index` plus a signed offset.
    static value_unit Reference(int16_t index, bool negative, uint32_t whole, uint32_t thousandths)
    {
        value_unit r;
        r.flags = 0;
        r.SetThousandths(thousandths);
        r.value = 0;
        r.SetSignAndWhole(negative, whole);
        r.index = index;
        return r;
    }
};
static_assert(sizeof(value_unit) == 12);

// A named value of the document: its record and its name.
struct NamedValue {
    value_unit record;
    char16_t name[12] = {};
};
static_assert(sizeof(NamedValue) == 36);

inline constexpr int kNamedValueCount = 50;
