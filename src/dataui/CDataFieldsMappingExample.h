#pragma once

// "Example of properly defined mapping": a picture of a mapping before and
// after it was arranged, opened from "Data Fields Mapping".

#include "platform/ui/CDialog.h"

class CDataFieldsMappingExample : public CDialog {
public:
    static constexpr UINT IDD = 1086;
    static constexpr UINT kBeforePicture = 4160;
    static constexpr UINT kAfterPicture = 4161;
    static constexpr UINT kBeforeBitmap = 299;
    static constexpr UINT kAfterBitmap = 300;

    explicit CDataFieldsMappingExample(CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
