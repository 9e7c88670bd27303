// Texts and data boxes that are barcodes: 2-D symbols in place of the whole
// text, PDF417, module and Intelligent Mail symbols in place of a piece,
// and pieces in a barcode font drawn as library barcodes. A symbol that
// cannot be made is reported, never left blank or printed as plain text.
#include <cstdlib>

#include "model/DocColorSlots.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "model/Symbology.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourCalls.h"
#include "pdf/render/PdfColourValues.h"
#include "fonts/WaspBarcodes.h"
#include "model/Code39FullAscii.h"
#include "platform/barcode/LinearSymbols.h"
#include "platform/barcode/SymbolText.h"
#include "platform/fonts/FontResolver.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "model/ShownRuns.h"
#include "units/Length.h"

namespace {

// The module symbol call turns anticlockwise.
constexpr int kModuleSymbolRotation[4] = {0, 3, 2, 1};
constexpr int32_t kCode128StartDots = 35;
constexpr double kPDF417ModuleSize = 2.0;
constexpr uint16_t kPDF417DefaultErrorLevel = 0xFFFF;
// The human-readable line of a barcode drawn as bars: Helvetica, 8 points.
constexpr const char16_t* kBarcodeCaptionFace = u"Helvetica";
constexpr int kBarcodeCaptionFontId = 4;
constexpr double kBarcodeCaptionPoints = 8.0;

// Where the bars' frame (along the bars, and down from their top) lies on
// the page (x right, y down) for each clockwise quarter turn of the library's
// bars, and the angle (anticlockwise) of text along them.
struct BarcodeCaptionTurn {
    double xAlong, xDown, yAlong, yDown, angle;
};
constexpr BarcodeCaptionTurn kBarcodeCaptionTurns[4] = {
    {1, 0, 0, 1, 0}, {0, -1, 1, 0, -90}, {-1, 0, 0, -1, 180}, {0, 1, -1, 0, 90}};

int BarcodePageBit(const OrvexDoc_struct& doc) { return static_cast<int>(doc.PageSetup.Orientation() & 1); }

double BarcodeInternalPoints(int32_t internal) { return Length::FromMilliDots(internal).Points(); }

// The object's symbology that the library draws in pieces as modules.
const Symbology* ModuleSymbologyOf(const CFormText& text)
{
    for (const Symbology& symbology : Symbologies())
        if (symbology.libraryQuietDots > 0 && symbology.IsSetOn(text))
            return &symbology;
    return nullptr;
}

}  // namespace

int CPDFGenerator::BarcodeQuarterTurn(const CFormText& object) const
{
    return ((object.fontOrientation - BarcodePageBit(*doc_)) % 4 + 4) % 4;
}

void CPDFGenerator::DrawSymbolBarcode(CFormText& object, int32_t x, int32_t y, bool dataBox, int slot)
{
    const int q = BarcodeQuarterTurn(object);
    const double px = BarcodeInternalPoints(x + doc_->XOriginOffset), py = BarcodeInternalPoints(y + doc_->YOriginOffset);
    const int mirror = object.flagD != 0 ? 1 : object.flagE != 0 ? 2 : 0;
    if (object.qrCode) {
        if (textRun.altQRCodeEncoder)
            DrawQRCodeImage(slot, dataBox, object, px, py, mirror);
        else if (!DrawLibraryQRCode(q, slot, object, px, py))
            ReportRunMessage(platform::FormatRuntime(platform::LoadString(15350), CString(u"QR Code")));
    } else if (object.maxiCode) {
        DrawMaxiCodeImage(slot, dataBox, object, px, py, mirror);
    } else if (object.aztec) {
        DrawAztecImage(slot, dataBox, object, px, py, mirror);
    }
    if (dataBox)
        DrawDataBoxFrame(object, DotPoint{textRun.compositionOriginX, textRun.compositionOriginY}, true);
    ++drawnObjects;
}

