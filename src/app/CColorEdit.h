#pragma once

// An edit control drawn in its own colours: the dialog face colour behind
// black text, until a call turns the text red (a note the user must read).

#include "platform/gdi/Geometry.h"
#include "platform/ui/CEdit.h"

class CColorEdit : public CEdit {
public:
    static constexpr COLORREF kRed = 0x0000FF;  // red 255, green 0, blue 0

    CColorEdit();

    // The text turns red and the control is drawn again at once.
    void SetTextRed();

    COLORREF TextColor() const { return text_; }
    COLORREF BackgroundColor() const { return background_; }

private:
    COLORREF text_;
    COLORREF background_;
};
