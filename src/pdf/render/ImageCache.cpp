#include "pdf/render/ImageCache.h"

#include <algorithm>

namespace {

bool NameBefore(const ImageCache::Entry& entry, const CString& name) { return entry.name < name; }

}  // namespace

std::optional<size_t> ImageCache::Find(const CString& name) const
{
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), name, NameBefore);
    if (found == entries_.end() || found->name != name)
        return std::nullopt;
    return static_cast<size_t>(found - entries_.begin());
}

size_t ImageCache::Insert(const CString& name, const image_cache& record, uint32_t uses)
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), name, NameBefore);
    if (at != entries_.end() && at->name == name)
        return static_cast<size_t>(at - entries_.begin());
    if (record.kind >= image_cache::Aztec && record.kind <= image_cache::QRCode)
        ++symbols_;
    const auto inserted = entries_.insert(at, Entry{name, record, uses});
    return static_cast<size_t>(inserted - entries_.begin());
}

void ImageCache::AddUses(const ImageCache& since, const ImageCache& now)
{
    for (const Entry& entry : now.entries_) {
        const std::optional<size_t> before = since.Find(entry.name);
        const uint32_t added = entry.uses - (before ? since.entries_[*before].uses : 0);
        if (const std::optional<size_t> here = Find(entry.name); here && added != 0)
            entries_[*here].uses += added;
    }
}
