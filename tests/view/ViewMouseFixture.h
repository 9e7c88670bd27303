/*
 * Puts a design view over a document whose page is 1050 by 600 dots and feeds it mouse messages
 * aimed at page positions. A test adds shapes with the Add helpers, then sends presses. Each press
 * turns its page dots into client pixels through the view's own mapping, so the current zoom and
 * scroll are taken into account. The outcome is then read from the view and the document.
 */
#pragma once

// A business-card page in a design view, with presses sent as the window
// sends them: client pixels that land on given page dots.

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

class ViewMouseFixture : public ModelFixture {
protected:
    static constexpr WPARAM kLeft = 0x0001;     // MK_LBUTTON
    static constexpr WPARAM kShift = 0x0004;    // MK_SHIFT
    static constexpr WPARAM kControl = 0x0008;  // MK_CONTROL

    ViewMouseFixture()
    {
        Doc().DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomFactor(1.0);
        view_.viewPlanes = 0x57;
    }

    // The client pixel of a page dot at the view's zoom and scroll.
    LPARAM At(int x, int y) const
    {
        CDC dc;
        view_.OnPrepareDC(dc);
        POINT p{x, y};
        dc.LPtoDP(&p);
        // Mouse messages carry y in the high word and x in the low one. The mask keeps the sign
        // bits of a negative x out of the high word: -5 becomes 0xFFFB.
        return static_cast<LPARAM>((p.y << 16) | (p.x & 0xFFFF));
    }
    void Press(int x, int y, WPARAM keys = 0) { view_.SendMessage(0x0201, kLeft | keys, At(x, y)); }
    void DoubleClick(int x, int y) { view_.SendMessage(0x0203, kLeft, At(x, y)); }
    void RightPress(int x, int y, WPARAM keys = 0) { view_.SendMessage(0x0204, keys | 0x0002, At(x, y)); }

    CFormBox* AddBox(int left, int top, int width, int height)
    {
        CFormBox* box = Doc().AddNewBox(0);
        // The global At is needed here, because the fixture's own At, which makes a client pixel,
        // hides it.
        box->x = ::At(left * 1000);
        box->y = ::At(top * 1000);
        box->width = ::At(width * 1000);
        box->height = ::At(height * 1000);
        box->borderWidth = 4;
        box->objectRect = {left, top, left + width, top + height};
        box->displayRect = box->objectRect;
        return box;
    }
    CFormCircle* AddCircle(int x, int y, int radius)
    {
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreX = ::At(x * 1000);
        circle->centreY = ::At(y * 1000);
        circle->radius = ::At(radius * 1000);
        circle->width = 4;
        circle->centreXDots = x;
        circle->centreYDots = y;
        circle->radiusDots = static_cast<int16_t>(radius);
        circle->displayRect = {x - radius, y - radius, x + radius, y + radius};
        return circle;
    }

    CDravikView view_;
};
