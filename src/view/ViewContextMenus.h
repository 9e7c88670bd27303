#pragma once

// The object context menu of the design view (ViewContextMenus.cpp): the menu
// resource for the selection (0 none), the menu with its entries set, and
// the handler.

#include <memory>

#include "platform/ui/WinTypes.h"

class CDravikDoc;
class CDravikView;
class CMenu;

template <class T>
class MessageMapOf;

class ViewContextMenus {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewContextMenus(CDravikView& view) : view_(view) {}
    ViewContextMenus(const ViewContextMenus&) = delete;
    ViewContextMenus& operator=(const ViewContextMenus&) = delete;

    int ChooseContextMenu(CDravikDoc* doc) const;
    std::shared_ptr<CMenu> BuildContextMenu(int resource, CDravikDoc& doc);
    void OnContextMenu(POINT screen);
    LRESULT OnContextMenuMessage(WPARAM window, LPARAM point);
    // Set while the Qt host or a test answers instead of tracking.
    bool contextMenuShown = false;

private:
    CDravikView& view_;
};
