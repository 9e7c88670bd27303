#pragma once

// A label, a picture (bitmap or icon by resource id) or a placeholder the
// program draws into.

#include "platform/ui/CWnd.h"

class CStatic : public CWnd {
public:
    platform::ControlKind Kind() const override { return kind_; }
    void InitFromTemplate(const platform::ControlTemplate& entry) override;
    void SetKind(platform::ControlKind kind) { kind_ = kind; }

    // Resource id of the bitmap or icon shown; returns the previous one.
    UINT SetBitmap(UINT resourceId);
    UINT GetBitmap() const { return image_; }
    UINT SetIcon(UINT resourceId) { return SetBitmap(resourceId); }

private:
    platform::ControlKind kind_ = platform::ControlKind::Static;
    UINT image_ = 0;
};
