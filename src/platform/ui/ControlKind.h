#pragma once

// What a window is, for the host that draws it.

namespace platform {

enum class ControlKind {
    Window,       // a plain window, frame, view or dialog
    Static,       // text label
    Picture,      // static showing a bitmap or icon, or a placeholder
    GroupBox,
    Edit,
    PushButton,
    CheckBox,
    RadioButton,
    ComboBox,
    ListBox,
    CheckListBox,
    ListView,
    TreeView,
    Spin,
    Slider,
    Progress,
    Tab,
    Animation,
    Custom,       // drawn by the program (preview areas, colour wells)
};

}  // namespace platform
