/*
 * Flattens the ribbon into lists of commands, one category per tab. The scan walks tabs, groups
 * and elements, adds what can be pressed and descends into menus down to their leaves. An id
 * appears once within a category but may recur in another, so a search by id returns the first
 * tab's entry.
 */
#include "gui/ToolbarCommands.h"

#include <algorithm>

#include "gui/QtText.h"
#include "gui/RibbonLayout.h"
#include "gui/ThemeIcons.h"

namespace gui {
namespace {

// Ribbon labels may break over two lines; "Page\nSetup" becomes "Page Setup".
QString ToolbarCommandsCaption(const char16_t* label)
{
    return ToQString(label).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The first entry with an id wins; a later one is dropped even if its caption or icon differs.
void ToolbarCommandsAdd(ToolbarCommandCategory& category, ToolbarCommand command)
{
    const auto same = [&](const ToolbarCommand& known) { return known.id == command.id; };
    if (std::none_of(category.commands.begin(), category.commands.end(), same))
        category.commands.push_back(std::move(command));
}

// An item with sub-items only opens them, so it is not listed itself. Leaves get no icon and are
// marked checkable.
void ToolbarCommandsAddMenu(ToolbarCommandCategory& category, std::span<const RibbonMenuItem> items)
{
    for (const RibbonMenuItem& item : items) {
        if (item.items.empty())
            ToolbarCommandsAdd(category, {item.id, ToolbarCommandsCaption(item.label), {}, true});
        else
            ToolbarCommandsAddMenu(category, item.items);
    }
}

}  // namespace

std::vector<ToolbarCommandCategory> ScanRibbonCommands()
{
    std::vector<ToolbarCommandCategory> categories;
    for (const RibbonCategory& tab : RibbonCategories()) {
        ToolbarCommandCategory category{ToolbarCommandsCaption(tab.caption), {}};
        for (const RibbonGroup& group : tab.groups) {
            for (const RibbonElement& element : group.elements) {
                // Boxes that show a value are no buttons.
                if (element.kind == RibbonElementKind::Combo || element.kind == RibbonElementKind::Edit)
                    continue;
                // A plain button with a menu merely opens it, so only the menu's commands are
                // listed. An element of another kind, such as a toggle, is listed along with its
                // menu.
                const bool opensMenu = !element.menu.empty() && element.kind == RibbonElementKind::Button;
                if (!opensMenu)
                    ToolbarCommandsAdd(category, {element.id, ToolbarCommandsCaption(element.label),
                                                  ThemeIcon(element.icon), element.kind == RibbonElementKind::Toggle});
                ToolbarCommandsAddMenu(category, element.menu);
            }
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

// The pointer leads into the vector passed in and holds only while that vector lives unchanged.
const ToolbarCommand* FindToolbarCommand(const std::vector<ToolbarCommandCategory>& categories, UINT id)
{
    for (const ToolbarCommandCategory& category : categories)
        for (const ToolbarCommand& command : category.commands)
            if (command.id == id)
                return &command;
    return nullptr;
}

}  // namespace gui
