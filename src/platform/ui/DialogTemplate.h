#pragma once

// The layout of a dialog as the program defines it: caption, size and its
// controls with kind, id, text, rectangle (left, top, right, bottom in dialog
// units), options and the initial entries of list controls. Dialogs build
// their controls from it, and a host draws them from it.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/ControlKind.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/WinTypes.h"

namespace platform {

// Control options; combine with |.
namespace ctl {
inline constexpr std::uint32_t Group = 1u << 0;          // starts a radio group
inline constexpr std::uint32_t Disabled = 1u << 1;
inline constexpr std::uint32_t Hidden = 1u << 2;
inline constexpr std::uint32_t ReadOnly = 1u << 3;
inline constexpr std::uint32_t MultiLine = 1u << 4;
inline constexpr std::uint32_t Password = 1u << 5;
inline constexpr std::uint32_t Number = 1u << 6;         // edit takes digits only
inline constexpr std::uint32_t Sorted = 1u << 7;
inline constexpr std::uint32_t DropDown = 1u << 8;       // combo with an edit
inline constexpr std::uint32_t DropList = 1u << 9;       // combo without an edit
inline constexpr std::uint32_t MultipleSel = 1u << 10;   // each click toggles
inline constexpr std::uint32_t ExtendedSel = 1u << 11;
inline constexpr std::uint32_t OwnerDraw = 1u << 12;
inline constexpr std::uint32_t DefaultButton = 1u << 13;
inline constexpr std::uint32_t ThreeState = 1u << 14;
inline constexpr std::uint32_t AutoBuddy = 1u << 15;     // spin takes the control before it
inline constexpr std::uint32_t SetBuddyInt = 1u << 16;   // spin writes its position into the buddy
inline constexpr std::uint32_t Vertical = 1u << 17;
inline constexpr std::uint32_t WantReturn = 1u << 18;
inline constexpr std::uint32_t SingleSel = 1u << 19;     // list control with one selected row
}  // namespace ctl

struct ControlTemplate {
    ControlTemplate() = default;
    // Table rows name what they need and leave the rest out.
    ControlTemplate(ControlKind kind, UINT id, CString text, CRect rect, std::uint32_t options = 0,
        std::vector<CString> items = {}, std::uint32_t style = 0)
        : kind(kind), id(id), text(std::move(text)), rect(rect), options(options), items(std::move(items)),
          style(style)
    {
    }

    ControlKind kind = ControlKind::Static;
    UINT id = 0;  // 0 for labels nobody addresses
    CString text;
    CRect rect;
    std::uint32_t options = 0;
    std::vector<CString> items;  // initial entries of combo and list boxes
    std::uint32_t style = 0;     // further style bits the program tests, kept as given

    bool Has(std::uint32_t option) const { return (options & option) != 0; }
};

struct DialogTemplate {
    UINT id = 0;
    CString caption;
    CRect rect;  // size in dialog units
    std::vector<ControlTemplate> controls;
};

}  // namespace platform
