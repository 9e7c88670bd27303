// Barcode symbols: bars as filled rectangles, module matrices as image masks.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/barcode/MatrixSymbols.h"
#include "platform/barcode/ModuleMatrix.h"
#include "platform/barcode/SymbolText.h"
#include "platform/pdflib/PdfFunctionList.h"
#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

namespace {
// What a shared object made with its count keeps before it: the count's
// table pointer and its two counts.
constexpr std::ptrdiff_t kSharedCountBytes = 16;

// Short POSTNET bars are this part of the full height.
constexpr double kShortBar = 0.4;

// The matrix of the drawing frame: x to the right and y down from (x, y) in
// PDF space, turned clockwise on the page by quarter turns.
struct Frame {
    double a, b, c, d;
};
Frame FrameFor(int quarterTurns)
{
    switch (((quarterTurns % 4) + 4) % 4) {
    case 1: return {0, -1, -1, 0};
    case 2: return {-1, 0, 0, 1};
    case 3: return {0, 1, 1, 0};
    default: return {1, 0, 0, -1};
    }
}
}  // namespace

int32_t Document::DrawBars(const Bars& bars, double left, double top, double width, double height, int quarterTurns)
{
    int total = 0;
    for (int module : bars.widths)
        total += module;
    if (selectedPage_ < 1 || total <= 0 || width <= 0 || height <= 0)
        return 0;
    const double module = width / total;
    ApplyFill(state_.line);  // bars take the line colour
    const Frame frame = FrameFor(quarterTurns);
    ContentStream& stream = Stream();
    stream.Op("q").Num(frame.a).Num(frame.b).Num(frame.c).Num(frame.d).Num(PdfX(left)).Num(PdfY(top)).Op("cm");
    double x = 0;
    size_t bar = 0;
    for (size_t i = 0; i < bars.widths.size(); ++i) {
        const double barWidth = bars.widths[i] * module;
        if (i % 2 == 0) {
            const bool tall = bars.tall.empty() || (bar < bars.tall.size() && bars.tall[bar]);
            const double barHeight = tall ? height : height * kShortBar;
            stream.Num(x).Num(height - barHeight).Num(barWidth).Num(barHeight).Op("re");
            ++bar;
        }
        x += barWidth;
    }
    stream.Op("f Q");
    return 1;
}

namespace {
constexpr int kModuleScaleDigits = 6;

// Writes `count` and a blank at `at`; returns where they end.
char* ModuleCount(char* at, int count)
{
    char digits[10];
    char* const end = digits + sizeof digits;
    char* first = end;
    auto value = static_cast<unsigned>(count);
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::memcpy(at, first, static_cast<size_t>(end - first));
    at += end - first;
    *at++ = ' ';
    return at;
}

// The modules as an inline image mask of one bit a module, in the module
// frame: a QR Code's hundred-odd rectangles become two hex digits for each
// eight modules, less to write and to compress. Its samples are painted where they are 0, so a
// dark module is a 0 bit; rows start on a byte. It is never interpolated
// (the default), so every module keeps its sharp edges. Its data is written
// in hexadecimal, which ends at a '>' and never holds "EI": a reader that
// skips the image without counting its bytes still finds its end (one of
// poppler's tools lost its place in binary data).
void AppendModuleMask(ContentText& text, const std::vector<uint8_t>& modules, int columns, int rows)
{
    const size_t rowDigits = (static_cast<size_t>(columns) + 7) / 8 * 2;
    // "c 0 0 -r 0 r cm\nBI /IM true /W c /H r /BPC 1 /F /AHx ID ": six
    // counts of at most ten digits and a blank, and the words between them.
    constexpr size_t kLongestHead = 6 * 11 + 56;
    char* const first = text.Room(kLongestHead + rowDigits * static_cast<size_t>(rows) + 5);
    char* at = ModuleCount(first, columns);
    std::memcpy(at, "0 0 -", 5);
    at = ModuleCount(at + 5, rows);
    std::memcpy(at, "0 ", 2);
    at = ModuleCount(at + 2, rows);
    constexpr std::string_view kImage = "cm\nBI /IM true /W ";
    std::memcpy(at, kImage.data(), kImage.size());
    at = ModuleCount(at + kImage.size(), columns);
    std::memcpy(at, "/H ", 3);
    at = ModuleCount(at + 3, rows);
    constexpr std::string_view kData = "/BPC 1 /F /AHx ID ";
    std::memcpy(at, kData.data(), kData.size());
    at += kData.size();
    constexpr char kDigits[] = "0123456789abcdef";
    const uint8_t* module = modules.data();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; column += 8) {
            unsigned light = 0xFF;
            for (int bit = 0; bit < 8 && column + bit < columns; ++bit, ++module)
                if (*module != 0)
                    light &= ~(0x80u >> bit);
            *at++ = kDigits[light >> 4];
            *at++ = kDigits[light & 0xF];
        }
    }
    std::memcpy(at, ">\nEI\n", 5);
    text.Commit(static_cast<size_t>(at + 5 - first));
}

