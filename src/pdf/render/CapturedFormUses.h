#pragma once

// The fonts, images and captured pages that a captured form's static page
// uses. They are recorded while the page is composed, once per run
// document, and counted again wherever the captured page is drawn, so that
// the usage report counts them per page as if they had been drawn there.

#include <array>
#include <cstdint>
#include <vector>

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

private:
    std::array<std::vector<Use>, kKinds> uses_;
};
