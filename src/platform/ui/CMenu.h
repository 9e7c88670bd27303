#pragma once

// A menu: items with command id, text, enabled and checked states, separators
// and pop-up submenus. TrackPopupMenu asks the session's host which command
// the user chose.

#include <memory>
#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CWnd;

inline constexpr UINT MF_BYCOMMAND = 0x0;
inline constexpr UINT MF_ENABLED = 0x0;
inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_UNCHECKED = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT MF_SEPARATOR = 0x800;
inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_RIGHTBUTTON = 0x2;
inline constexpr UINT TPM_NONOTIFY = 0x80;
inline constexpr UINT TPM_RETURNCMD = 0x100;

class CMenu {
public:
    struct Item {
        UINT id = 0;
        CString text;
        bool separator = false;
        bool enabled = true;
        bool checked = false;
        std::shared_ptr<CMenu> popup;
    };

    bool AppendMenu(UINT flags, UINT id = 0, const CString& text = {});
    bool AppendPopup(const CString& text, CMenu popup);
    bool InsertMenu(UINT position, UINT flags, UINT id = 0, const CString& text = {});
    bool DeleteMenu(UINT position, UINT flags);
    bool ModifyMenu(UINT position, UINT flags, UINT newId, const CString& text);
    // Each returns the previous state (MF_ flags), or -1 when there is no such item.
    int EnableMenuItem(UINT item, UINT flags);
    int CheckMenuItem(UINT item, UINT flags);

    int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    const std::vector<Item>& Items() const { return items_; }
    // The item with this command id, searching submenus too.
    const Item* FindCommand(UINT id) const;

    // Shows the menu for `owner`. With TPM_RETURNCMD returns the chosen
    // command; otherwise sends it to the owner as WM_COMMAND and returns
    // non-zero when one was chosen.
    UINT TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) const;

private:
    Item* Locate(UINT item, UINT flags);

    std::vector<Item> items_;
};