// The frame of a module matrix whose top-left corner is at (left, top) in
// PDF space, "q ... cm": turned within the symbol's own square, counting in
// modules, so that every module lies on whole numbers and none is rounded.
// Made by the workers too: depends on nothing but its arguments.
void AppendModuleFrame(ContentStream& stream, int columns, int rows, double left, double top, double moduleWidth,
                       double moduleHeight, int quarterTurns, int precision)
{
    const double width = columns * moduleWidth, height = rows * moduleHeight;
    const int turns = ((quarterTurns % 4) + 4) % 4;
    // Turned within its own square: the corner that lands top-left moves.
    double ox = 0, oy = 0;
    if (turns == 1)
        ox = height;
    else if (turns == 2) {
        ox = width;
        oy = height;
    } else if (turns == 3)
        oy = width;
    const Frame frame = FrameFor(turns);
    // Its scale has more decimals than the page's numbers: an error in it
    // grows across the symbol.
    const int scaleDigits = std::max(precision, kModuleScaleDigits);
    std::string scale;
    for (const double entry : {frame.a * moduleWidth, frame.b * moduleWidth, frame.c * moduleHeight,
                               frame.d * moduleHeight}) {
        AppendNumber(scale, entry, scaleDigits);
        scale.push_back(' ');
    }
    stream.Op("q").Raw(scale).Num(left + ox).Num(top - oy).Op("cm");
}

// The operators of a module matrix: its frame, then its mask.
std::string ModuleOperators(const std::vector<uint8_t>& modules, int columns, int rows, double left, double top,
                            double moduleWidth, double moduleHeight, int quarterTurns, int precision)
{
    ContentStream frame(precision);
    AppendModuleFrame(frame, columns, rows, left, top, moduleWidth, moduleHeight, quarterTurns, precision);
    ContentText text;
    text.Append(frame.text());
    AppendModuleMask(text, modules, columns, rows);
    text.Append("Q\n");
    return std::string(text.view());
}

constexpr size_t kRecentQRCodes = 8;
}  // namespace

int32_t Document::DrawModules(const std::vector<uint8_t>& modules, int columns, int rows, double left, double top,
                              double moduleWidth, double moduleHeight, int quarterTurns)
{
    if (selectedPage_ < 1 || columns <= 0 || rows <= 0 || modules.size() < static_cast<size_t>(columns) * rows)
        return 0;
    ApplyFill(state_.fill);
    Stream().Raw(ModuleOperators(modules, columns, rows, PdfX(left), PdfY(top), moduleWidth, moduleHeight,
                                 quarterTurns, precision_));
    return 1;
}

