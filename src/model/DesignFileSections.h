#pragma once

// The design file's object sections: each a u32 count and the records of
// one kind's objects, as its class writes them. Each kind's source
// registers its section by kind code with its place in the file; the file's
// reader and writer (files/DesignFile.cpp) go through them in that order.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "model/FormObjectList.h"
#include "platform/archive/CArchive.h"

class CDravikDoc;
struct value_unit;

// Most objects per section.
inline constexpr uint32_t kMaxSectionObjects = 4096;
inline constexpr uint32_t kMaxLogoObjects = 256;
inline constexpr uint32_t kMaxImageObjects = 512;
inline constexpr uint32_t kMaxOmrObjects = 256;
inline constexpr uint32_t kMaxGraphObjects = 256;

// What a section's reader is given: the document and the archive, and the
// steps of the floors above the model that some records need.
struct DesignSectionLoad {
    CDravikDoc& doc;
    CArchive& ar;
    // The slot of the microtext font of a size (1-3) and style (0-3); below
    // 1 when none is made.
    std::function<int(int sizeIndex, int style)> declareMicrotextFont;
    // Set when an object whose file is missing was left out.
    bool& objectDropped;
};

struct DesignSection {
    int kind = 0;
    // Its place among the file's sections, from 0.
    int place = 0;
    void (*store)(CDravikDoc& doc, CArchive& ar) = nullptr;
    void (*load)(DesignSectionLoad& load) = nullptr;
};

// Makes `section` the one of its kind code; a kind's source holds one at
// namespace scope.
class DesignSectionRegistration {
public:
    explicit DesignSectionRegistration(const DesignSection& section);
};

// Null for a code no kind registered.
const DesignSection* DesignSectionOfKind(int kind);
// Every registered section, by its place in the file.
std::vector<const DesignSection*> DesignSectionsInFileOrder();

// A section's count, refused past `limit` as damage.
uint32_t ReadSectionCount(CArchive& ar, uint32_t limit);

// Positions are resolved when an object's bounds are checked: a pending
// literal (a parser's state no writer stores) would end the program there.
void RequireStoredMeasures(CArchive& ar, std::initializer_list<const value_unit*> values);

// A failed creation (already reported) cannot skip the record's bytes, so
// the load ends there instead of reading on out of step.
template <typename T>
T* CreatedForSection(CArchive& ar, T* object)
{
    if (!object)
        ar.ThrowArchiveException(CArchiveException::generic);
    return object;
}

template <typename T, typename Store>
void StoreSection(CArchive& ar, const FormObjectList<T>& list, Store store)
{
    ar << static_cast<uint32_t>(list.GetCount());
    for (T* object : list.Objects())
        store(*object);
}
