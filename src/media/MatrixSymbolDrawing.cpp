/*
 * Gathers a box's text runs into bytes, has them encoded as MaxiCode, Aztec, QR Code or another
 * module symbology, and paints the symbol on a device context. The Draw functions take the shown
 * runs, collect data up to a byte limit and call the encoder. Aztec, the other module symbologies
 * and the alternative QR Code path go through PlaceMatrix; MaxiCode and the default QR Code path
 * already hold a bitmap. These paths meet in BlitSymbolBitmap, which fixes position and size,
 * records the size on the box, and copies the symbol directly or through an image holder that
 * turns it. An encoder without a result ends the drawing with false before the box is changed.
 */
#include "media/MatrixSymbolDrawing.h"

#include <algorithm>

#include "model/DocColorSlots.h"
#include "media/BarcodeFieldValues.h"
#include "model/CImageSuper.h"
#include "media/QRCodeCapacity.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "model/OrvexDoc_struct.h"
#include "model/QRCodeSide.h"
#include "model/Symbology.h"
#include "platform/barcode/MatrixSymbols.h"
#include "platform/barcode/SymbolText.h"
#include "platform/imaging/ImagePainter.h"
#include "platform/imaging/RasterImage.h"
#include "workspace/Workspace.h"
#include "model/ShownRuns.h"

namespace {

// The limit is exclusive, because the gathering loop stops as soon as the total would reach it: at
// most 255 bytes go to the encoder.
constexpr size_t kMaxiCodeDataLimit = 256;
// Also exclusive, so up to 7,099 bytes of run text pass. That is above the 7,089 digits of the
// largest symbol, so data under this limit can still be too long for the encoder, whose result has
// to be tested.
constexpr size_t kQRCodeDataLimit = 7100;
// A MaxiCode symbol is about an inch across: 30 hexagons of 10 dots.
constexpr int kMaxiCodeHexagonDots = 10;
// A plain copy replaces what lies under the symbol, so the light modules are painted white and do
// not show the page through.
constexpr unsigned kSymbolCopy = 0x00CC0020;  // SRCCOPY
constexpr uint32_t kAltQRCodeEncoderBit = 1u << 20;  // option word 2

// Whether the runs need UTF-8: the symbol's bytes are in one encoding.
bool MatrixSymbolNeedsUtf8(const OCArray<text_data_record>& runs)
{
    // One run with a wide character switches the whole symbol, so this has to be settled over all
    // runs before the first byte is converted.
    for (int i = 0; i < runs.GetSize(); ++i)
        if (platform::NeedsUtf8Symbol(runs[i].text))
            return true;
    return false;
}

// Appends runs in order until one would bring the data to `limit` bytes.
platform::SymbolText DataUpToLimit(const OCArray<text_data_record>& runs, BarcodeFieldValues& values, size_t limit)
{
    const bool utf8 = MatrixSymbolNeedsUtf8(runs);
    platform::SymbolText data{{}, utf8 ? platform::kEciUtf8 : 0};
    for (int i = 0; i < runs.GetSize(); ++i) {
        // Reported before the limit is tested, so an undefined field is named even when its run no
        // longer fits.
        ReportUndefinedFieldOnce(values, runs[i].text);
        const std::string text = platform::SymbolBytes(runs[i].text, utf8);
        // A run goes in whole or not at all, and the first that does not fit ends the data. With a
        // limit of 256, runs of 200, 60 and 10 bytes give 200 bytes: 260 is too much, and the 10
        // bytes behind it are not tried, so no text appears after a gap.
        if (data.bytes.size() + text.size() >= limit)
            break;
        data.bytes += text;
    }
    return data;
}

// The symbol as a 1-bit raster: index 0 white, 1 the symbol's colour.
platform::RasterImage SymbolRaster(const platform::MonoBitmap& symbol, COLORREF colour)
{
    platform::RasterImage raster;
    // Create answers 1 on success. Otherwise the raster goes back as it is, and BlitSymbolBitmap
    // tests it with IsEmpty.
    if (raster.Create(symbol.width, symbol.height, 1) != 1)
        return raster;
    const RGBQUAD palette[] = {platform::MakeQuad(RGB(255, 255, 255)), platform::MakeQuad(colour)};
    raster.PutColors(0, palette);
    // The two bitmaps may pad their rows to different lengths, so the shorter one bounds the copy
    // and neither buffer is overrun. The packed bits are taken over unchanged, a set bit choosing
    // palette entry 1.
    const size_t rowBytes = static_cast<size_t>(std::min(symbol.stride, raster.BytesPerLine()));
    for (int y = 0; y < symbol.height; ++y)
        std::copy_n(symbol.bits.begin() + static_cast<std::ptrdiff_t>(y) * symbol.stride, rowBytes, raster.Row(y));
    return raster;
}

SymbolPlacementMembers MembersOrOwn(const CFormText& box, const SymbolPlacementMembers* members)
{
    return members ? *members : SymbolPlacementMembersOf(box);
}

// Common end of the module symbologies: renders the matrix with square modules and a light margin
// of `quiet` modules, then places it. Without a symbol it returns false and leaves `bottomRight`
// and the box's measured size alone.
bool PlaceMatrix(const platform::BarcodeResult<platform::ModuleMatrix>& result, int moduleSize, int quiet,
                 OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                 const DesignPlacement* placement, int angle, const SymbolPlacementMembers& members)
{
    if (!result)
        return false;
    const platform::MonoBitmap bitmap = platform::RenderModuleMatrix(*result.symbol, moduleSize, moduleSize, quiet);
    CSize size;
    return BlitSymbolBitmap(bitmap, BarcodeSymbolColour(doc, box), topLeft, bottomRight, size, box, placement,
                            SymbolTurnOf(box, members, angle), doc, dc);
}

}  // namespace

