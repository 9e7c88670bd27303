/*
 * Renders or measures one page of a PDF held in memory. Both entry points pack the request into a
 * RenderJob and call Run, which makes a MuPDF context for that call alone and tears it down
 * afterwards. RunMupdf does the work that can throw inside MuPDF and hands back a result code, the
 * page count, the page box and perhaps a pixmap. CopyPixmap then turns the pixmap into a raster
 * while the context is still alive.
 */
#include "platform/imaging/PdfPageRenderer.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <cstring>

#include "platform/imaging/ImageResult.h"
#include "platform/pdflib/PagePictureLimit.h"

namespace platform {

namespace {

// Swallows MuPDF's messages, which would otherwise go to the standard error stream; failures reach
// the caller as result codes.
void Quiet(void*, const char*) {}

struct RenderJob {
  const unsigned char* data;
  size_t size;
  const char* password;
  int page;
  float xScale;
  float yScale;
  int uncropped;
  int countOnly;
};

// Plain C inside: fz_try jumps with setjmp, past any C++ destructor.
int RunMupdf(fz_context* ctx, const RenderJob* job, int* pageCount, fz_rect* pageBox, fz_pixmap** out) {
  // These start as null because the cleanup below drops all of them, however far the work got, and
  // MuPDF's drop functions accept null.
  fz_buffer* buffer = nullptr;
  fz_stream* stream = nullptr;
  pdf_document* doc = nullptr;
  pdf_page* page = nullptr;
  fz_pixmap* pixmap = nullptr;
  int result = kImageSuccess;
  // fz_var keeps these locals valid after a long jump; without it the cleanup could see stale
  // register copies.
  fz_var(buffer);
  fz_var(stream);
  fz_var(doc);
  fz_var(page);
  fz_var(pixmap);
  fz_var(result);
  fz_try(ctx) {
    // The buffer borrows the caller's bytes instead of copying them, so they must stay in place
    // until the document is dropped.
    buffer = fz_new_buffer_from_shared_data(ctx, job->data, job->size);
    stream = fz_open_buffer(ctx, buffer);
    doc = pdf_open_document_with_stream(ctx, stream);
    if (pdf_needs_password(ctx, doc)) {
      if (!job->password[0]) result = kImageEncrypted;
      else if (!pdf_authenticate_password(ctx, doc, job->password)) result = kImageWrongPassword;
    }
    if (result == kImageSuccess) {
      *pageCount = pdf_count_pages(ctx, doc);
      // The count is stored before this test, so a caller asking for a missing page still learns
      // how many there are.
      if (job->page < 0 || job->page >= *pageCount) result = kImagePageNotFound;
    }
    if (result == kImageSuccess) {
      if (job->uncropped) {
        pdf_obj* pageObject = pdf_lookup_page_obj(ctx, doc, job->page);
        // Page boxes may be inherited from a parent node of the page tree, so a plain lookup could
        // miss the media box. The change touches only the document in memory and must come before
        // the page is loaded and measured.
        pdf_obj* mediaBox = pdf_dict_get_inheritable(ctx, pageObject, PDF_NAME(MediaBox));
        if (mediaBox) pdf_dict_put(ctx, pageObject, PDF_NAME(CropBox), mediaBox);
      }
      page = pdf_load_page(ctx, doc, job->page);
      const fz_matrix ctm = fz_scale(job->xScale, job->yScale);
      *pageBox = fz_transform_rect(fz_bound_page(ctx, &page->super), ctm);
      const bool fits = PagePictureFits(double(pageBox->x1) - pageBox->x0, double(pageBox->y1) - pageBox->y0);
      // Tested before the size limit, so a page too large to render can still be measured.
      if (job->countOnly) {
        // the size is all that was asked
      } else if (!fits) {
        result = kImageTooLarge;
      } else {
        pixmap = fz_new_pixmap_from_page(ctx, &page->super, ctm, fz_device_rgb(ctx), 0);
      }
    }
  }
  // Runs after success and after an error alike. The pixmap is left out because on success it
  // passes to the caller, who must drop it.
  fz_always(ctx) {
    fz_drop_page(ctx, page ? &page->super : nullptr);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, stream);
    fz_drop_buffer(ctx, buffer);
  }
  fz_catch(ctx) {
    fz_drop_pixmap(ctx, pixmap);
    pixmap = nullptr;
    result = fz_caught(ctx) == FZ_ERROR_MEMORY ? kImageOutOfMemory : kImageBadFormat;
  }
  *out = pixmap;
  return result;
}

int CopyPixmap(fz_context* ctx, fz_pixmap* pixmap, RasterImage& out) {
  const int width = fz_pixmap_width(ctx, pixmap), height = fz_pixmap_height(ctx, pixmap);
  const int components = fz_pixmap_components(ctx, pixmap);
  const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  RasterImage image;
  if (const int result = image.Create(width, height, 24); result != kImageSuccess) return result;
  for (int y = 0; y < height; ++y) {
    // Each row starts at the pixmap's own stride, which need not equal width times components. Red
    // and blue change places, since the raster holds blue first.
    const unsigned char* source = samples + y * stride;
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width; ++x, source += components) {
      row[3 * x] = source[2];
      row[3 * x + 1] = source[1];
      row[3 * x + 2] = source[0];
    }
  }
  out = std::move(image);
  return kImageSuccess;
}

