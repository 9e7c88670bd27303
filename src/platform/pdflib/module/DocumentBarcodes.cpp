// Barcode symbols drawn as filled rectangles.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/barcode/MatrixSymbols.h"
#include "platform/barcode/ModuleMatrix.h"
#include "platform/pdflib/PdfFunctionList.h"
#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

namespace {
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
    auto value = static_cast<unsigned>(count);
    if (value >= 100) {
        char digits[10];
        char* end = digits + sizeof digits;
        char* first = end;
        do {
            *--first = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        std::memcpy(at, first, static_cast<size_t>(end - first));
        at += end - first;
    } else {
        if (value >= 10)
            *at++ = static_cast<char>('0' + value / 10);
        *at++ = static_cast<char>('0' + value % 10);
    }
    *at++ = ' ';
    return at;
}

// "x y w h re" of a block of dark modules, in modules.
void AppendModuleBlock(ContentText& text, int column, int row, int width, int height)
{
    // Four counts of at most ten digits and a blank, and "re\n".
    constexpr size_t kLongest = 4 * 11 + 3;
    char* const first = text.Room(kLongest);
    char* at = first;
    for (const int count : {column, row, width, height})
        at = ModuleCount(at, count);
    std::memcpy(at, "re\n", 3);
    text.Commit(static_cast<size_t>(at + 3 - first));
}

// Fewer than eight modules as PackedModules packs eight.
uint64_t PackedTail(const uint8_t* modules, int count)
{
    uint64_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits |= uint64_t{modules[i] != 0} << i;
    return bits;
}

// The modules as bits, row by row: module x of a row at bit x % 64 of its
// word x / 64, every row starting a word.
class ModuleBits {
public:
    ModuleBits(int columns, int rows)
        : columns_(columns), words_((static_cast<size_t>(columns) + 63) / 64),
          bits_(words_ * static_cast<size_t>(rows), 0)
    {
    }

    void Set(int row, int column) { Word(row, column) |= uint64_t{1} << (column % 64); }
    // The row from one byte a module, 0 light.
    void SetRow(int row, const uint8_t* modules)
    {
        uint64_t* line = bits_.data() + static_cast<size_t>(row) * words_;
        for (int column = 0; column < columns_; column += 8) {
            const uint64_t eight = column + 8 <= columns_ ? platform::PackedModules(modules + column)
                                                          : PackedTail(modules + column, columns_ - column);
            line[column / 64] |= eight << (column % 64);
        }
    }
    bool At(int row, int column) const { return (Word(row, column) >> (column % 64)) & 1; }
    // The first column from `from` on whose bit is `value`; the row's end if none.
    int Next(int row, int from, bool value) const
    {
        const uint64_t* line = bits_.data() + static_cast<size_t>(row) * words_;
        const uint64_t flip = value ? 0 : ~uint64_t{0};
        for (size_t word = static_cast<size_t>(from) / 64; word < words_; ++word) {
            uint64_t bits = line[word] ^ flip;
            if (word == static_cast<size_t>(from) / 64)
                bits &= ~uint64_t{0} << (from % 64);
            if (bits != 0)
                return std::min(columns_, static_cast<int>(word * 64) + std::countr_zero(bits));
        }
        return columns_;
    }

private:
    uint64_t& Word(int row, int column) { return bits_[static_cast<size_t>(row) * words_ + static_cast<size_t>(column) / 64]; }
    const uint64_t& Word(int row, int column) const
    {
        return bits_[static_cast<size_t>(row) * words_ + static_cast<size_t>(column) / 64];
    }

