// Two-dimensional barcode symbols on the PDF page: QR Code drawn by the
// library, and QR Code, MaxiCode and Aztec encoded here, written to a
// temporary BMP and placed as images, each distinct symbol added once.
#include <algorithm>
#include <cmath>
#include <functional>

#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "media/BarcodeFieldValues.h"
#include "media/MatrixSymbolDrawing.h"
#include "media/QRCodeCapacity.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/SymbolFile.h"
#include "platform/barcode/MatrixSymbols.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "model/ProjectFolders.h"
#include "model/ShownRuns.h"
#include "units/Length.h"

namespace {

// The limit itself is never reached, so the joined text holds at most 4095 characters.
constexpr size_t kLibraryQRLimit = 4096;
// Variable symbols are kept for reuse only while the cache counts fewer symbols than this; later
// ones are still drawn.
constexpr size_t kVariableSymbolLimit = 128;
// An object with this version leaves the choice to the text's length and does not ask for version
// 40.
constexpr int kQRCodeAutomaticVersion = 40;

double SymbolPoints(int32_t dots) { return Length::FromDots(dots).Points(); }

// Letters outside a to z stay as they are, so the text keeps its length and the limit check made
// before still holds.
char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The runs joined for the library's QR Code: a run that would reach the
// limit is left out, a line feed follows a run that ends its line.
CString LibraryQRText(const CFormText& object, const OCArray<text_data_record>& runs)
{
    CString text;
    const int count = runs.GetSize();
    for (int i = 0; i < count; ++i) {
        const text_data_record& run = runs[i];
        // A run left out does not end the loop, and its line feed is dropped with it: with 4000
        // characters held, a run of 96 is skipped but a later one of 50 still goes in.
        if (text.size() + run.text.size() >= kLibraryQRLimit)
            continue;
        for (const char16_t c : run.text)
            text += object.qrUppercase ? UpperAscii(c) : c;
        const bool endsLine = (run.flags & text_data_record::kHardLineEnd) != 0 &&
                              (run.flags & text_data_record::kSoftLineEnd) == 0;
        if (endsLine && i + 1 < count && text.size() + 1 < kLibraryQRLimit)
            text += u'\n';
    }
    return text;
}

// The library's encode option: 1 digits only, 2 the alphanumeric set, 0 bytes.
int LibraryQREncodeOption(const CString& text)
{
    // Each character beyond ASCII becomes one byte 0x80, which can pass neither for a digit nor
    // for a member of the alphanumeric set.
    std::string narrow;
    for (const char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '\x80';
    // The classifier and the library number the modes differently, so its 2 becomes 1 and its 0
    // becomes 2.
    switch (ClassifyQRCodeText(narrow)) {
    case 2: return 1;
    case 0: return 2;
    default: return 0;
    }
}

}  // namespace

// What DrawEncodedSymbol needs to recognise a symbol it already has and to make one it has not.
// Encoding is a callback so that a symbol found again costs none. The callers' callbacks refer to
// the symbol itself, so it must stay in place until DrawEncodedSymbol returns.
struct CPDFGenerator::EncodedSymbol {
    // Must be at least 1 when drawn: lastSymbols is indexed by kind - 1.
    int kind = 0;              // image_cache kind
    const char16_t* title = u"";
    std::string text;  // the bytes, in the character set `eci` names
    int eci = 0;
    // Compared in the cache search. Only QR Code fills them; the other kinds leave zeros.
    int32_t parameters[4] = {};
    // The option compared with the last symbol of the kind: the scale for QR Code and Aztec, the
    // mode for MaxiCode.
    int32_t lastKey = 0;
    uint32_t colourKey = 0;
    bool variable = false;
    // 0 leaves the bitmap as encoded; 1 and the other values choose between MirrorSymbol's two
    // ways.
    int mirror = 0;
    CString cacheName;
    std::function<platform::BarcodeResult<platform::MonoBitmap>()> encode;
};

// Lets the library encode and draw the symbol in the slot's colour; true only if the library
// reports success. The corner offsets are worked out in whole dots before they become points.
bool CPDFGenerator::DrawLibraryQRCode(int quarterTurn, int slot, const CFormText& object, double x, double y)
{
    const CString text = LibraryQRText(object, ShownRunsOf(object));
    // Nothing to encode: the library refuses it, and a sheet drawn away from
    // the run would wait for that answer.
    if (text.empty())
        return false;
    const int32_t s = LibraryQRCodeSide(object);
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    int tint = 0, attribute = 0;
    GetDocColorSlotValue(*doc_, slot, tint, attribute);
    ApplyFillValue(value, cmyk, tint, attribute);
    double left = x, top = y;
    // The library's draw option counts turns the other way round, so 1 and 3 change places. The
    // corner moves by fixed shares of the side: for 100 dots, turn 1 goes left by 133, turn 2 left
    // and up by 150, turn 3 up by 150.
    int drawOption = quarterTurn;
    switch (quarterTurn) {
    case 1:
        left = x - SymbolPoints(4 * s / 3);
        drawOption = 3;
        break;
    case 2:
        left = x - SymbolPoints(3 * s / 2);
        top = y - SymbolPoints(3 * s / 2);
        drawOption = 2;
        break;
    case 3:
        top = y - SymbolPoints(3 * s / 2);
        drawOption = 1;
        break;
    default:
        break;
    }
    return pdf_.DPLDrawQRCode(left, top, SymbolPoints(s), text.c_str(), LibraryQREncodeOption(text), drawOption) == 1;
}

// The colour as a number that symbols are compared by and that goes into their file names. CMYK
// values are converted first, so both colour kinds give comparable keys.
uint32_t CPDFGenerator::SymbolColourKey(int slot) const
{
    bool cmyk = false;
    uint32_t value = GetFormColorValue(slot, cmyk);
    if (cmyk)
        value = CmykToRgb(value);
    // Gray keeps only the low byte, negated modulo 256: 255 gives 1, 1 gives 255 and 0 stays 0.
    if (GrayMode())
        return (256 - (value & 0xFF)) & 0xFF;
    return value;
}

// Gathers the text, options and encoder of a QR Code image; finding, making and placing it is left
// to DrawEncodedSymbol.
bool CPDFGenerator::DrawQRCodeImage(int slot, bool variable, const CFormText& object, double x, double y, int mirror)
{
    // Stands in when BarcodeValues has no field values to offer.
    BarcodeFieldValues asWritten;
    EncodedSymbol symbol;
    symbol.kind = image_cache::QRCode;
    symbol.title = u"QR Code";
    platform::SymbolText data = QRCodeSymbolData(ShownRunsOf(object), object, BarcodeValues() ? *BarcodeValues() : asWritten);
    symbol.text = std::move(data.bytes);
    symbol.eci = data.eci;
    const int level = std::clamp<int>(object.qrErrorCorrection, 0, 3);
    // The object's version can raise the one the text needs but not lower it: if the text needs 5,
    // a setting of 3 gives 5, 10 gives 10, and the automatic 40 gives 5.
    int version = QRCodeVersionForSymbol({symbol.text, symbol.eci}, level);
    if (object.qrVersion != kQRCodeAutomaticVersion)
        version = std::max<int>(version, object.qrVersion);
    const int module = QRCodeModuleSize(object.qrScale);
    symbol.parameters[0] = object.qrScale;
    symbol.parameters[1] = level;
    symbol.parameters[2] = version;
    symbol.parameters[3] = object.qrCreateHeader ? -1 : 0;
    symbol.lastKey = object.qrScale;
    symbol.colourKey = SymbolColourKey(slot);
    symbol.variable = variable;
    symbol.mirror = mirror;
    // The cache's present size is part of the name, so symbols of equal scale and colour get
    // different names as the cache grows.
    symbol.cacheName = platform::FormatRuntime(u"QRCode_%s_%u_%u_%08lx.bmp", formBaseName,
                                               static_cast<unsigned>(imageCache.Size()),
                                               static_cast<unsigned>(object.qrScale),
                                               static_cast<unsigned long>(symbol.colourKey));
    // Runs only if no earlier symbol could be used. The version is capped at 40, the largest QR
    // Code has, while the cache parameter keeps the uncapped number.
    symbol.encode = [&symbol, level, version, module]() -> platform::BarcodeResult<platform::MonoBitmap> {
        const auto matrix = platform::EncodeQRCode(symbol.text, {std::min(version, 40), level, symbol.eci});
        if (!matrix)
            return platform::BarcodeResult<platform::MonoBitmap>::Failure(matrix.error, matrix.detail);
        return platform::BarcodeResult<platform::MonoBitmap>::Success(
            platform::RenderModuleMatrix(*matrix.symbol, module, module, platform::kQRCodeQuietZone));
    };
    return DrawEncodedSymbol(symbol, object, x, y);
}

// Prepares a MaxiCode image in the same way as a QR Code, but with no scale to choose: only the
// mode is taken from the object's options.
bool CPDFGenerator::DrawMaxiCodeImage(int slot, bool variable, const CFormText& object, double x, double y,
                                      int mirror)
{
    BarcodeFieldValues asWritten;
    EncodedSymbol symbol;
    symbol.kind = image_cache::MaxiCode;
    symbol.title = u"MaxiCode";
    platform::SymbolText data = MaxiCodeSymbolData(ShownRunsOf(object), object, BarcodeValues() ? *BarcodeValues() : asWritten);
    symbol.text = std::move(data.bytes);
    symbol.eci = data.eci;
    symbol.lastKey = object.maxiCodeMode;
    symbol.colourKey = SymbolColourKey(slot);
    symbol.variable = variable;
    symbol.mirror = mirror;
    symbol.cacheName = platform::FormatRuntime(u"MaxiCode_%s_%u_%08lx.bmp", formBaseName,
                                               static_cast<unsigned>(imageCache.Size()),
                                               static_cast<unsigned long>(symbol.colourKey));
    const int mode = object.maxiCodeMode;
    // The encoder answers with a finished bitmap, so there is no matrix to render and its errors
    // pass straight through.
    symbol.encode = [&symbol, mode] {
        // Hexagons ten dots wide make the symbol its standard inch.
        platform::MaxiCodeOptions options;
        options.mode = mode;
        options.eci = symbol.eci;
        return platform::EncodeMaxiCodeBitmap(symbol.text, options, 10);
    };
    return DrawEncodedSymbol(symbol, object, x, y);
}

// Prepares an Aztec image. Module size and correction are worked out here and captured by value,
// while text and character set are read from the symbol when it is encoded.
bool CPDFGenerator::DrawAztecImage(int slot, bool variable, const CFormText& object, double x, double y, int mirror)
{
    BarcodeFieldValues asWritten;
    EncodedSymbol symbol;
    symbol.kind = image_cache::Aztec;
    symbol.title = u"Aztec";
    platform::SymbolText data = AztecSymbolData(ShownRunsOf(object), object, BarcodeValues() ? *BarcodeValues() : asWritten);
    symbol.text = std::move(data.bytes);
    symbol.eci = data.eci;
    symbol.lastKey = object.aztecScale;
    symbol.colourKey = SymbolColourKey(slot);
    symbol.variable = variable;
    symbol.mirror = mirror;
    symbol.cacheName = platform::FormatRuntime(u"Aztec_%s_%u_%08lx.bmp", formBaseName,
                                               static_cast<unsigned>(imageCache.Size()),
                                               static_cast<unsigned long>(symbol.colourKey));
    const int module = AztecModuleSize(object.aztecScale);
    const int correction = AztecCorrectionChoice(object.aztecCorrection);
    symbol.encode = [&symbol, module, correction]() -> platform::BarcodeResult<platform::MonoBitmap> {
        platform::AztecOptions options;
        options.correctionLevel = correction;
        options.eci = symbol.eci;
        const auto matrix = platform::EncodeAztec(symbol.text, options);
        if (!matrix)
            return platform::BarcodeResult<platform::MonoBitmap>::Failure(matrix.error, matrix.detail);
        // A light margin of one module, as the design view draws it.
        return platform::BarcodeResult<platform::MonoBitmap>::Success(
            platform::RenderModuleMatrix(*matrix.symbol, module, module, 1));
    };
    return DrawEncodedSymbol(symbol, object, x, y);
}

// Tries the cheapest source first: the last symbol of the kind, then the image cache, and only
// then encoding, a temporary file and a new library image. Each way ends in PlaceSymbolImage,
// which draws whatever image is selected, so the selection must succeed before it. False means
// nothing was placed.
bool CPDFGenerator::DrawEncodedSymbol(EncodedSymbol& symbol, const CFormText& object, double x, double y)
{
    // A use goes to one place only: the cache entry is counted up only when RecordImageUse does
    // not take it.
    const auto countUse = [this](int32_t imageId) {
        if (RecordImageUse(imageId))
            return;
        for (size_t i = 0; i < imageCache.Size(); ++i)
            if (imageCache.At(i).record.imageId == imageId) {
                ++imageCache.At(i).uses;
                return;
            }
    };
    // A reference, so the assignment after a new symbol is stored updates the table itself.
    LastSymbol& last = lastSymbols[symbol.kind - 1];
    // The character set is compared too, since equal bytes in another set are another text.
    if (last.valid && last.colourKey == symbol.colourKey && last.key == symbol.lastKey && last.text == symbol.text &&
        last.eci == symbol.eci) {
        // If the library no longer selects the image, the search goes on in the cache.
        if (pdf_.DPLSelectImage(last.imageId) == 1) {
            countUse(last.imageId);
            return PlaceSymbolImage(x, y, object) == 1;
        }
    }
    // A variable symbol skips the search while the cache counts no symbols; a fixed one is always
    // looked for.
    if (!(symbol.variable && imageCache.SymbolCount() == 0)) {
        for (size_t i = 0; i < imageCache.Size(); ++i) {
            ImageCache::Entry& entry = imageCache.At(i);
            const image_cache& r = entry.record;
            if (r.kind != symbol.kind || r.colourKey != symbol.colourKey || r.text != symbol.text || r.eci != symbol.eci ||
                !std::equal(std::begin(r.parameters), std::end(r.parameters), std::begin(symbol.parameters)))
                continue;
            // The entry matches but its image cannot be selected, so the search ends and the
            // symbol is made anew.
            if (pdf_.DPLSelectImage(r.imageId) != 1)
                break;
            if (!RecordImageUse(r.imageId))
                ++entry.uses;
            return PlaceSymbolImage(x, y, object) == 1;
        }
    }
    // A new symbol is an image the library numbers: a worker's copy leaves
    // it, file and all, to the run's generator.
    if (OnWorker()) {
        // No message is raised here; the note is what tells this answer from a failure.
        NoteMetNew();
        return false;
    }
    auto encoded = symbol.encode();
    if (!encoded) {
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(15350), CString(symbol.title)));
        return false;
    }
    // Mirroring is done on the bitmap, before it is written, so the stored image is already
    // mirrored when it is used again.
    platform::MonoBitmap bitmap = std::move(*encoded.symbol);
    if (symbol.mirror != 0)
        bitmap = MirrorSymbol(bitmap, symbol.mirror == 1);
    const CString folder = temporaryFolder.empty() ? GetTempFolder() : temporaryFolder;
    std::optional<SymbolFile> file = SymbolFile::Write(bitmap, folder, doc_);
    if (!file) {
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(15350), CString(symbol.title)));
        return false;
    }
    // The file must exist until this call returns; from then on only its path is used, for the
    // message below.
    const int32_t id = pdf_.DPLAddImageFromFile(file->Path().c_str(), 0);
    // The library has read it, or will not.
    file->Remove([this](const CString& text) { ReportRunMessage(text); });
    if (id == 0) {
        // Nothing is placed: the library's selected image is another one.
        ReportRunMessage(platform::FormatRuntime(platform::LoadString(10067), file->Path()));
        return false;
    }
    // Past the limit a variable symbol is neither cached nor remembered as the last one, so the
    // same text coming again is encoded again.
    if (!symbol.variable || imageCache.SymbolCount() < kVariableSymbolLimit) {
        image_cache record;
        record.kind = symbol.kind;
        record.imageId = id;
        std::copy(std::begin(symbol.parameters), std::end(symbol.parameters), record.parameters);
        record.colourKey = symbol.colourKey;
        record.text = symbol.text;
        record.eci = symbol.eci;
        // The entry starts at 0 uses if RecordImageUse has taken this one, otherwise at 1, the
        // same rule countUse follows.
        imageCache.Insert(symbol.cacheName, record, RecordImageUse(id) ? 0 : 1);
        last = LastSymbol{id, symbol.text, symbol.lastKey, symbol.colourKey, true, symbol.eci};
    }
    return PlaceSymbolImage(x, y, object) == 1;
}

