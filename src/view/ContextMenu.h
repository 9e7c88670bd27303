#pragma once

// The object context menus of the design view (menu resource ids) and the
// small predicates on objects that the menus and other commands share.

#include <string_view>

#include "platform/ui/WinTypes.h"
#include "model/EditMode.h"

class CMenu;

inline constexpr int kContextMenuMultiUp = 1080;
inline constexpr int kContextMenuGroup = 189;
inline constexpr int kContextMenuNothing = 518;
inline constexpr int kContextMenuConditionalText = 603;
inline constexpr int kContextMenuBarcode = 609;
inline constexpr int kContextMenuConditionalImage = 612;
inline constexpr int kContextMenuLine = 618;
inline constexpr int kContextMenuBox = 619;
inline constexpr int kContextMenuCircle = 620;
inline constexpr int kContextMenuPath = 621;
inline constexpr int kContextMenuText = 622;
inline constexpr int kContextMenuDataBox = 623;
inline constexpr int kContextMenuImage = 624;
inline constexpr int kContextMenuDataImage = 860;
inline constexpr int kContextMenuBackgroundImage = 1075;

// The text begins with one of the 2-D barcode template prefixes.
bool IsBarcodeTemplateContent(std::u16string_view content);
// An opening guillemet with a closing one after it.
bool TextHasGuillemetNames(std::u16string_view content);
// The Draw Mode entry of the tool (33136 in selection state); 0 for none.
UINT DrawModeCommandForTool(EditMode editMode, int toolMode);
// "Reduced tied text to %d%%" on entry 33573.
void SetReduceTiedTextMenuLabel(CMenu& menu, int percentage);