COLORREF BarcodeSymbolColour(const OrvexDoc_struct* doc, const CFormText& box)
{
    // A run names a colour slot, not a colour, so without a document there is nothing to look the
    // slot up in and black is used.
    if (!doc)
        return RGB(0, 0, 0);
    const OCArray<text_data_record>& runs = ShownRuns(*doc, box);
    if (runs.GetSize() == 0 || !runs[0].SetsColour())
        return RGB(0, 0, 0);
    return GetDocColorValue(*doc, ColorReference{runs[0].ColourSlot()}, false);
}

platform::SymbolText MaxiCodeSymbolData(const OCArray<text_data_record>& runs, const CFormText&,
                                        BarcodeFieldValues& values)
{
    return DataUpToLimit(runs, values, kMaxiCodeDataLimit);
}

platform::SymbolText AztecSymbolData(const OCArray<text_data_record>& runs, const CFormText&,
                                     BarcodeFieldValues& values)
{
    // The table must hold an Aztec row, since the pointer is followed without a test.
    return DataUpToLimit(runs, values, FindSymbology(SymbologyId::Aztec)->dataLimit);
}

platform::SymbolText QRCodeSymbolData(const OCArray<text_data_record>& runs, const CFormText& box,
                                      BarcodeFieldValues& values)
{
    const bool utf8 = MatrixSymbolNeedsUtf8(runs);
    platform::SymbolText data{{}, utf8 ? platform::kEciUtf8 : 0};
    const int count = runs.GetSize();
    for (int i = 0; i < count; ++i) {
        const text_data_record& run = runs[i];
        ReportUndefinedFieldOnce(values, run.text);
        CString wide = run.text;
        // Only a-z change; accented letters keep their case. Capitals can bring a text into the
        // denser alphanumeric mode: "abc" is classed as bytes, "ABC" as alphanumeric, and version
        // 1 at level 0 holds 17 of the former but 25 of the latter.
        if (box.qrUppercase)
            for (char16_t& c : wide)
                if (c >= u'a' && c <= u'z')
                    c = static_cast<char16_t>(c - 32);
        const std::string text = platform::SymbolBytes(wide, utf8);
        // Unlike DataUpToLimit this goes on to later, shorter runs: after 7,000 bytes a run of 200
        // is left out, and one of 50 behind it still goes in. A skipped run adds no line feed
        // either.
        if (data.bytes.size() + text.size() >= kQRCodeDataLimit)
            continue;
        data.bytes += text;
        // A hard end that is also marked soft gets no line feed, and neither does the last run. A
        // line feed is outside the alphanumeric set, so "12" and "34" on two lines are encoded as
        // bytes, not digits.
        const bool endsLine = (run.flags & text_data_record::kHardLineEnd) != 0 &&
                              (run.flags & text_data_record::kSoftLineEnd) == 0;
        if (endsLine && i + 1 < count)
            data.bytes += '\n';
    }
    return data;
}

