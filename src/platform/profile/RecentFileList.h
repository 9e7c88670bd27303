#pragma once

// The list of recently used files, newest first, kept in the settings store
// in section "Recent File List" as entries "File1".."FileN". A path is in the
// list at most once (compared without regard to case) and the list never
// grows beyond its size; a size of 0 keeps nothing.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

namespace platform {

class ProfileStore;

class RecentFileList {
public:
    static constexpr char16_t kSection[] = u"Recent File List";

    explicit RecentFileList(size_t maxEntries) : maxEntries_(maxEntries) {}

    // The list as last saved: File1 onwards up to the size, empty entries and
    // repeats left out.
    static RecentFileList Load(const ProfileStore& store, size_t maxEntries);
    // Writes File1..FileN and removes every other entry of the section.
    bool Save(ProfileStore& store) const;

    // Puts the path at the top, taking it out of the place it had.
    void Add(std::u16string_view path);
    void Remove(size_t index);

    size_t Size() const { return paths_.size(); }
    size_t MaxSize() const { return maxEntries_; }
    const CStringArray& Paths() const { return paths_; }
    const CString& operator[](size_t index) const { return paths_.at(index); }

private:
    size_t maxEntries_;
    CStringArray paths_;
};

}  // namespace platform
