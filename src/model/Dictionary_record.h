#pragma once

// An entry of the name dictionary: a name the resource set defines, its kind
// and the object it stands for (not owned).

#include <cstdint>
#include <memory>
#include <string_view>

inline constexpr int kDictionaryNameChars = 68;  // 67 and the terminator

// Kinds (bits 0-7 of the flag word).
inline constexpr uint32_t kDictFont = 1;
inline constexpr uint32_t kDictLogo = 2;
inline constexpr uint32_t kDictGraphic = 4;
inline constexpr uint32_t kDictFontAlias = 8;
inline constexpr uint32_t kDictLogoAlias = 16;
inline constexpr uint32_t kDictGraphicAlias = 32;
inline constexpr uint32_t kDictAnyKind = 128;  // search only

// Entries live in shared ownership (the buckets of a document and its
// copies); a font record shared beyond its document takes shares of the
// entries it names.
struct Dictionary_record : std::enable_shared_from_this<Dictionary_record> {
    // b0-7 kind, b8 from the compiled set, b9 symbol set given, b10 generic,
    // b12 matches with or without a symbol set, b13-14 orientation code.
    uint32_t flags = 0;
    uint16_t nameLength = 0;
    uint16_t number = 0;      // packed symbol set of fonts and logos
    void* resource = nullptr; // the font record, graphic record or family it names
    char16_t name[kDictionaryNameChars] = {};

    static constexpr uint32_t kFromCompiledSet = 1u << 8;
    static constexpr uint32_t kSymbolSetGiven = 1u << 9;
    static constexpr uint32_t kGeneric = 1u << 10;
    static constexpr uint32_t kAnySymbolSet = 1u << 12;
    static constexpr uint32_t kPrinterResident = 0x200;  // as the font records test it

    uint32_t Kind() const { return flags & 0xFF; }
    std::u16string_view Name() const { return {name, nameLength}; }
};
