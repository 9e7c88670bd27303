#pragma once

// Paints of the design view per tick of the frame's clock: at most three
// reach the drawing; the rest fold into one repaint at the next tick.

class PaintThrottle {
public:
    static constexpr int kPaintsPerTick = 3;

    // False when this paint must not draw: a long operation is busy, or the
    // tick's paints are used up.
    bool AllowPaint(bool busy)
    {
        if (busy)
            return false;
        if (count_ <= kPaintsPerTick)
            ++count_;
        return count_ <= kPaintsPerTick;
    }
    // The clock's tick; true when a paint was dropped and the view must be
    // repainted once.
    bool OnTick()
    {
        const bool dropped = count_ > kPaintsPerTick;
        count_ = 0;
        return dropped;
    }

private:
    int count_ = 0;
};
