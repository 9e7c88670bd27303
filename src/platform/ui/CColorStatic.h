#pragma once

// A static control with its own text and background colours: the sample of
// the font dialogs and the order cells of the imposition previews. It starts
// in the button-face colour; the highlight gives it the pale blue of a cell
// in use.

#include "platform/gdi/Geometry.h"
#include "platform/ui/CStatic.h"

class CColorStatic : public CStatic {
public:
    // Red 166, green 202, blue 240.
    static constexpr COLORREF kHighlightColour = 0xF0CAA6;

    CColorStatic();

    // Stores the colour the text is drawn in and repaints the control.
    void SetTextColorAndRedraw(COLORREF colour);
    // Gives the background the highlight colour and repaints the control.
    void SetHighlightColor();

    COLORREF TextColor() const { return text_; }
    COLORREF BackgroundColor() const { return background_; }

private:
    COLORREF text_;
    COLORREF background_;
};
