#pragma once

// The file-open dialog of images with their options: placed into the
// background, cropped at the page boundary, and a quarter-turn rotation.

#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageMap.h"

class CImageImportOptionDialog : public CFileDialog {
public:
    static constexpr UINT kExtraTemplate = 30168;
    static constexpr UINT kPlaceInBackground = 1078;
    static constexpr UINT kCropAtPage = 1079;
    static constexpr UINT kRotation = 4111;

    CImageImportOptionDialog(const CString& defaultExt, const CString& fileName, const CString& filter,
                             CWnd* parent = nullptr);

    int placeInBackground = 0;
    int cropAtPage = 0;
    int rotationIndex = 0;  // 0°, 90°, 180°, 270°
    bool hideBackground = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;

private:
    void OnPlaceInBackground();
    void OnCropAtPage();
    void OnRotation();
};
