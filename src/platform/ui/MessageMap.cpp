/*
 * Finds the handler entry for a command, notification or window message by hash rather than by
 * scanning the table. A lookup tries the map of the class itself, then each base in turn, and
 * stops at the first hit. Each map answers from an index built on the first lookup and dropped
 * when an entry is added. Results point into the map's own vector, so a table must be complete
 * before its lookups begin.
 */
#include "platform/ui/MessageMap.h"

std::size_t MessageMap::KeyHash::operator()(const Key& key) const
{
    const auto code = static_cast<std::size_t>(static_cast<unsigned>(key.code));
    // Kind has four values, so the factor 4 leaves room for it: id 1 with code 2 gives 132 as
    // Command and 133 as Notify.
    return (static_cast<std::size_t>(key.id) * 31 + code) * 4 + static_cast<std::size_t>(key.kind);
}

void MessageMap::Add(Entry entry)
{
    const std::lock_guard lock(indexMutex_);
    entries_.push_back(std::move(entry));
    index_.reset();
}

const MessageMap::Index& MessageMap::OwnIndex() const
{
    const std::lock_guard lock(indexMutex_);
    if (!index_) {
        auto index = std::make_unique<Index>();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            // try_emplace keeps the earlier of two entries with the same key, so table order
            // decides between duplicates.
            if (e.firstId == e.lastId)
                index->single.try_emplace(Key{e.kind, e.firstId, e.code}, i);
            else
                index->ranges.push_back(i);
        }
        index_ = std::move(index);
    }
    return *index_;
}

const MessageMap::Entry* MessageMap::FindOwn(Kind kind, UINT id, int code) const
{
    // The first entry in table order wins, whether it names the id alone or
    // in a range.
    const Index& index = OwnIndex();
    std::size_t first = entries_.size();
    if (const auto found = index.single.find(Key{kind, id, code}); found != index.single.end())
        first = found->second;
    for (const std::size_t i : index.ranges) {
        // Positions ascend, so a single entry at 3 beats a range at 5 but loses to a matching
        // range at 1.
        if (i >= first)
            break;
        const Entry& e = entries_[i];
        if (e.kind == kind && e.code == code && id >= e.firstId && id <= e.lastId) {
            first = i;
            break;
        }
    }
    return first < entries_.size() ? &entries_[first] : nullptr;
}

const MessageMap::Entry* MessageMap::FindCommand(Kind kind, UINT id, int code) const
{
    for (const MessageMap* map = this; map; map = map->base_) {
        if (const Entry* entry = map->FindOwn(kind, id, code))
            return entry;
    }
    return nullptr;
}

const MessageMap::Entry* MessageMap::FindMessage(UINT message) const
{
    return FindCommand(Kind::Message, message, 0);
}