int QRCodeVersionForSymbol(const platform::SymbolText& data, int level)
{
    // An ECI takes the room of two more bytes at most.
    const int length = static_cast<int>(data.bytes.size()) + (data.eci != 0 ? 2 : 0);
    // At level 0, 16 plain bytes give version 1, which holds 17; with an ECI they count as 18 and
    // give version 2. `level` must be 0 to 3, as any other value has no capacity and ends at
    // version 40.
    return QRCodeVersionForLength(length, level, ClassifyQRCodeText(data.bytes));
}

int AztecModuleSize(int scale)
{
    // 100 percent is 4 dots a module, rounded to the nearest dot: 40 gives 210 / 100 = 2. The
    // lower bound keeps a tiny scale visible, as 12 would give 98 / 100 = 0.
    return std::max(1, (scale * 4 + 50) / 100);
}

int AztecCorrectionChoice(int percent)
{
    return platform::AztecLevelForCheckPercent(percent);
}

int LibraryQRCodeSide(const CFormText& box)
{
    // The scale the user set decides, for a text in a frame and a data box
    // as much as for a barcode put on the page by a click.
    return QRCodeSideDots(box);
}

bool AltQRCodeEncoderChosen()
{
    // Without a workspace there is no preference to read, and the default encoder is used.
    const Workspace* workspace = GetWorkspace();
    return workspace && (workspace->m_Preferences.OptionWords[2] & kAltQRCodeEncoderBit) != 0;
}

int QRCodeModuleSize(int scale)
{
    // Same rounding as for Aztec. Scales up to 12 would round to 0 and are set to 1; 13 already
    // gives 102 / 100 = 1.
    return scale <= 12 ? 1 : (scale * 4 + 50) / 100;
}

SymbolTurn SymbolTurnOf(const CFormText& box, const SymbolPlacementMembers& members, int angle)
{
    SymbolTurn turn;
    // Full turns are dropped, so 360 becomes 0 and 450 becomes 90. BlitSymbolBitmap compares with
    // exactly 90, 180 and 270.
    turn.angle = angle >= 360 ? angle % 360 : angle;
    turn.rotation = members.rotationDegrees;
    turn.mirrorH = members.mirrorH;
    turn.mirrorV = members.mirrorV;
    // The members may ask for a fitted square on a plain text box too; the cast limits it to data
    // boxes.
    turn.fitSquare = members.fitSquare && dynamic_cast<const CFormDataBox*>(&box) != nullptr;
    return turn;
}

std::optional<CRect> FitSquareRect(const SymbolPlacementMembers& members, CPoint position)
{
    // A frame of 300 by 200 with left and right margins of 10 gives a side of 180. The top margin
    // moves the square without making it smaller: with 15 it runs from 15 to 195 below the box's
    // position.
    const int side = std::min(members.frameWidth, members.frameHeight) - members.leftMargin - members.rightMargin;
    if (side <= 0)
        return std::nullopt;
    const int left = position.x + members.leftMargin;
    const int top = position.y + members.topMargin;
    return CRect(left, top, left + side, top + side);
}

