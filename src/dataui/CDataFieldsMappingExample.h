#pragma once

// "Example of properly defined mapping": a picture of a mapping before and
// after it was arranged, opened from "Data Fields Mapping".

#include "platform/ui/CDialog.h"
#include "platform/ui/CDrawnPicture.h"

class CDataFieldsMappingExample : public CDialog {
public:
    static constexpr UINT IDD = 1086;
    static constexpr UINT kBeforePicture = 4160;
    static constexpr UINT kAfterPicture = 4161;

    explicit CDataFieldsMappingExample(CWnd* parent = nullptr);

    // The pictures shown; null before the dialog opens.
    const platform::PixelImage* BeforePicture() const { return before_.Picture(); }
    const platform::PixelImage* AfterPicture() const { return after_.Picture(); }

protected:
    bool OnInitDialog() override;

private:
    CDrawnPicture before_;
    CDrawnPicture after_;
};
