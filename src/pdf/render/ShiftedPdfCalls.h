#pragma once
// The generator's calls to the PDF library, with what is drawn moved by the
// part of the current up's place that lies between whole dots. The drawing
// routines place everything in whole dots from the up's origin; an up of a
// size that is not a whole number of dots lies between them, and is moved
// here, so that every kind of object lands where the up does. Calls that set
// no place on the page pass unchanged; a call added to the lists that takes
// a place on the page is moved here too.
#include "pdf/render/PageRunValues.h"
#include "pdf/render/PdfCalls.h"

// Every call passed on as it is.
class ForwardingPdfCalls : public PdfCalls {
public:
  explicit ForwardingPdfCalls(PdfCalls &calls) : calls_(calls) {}

#define TORVANIS_PDF_FORWARDING(result, name, parameters, arguments)           \
  result name parameters override { return calls_.name arguments; }
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_FORWARDING)
#undef TORVANIS_PDF_FORWARDING

protected:
  PdfCalls &calls_;
};

class ShiftedPdfCalls final : public ForwardingPdfCalls {
public:
  ShiftedPdfCalls(PdfCalls &calls, const PageRunValues &run)
      : ForwardingPdfCalls(calls), run_(run) {}

  // The up composed at the run's composition origin on `page` lies `x`, `y`
  // (internal units) beyond it. Drawing is moved while that origin and page
  // are current: a page composed on its own, or at another origin, is not.
  void SetShift(int32_t x, int32_t y, int32_t page) {
    x_ = x;
    y_ = y;
    page_ = page;
    originX_ = run_.compositionOriginX;
    originY_ = run_.compositionOriginY;
  }
  // The shift belongs to what is drawn at `origin` (dots) on the current page.
  bool AnchoredAt(int32_t originX, int32_t originY) {
    return (x_ != 0 || y_ != 0) && originX == originX_ &&
           originY == originY_ && calls_.DPLSelectedPage() == page_;
  }
  // The shift `other` holds, for calls drawing what it would draw.
  void TakeShift(const ShiftedPdfCalls &other) {
    x_ = other.x_;
    y_ = other.y_;
    page_ = other.page_;
    originX_ = other.originX_;
    originY_ = other.originY_;
  }
  int32_t ShiftX() const { return x_; }
  int32_t ShiftY() const { return y_; }

  // Marks are placed on the sheet by their own exact measures: the shift
  // is left off while they are drawn.
  class Pause {
  public:
    explicit Pause(ShiftedPdfCalls &calls) : calls_(calls), was_(calls.on_) {
      calls_.on_ = false;
    }
    ~Pause() { calls_.on_ = was_; }
    Pause(const Pause &) = delete;
    Pause &operator=(const Pause &) = delete;

  private:
    ShiftedPdfCalls &calls_;
    bool was_;
  };

  int32_t DPLDrawLine(double x1, double y1, double x2, double y2) override;
  int32_t DPLDrawBox(double left, double top, double width, double height,
                     int32_t drawOptions) override;
  int32_t DPLDrawCircle(double centreX, double centreY, double radius,
                        int32_t drawOptions) override;
  int32_t DPLDrawArc(double centreX, double centreY, double radius,
                     double startAngle, double endAngle, int32_t pie,
                     int32_t drawOptions) override;
  int32_t DPLStartPath(double x, double y) override;
  int32_t DPLAddLineToPath(double x, double y) override;
  int32_t DPLAddArcToPath(double centreX, double centreY,
                          double sweep) override;
  int32_t DPLAddCurveToPath(double control1X, double control1Y,
                            double control2X, double control2Y, double endX,
                            double endY) override;
  int32_t DPLDrawText(double x, double y, const char16_t *text) override;
  int32_t DPLDrawRotatedText(const char16_t *text, double angle, double x,
                             double y) override;
  int32_t DPLDrawImage(double left, double top, double width,
                       double height) override;
  int32_t DPLDrawScaledImage(double left, double top, double scale) override;
  int32_t DPLDrawRotatedImage(double left, double top, double width,
                              double height, double angle) override;
  int32_t DPLDrawCapturedPage(int32_t captured, double left, double top,
                              double width, double height) override;
  int32_t DPLDrawRotatedCapturedPage(int32_t captured, double left,
                                     double bottom, double width,
                                     double height, double angle) override;
  int32_t DPLDrawQRCode(double left, double top, double size,
                        const char16_t *text, int32_t encodeOptions,
                        int32_t drawOptions) override;
  int32_t DPLDrawBarcode(const char16_t *text, int32_t symbology, double left,
                         double top, double width, double height) override;
  int32_t DPLDrawModuleSymbol(const char16_t *text, const char16_t *symbology,
                              int32_t rotation, double left, double top,
                              double moduleSize) override;
  int32_t DPLDrawPDF417Symbol(const char16_t *text, int32_t rotation,
                              double left, double top) override;
  int32_t DPLDrawPDF417SymbolEx(const char16_t *text, int32_t rotation,
                                int32_t columns, int32_t rows,
                                int32_t errorLevel, double left, double top,
                                double moduleSize,
                                double heightWidthRatio) override;
  int32_t DPLAddLinkToPage(double left, double top, double width,
                           double height, int32_t page, double position,
                           int32_t options) override;
  int32_t DPLAddLinkToDestination(double left, double top, double width,
                                  double height, int32_t destination,
                                  int32_t options) override;
  int32_t DPLAddLinkToFile(double left, double top, double width,
                           double height, const char16_t *fileName,
                           int32_t page, double position, int32_t newWindow,
                           int32_t options) override;
  int32_t DPLAddLinkToLocalFile(double left, double top, double width,
                                double height, const char16_t *fileName,
                                int32_t options) override;
  int32_t DPLAddLinkToWeb(double left, double top, double width, double height,
                          const char16_t *address, int32_t options) override;
  int32_t DPLAddNoteAnnotation(double left, double top, int32_t icon,
                               double popupLeft, double popupTop,
                               double popupWidth, double popupHeight,
                               const char16_t *title, const char16_t *contents,
                               double red, double green, double blue,
                               int32_t open) override;
  int32_t DPLAddStampAnnotation(double left, double top, double width,
                                double height, int32_t stampType,
                                const char16_t *title, const char16_t *contents,
                                double red, double green,
                                double blue) override;

private:
  // The move of the call being made, in points.
  struct Offset {
    double dx = 0;
    double dy = 0;
    double X(double x) const { return x + dx; }
    double Y(double y) const { return y + dy; }
  };
  Offset Current();

  const PageRunValues &run_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t page_ = 0;
  int32_t originX_ = 0;
  int32_t originY_ = 0;
  bool on_ = true;
};
