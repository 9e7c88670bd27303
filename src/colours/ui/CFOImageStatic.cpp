/*
 * Computes the rectangles of a static's images and text without drawing them. LoadImage collects
 * images from a fixed table, and LayoutContent then insets the client area and picks one of two
 * arrangements, both built on ImageStaticAlign. TextRect runs the same layout, so the text
 * position follows the images, gaps and alignment bits.
 */
#include "colours/ui/CFOImageStatic.h"

#include <algorithm>

namespace {

struct ImageStaticBitmap {
    UINT id;
    SIZE size;
};

// The bitmaps of the program that statics show, with their sizes.
constexpr ImageStaticBitmap kImageStaticBitmaps[] = {
    {kEyedropperBitmap, {16, 16}},
};

// The start of an extent of `size` within [from, to) by the alignment's
// centre bit and far-side bit.
int ImageStaticAlign(int from, int to, int size, int alignment, int centreBit, int farBit)
{
    // The centre bit wins when both are set. For 16 within 4 to 28 the start is 8 centred, 12 at
    // the far side and 4 otherwise.
    if (alignment & centreBit)
        return from + (to - from - size) / 2;
    if (alignment & farBit)
        return to - size;
    return from;
}

RECT ImageStaticPlaced(int left, int top, SIZE size) { return {left, top, left + size.cx, top + size.cy}; }

}  // namespace

bool CFOImageStatic::SubclassItem(UINT id, CWnd* parent)
{
    return SubclassDlgItem(id, parent);
}

int CFOImageStatic::LoadImage(UINT bitmap)
{
    const auto* found = std::find_if(std::begin(kImageStaticBitmaps), std::end(kImageStaticBitmaps),
                                     [bitmap](const ImageStaticBitmap& b) { return b.id == bitmap; });
    if (found == std::end(kImageStaticBitmaps))
        return -1;
    images_.push_back({bitmap, found->size});
    InvalidateRect(nullptr, true);
    return 0;
}

SIZE CFOImageStatic::ImagesSize() const
{
    SIZE size{};
    for (const Image& image : images_) {
        // Each image brings a gap after it, the last one too, so one 16-pixel image with gap 1
        // counts as 17.
        size.cx += image.size.cx + imageGap;
        size.cy = std::max(size.cy, image.size.cy);
    }
    return size;
}

CFOImageStatic::Layout CFOImageStatic::LayoutContent(const RECT& client, SIZE textSize) const
{
    const RECT content = GetContentRect(client);
    const bool hasText = textSize.cx > 0 && textSize.cy > 0;
    // Stacking needs at least one image, because LayoutStacked takes one gap off the row's width.
    if ((imageAlignment & kCentreHorizontally) && hasText && !images_.empty())
        return LayoutStacked(content, textSize);
    return LayoutSideBySide(content, textSize);
}

CFOImageStatic::Layout CFOImageStatic::LayoutSideBySide(const RECT& content, SIZE textSize) const
{
    Layout layout;
    const SIZE all = ImagesSize();
    int x = ImageStaticAlign(content.left, content.right, all.cx, imageAlignment, kCentreHorizontally, kRight);
    for (const Image& image : images_) {
        const int top =
            ImageStaticAlign(content.top, content.bottom, image.size.cy, imageAlignment, kCentreVertically, kBottom);
        layout.images.push_back(ImageStaticPlaced(x, top, image.size));
        x += image.size.cx + imageGap;
    }
    // The text in the space the images leave, after its gap.
    const int from = images_.empty() ? content.left : x - imageGap + textGap;
    // x has passed the last image and its gap, so `from` swaps that gap for textGap: an image at 4
    // to 20 with both gaps 1 gives 21 - 1 + 1 = 21. The text aligns within the remaining space,
    // not the whole content.
    const int left = ImageStaticAlign(from, content.right, textSize.cx, textAlignment, kCentreHorizontally, kRight);
    const int top = ImageStaticAlign(content.top, content.bottom, textSize.cy, textAlignment, kCentreVertically, kBottom);
    layout.text = ImageStaticPlaced(left, top, textSize);
    return layout;
}

CFOImageStatic::Layout CFOImageStatic::LayoutStacked(const RECT& content, SIZE textSize) const
{
    Layout layout;
    const SIZE all = ImagesSize();
    const int imagesWidth = all.cx - imageGap;
    const int pairHeight = all.cy + textGap + textSize.cy;
    // Images and text move as one block: 16 + 1 + 12 = 29 high, centred in 4 to 40, starts at 7
    // and puts the text at 24. textAlignment plays no part here.
    const int top = ImageStaticAlign(content.top, content.bottom, pairHeight, imageAlignment, kCentreVertically, kBottom);
    int x = content.left + (content.right - content.left - imagesWidth) / 2;
    for (const Image& image : images_) {
        layout.images.push_back(ImageStaticPlaced(x, top, image.size));
        x += image.size.cx + imageGap;
    }
    const int left = content.left + (content.right - content.left - textSize.cx) / 2;
    layout.text = ImageStaticPlaced(left, top + all.cy + textGap, textSize);
    return layout;
}

RECT CFOImageStatic::TextRect(const RECT& client, SIZE textSize) const
{
    return LayoutContent(client, textSize).text;
}
