#pragma once

// A push-button-framed static with a row of images and its text: side by
// side, or stacked (images above the text) when the images are centred
// horizontally and there is text.

#include <vector>

#include "colours/ui/CFOCustomStatic.h"

// The eyedropper picture the colour dialog shows on its picker.
inline constexpr UINT kEyedropperBitmap = 1033;

class CFOImageStatic : public CFOCustomStatic {
public:
    // Alignment bits: 1 centre horizontally, 2 right (else left); 4 centre
    // vertically, 8 bottom (else top).
    static constexpr int kCentreHorizontally = 1;
    static constexpr int kRight = 2;
    static constexpr int kCentreVertically = 4;
    static constexpr int kBottom = 8;

    struct Image {
        UINT bitmap = 0;
        SIZE size{};
    };
    struct Layout {
        std::vector<RECT> images;
        RECT text{};
    };

    int imageGap = 1;
    int textGap = 1;
    int imageAlignment = kCentreVertically;
    int textAlignment = kCentreVertically;

    // Takes the dialog's control `id` as this static.
    bool SubclassItem(UINT id, CWnd* parent);
    // Adds the program's bitmap to the images; 0, or -1 for a bitmap the
    // program does not have.
    int LoadImage(UINT bitmap);
    const std::vector<Image>& Images() const { return images_; }

    // The images and the text (of `textSize`, none when empty) in the client
    // rectangle.
    Layout LayoutContent(const RECT& client, SIZE textSize) const;
    RECT TextRect(const RECT& client, SIZE textSize) const override;

private:
    Layout LayoutSideBySide(const RECT& content, SIZE textSize) const;
    Layout LayoutStacked(const RECT& content, SIZE textSize) const;
    SIZE ImagesSize() const;

    std::vector<Image> images_;
};