int32_t Document::DrawQRCode(const std::string& data, int eci, double left, double top, double size, int quarterTurns)
{
    if (selectedPage_ < 1 || size <= 0)
        return 0;
    // Looked up whether or not workers encode: the page is the same on one
    // core and on many.
    const auto recent = std::find_if(recentQRCodes_.begin(), recentQRCodes_.end(), [&](const RecentQRCode& code) {
        return code.symbol->data == data && code.symbol->eci == eci;
    });
    if (recent != recentQRCodes_.end())
        return DrawRecentQRCode(*recent, left, top, size, quarterTurns);
    std::shared_ptr<QRSymbol> symbol = NewQRSymbol(data, eci);
    if (!workers_.available() || data.empty() || data.size() > platform::kQRCodeBytesEncodedLater) {
        platform::QRCodeOptions options;
        options.eci = eci;
        auto encoded = platform::EncodeQRCode(data, options);
        if (!encoded)
            return 0;
        const SharedMatrix matrix = std::make_shared<const platform::ModuleMatrix>(std::move(*encoded.symbol));
        LaterValueWithin(symbol, &QRSymbol::matrix).Set(matrix);
        RememberQRCode(std::move(symbol));
        const double module = size / matrix->width;
        return DrawModules(matrix->modules, matrix->width, matrix->height, left, top, module, module, quarterTurns);
    }
    ApplyFill(state_.fill);
    symbol->x = PdfX(left);
    symbol->y = PdfY(top);
    symbol->size = size;
    symbol->quarterTurns = quarterTurns;
    symbol->precision = precision_;
    Stream().Defer(LaterValueWithin(symbol, &QRSymbol::operators));
    symbolBatch_.push_back(symbol);
    RememberQRCode(std::move(symbol));
    // A page of many symbols shares them out among the workers.
    if (symbolBatch_.size() >= kLargestSymbolBatch)
        SubmitSymbolBatch();
    return 1;
}

int32_t Document::DrawQRCodeOfText(std::u16string_view text, double left, double top, double size,
                                   int quarterTurns)
{
    if (platform::NeedsUtf8Symbol(text)) {
        const platform::SymbolText data = platform::SymbolTextOf(text);
        return DrawQRCode(data.bytes, data.eci, left, top, size, quarterTurns);
    }
    // Latin-1: each character is its byte, as SymbolTextOf gives them,
    // written into room kept (every card draws a symbol).
    qrPayload_.resize(text.size());
    std::transform(text.begin(), text.end(), qrPayload_.begin(), [](char16_t c) { return static_cast<char>(c); });
    return DrawQRCode(qrPayload_, 0, left, top, size, quarterTurns);
}

std::shared_ptr<Document::QRSymbol> Document::NewQRSymbol(const std::string& data, int eci)
{
    // More than the symbols of the pages waiting for the workers.
    constexpr size_t kMostMadeSymbols = 4096;
    std::shared_ptr<QRSymbol> symbol;
    const bool again = !madeSymbols_.empty() && madeSymbols_.front().use_count() == 1;
    if (again) {
        // The last holder let go with a release; what it did before is seen.
        std::atomic_thread_fence(std::memory_order_acquire);
        symbol = std::move(madeSymbols_.front());
        madeSymbols_.pop_front();
    } else {
        symbol = std::make_shared<QRSymbol>();
        if (madeSymbols_.size() >= kMostMadeSymbols)
            madeSymbols_.pop_front();
    }
    // Counted before it is written: the count's locked add waits for the
    // writes before it, and those miss on memory a worker had.
    madeSymbols_.push_back(symbol);
    if (again) {
        symbol->matrix.Unset();
        symbol->operators.Unset();
    }
    symbol->data.assign(data);
    symbol->eci = eci;
    // The next symbol taken again was last touched by a worker: its count
    // and its lines are fetched while this page is drawn on.
    if (const QRSymbol* next = madeSymbols_.front().get(); next != symbol.get()) {
        const char* const first = reinterpret_cast<const char*>(next) - kSharedCountBytes;
        for (std::size_t line = 0; line < kSharedCountBytes + sizeof(QRSymbol); line += 64)
            __builtin_prefetch(first + line, 1);
    }
    return symbol;
}

