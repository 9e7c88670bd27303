// Images, page pictures and thumbnails.
#include <fstream>
#include <iterator>

#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

namespace {
// Takes images in from files or memory, reports on and draws the selected one, and renders pages
// to bytes. The measures and the scaled drawing work on the document's selected image, and answer
// 0 when there is none. Rendered bytes are kept in the library object, which owns the memory
// behind the pointer handed out.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives no bytes, just as an empty file does, so AddImage sees the
    // same input for both.
    if (!in)
        return {};
    // The stream buffer iterators copy raw bytes. Formatted reading would skip bytes that look
    // like white space and spoil the image.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

int32_t DPLAddImageFromFile(int32_t instance, const char16_t* path, int32_t options)
{
    // The last argument tells AddImage whether the bytes came from a file: true here, false for
    // bytes from memory.
    return OnDocument(instance, 0, [&](Document& d) { return d.AddImage(ReadFile(Utf8(path)), options, true); });
}

int32_t DPLAddImageFromString(int32_t instance, const uint8_t* data, int32_t length, int32_t options)
{
    return OnDocument(instance, 0, [&](Document& d) {
        // Checked before the copy, since a null pointer or negative length would make a bad range.
        // The vector holds its own copy, so the caller's buffer is needed only during the call.
        if (data == nullptr || length <= 0)
            return 0;
        return d.AddImage(std::vector<unsigned char>(data, data + length), options, false);
    });
}

int32_t DPLSelectImage(int32_t instance, int32_t image)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SelectImage(image); });
}

int32_t DPLImageWidth(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SelectedImage() ? d.SelectedImage()->width : 0; });
}

int32_t DPLImageHeight(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SelectedImage() ? d.SelectedImage()->height : 0; });
}

int32_t DPLImageHorizontalResolution(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SelectedImage() ? d.SelectedImage()->xResolution : 0; });
}

int32_t DPLImageVerticalResolution(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SelectedImage() ? d.SelectedImage()->yResolution : 0; });
}

// Resolutions are handed out in dots per inch (unit code 2).
int32_t DPLImageResolutionUnits(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SelectedImage() ? 2 : 0; });
}

int32_t DPLReverseImage(int32_t instance, int32_t reset)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.ReverseImage(reset != 0); });
}

int32_t DPLDrawImage(int32_t instance, double left, double top, double width, double height)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawImage(left, top, width, height); });
}

// The image at its own resolution (72 dpi when it states none), times scale.
int32_t DPLDrawScaledImage(int32_t instance, double left, double top, double scale)
{
    return OnDocument(instance, 0, [&](Document& d) {
        const ImageEntry* image = d.SelectedImage();
        if (image == nullptr || scale <= 0)
            return 0;
        // Each axis falls back by itself, so an image that states only one resolution still uses
        // that one.
        const double xdpi = image->xResolution > 0 ? image->xResolution : 72.0;
        const double ydpi = image->yResolution > 0 ? image->yResolution : 72.0;
        // An image 600 wide at 300 dpi with scale 0.5 is drawn 600 * 72 / 300 * 0.5 = 72 wide.
        // Without a stated resolution it would be 300.
        return d.DrawImage(left, top, image->width * 72.0 / xdpi * scale, image->height * 72.0 / ydpi * scale);
    });
}

int32_t DPLDrawRotatedImage(int32_t instance, double left, double top, double width, double height, double angle)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.DrawRotatedImage(left, top, width, height, angle); });
}

const uint8_t* DPLRenderPageToString(int32_t instance, double dpi, int32_t page, int32_t)
{
    return OnLibrary<const uint8_t*>(instance, nullptr, [&](Library& library) -> const uint8_t* {
        // The bytes stay in bytesResult, so the pointer holds only until another call replaces
        // them, such as DPLSaveToString.
        library.bytesResult = library.Selected()->RenderPage(page, dpi);
        return library.bytesResult.empty() ? nullptr : library.bytesResult.data();
    });
}

int32_t DPLSetPageThumbnail(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) { return d.SetPageThumbnail(); });
}
