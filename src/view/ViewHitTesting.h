#pragma once

// Hit testing on the design view: what lies under a point (objects, the
// group, OMR cells, member marks, handles), the objects recent searches at
// one spot found, and the handles the last selection feedback drew.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/OrvexDoc_struct.h"
#include "platform/gdi/Geometry.h"
#include "view/ViewHit.h"
#include "view/OmrTrackHits.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CObject;

class ViewHitTesting {
public:
    explicit ViewHitTesting(CDravikView& view) : view_(view) {}
    ViewHitTesting(const ViewHitTesting&) = delete;
    ViewHitTesting& operator=(const ViewHitTesting&) = delete;

    // What lies under `point` (display dots): an object, a group member's
    // mark, a handle, the group rectangle, an OMR cell or a picture behind
    // the form. Repeated searches at one spot walk down through the
    // objects stacked there.
    ViewHit FindObjectAtPoint(CDC& dc, CDravikDoc& doc, POINT point, bool selectedFirst);
    // The same search for the resting pointer: it tells the cursor what a
    // press would grab and leaves the presses' walk down the stack as it
    // was, so that a press after a rest still takes the top object.
    ViewHit ProbeObjectAtPoint(CDC& dc, CDravikDoc& doc, POINT point);
    // Not among the objects recent searches found.
    bool IsNewHitCandidate(const CObject* object) const;
    // The selected object's handle that drawn handle i stands for.
    int MapHandleForRotation(int handle) const;
    // The mappings of the design rotation, as values.
    POINT DisplayedPoint(const CDravikDoc& doc, POINT point) const;
    RECT DisplayedRect(const CDravikDoc& doc, const RECT& rect, bool ordered) const;

    OCArray<s_FormArrayElements> hitCandidates;
    // The handles the last selection feedback drew, display dots.
    std::vector<RECT> handleRects;
    int16_t hitRepeatIndex = -1;
    POINT hitOffset{};
    POINT lastHitPoint{};
    int64_t lastHitMoveTime = 0;
    int16_t hitGroupNumber = 0;
    int16_t hitMarkDensity = 0;
    // Calendar seconds; the time of day when not set.
    std::function<int64_t()> hitClock;
    // The OMR track layout of a form; without it the document's tracks
    // (DocumentOmrTrackHitLayout) are searched.
    std::function<std::optional<OmrTrackHitLayout>(CDravikDoc&)> omrTrackLayout;
    OmrTrackHitLayout DocumentOmrTrackHitLayout(CDravikDoc& doc) const;

private:
    CDravikView& view_;
    // The last simple clip box a search saw; a context without one uses it.
    RECT lastClipBox_{};
};
