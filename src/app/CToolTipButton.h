#pragma once

// A push button with a tooltip of its own, made on first need.

#include <optional>

#include "platform/ui/CButton.h"

class CToolTipButton : public CButton {
public:
    // A null text changes nothing.
    void SetTooltipText(const CString* text);
    // The text of string-table row `id`.
    void SetTooltipText(UINT id);

    // Nothing until a text was set.
    const std::optional<CString>& TooltipText() const { return tooltip_; }
    bool TooltipActive() const { return active_; }

private:
    std::optional<CString> tooltip_;
    bool active_ = false;
};
