/*
 * Keeps the table of section handlers and the checks shared by section readers. Registrations fill
 * the table by kind code, while reading and writing take the sections sorted by place, so the two
 * numberings are independent.
 */
#include "model/DesignFileSections.h"

#include <algorithm>
#include <cstddef>

#include "units/value_unit.h"

namespace {

// Filled during static initialisation by the kinds' sources, read after;
// indexed by kind code.
std::vector<DesignSection>& DesignSectionTable()
{
    // Built on first use, because registrations in other sources may run before this file's own
    // statics are initialised.
    static std::vector<DesignSection> table;
    return table;
}

}  // namespace

DesignSectionRegistration::DesignSectionRegistration(const DesignSection& section)
{
    auto& table = DesignSectionTable();
    const auto at = static_cast<size_t>(section.kind);
    // Growing the table can move its entries, so pointers handed out earlier do not survive a
    // later registration.
    if (table.size() <= at)
        table.resize(at + 1);
    table[at] = section;
}

const DesignSection* DesignSectionOfKind(int kind)
{
    const auto& table = DesignSectionTable();
    // Codes skipped between registered kinds leave default entries, recognised by their null
    // `store`.
    if (kind < 0 || static_cast<size_t>(kind) >= table.size() || !table[static_cast<size_t>(kind)].store)
        return nullptr;
    return &table[static_cast<size_t>(kind)];
}

std::vector<const DesignSection*> DesignSectionsInFileOrder()
{
    std::vector<const DesignSection*> sections;
    for (const DesignSection& section : DesignSectionTable())
        if (section.store)
            sections.push_back(&section);
    std::sort(sections.begin(), sections.end(),
              [](const DesignSection* a, const DesignSection* b) { return a->place < b->place; });
    return sections;
}

uint32_t ReadSectionCount(CArchive& ar, uint32_t limit)
{
    uint32_t count = 0;
    ar >> count;
    // A count equal to the limit is still accepted.
    if (count > limit)
        ar.ThrowArchiveException(CArchiveException::badIndex);
    return count;
}

void RequireStoredMeasures(CArchive& ar, std::initializer_list<const value_unit*> values)
{
    for (const value_unit* value : values)
        if (value->IsLiteral())
            ar.ThrowArchiveException(CArchiveException::badIndex);
}
