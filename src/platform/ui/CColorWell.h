#pragma once

// The colour well of a dialog: an owner-drawn push button that shows the
// colour its dialog holds, and is pressed to choose another.

#include "platform/gdi/Geometry.h"
#include "platform/ui/CButton.h"

class CColorWell : public CButton {
public:
    // Stores the colour shown and repaints the button.
    void SetColor(COLORREF colour);
    COLORREF Color() const { return colour_; }

private:
    COLORREF colour_ = 0;
};
