#pragma once

// A graphic of the resource set (a GRAPHIC statement, or an image entered as
// a resource of the job): its name, aliases, file and sizes. The document's
// graphic-name lists own the records; the name dictionary's kind-4 entry of
// the name points at its record.
// Only held in memory: the compiled resource set writes a graphic record of
// its own layout.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

struct Dictionary_record;

inline constexpr int kGraphicNameBytes = 75;  // 8-bit name and terminator
inline constexpr int kGraphicColourBytes = 75;  // UTF-8 colour name and terminator

struct graphic_name_record {
    Dictionary_record* entry = nullptr;       // its name; owned by the dictionary
    std::vector<Dictionary_record*> aliases;  // its alias names, at most 32
    CString fileName;
    // b1 INTERNAL, b4 orientation given, b5-6 orientation code, b10-15 the
    // graphic's file type (0 none: the file name's extension tells).
    uint32_t flags = 0;
    uint32_t value = 0;
    uint16_t sizes[3] = {};  // height and width in dots, resolution
    int16_t number = 0;      // -1 none yet
    uint16_t statementNumber = 0;
    char name[kGraphicNameBytes] = {};
    char colour[kGraphicColourBytes] = {};  // the COLOR text; empty none

    static constexpr uint32_t kInternal = 1u << 1;
    static constexpr uint32_t kOrientationGiven = 1u << 4;
    static constexpr int kFileTypeShift = 10;

    int FileType() const { return static_cast<int>((flags >> kFileTypeShift) & 0x3F); }
    int OrientationCode() const { return static_cast<int>((flags >> 5) & 3); }
};
