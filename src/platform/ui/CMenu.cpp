/*
 * Builds and edits menu trees, and turns the user's choice into a command. Items enter through
 * MakeItem, and the edits that name an existing item go through Locate, which can descend into
 * submenus when given a command id. Submenus are held by shared pointer, so copies of a menu share
 * them: a change inside a submenu made through one copy shows in the other.
 */
#include "platform/ui/CMenu.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

namespace {

// MF_GRAYED and MF_DISABLED both clear the one enabled flag, so the item does not remember which
// was given.
CMenu::Item MakeItem(UINT flags, UINT id, const CString& text)
{
    CMenu::Item item;
    item.id = id;
    item.text = text;
    item.separator = (flags & MF_SEPARATOR) != 0;
    item.enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    item.checked = (flags & MF_CHECKED) != 0;
    return item;
}

}  // namespace

bool CMenu::AppendMenu(UINT flags, UINT id, const CString& text)
{
    items_.push_back(MakeItem(flags, id, text));
    return true;
}

bool CMenu::AppendPopup(const CString& text, CMenu popup)
{
    Item item = MakeItem(MF_POPUP, 0, text);
    item.popup = std::make_shared<CMenu>(std::move(popup));
    items_.push_back(std::move(item));
    return true;
}

// By command, only this menu's own items are searched, not its submenus, and the new item goes
// before the match. With no match, or a position of -1 or past the end, it is appended.
bool CMenu::InsertMenu(UINT position, UINT flags, UINT id, const CString& text)
{
    std::size_t at = items_.size();
    if (flags & MF_BYPOSITION) {
        if (position != static_cast<UINT>(-1) && position < items_.size())
            at = position;
    } else {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].id == position && !items_[i].separator) {
                at = i;
                break;
            }
        }
    }
    items_.insert(items_.begin() + static_cast<long>(at), MakeItem(flags & ~MF_BYPOSITION, id, text));
    return true;
}

// A position counts in this menu only; a command id is searched depth first, skipping separators
// and the popup entries themselves. The pointer aims into a vector, so adding or removing items
// can invalidate it.
CMenu::Item* CMenu::Locate(UINT item, UINT flags)
{
    if (flags & MF_BYPOSITION)
        return item < items_.size() ? &items_[item] : nullptr;
    for (Item& entry : items_) {
        if (!entry.separator && !entry.popup && entry.id == item)
            return &entry;
        if (entry.popup) {
            if (Item* inner = entry.popup->Locate(item, flags))
                return inner;
        }
    }
    return nullptr;
}

bool CMenu::DeleteMenu(UINT position, UINT flags)
{
    Item* item = Locate(position, flags);
    if (!item)
        return false;
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (&*it == item) {
            items_.erase(it);
            return true;
        }
        if (it->popup && it->popup->DeleteMenu(position, flags))
            return true;
    }
    return false;
}

bool CMenu::ModifyMenu(UINT position, UINT flags, UINT newId, const CString& text)
{
    Item* item = Locate(position, flags);
    if (!item)
        return false;
    // The whole item is replaced, so its enabled and checked states come from the new flags alone.
    // The submenu is set aside first because the assignment would drop it.
    auto popup = item->popup;
    *item = MakeItem(flags & ~MF_BYPOSITION, newId, text);
    item->popup = popup;
    return true;
}

int CMenu::EnableMenuItem(UINT item, UINT flags)
{
    Item* entry = Locate(item, flags);
    if (!entry)
        return -1;
    // Disabled items report MF_GRAYED whichever flag disabled them; 0 means enabled, while -1
    // means not found.
    const int previous = entry->enabled ? MF_ENABLED : MF_GRAYED;
    entry->enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    return previous;
}

int CMenu::CheckMenuItem(UINT item, UINT flags)
{
    Item* entry = Locate(item, flags);
    if (!entry)
        return -1;
    const int previous = entry->checked ? MF_CHECKED : MF_UNCHECKED;
    entry->checked = (flags & MF_CHECKED) != 0;
    return previous;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return 0;
    const Item& item = items_[static_cast<std::size_t>(position)];
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return nullptr;
    return items_[static_cast<std::size_t>(position)].popup.get();
}

const CMenu::Item* CMenu::FindCommand(UINT id) const
{
    // Locate changes nothing itself; the cast only lets the const lookup share it.
    return const_cast<CMenu*>(this)->Locate(id, MF_BYCOMMAND);
}

UINT CMenu::TrackPopupMenu(UINT flags, int, int, CWnd* owner) const
{
    // The host answers with the chosen command id, or 0 for no choice.
    const UINT chosen = platform::UiSession::Current().Host().TrackPopupMenu(*this, owner);
    if (flags & TPM_RETURNCMD)
        return chosen;
    if (chosen && owner && !(flags & TPM_NONOTIFY))
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}
