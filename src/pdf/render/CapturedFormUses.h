#pragma once

// The fonts, images and captured pages that a captured form's static page
// uses. They are recorded while the page is composed, once per run
// document, and counted again wherever the captured page is drawn, so that
// the usage report counts them per page as if they had been drawn there.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

class CapturedFormUses {
public:
    enum Kind { kImage, kFont, kCapturedPage, kKinds };
    // Distinct ids kept per kind; a further id is not recorded.
    static constexpr size_t kMaxIds = 256;

    struct Use {
        int32_t id = 0;
        uint16_t count = 0;
        bool operator==(const Use&) const = default;
    };

    // One more use of the id; a count stays at its 16-bit limit.
    void Record(Kind kind, int32_t id);
    const std::vector<Use>& Uses(Kind kind) const { return uses_[kind]; }

    // An outline entry of an object on the static page: added on each page
    // the captured page is drawn on, not on the page that was captured.
    struct Outline {
        CString title;
        int16_t level = 1;
        int16_t style = 0;
        uint32_t colour = 0;
        int32_t y = 0;  // dots below the page's origin
    };
    void RecordOutline(Outline outline) { outlines_.push_back(std::move(outline)); }
    const std::vector<Outline>& Outlines() const { return outlines_; }

private:
    std::array<std::vector<Use>, kKinds> uses_;
    std::vector<Outline> outlines_;
};
