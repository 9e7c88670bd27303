#pragma once

// Design rotation: the design shown turned by quarter turns, the mapping of
// page dots to the turned display and back, and its commands.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CCmdUI;
class CDravikDoc;
class CDravikView;

template <class T>
class MessageMapOf;

class ViewDesignRotation {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewDesignRotation(CDravikView& view) : view_(view) {}
    ViewDesignRotation(const ViewDesignRotation&) = delete;
    ViewDesignRotation& operator=(const ViewDesignRotation&) = delete;

    // 1 turns the design 90 degrees clockwise, 2 by 180, 3 counter-clockwise;
    // other numbers do nothing.
    void ApplyDesignRotation(int rotation);
    // Page dots to the turned display and back, in place; nothing unturned.
    void DesignXYToDisplay(const CDravikDoc& doc, int32_t& x, int32_t& y) const;
    void DesignPointToDisplay(const CDravikDoc& doc, POINT& point) const;
    void DesignPointToPage(const CDravikDoc& doc, POINT& point) const;
    // Both corners mapped, then ordered: the first has the smaller x and y.
    void DesignRectToDisplay(const CDravikDoc& doc, POINT& first, POINT& second) const;
    void DesignRectToDisplayOrdered(const CDravikDoc& doc, RECT& rect) const;
    void OnDesignRotationNormal();
    void OnDesignRotation180();
    void OnDesignRotation90CW();
    void OnDesignRotation90CCW();
    void OnUpdateDesignRotation(CCmdUI& cmdUI);
    // The design shown in that rotation; placement mode shows it upright.
    void SetDesignRotation(int rotation);

private:
    // Between upright and sideways: the page's extent swaps and is fitted.
    void TurnDisplay(CDravikDoc& doc);

    CDravikView& view_;
};