void Document::QRSymbol::Encode(const std::shared_ptr<QRSymbol>& symbol)
{
    const LaterValue<SharedMatrix> matrix = LaterValueWithin(symbol, &QRSymbol::matrix);
    const LaterValue<std::string> operators = LaterValueWithin(symbol, &QRSymbol::operators);
    SharedMatrix encodedMatrix;
    try {
        platform::QRCodeOptions options;
        options.eci = symbol->eci;
        auto encoded = platform::EncodeQRCode(symbol->data, options);
        if (encoded)
            encodedMatrix = std::make_shared<const platform::ModuleMatrix>(std::move(*encoded.symbol));
    } catch (...) {
        matrix.Fail(std::current_exception());
        operators.Fail(std::current_exception());
        return;
    }
    matrix.Set(encodedMatrix);
    if (encodedMatrix == nullptr) {
        operators.Set(std::string());
        return;
    }
    try {
        const double module = symbol->size / encodedMatrix->width;
        operators.Set(ModuleOperators(encodedMatrix->modules, encodedMatrix->width, encodedMatrix->height, symbol->x,
                                      symbol->y, module, module, symbol->quarterTurns, symbol->precision));
    } catch (...) {
        operators.Fail(std::current_exception());
    }
}

void Document::RememberQRCode(std::shared_ptr<QRSymbol> symbol)
{
    recentQRCodes_.push_front(RecentQRCode{std::move(symbol), nullptr, 0, 0, {}});
    if (recentQRCodes_.size() > kRecentQRCodes) {
        if (pdf_obj* form = recentQRCodes_.back().form; form != nullptr)
            mu_.Try([&] { pdf_drop_obj(ctx_, form); });
        recentQRCodes_.pop_back();
    }
}

// A payload drawn again (the same address on every card): its modules are
// drawn once into a form that every later use places, a few bytes a use.
int32_t Document::DrawRecentQRCode(RecentQRCode& recent, double left, double top, double size, int quarterTurns)
{
    if (recent.form == nullptr) {
        // Its encoding may wait in the batch: the workers take it now.
        SubmitSymbolBatch();
        const SharedMatrix symbol = LaterValueWithin(recent.symbol, &QRSymbol::matrix).Get();
        // A payload the encoder refused drew nothing the first time either.
        if (symbol == nullptr)
            return 1;
        ContentText mask;
        AppendModuleMask(mask, symbol->modules, symbol->width, symbol->height);
        const std::string_view content = mask.view();
        const bool made = mu_.Try([&] {
            fz_buffer* buffer =
                fz_new_buffer_from_copied_data(ctx_, reinterpret_cast<const unsigned char*>(content.data()), content.size());
            pdf_obj* resources = nullptr;
            fz_try(ctx_)
            {
                resources = pdf_new_dict(ctx_, pdf_, 0);
                recent.form = pdf_new_xobject(ctx_, pdf_, fz_make_rect(0, 0, static_cast<float>(symbol->width),
                                                                     static_cast<float>(symbol->height)),
                                              fz_identity, resources, buffer);
            }
            fz_always(ctx_)
            {
                pdf_drop_obj(ctx_, resources);
                fz_drop_buffer(ctx_, buffer);
            }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        });
        if (!made)
            return 0;
        recent.columns = symbol->width;
        recent.rows = symbol->height;
        recent.name = "QR" + std::to_string(++symbolForms_);
    }
    ApplyFill(state_.fill);
    const double module = size / recent.columns;
    ContentStream& stream = Stream();
    AppendModuleFrame(stream, recent.columns, recent.rows, PdfX(left), PdfY(top), module, module, quarterTurns,
                      precision_);
    stream.Name(UseResource("XObject", recent.name, recent.form)).Op("Do Q");
    return 1;
}

void Document::SubmitSymbolBatch()
{
    if (symbolBatch_.empty())
        return;
    workers_.Post([batch = std::move(symbolBatch_)] {
        for (const std::shared_ptr<QRSymbol>& symbol : batch)
            QRSymbol::Encode(symbol);
    });
    symbolBatch_.clear();
    symbolBatch_.reserve(kLargestSymbolBatch);
}

}  // namespace pdfmodule