int32_t CPDFGenerator::DrawPieceBarcode(const TextPieceRequest& request, const CString& piece)
{
    const CFormText& object = *request.text;
    const int q = BarcodeQuarterTurn(object);
    double x = BarcodeInternalPoints(request.x + request.originX), y = BarcodeInternalPoints(request.y + request.originY);
    const double width = Length::FromDots(object.frameWidth).Points(),
                 height = Length::FromDots(object.frameHeight).Points();
    const int slot = static_cast<int>(request.colour & 0xFF);
    if (object.usps4State) {
        CString text = piece;
        const OCArray<text_data_record>& runs = ShownRunsOf(object);
        for (int i = 1; i < runs.GetSize(); ++i)
            text += runs[i].text;
        DrawIntelligentMailBarcode(text, object.uspsRoutingCode, q, object.uspsRoutingInTracking != 0,
                                   object.usps65 != 0, object.flagD != 0, object.flagE != 0, slot, x, y, width,
                                   height);
    } else {
        int tint = 0, attribute = 0;
        GetDocColorSlotValue(*doc_, slot, tint, attribute);
        ApplyFillColor(slot, tint, attribute);
        if (const Symbology* symbology = ModuleSymbologyOf(object)) {
            const int32_t scale = symbology->scale ? object.*symbology->scale : 0;
            const int32_t module = scale != 0 ? scale * 5 / 100 : 5;
            if (q == 1 || q == 2)
                x -= width;
            if (q == 2 || q == 3)
                y -= height;
            x -= Length::FromDots(symbology->libraryQuietDots).Points();
            y -= Length::FromDots(symbology->libraryQuietDots).Points();
            // The encoding is chosen automatically: the object keeps no option.
            const CString name(symbology->name);
            if (pdf_.DPLDrawModuleSymbol(piece.c_str(), name.c_str(), kModuleSymbolRotation[q], x, y,
                                         Length::FromDots(module).Points()) != 1)
                ReportRunMessage(platform::FormatRuntime(platform::LoadString(15350), name));
        } else {
            if (q == 1 || q == 2)
                x -= width;
            if (q == 2 || q == 3)
                y -= height;
            bool drawn = false;
            if (object.pdf417Columns == 0 && object.pdf417Rows == 0 && object.pdf417WidthAspect == 0 &&
                object.pdf417HeightAspect == 0 && object.pdf417ErrorLevel == kPDF417DefaultErrorLevel) {
                drawn = pdf_.DPLDrawPDF417Symbol(piece.c_str(), q, x, y) == 1;
            } else {
                const double ratio = object.pdf417WidthAspect > 0
                                         ? static_cast<double>(object.pdf417HeightAspect) / object.pdf417WidthAspect
                                         : 1.0;
                const int32_t errorLevel =
                    object.pdf417ErrorLevel == kPDF417DefaultErrorLevel ? -1 : object.pdf417ErrorLevel;
                drawn = pdf_.DPLDrawPDF417SymbolEx(piece.c_str(), q, object.pdf417Columns, object.pdf417Rows,
                                                   errorLevel, x, y, kPDF417ModuleSize, ratio) == 1;
            }
            if (!drawn)
                ReportRunMessage(platform::FormatRuntime(platform::LoadString(15350), CString(u"PDF417")));
        }
    }
    ++drawnObjects;
    return -1;
}

bool CPDFGenerator::IsBarcodeFontInstalled(const CString& face)
{
    if (isFontInstalled)
        return isFontInstalled(face);
    const auto known = barcodeFontsInstalled_.find(face);
    if (known != barcodeFontsInstalled_.end())
        return known->second;
    const bool installed = platform::SystemFontResolver().IsInstalled(platform::Utf16ToUtf8(face));
    barcodeFontsInstalled_.emplace(face, installed);
    return installed;
}

