/*
 * Keeps sections and their entries in plain vectors, in the order they were added, and finds them
 * by a linear search that ignores case. The lookups copy values out, so a result stays valid after
 * later edits. The editing methods report whether they changed anything, which lets a caller skip
 * needless saves.
 */
#include "platform/profile/ProfileData.h"

#include <algorithm>

#include "platform/text/StringCompare.h"

namespace platform {
namespace {

// Works on sections and on entries alike, constant or not, as both have a name; the end iterator
// means not found.
template <typename Items>
auto FindNamed(Items& items, std::u16string_view name)
{
    return std::find_if(items.begin(), items.end(),
                        [name](const auto& item) { return EqualsNoCase(item.name, name); });
}

}  // namespace

std::optional<ProfileValue> ProfileData::Find(std::u16string_view section, std::u16string_view entry) const
{
    const auto s = FindNamed(sections_, section);
    if (s == sections_.end())
        return std::nullopt;
    const auto e = FindNamed(s->entries, entry);
    if (e == s->entries.end())
        return std::nullopt;
    return e->value;
}

CStringArray ProfileData::EntryNames(std::u16string_view section) const
{
    CStringArray names;
    if (const auto s = FindNamed(sections_, section); s != sections_.end()) {
        for (const ProfileEntry& entry : s->entries)
            names.push_back(entry.name);
    }
    return names;
}

bool ProfileData::Set(std::u16string_view section, std::u16string_view entry, ProfileValue value)
{
    auto s = FindNamed(sections_, section);
    if (s == sections_.end()) {
        sections_.push_back({CString(section), {}});
        // Adding may move the whole vector, so the iterator is taken anew.
        s = std::prev(sections_.end());
    }
    const auto e = FindNamed(s->entries, entry);
    if (e == s->entries.end()) {
        s->entries.push_back({CString(entry), std::move(value)});
        return true;
    }
    // Values of different types differ: the integer 5 replaces the string "5" and counts as a
    // change.
    if (e->value == value)
        return false;
    // Only the value is replaced, so the entry keeps the spelling it was first stored with.
    e->value = std::move(value);
    return true;
}

bool ProfileData::Erase(std::u16string_view section, std::u16string_view entry)
{
    const auto s = FindNamed(sections_, section);
    if (s == sections_.end())
        return false;
    const auto e = FindNamed(s->entries, entry);
    if (e == s->entries.end())
        return false;
    // The section stays, even when this was its last entry.
    s->entries.erase(e);
    return true;
}

bool ProfileData::EraseSection(std::u16string_view section)
{
    const auto s = FindNamed(sections_, section);
    if (s == sections_.end())
        return false;
    sections_.erase(s);
    return true;
}

void ProfileData::AddSection(std::u16string_view section)
{
    // An existing section is left alone with its entries, whatever the case of the given name.
    if (FindNamed(sections_, section) == sections_.end())
        sections_.push_back({CString(section), {}});
}

}  // namespace platform
