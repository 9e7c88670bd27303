#pragma once

// The settings as held in memory: sections of named values, each an integer,
// a string or a block of bytes. Section and entry names are compared without
// regard to case, like the registry's; a name keeps its first spelling.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/CString.h"

namespace platform {

using ProfileBytes = std::vector<uint8_t>;
using ProfileValue = std::variant<int32_t, CString, ProfileBytes>;

struct ProfileEntry {
    CString name;
    ProfileValue value;
};

struct ProfileSection {
    CString name;
    std::vector<ProfileEntry> entries;
};

class ProfileData {
public:
    std::optional<ProfileValue> Find(std::u16string_view section, std::u16string_view entry) const;
    CStringArray EntryNames(std::u16string_view section) const;

    // Each returns whether anything changed.
    bool Set(std::u16string_view section, std::u16string_view entry, ProfileValue value);
    bool Erase(std::u16string_view section, std::u16string_view entry);
    bool EraseSection(std::u16string_view section);
    void AddSection(std::u16string_view section);

    const std::vector<ProfileSection>& Sections() const { return sections_; }

private:
    std::vector<ProfileSection> sections_;
};

}  // namespace platform
