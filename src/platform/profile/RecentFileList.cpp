/*
 * Keeps a most-recently-used list of paths and copies it to and from numbered entries of a
 * ProfileStore. Load builds a list from the store, Add and Remove change it in memory, and nothing
 * is written back until Save.
 */
#include "platform/profile/RecentFileList.h"

#include <algorithm>
#include <string>

#include "platform/text/StringCompare.h"
#include "platform/profile/ProfileStore.h"

namespace platform {
namespace {

CString EntryName(size_t index)
{
    const std::string number = std::to_string(index + 1);
    return u"File" + CString(number.begin(), number.end());
}

// "File1".."File<count>", in any case.
bool IsEntryOfList(std::u16string_view name, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (EqualsNoCase(name, EntryName(i)))
            return true;
    }
    return false;
}

}  // namespace

RecentFileList RecentFileList::Load(const ProfileStore& store, size_t maxEntries)
{
    RecentFileList list(maxEntries);
    for (size_t i = 0; i < maxEntries; ++i) {
        const CString path = store.GetProfileString(kSection, EntryName(i));
        const bool known = std::any_of(list.paths_.begin(), list.paths_.end(),
                                       [&](const CString& p) { return EqualsNoCase(p, path); });
        // Places close up over what is skipped: with File2 empty, File1 and File3 load as indexes
        // 0 and 1.
        if (!path.empty() && !known)
            list.paths_.push_back(path);
    }
    return list;
}

bool RecentFileList::Save(ProfileStore& store) const
{
    bool saved = true;
    // The write stands before "&& saved", so one failure does not stop the later writes but still
    // makes the result false.
    for (size_t i = 0; i < paths_.size(); ++i)
        saved = store.WriteProfileString(kSection, EntryName(i), paths_[i]) && saved;
    for (const CString& name : store.EntryNames(kSection)) {
        if (!IsEntryOfList(name, paths_.size()))
            saved = store.DeleteEntry(kSection, name) && saved;
    }
    return saved;
}

void RecentFileList::Add(std::u16string_view path)
{
    if (path.empty())
        return;
    std::erase_if(paths_, [&](const CString& p) { return EqualsNoCase(p, path); });
    paths_.insert(paths_.begin(), CString(path));
    // With a limit of 3, adding D to A, B, C leaves D, A, B; a limit of 0 empties the list again.
    if (paths_.size() > maxEntries_)
        paths_.resize(maxEntries_);
}

void RecentFileList::Remove(size_t index)
{
    if (index < paths_.size())
        paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace platform