    int columns_;
    size_t words_;
    std::vector<uint64_t> bits_;
};

// AppendModuleBlocks for a symbol of at most 64 columns (a QR Code up to
// version 11), a row a word.
void AppendNarrowModuleBlocks(ContentText& text, const std::vector<uint8_t>& modules, int columns, int rows)
{
    std::vector<uint64_t> dark(static_cast<size_t>(rows), 0), drawn(static_cast<size_t>(rows), 0);
    for (size_t row = 0; row < dark.size(); ++row) {
        const uint8_t* line = modules.data() + row * static_cast<size_t>(columns);
        for (int column = 0; column < columns; column += 8)
            dark[row] |= (column + 8 <= columns ? platform::PackedModules(line + column)
                                                : PackedTail(line + column, columns - column))
                         << column;
    }
    for (size_t row = 0; row < dark.size(); ++row)
        for (uint64_t left = dark[row]; left != 0;) {
            const int start = std::countr_zero(left);
            const int length = std::countr_one(left >> start);
            const uint64_t run = (length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1) << start;
            left &= ~run;
            const uint64_t first = uint64_t{1} << start;
            if ((drawn[row] & first) != 0)
                continue;
            // The run and the light modules (or the edge) either side of it.
            const uint64_t seen = run | (run << 1) | (first >> 1);
            size_t last = row + 1;
            for (; last < dark.size() && (drawn[last] & first) == 0 && (dark[last] & seen) == run; ++last)
                drawn[last] |= first;
            AppendModuleBlock(text, start, static_cast<int>(row), length, static_cast<int>(last - row));
        }
}

// Each run of dark modules becomes one rectangle, as tall as the rows below
// repeat it exactly (the finder patterns' sides, the timing columns'
// neighbours...).
void AppendModuleBlocks(ContentText& text, const std::vector<uint8_t>& modules, int columns, int rows)
{
    if (columns <= 64) {
        AppendNarrowModuleBlocks(text, modules, columns, rows);
        return;
    }
    ModuleBits dark(columns, rows);
    for (int row = 0; row < rows; ++row)
        dark.SetRow(row, modules.data() + static_cast<size_t>(row) * columns);
    // The same run: dark from start to end, light (or the edge) either side.
    const auto sameRun = [&](int row, int start, int end) {
        return (start == 0 || !dark.At(row, start - 1)) && dark.At(row, start) && dark.Next(row, start, false) == end;
    };
    // The first cells of runs drawn with a block above them.
    ModuleBits drawn(columns, rows);
    for (int row = 0; row < rows; ++row) {
        for (int start = dark.Next(row, 0, true); start < columns;) {
            const int end = dark.Next(row, start, false);
            if (!drawn.At(row, start)) {
                int last = row + 1;
                for (; last < rows && !drawn.At(last, start) && sameRun(last, start, end); ++last)
                    drawn.Set(last, start);
                AppendModuleBlock(text, start, row, end - start, last - row);
            }
            start = dark.Next(row, end, true);
        }
    }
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

// The operators of a module matrix: its frame, then blocks of dark modules
// as rectangles, four small whole numbers each.
std::string ModuleOperators(const std::vector<uint8_t>& modules, int columns, int rows, double left, double top,
                            double moduleWidth, double moduleHeight, int quarterTurns, int precision)
{
    ContentStream frame(precision);
    AppendModuleFrame(frame, columns, rows, left, top, moduleWidth, moduleHeight, quarterTurns, precision);
    ContentText text;
    text.Append(frame.text());
    AppendModuleBlocks(text, modules, columns, rows);
    text.Append("f Q\n");
    return std::string(text.view());
}

constexpr size_t kRecentQRCodes = 8;
// Symbols encoded by one task at most: about a millisecond of work.
constexpr size_t kLargestSymbolBatch = 12;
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
    const auto recent = std::find_if(recentQRCodes_.begin(), recentQRCodes_.end(),
                                     [&](const RecentQRCode& code) { return code.data == data && code.eci == eci; });
    if (recent != recentQRCodes_.end())
        return DrawRecentQRCode(*recent, left, top, size, quarterTurns);
    using Shared = std::shared_ptr<const platform::ModuleMatrix>;
    if (!workers_.available() || data.empty() || data.size() > platform::kQRCodeBytesEncodedLater) {
        platform::QRCodeOptions options;
        options.eci = eci;
        auto encoded = platform::EncodeQRCode(data, options);
        if (!encoded)
            return 0;
        const Shared symbol = std::make_shared<const platform::ModuleMatrix>(std::move(*encoded.symbol));
        const LaterValue<Shared> matrix;
        matrix.Set(symbol);
        RememberQRCode(data, eci, matrix);
        const double module = size / symbol->width;
        return DrawModules(symbol->modules, symbol->width, symbol->height, left, top, module, module, quarterTurns);
    }
    ApplyFill(state_.fill);
    const LaterValue<Shared> matrix;
    const LaterValue<std::string> operators;
    RememberQRCode(data, eci, matrix);
    Stream().Defer(operators);
    symbolBatch_.push_back([data, eci, matrix, operators, x = PdfX(left), y = PdfY(top), size, quarterTurns,
                            precision = precision_] {
        Shared symbol;
        try {
            platform::QRCodeOptions options;
            options.eci = eci;
            auto encoded = platform::EncodeQRCode(data, options);
            if (encoded)
                symbol = std::make_shared<const platform::ModuleMatrix>(std::move(*encoded.symbol));
        } catch (...) {
            matrix.Fail(std::current_exception());
            operators.Fail(std::current_exception());
            return;
        }
        matrix.Set(symbol);
        if (symbol == nullptr) {
            operators.Set(std::string());
            return;
        }
        try {
            const double module = size / symbol->width;
            operators.Set(ModuleOperators(symbol->modules, symbol->width, symbol->height, x, y, module, module,
                                          quarterTurns, precision));
        } catch (...) {
            operators.Fail(std::current_exception());
        }
    });
    // A page of many symbols shares them out among the workers.
    if (symbolBatch_.size() >= kLargestSymbolBatch)
        SubmitSymbolBatch();
    return 1;
}

void Document::RememberQRCode(const std::string& data, int eci,
                              LaterValue<std::shared_ptr<const platform::ModuleMatrix>> matrix)
{
    recentQRCodes_.push_front(RecentQRCode{data, eci, std::move(matrix), nullptr, 0, 0, {}});
    if (recentQRCodes_.size() > kRecentQRCodes) {
        mu_.Try([&] { pdf_drop_obj(ctx_, recentQRCodes_.back().form); });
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
        const std::shared_ptr<const platform::ModuleMatrix> symbol = recent.matrix.Get();
        // A payload the encoder refused drew nothing the first time either.
        if (symbol == nullptr)
            return 1;
        ContentText blocks;
        AppendModuleBlocks(blocks, symbol->modules, symbol->width, symbol->height);
        blocks.Append("f\n");
        const std::string_view content = blocks.view();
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
        for (const std::function<void()>& job : batch)
            job();
    });
    symbolBatch_.clear();
}

}  // namespace pdfmodule
