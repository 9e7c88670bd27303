// Images, page pictures and thumbnails of a document.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pdflib/PagePictureLimit.h"
#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

namespace {
bool IsTiff(const std::vector<unsigned char>& bytes)
{
    // The byte order mark comes first, and the number 42 after it is stored in that order.
    return bytes.size() > 4 && ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
                                (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42));
}

bool IsPng(const std::vector<unsigned char>& bytes)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// True when a chunk of pixel data starts within the file. MuPDF takes a PNG
// of its header alone for a blank picture of that size.
bool PngHasPixelData(const std::vector<unsigned char>& bytes)
{
    // Chunks follow the 8 bytes of the signature, which the caller has already checked with IsPng.
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        // Lengths are big-endian. The top byte is made unsigned before the shift, as a value of
        // 0x80 or more would reach the sign bit of an int.
        const uint32_t length = (static_cast<uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16) |
                                (bytes[at + 2] << 8) | bytes[at + 3];
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IDAT"))
            return length > 0;
        // A 13-byte header chunk at 8 puts the next one at 8 + 12 + 13 = 33. A length that runs
        // past the end of the file ends the loop, and the answer is false.
        at += 12 + static_cast<size_t>(length);  // length, type, data and check sum
    }
    return false;
}

// Throws on failure, so it must run inside MuContext::Try; the caller drops the image returned.
// tiffPage counts from 0. Later TIFF pages can be had as decoded pixels alone, while the first
// page and other formats go in as file bytes, which lets MuPDF keep data such as JPEG in its
// compressed form.
fz_image* LoadImage(fz_context* ctx, const std::vector<unsigned char>& bytes, int tiffPage)
{
    if (tiffPage > 0) {
        fz_pixmap* pixmap = fz_load_tiff_subimage(ctx, bytes.data(), bytes.size(), tiffPage);
        fz_image* image = nullptr;
        fz_var(image);
        fz_try(ctx) { image = fz_new_image_from_pixmap(ctx, pixmap, nullptr); }
        // The image holds its own reference to the pixels.
        fz_always(ctx) { fz_drop_pixmap(ctx, pixmap); }
        fz_catch(ctx) { fz_rethrow(ctx); }
        return image;
    }
    fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
    fz_image* image = nullptr;
    fz_var(image);
    fz_try(ctx) { image = fz_new_image_from_buffer(ctx, buffer); }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return image;
}

// A bitmap states dots per metre; MuPDF truncates them to dots per inch, which
// turns the usual 11811 (300 dpi) into 299. Rounded here instead.
void RoundBitmapResolution(const std::vector<unsigned char>& bytes, int& x, int& y)
{
    // The last field read is the four bytes at 42, hence 46.
    if (bytes.size() < 46 || bytes[0] != 'B' || bytes[1] != 'M')
        return;
    auto read32 = [&](size_t at) {
        return static_cast<int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                    (static_cast<uint32_t>(bytes[at + 3]) << 24));
    };
    const int32_t perMetreX = read32(38), perMetreY = read32(42);
    // Zero or negative values state no usable resolution, and what MuPDF found is kept.
    if (perMetreX > 0 && perMetreY > 0) {
        // For example, 3937 dots per metre is 99.9998 per inch and gives 100.
        x = static_cast<int>(std::lround(perMetreX * 0.0254));
        y = static_cast<int>(std::lround(perMetreY * 0.0254));
    }
}

// Returns 0 for colour spaces not handled here, such as indexed ones, and ReverseImage then
// refuses the image.
int ComponentsOf(fz_context* ctx, pdf_obj* space)
{
    if (pdf_name_eq(ctx, space, PDF_NAME(DeviceGray)))
        return 1;
    if (pdf_name_eq(ctx, space, PDF_NAME(DeviceRGB)))
        return 3;
    if (pdf_name_eq(ctx, space, PDF_NAME(DeviceCMYK)))
        return 4;
    // The second item of an ICCBased array is the profile's stream, whose N entry holds the number
    // of components.
    if (pdf_is_array(ctx, space) && pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(ICCBased)))
        return pdf_dict_get_int(ctx, pdf_array_get(ctx, space, 1), PDF_NAME(N));
    return 0;
}
}  // namespace

