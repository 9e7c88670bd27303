#pragma once

// The main frame's ribbon, status bar and docking panes as plain state: what
// the frame sets up and changes, for the Qt host to render. Nothing here
// draws or owns a window.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

// One combo box of the ribbon, addressed by its command id.
struct RibbonComboBox {
    UINT id = 0;
    int dropDownHeight = 0;  // pixels
    CStringArray items;
    CString text;            // the selected or typed text
    int selected = -1;       // index of the selected item; -1 none
};

struct RibbonEditBox {
    UINT id = 0;
    CString text;
};

// A button with a drop-down list of buttons (each with its own command).
struct RibbonButton {
    UINT id = 0;
    CString text;
};
struct RibbonDropDown {
    UINT id = 0;
    std::vector<RibbonButton> items;
};

struct RibbonColorButton {
    UINT id = 0;
    std::optional<uint32_t> colour;  // none: the automatic colour
    uint32_t automaticColour = 0;
};

struct RibbonModel {
    UINT resourceId = 0;     // 0 until the ribbon is created
    int applicationStyle = 0;
    std::vector<RibbonComboBox> comboBoxes;
    // The colours of the ribbon's three colour buttons.
    std::vector<uint32_t> colourLists[3];

    std::vector<RibbonEditBox> editBoxes;
    std::vector<RibbonDropDown> dropDowns;
    std::vector<RibbonColorButton> colorButtons;

    RibbonComboBox* FindCombo(UINT id);
    const RibbonComboBox* FindCombo(UINT id) const;
    // The box of that id, added when missing.
    RibbonComboBox& Combo(UINT id);
    RibbonEditBox* FindEdit(UINT id);
    RibbonDropDown* FindDropDown(UINT id);
    RibbonColorButton* FindColorButton(UINT id);
};

struct StatusPane {
    UINT id = 0;
    int width = 0;           // pixels; pane 0 stretches
    CString text;
};

struct StatusBarModel {
    UINT id = 0;             // 0 until created
    std::vector<StatusPane> panes;

    StatusPane* FindPane(UINT id);
};

enum DockSide : uint32_t {
    DockLeft = 0x1,
    DockRight = 0x2,
    DockTop = 0x4,
    DockBottom = 0x8,
    DockAny = 0xF,
};

struct DockingPane {
    UINT id = 0;
    CString caption;
    CSize initialSize;
    bool gripper = false;
    bool canFloat = false;
    bool canAutoHide = false;
    bool canResize = false;
    bool canClose = false;
    uint32_t allowedSides = DockAny;
    bool dockingEnabled = true;
    DockSide side = DockLeft;
    bool visible = false;
    // Set when the pane must be drawn and laid out afresh.
    bool needsRedraw = false;
};
