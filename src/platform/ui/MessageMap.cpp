#include "platform/ui/MessageMap.h"

const MessageMap::Entry* MessageMap::FindCommand(Kind kind, UINT id, int code) const
{
    for (const MessageMap* map = this; map; map = map->base_) {
        for (const Entry& e : map->entries_) {
            if (e.kind == kind && e.code == code && id >= e.firstId && id <= e.lastId)
                return &e;
        }
    }
    return nullptr;
}

const MessageMap::Entry* MessageMap::FindMessage(UINT message) const
{
    for (const MessageMap* map = this; map; map = map->base_) {
        for (const Entry& e : map->entries_) {
            if (e.kind == Kind::Message && e.firstId == message)
                return &e;
        }
    }
    return nullptr;
}
