/*
 * Keeps captures in a map keyed by lowercased name, page and crop, so names differing only in case
 * share an entry. Find and Insert build the same key, while FindById walks the map.
 */
#include "pdf/render/CapturedPageCache.h"

#include "platform/text/CaseMapping.h"

CapturedPageCache::Key CapturedPageCache::KeyOf(const CString& name, uint16_t page, const CropInsets& crop)
{
    const uint16_t samePage = page == 0 ? 1 : page;
    return {platform::ToLower(name), samePage, crop.left, crop.top, crop.right, crop.bottom};
}

CapturedPageCache::Entry* CapturedPageCache::Find(const CString& name, uint16_t page, const CropInsets& crop)
{
    const auto found = entries_.find(KeyOf(name, page, crop));
    return found == entries_.end() ? nullptr : &found->second;
}

void CapturedPageCache::Insert(const CString& name, uint16_t page, const CropInsets& crop, const Entry& entry)
{
    // An existing entry for the key stays unchanged, as emplace does not overwrite.
    entries_.emplace(KeyOf(name, page, crop), entry);
}

CapturedPageCache::Entry* CapturedPageCache::FindById(int32_t capturedId)
{
    for (auto& [key, entry] : entries_)
        if (entry.capturedId == capturedId)
            return &entry;
    return nullptr;
}

void CapturedPageCache::AddUses(const CapturedPageCache& since, const CapturedPageCache& now)
{
    for (const auto& [key, entry] : now.entries_) {
        const auto before = since.entries_.find(key);
        // With 5 uses now and 3 before, 2 are added; a page new since then adds all its uses.
        const uint32_t added = entry.uses - (before != since.entries_.end() ? before->second.uses : 0);
        // Pages this cache lacks are skipped, not inserted.
        if (const auto here = entries_.find(key); here != entries_.end())
            here->second.uses += added;
    }
}
