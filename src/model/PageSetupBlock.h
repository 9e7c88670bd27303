#pragma once

// The paper and orientation a document was given by its page set-up (the
// printer's page set-up or a job), read when a job's settings are applied.

#include <cstdint>

struct PageSetupBlock {
    uint32_t flags = 0;
    uint32_t orientation = 1;  // 0-3, as the page option word's orientation code
    int32_t paperCode = 0;     // 16: custom, with the width and height below
    int32_t paperWidth = 0;    // whole dots
    int32_t paperHeight = 0;

    static constexpr uint32_t kPaperValid = 1u << 9;
    static constexpr uint32_t kOrientationValid = 1u << 17;
};
