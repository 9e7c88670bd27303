#pragma once

// The popup of a colour well in the CMYK selector mode ("CMYK Color
// Selector" of the preferences): its "CMYK Shade" entry opens the colour
// selection dialog modelessly, and the colour chosen there comes back to
// the well's owner as the well's colour message. The owner keeps the
// well's values in step with what was chosen.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/CWnd.h"

class CMYKPopupColorWell {
public:
    CMYKPopupColorWell(CWnd* owner, UINT controlId) : m_Owner(owner), m_ControlId(controlId) {}

    uint32_t m_Color = 0;
    uint32_t m_CmykColor = 0;
    int32_t m_IsCmyk = 0;
    int32_t m_FifthColorPercent = 0;
    int32_t m_Reserved = 0;  // carried along with the others, never read

    // The "CMYK Shade" entry: opens the frame's modeless colour dialog on
    // the well's colour, or activates the one already open.
    void ShowColorDialog();

    // On the well's message: takes over the open dialog's choice (CMYK
    // switch, CMYK value, 5th colour), or else derives the CMYK value of a
    // CMYK well from `colour`; the well then holds `colour`.
    void TakeChosenColour(uint32_t colour);

private:
    CWnd* m_Owner;
    UINT m_ControlId;
};

// What the frame's open colour dialog has chosen, for the well's owner to
// read while the colour message arrives; none when no dialog is open.
struct ColourWellChoice {
    bool isCmyk = false;
    uint32_t cmykColor = 0;  // cyan in the high byte, black in the low one
    int32_t fifthColorPercent = 0;
};
std::optional<ColourWellChoice> CurrentColourWellChoice();

// The CMYK well a dialog gives its colour button when "CMYK Color Selector"
// is on (none otherwise): it holds `colour`, starts with the "CMYK Default"
// switch and takes over the CMYK value and 5th colour of the open dialog's
// choice, when one is open.
std::unique_ptr<CMYKPopupColorWell> MakeCmykColourWell(CWnd* owner, UINT controlId, uint32_t colour);