bool HasSquareSymbol(const CFormText& box)
{
    return CarriesSymbology(box, &Symbology::wholeSymbol);
}

bool BlitSymbolBitmap(const platform::MonoBitmap& symbol, COLORREF colour, CPoint topLeft, CPoint& bottomRight,
                      CSize& size, CFormText& box, const DesignPlacement* placement, const SymbolTurn& turn,
                      OrvexDoc_struct* doc, CDC& dc)
{
    // `bottomRight` is input for a fitted square and output otherwise. `destination` is where
    // painting starts and may move away from `topLeft`, while `bottomRight` is worked out from the
    // unmoved `topLeft`.
    CPoint destination = topLeft;
    if (turn.fitSquare) {
        // The caller has placed and turned the square; the symbol fills it.
        const int side = std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
        if (side <= 0)
            return false;
        size = CSize(side, side);
        destination = CPoint(std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y));
    } else {
        size = CSize(symbol.width, symbol.height);
        bottomRight = CPoint(topLeft.x + size.cx, topLeft.y + size.cy);
        // A box stands at its own position; no geometry-table entry moves it.
        if (placement && placement->active) {
            // Turning swings the symbol around its anchor, so the painted corner moves back by the
            // symbol's size. A symbol 100 wide anchored at (500, 300) is painted from (400, 300)
            // at 90 degrees.
            if (turn.angle == 90) {
                destination.x -= size.cx;
            } else if (turn.angle == 180) {
                destination.x -= size.cx;
                destination.y -= size.cy;
            } else if (turn.angle == 270) {
                destination.y -= size.cy;
            }
        }
    }
    // The size before turning is what the box records, even if rotation changes the painted
    // extent. The members have 16 bits, so a side must stay below 65,536 dots.
    box.measuredWidth = static_cast<uint16_t>(size.cx);
    box.measuredHeight = static_cast<uint16_t>(size.cy);
    // A symbol of one square size keeps the size it was drawn at from now
    // on, so that its bounds and a box it is tied into take its real size.
    if (const Symbology* symbology = SymbologyOf(box);
        symbology && symbology->sizing == SymbolSizing::FixedSquare && !turn.fitSquare)
        box.fixedSymbolSize = 1;

    platform::RasterImage raster = SymbolRaster(symbol, colour);
    if (raster.IsEmpty())
        return false;
    // An upright symbol at its own size needs no holder, and its modules reach the page without
    // resampling.
    if (!turn.fitSquare && !turn.mirrorH && !turn.mirrorV && turn.rotation == 0 && turn.angle == 0)
        return platform::PaintImage(dc, raster,
                                    CRect(destination.x, destination.y, destination.x + size.cx,
                                          destination.y + size.cy),
                                    kSymbolCopy) == 1;
    CImageSuper holder(doc);
    // The raster is moved into the holder and must not be used after this line.
    holder.TakeBitmap(std::move(raster));
    // The drawing's angle replaces the box's own rotation and is not added to it: 90 with a
    // rotation of 45 turns by 90. RotateByAngle takes hundredths of a degree, hence 9000 for 90.
    const int degrees = turn.angle != 0 ? turn.angle : turn.rotation;
    if (degrees != 0)
        holder.RotateByAngle(degrees * 100);
    // With both flags set only the horizontal flip is made.
    if (turn.mirrorH)
        holder.FlipHorizontal();
    else if (turn.mirrorV)
        holder.FlipVertical();
    // A fitted symbol is scaled to the square whatever its size after turning; any other takes the
    // size the holder has once turned.
    const int width = turn.fitSquare ? size.cx : holder.Width();
    const int height = turn.fitSquare ? size.cy : holder.Height();
    holder.PaintToDC(doc, dc, destination.x, destination.y, width, height, 0);
    return true;
}

