#pragma once

// A static drawn inside a push-button frame: its text centred in the client
// rectangle inset by a margin.

#include "platform/gdi/Geometry.h"
#include "platform/ui/CStatic.h"

class CFOCustomStatic : public CStatic {
public:
    static constexpr int kMargin = 4;

    // The client rectangle inside the margin, where the content is drawn.
    RECT GetContentRect(const RECT& client) const;
    // Where a text of `textSize` stands in the client rectangle.
    virtual RECT TextRect(const RECT& client, SIZE textSize) const;
    // The frame rectangle of the last paint.
    RECT LastFrame() const { return lastFrame_; }
    void SetLastFrame(const RECT& frame) { lastFrame_ = frame; }

private:
    RECT lastFrame_{};
};