// Returns the new image's id and selects it, or returns 0 and leaves the selection alone. For a
// TIFF with tiffPages set, options 3 loads page index 2, and 0, 1 and -1 load the first page.
int32_t Document::AddImage(const std::vector<unsigned char>& bytes, int32_t options, bool tiffPages)
{
    if (bytes.empty() || (IsPng(bytes) && !PngHasPixelData(bytes)))
        return 0;
    // A TIFF file may hold several pages; the option names one from 1.
    const int page = tiffPages && IsTiff(bytes) ? std::max(1, std::abs(options)) - 1 : 0;
    ImageEntry entry;
    const bool added = mu_.Try([&] {
        fz_image* image = LoadImage(ctx_, bytes, page);
        fz_try(ctx_)
        {
            // The picture is now an object of the document, so the MuPDF image can be dropped
            // below while entry.ref goes on naming it.
            entry.ref = pdf_add_image(ctx_, pdf_, image);
            entry.width = image->w;
            entry.height = image->h;
            fz_image_resolution(image, &entry.xResolution, &entry.yResolution);
        }
        fz_always(ctx_) { fz_drop_image(ctx_, image); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    if (!added)
        return 0;
    // A failure in here does not fail the call: the image is already in the document and usable
    // with raw samples.
    if (output_.compressImages)
        CompressImageSamples(entry.ref);
    // Comes after MuPDF's own figures are stored, since it overwrites them for a bitmap and leaves
    // them for other formats.
    RoundBitmapResolution(bytes, entry.xResolution, entry.yResolution);
    const int32_t id = ids_.Next();
    images_.emplace(id, entry);
    selectedImage_ = id;
    return id;
}

// MuPDF keeps a decoded picture's samples raw until the file is saved and
// then compresses them with zlib; the document's compressor does it in less
// time, and the document in memory stays small (a picture on every card).
// A sample stream that stays raw (compression failed) is compressed on
// saving as before.
void Document::CompressImageSamples(pdf_obj* image)
{
    // Transparency is held in a stream of its own, the soft mask, which is compressed in the same
    // way. With no mask the second entry stays null and is skipped.
    pdf_obj* streams[2] = {image, nullptr};
    mu_.Try([&] { streams[1] = pdf_dict_get(ctx_, image, PDF_NAME(SMask)); });
    for (pdf_obj* stream : streams) {
        fz_buffer* raw = nullptr;
        const bool loaded = stream != nullptr && mu_.Try([&] {
            // A stream with a filter, such as JPEG data, is encoded already and is left as it is.
            if (pdf_is_stream(ctx_, stream) && pdf_dict_get(ctx_, stream, PDF_NAME(Filter)) == nullptr)
                raw = pdf_load_raw_stream(ctx_, stream);
        });
        if (!loaded || raw == nullptr)
            continue;
        unsigned char* data = nullptr;
        const size_t length = fz_buffer_storage(ctx_, raw, &data);
        // data points into the raw buffer, so the buffer is dropped after compressing, not before.
        const std::optional<std::string> deflated =
            pictureDeflater_.Compress(std::string_view(reinterpret_cast<const char*>(data), length));
        mu_.Try([&] { fz_drop_buffer(ctx_, raw); });
        if (!deflated)
            continue;
        mu_.Try([&] {
            fz_buffer* buffer = fz_new_buffer_from_copied_data(
                ctx_, reinterpret_cast<const unsigned char*>(deflated->data()), deflated->size());
            fz_try(ctx_)
            {
                // The filter has to name the encoding of the new bytes. The 1 in the next call
                // says they are already compressed, so MuPDF keeps this entry.
                pdf_dict_put(ctx_, stream, PDF_NAME(Filter), PDF_NAME(FlateDecode));
                pdf_update_stream(ctx_, pdf_, stream, buffer, 1);
            }
            fz_always(ctx_) { fz_drop_buffer(ctx_, buffer); }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        });
    }
}

int32_t Document::SelectImage(int32_t id)
{
    // An unknown id leaves the earlier selection in force.
    if (images_.count(id) == 0)
        return 0;
    selectedImage_ = id;
    return 1;
}

const ImageEntry* Document::SelectedImage() const
{
    auto found = images_.find(selectedImage_);
    return found == images_.end() ? nullptr : &found->second;
}

// Turns the colours over through the Decode array, without touching the samples. The image object
// is shared by its placements, so those already drawn change too. Asking for the state it is
// already in succeeds and does nothing.
int32_t Document::ReverseImage(bool reset)
{
    auto found = images_.find(selectedImage_);
    if (found == images_.end())
        return 0;
    ImageEntry& image = found->second;
    const bool reverse = !reset;
    if (image.reversed == reverse)
        return 1;
    const bool done = mu_.Try([&] {
        const int components = ComponentsOf(ctx_, pdf_dict_get(ctx_, image.ref, PDF_NAME(ColorSpace)));
        // The throw ends the Try with a failure, so the flag below keeps its value and the call
        // returns 0.
        if (components == 0)
            fz_throw(ctx_, FZ_ERROR_GENERIC, "cannot reverse this colour space");
        if (!reverse) {
            // Without the array a reader maps samples over the default range again.
            pdf_dict_del(ctx_, image.ref, PDF_NAME(Decode));
            return;
        }
        // One pair for each component: RGB gets [1 0 1 0 1 0], which draws a sample of 0.25 as
        // 0.75.
        pdf_obj* decode = pdf_dict_put_array(ctx_, image.ref, PDF_NAME(Decode), components * 2);
        for (int i = 0; i < components; ++i) {
            pdf_array_push_int(ctx_, decode, 1);
            pdf_array_push_int(ctx_, decode, 0);
        }
    });
    // Set after success alone, so the flag agrees with the Decode entry.
    if (done)
        image.reversed = reverse;
    return done ? 1 : 0;
}

// x and y: the bottom-left corner in PDF space.
int32_t Document::PlaceImage(double x, double y, double width, double height, double angle)
{
    const ImageEntry* image = SelectedImage();
    if (image == nullptr || selectedPage_ < 1)
        return 0;
    // The angle is in degrees, counterclockwise, about the bottom-left corner.
    const double radians = angle * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const std::string& name = PageResourceName("XObject", "Im", selectedImage_, image->ref);
    // An image fills a unit square, which this matrix scales, turns and moves. Width 200, height
    // 100 and 90 degrees give 0 200 -100 0 x y: the picture rises 200 from the corner and reaches
    // 100 to its left. The q and Q pair keeps the matrix from what is drawn next.
    Stream().Op("q").Num(width * cosine).Num(width * sine).Num(-height * sine).Num(height * cosine).Num(x).Num(y)
        .Op("cm").Name(name).Op("Do Q");
    return 1;
}

int32_t Document::DrawImage(double left, double top, double width, double height)
{
    // PDF's y grows upwards, so the bottom edge is the converted top less the height: 800 and 100
    // give 700.
    return PlaceImage(PdfX(left), PdfY(top) - height, width, height, 0.0);
}

int32_t Document::DrawRotatedImage(double left, double bottom, double width, double height, double angle)
{
    // The bottom edge is given here, so no height is subtracted.
    return PlaceImage(PdfX(left), PdfY(bottom), width, height, angle);
}

int32_t Document::SetPageThumbnail()
{
    const ImageEntry* image = SelectedImage();
    pdf_obj* page = PageObject(selectedPage_);
    if (image == nullptr || page == nullptr)
        return 0;
    // The page refers to the image object itself, not to a copy.
    return mu_.Try([&] { pdf_dict_puts(ctx_, page, "Thumb", image->ref); }) ? 1 : 0;
}

// Pages count from 1. The result is a PNG file's bytes, or nothing when the arguments are out of
// range, the picture is too large or MuPDF fails.
std::vector<unsigned char> Document::RenderPage(int32_t page, double dpi)
{
    if (page < 1 || page > PageCount() || dpi <= 0)
        return {};
    Settle();
    // The page has to be back in the document before MuPDF loads it below.
    if (IsSpilled(page))
        Unspill();
    fz_buffer* png = nullptr;
    // box and fits live outside the lambda because the message after it needs them.
    fz_rect box = fz_empty_rect;
    bool fits = true;
    const bool rendered = mu_.Try([&] {
        pdf_page* loaded = pdf_load_page(ctx_, pdf_, page - 1);
        fz_pixmap* pixmap = nullptr;
        fz_var(pixmap);
        fz_try(ctx_)
        {
            // PDF units are 72 to the inch: 144 dpi gives a scale of 2, and a page of 612 by 792
            // becomes 1224 by 1584 pixels.
            const float scale = static_cast<float>(dpi / 72.0);
            const fz_matrix ctm = fz_scale(scale, scale);
            box = fz_transform_rect(fz_bound_page(ctx_, &loaded->super), ctm);
            // Tested before the pixmap is made, so an oversized page costs no pixel memory.
            fits = platform::PagePictureFits(double(box.x1) - box.x0, double(box.y1) - box.y0);
            if (fits) {
                // The last 0 asks for no alpha channel, so the page is drawn on white.
                pixmap = fz_new_pixmap_from_page(ctx_, &loaded->super, ctm, fz_device_rgb(ctx_), 0);
                png = fz_new_buffer_from_pixmap_as_png(ctx_, pixmap, fz_default_color_params);
            }
        }
        fz_always(ctx_)
        {
            fz_drop_pixmap(ctx_, pixmap);
            fz_drop_page(ctx_, &loaded->super);
        }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    // Too large a page raises no MuPDF error: the Try succeeds with png still null. The reason is
    // therefore noted here, and the result stays empty.
    if (!fits) {
        char text[160];
        std::snprintf(text, sizeof text, "page %d of %.6g by %.6g pixels is past the %.0f pixels a page picture may have",
                      page, double(box.x1) - box.x0, double(box.y1) - box.y0, platform::kMostPagePicturePixels);
        mu_.NoteSystemError(text);
    }
    std::vector<unsigned char> bytes;
    if (rendered && png != nullptr) {
        unsigned char* data = nullptr;
        const size_t length = fz_buffer_storage(ctx_, png, &data);
        // Copied before the buffer that owns the data is dropped.
        bytes.assign(data, data + length);
    }
    fz_drop_buffer(ctx_, png);
    return bytes;
}

}  // namespace pdfmodule