// Draws the selected image at its natural size, 300 pixels to 72 points, so the right image must
// be selected beforehand.
int CPDFGenerator::PlaceSymbolImage(double x, double y, const CFormText& object)
{
    // One pixel per dot.
    const int32_t w = pdf_.DPLImageWidth(), h = pdf_.DPLImageHeight();
    // The symbol stands at its own corner: the box record keeps no inset
    // or corner code that would move it inside the box.
    const int turn = ((object.rotation - baseOrientation) % 4 + 4) % 4;
    // The turn is relative to the sheet's base orientation and wrapped into 0 to 3: rotation 0 on
    // base 1 gives 3.
    if (turn == 0)
        return pdf_.DPLDrawImage(x, y, SymbolPoints(w), SymbolPoints(h));
    // Turned images are placed in whole dots, so the points are rounded to the nearest: 72 points
    // are 300 dots. Turns 1 and 2 then move the position left by the width, turns 2 and 3 up by
    // the height.
    DotPoint position{static_cast<int32_t>(std::lround(x * 300 / 72)), static_cast<int32_t>(std::lround(y * 300 / 72))};
    if (turn == 1 || turn == 2)
        position.x -= w;
    if (turn == 2 || turn == 3)
        position.y -= h;
    return DrawRotatedImageAt(nullptr, position, w, h, turn);
}

// Field values set directly come first; otherwise they are built from the current record. Null
// means there are neither, and callers then use an empty set of their own.
BarcodeFieldValues* CPDFGenerator::BarcodeValues()
{
    if (fieldValues != nullptr)
        return fieldValues;
    if (recordFields == nullptr)
        return nullptr;
    // Records are told apart by address, so the values are built once and shared by the record's
    // symbols until recordFields points elsewhere. The rebuild replaces the old values, so a
    // pointer handed out earlier must not be kept across records.
    if (recordBarcodeValuesOf_ != recordFields || !recordBarcodeValues_) {
        recordBarcodeValues_.emplace(*recordFields);
        recordBarcodeValuesOf_ = recordFields;
    }
    return &*recordBarcodeValues_;
}
