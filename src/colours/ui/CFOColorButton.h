#pragma once

// The colour dialog's preview: the new colour above, the current one below.

#include <cstdint>

#include "platform/ui/CStatic.h"

class CFOColorButton : public CStatic {
public:
    uint32_t NewColor() const { return new_; }
    uint32_t CurrentColor() const { return current_; }
    void SetNewColor(uint32_t color);
    void SetCurrentColor(uint32_t color);

private:
    uint32_t current_ = 0x010101;
    uint32_t new_ = 0xC0C0C0;
};
