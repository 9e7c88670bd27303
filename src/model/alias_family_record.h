#pragma once

// An alias family of the resource set: member names that all stand for one
// orientation form of a font with given weight, style, size and symbol set.
// The document's alias-family list owns the records; the members and the
// form are entries of the name dictionary.

#include <cstdint>
#include <vector>

struct Dictionary_record;

inline constexpr int kMaxAliasNames = 32;

struct alias_family_record {
    Dictionary_record* form = nullptr;         // the orientation form the members stand for
    std::vector<Dictionary_record*> members;   // at most 32
    // b0-1 orientation code, b2-3 statement flags, b4 caller flag, b5-8
    // stroke weight, b9-15 style bits (b9 italic).
    uint16_t styleWord = 0;
    uint16_t symbolSet = 0;      // packed; 0 when none was given
    uint16_t pointSize = 0;      // hundredths; 0 when none was given
    uint16_t statementNumber = 0;

    int OrientationCode() const { return styleWord & 3; }
    int Weight() const { return (styleWord >> 5) & 0xF; }
    bool Italic() const { return (styleWord & (1u << 9)) != 0; }
};