int Run(const RenderJob& job, int& pageCount, fz_irect& pageBox, RasterImage* out) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!ctx) return kImageOutOfMemory;
  fz_set_error_callback(ctx, Quiet, nullptr);
  fz_set_warning_callback(ctx, Quiet, nullptr);
  fz_pixmap* pixmap = nullptr;
  fz_rect box = fz_empty_rect;
  int result = RunMupdf(ctx, &job, &pageCount, &box, &pixmap);
  // Set on failure too, so the box means something only when the result is success.
  pageBox = fz_round_rect(box);
  if (result == kImageSuccess && out && pixmap) result = CopyPixmap(ctx, pixmap, *out);
  // The context goes last because dropping the pixmap needs it.
  fz_drop_pixmap(ctx, pixmap);
  fz_drop_context(ctx);
  return result;
}

}  // namespace

int RenderPdfPage(std::span<const std::uint8_t> bytes, const PdfPageRequest& request, RasterImage& out) {
  if (request.xResolution <= 0 || request.yResolution <= 0) return kImageInvalidParameter;
  // PDF units are 1/72 inch, so the scale is resolution over 72: at 300 a page 612 units wide
  // becomes 2550 pixels. The job only points into the bytes and the password, which outlive the
  // call.
  const RenderJob job{bytes.data(), bytes.size(), request.password.c_str(), request.page,
                      request.xResolution / 72.0f, request.yResolution / 72.0f, request.uncropped ? 1 : 0, 0};
  int pageCount = 0;
  fz_irect box;
  RasterImage image;
  const int result = Run(job, pageCount, box, &image);
  if (result != kImageSuccess) return result;
  image.SetXResolution(request.xResolution);
  image.SetYResolution(request.yResolution);
  out = std::move(image);
  return kImageSuccess;
}

int InspectPdf(std::span<const std::uint8_t> bytes, const PdfPageRequest& request, PdfPageInfo& info) {
  if (request.xResolution <= 0 || request.yResolution <= 0) return kImageInvalidParameter;
  const RenderJob job{bytes.data(), bytes.size(), request.password.c_str(), request.page,
                      request.xResolution / 72.0f, request.yResolution / 72.0f, request.uncropped ? 1 : 0, 1};
  fz_irect box;
  // With no output raster and countOnly set, Run stops after measuring the page.
  const int result = Run(job, info.pageCount, box, nullptr);
  info.width = box.x1 - box.x0;
  info.height = box.y1 - box.y0;
  return result;
}

}  // namespace platform