bool DrawMaxiCodeSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                        const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                        const SymbolPlacementMembers* members)
{
    const platform::SymbolText data = MaxiCodeSymbolData(ShownRuns(doc, box), box, values);
    platform::MaxiCodeOptions options;
    options.mode = box.maxiCodeMode;
    options.eci = data.eci;
    // This encoder delivers a finished bitmap of hexagons, not a module matrix, so PlaceMatrix is
    // bypassed.
    const auto result = platform::EncodeMaxiCodeBitmap(data.bytes, options, kMaxiCodeHexagonDots);
    if (!result)
        return false;
    CSize size;
    return BlitSymbolBitmap(*result.symbol, BarcodeSymbolColour(doc, box), topLeft, bottomRight, size, box, placement,
                            SymbolTurnOf(box, MembersOrOwn(box, members), angle), doc, dc);
}

bool DrawAztecSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                     const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                     const SymbolPlacementMembers* members)
{
    return DrawModuleSymbol(*FindSymbology(SymbologyId::Aztec), doc, dc, box, topLeft, bottomRight, placement, angle,
                            values, members);
}

bool DrawModuleSymbol(const Symbology& symbology, OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft,
                      CPoint& bottomRight, const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                      const SymbolPlacementMembers* members)
{
    const platform::SymbolText data = DataUpToLimit(ShownRuns(doc, box), values, symbology.dataLimit);
    const auto result = EncodeSymbol(symbology, box, data.bytes, data.eci);
    // `scale` is a pointer to the box member holding the scale. A symbology without one is drawn
    // at 100 percent, that is 4 dots a module.
    const int scale = symbology.scale ? box.*symbology.scale : 100;
    return PlaceMatrix(result, AztecModuleSize(scale), 1, doc, dc, box, topLeft, bottomRight, placement, angle,
                       MembersOrOwn(box, members));
}

bool DrawQRCodeSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                      const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                      const SymbolPlacementMembers* members)
{
    const platform::SymbolText data = QRCodeSymbolData(ShownRuns(doc, box), box, values);
    const SymbolTurn turn = SymbolTurnOf(box, MembersOrOwn(box, members), angle);
    // A fitted square takes the module path below even with the default encoder, because
    // BlitSymbolBitmap then scales the symbol to the square anyway.
    if (!AltQRCodeEncoderChosen() && !turn.fitSquare) {
        // As the PDF draws it: the smallest symbol at the encoder's
        // default level, filling the library's square at the box's corner.
        platform::QRCodeOptions options;
        options.eci = data.eci;
        const auto result = platform::EncodeQRCode(data.bytes, options);
        if (!result || result.symbol->width <= 0 || result.symbol->height <= 0)
            return false;
        const platform::ModuleMatrix& matrix = *result.symbol;
        const int side = LibraryQRCodeSide(box);
        // Modules of a fractional size, as the PDF scales them: one pixel a dot.
        platform::MonoBitmap bitmap(side, side);
        // Each dot looks up the module it falls in. With 21 modules on 100 dots, dots 0 to 4 read
        // module 0 and dot 5 reads 105 / 100 = 1, so modules are 4 or 5 dots wide. As x stays
        // below `side`, the index stays below the matrix width.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (matrix.IsDark(x * matrix.width / side, y * matrix.height / side))
                    bitmap.SetDark(x, y);
        CSize size;
        return BlitSymbolBitmap(bitmap, BarcodeSymbolColour(doc, box), topLeft, bottomRight, size, box, placement,
                                turn, doc, dc);
    }
    // Clamped first, because the version lookup has capacities for levels 0 to 3 only.
    const int level = std::clamp<int>(box.qrErrorCorrection, 0, 3);
    const auto result = platform::EncodeQRCode(data.bytes, {QRCodeVersionForSymbol(data, level), level, data.eci});
    return PlaceMatrix(result, QRCodeModuleSize(box.qrScale), platform::kQRCodeQuietZone, doc, dc, box, topLeft,
                       bottomRight, placement, angle, MembersOrOwn(box, members));
}