std::optional<int32_t> CPDFGenerator::DrawWaspBarcode(const TextPieceRequest& request, const CString& face,
                                                      int sizeHundredths, CString& piece)
{
    // Only a barcode face lays out bars: other pieces need not find their
    // object's size.
    if (request.text == nullptr || !std::u16string_view(face).starts_with(u"WASP"))
        return std::nullopt;
    const int d = std::abs(request.fontMode - BarcodePageBit(*doc_)) % 4;
    // The object's size: its frame when fitted to one, else as measured.
    const CFormText& object = *request.text;
    const MergedBoxSize measured = SizesOf(object);
    const int32_t width = object.frameWidth != 0 ? object.frameWidth : measured.measuredWidth;
    const int32_t height = object.frameHeight != 0 ? object.frameHeight : measured.measuredHeight;
    WaspBarcode barcode = WaspBarcodeLayout(face, piece, sizeHundredths, width, height, d, IsCode39FullAscii(object));
    if (barcode.symbology == 0)
        return std::nullopt;
    // An installed barcode font draws the piece as the user chose; without
    // it the piece would be plain text in a substitute face, so the bars
    // are drawn here whatever the choice.
    const bool installed = IsBarcodeFontInstalled(face);
    // A Code 39 face draws its symbol from its own characters: the frame
    // and, in Full ASCII, a pair of the standard set for the others.
    const auto inCode39Face = [&]() -> std::optional<int32_t> {
        if (barcode.symbology == 1 || barcode.symbology == 13)
            if (std::optional<CString> text = WaspCode39FontText(piece, barcode.symbology == 13))
                piece = *text;
        return std::nullopt;
    };
    if (installed && (textRun.fontBasedBarcodes || barcode.fontOnly))
        return inCode39Face();
    // The turn suffix is the library's option, not data the caption shows.
    CString bytes = barcode.data;
    int32_t x = request.x + request.originX, y = request.y + request.originY;
    if (d == 0) {
        x += Length::FromDots(kCode128StartDots).MilliDots();
    } else {
        static constexpr const char16_t* kTurnSuffix[4] = {u"", u"/RC", u"/RU", u"/RA"};
        bytes += kTurnSuffix[d];
        if (d == 1)
            y += Length::FromDots(barcode.height).MilliDots();
        else if (d == 2)
            x += Length::FromDots(kCode128StartDots).MilliDots();
        else
            y -= Length::FromDots(barcode.height).MilliDots();
    }
    if (formOverrideColor != nullptr) {
        uint32_t value = 0;
        int32_t tint = 0, second = 0;
        bool cmyk = false;
        GetFormOverrideColor(value, tint, second, cmyk);
        if (!separationSuppress && (tint > 0 || second > 0)) {
            EnsureSeparationColor(tint);
            if (tint != state.textTint)
                ApplyTextSeparation(tint);
        }
        SetPdfColour(pdf_, PdfColourTarget::Stroke, value, cmyk);
        state.strokeValue = value;
        state.strokeCmyk = cmyk;
        state.strokeTint = tint;
        state.strokeAttribute = second;
    }
    if (pdf_.DPLDrawBarcode(bytes.c_str(), barcode.symbology, BarcodeInternalPoints(x), BarcodeInternalPoints(y),
                            Length::FromDots(barcode.width).Points(), Length::FromDots(barcode.height).Points()) != 1) {
        if (installed)
            return inCode39Face();
        // Neither bars nor a font: the data cannot be printed as asked.
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(15350),
                                                 CString(barcode.title) + u" '" + piece + u"'"));
        return -1;
    }
    if (barcode.caption)
        DrawBarcodeCaption(request, barcode, BarcodeInternalPoints(x), BarcodeInternalPoints(y), d);
    // The symbol's length along the line is its width.
    return d % 2 == 0 ? barcode.width : barcode.height;
}

void CPDFGenerator::DrawBarcodeCaption(const TextPieceRequest& request, const WaspBarcode& barcode, double x, double y,
                                       int quarterTurns)
{
    const std::optional<platform::LinearSymbology> kind = platform::LibraryBarcodeSymbology(barcode.symbology);
    if (!kind)
        return;
    // The line as the encoder gives it: the data with its check digits.
    const auto encoded = platform::EncodeLinear(*kind, platform::SymbolBytes(barcode.data, false));
    if (!encoded || encoded.symbol->text.empty())
        return;
    int32_t id = 0;
    if (const int cached = FindCachedFont(kBarcodeCaptionFace); cached >= 0) {
        id = fontIds[static_cast<size_t>(cached)];
    } else if ((id = pdf_.DPLAddStandardFont(kBarcodeCaptionFontId)) != 0) {
        InsertCachedFont(CString(kBarcodeCaptionFace), id, 1);
    }
    if (id == 0)
        return;
    uint32_t value = 0;
    bool cmyk = false;
    int32_t tint = request.separationTint, second = request.separationValue;
    if (formOverrideColor != nullptr)
        GetFormOverrideColor(value, tint, second, cmyk);
    else
        value = GetFormColorValue(static_cast<int>(request.colour & 0xFF), cmyk);
    ApplyPieceTextColor(value, cmyk, tint, second);
    pdf_.DPLSelectFont(id);
    pdf_.DPLSetTextSize(kBarcodeCaptionPoints);
    pdf_.DPLSetTextAlign(1);
    // The baseline's middle in the bars' own frame (along the bars, then
    // down from their top), turned as the library turns the bars.
    const double width = Length::FromDots(barcode.width).Points(), height = Length::FromDots(barcode.height).Points();
    const double along = width / 2, down = height + kBarcodeCaptionPoints;
    const BarcodeCaptionTurn& turn = kBarcodeCaptionTurns[quarterTurns & 3];
    const double px = x + turn.xAlong * along + turn.xDown * down, py = y + turn.yAlong * along + turn.yDown * down;
    const CString line = platform::Utf8ToUtf16(encoded.symbol->text);
    if (turn.angle == 0)
        pdf_.DPLDrawText(px, py, line.c_str());
    else
        pdf_.DPLDrawRotatedText(line.c_str(), turn.angle, px, py);
    pdf_.DPLSetTextAlign(0);
}
