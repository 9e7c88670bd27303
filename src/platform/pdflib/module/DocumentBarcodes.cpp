// Barcode symbols drawn as filled rectangles.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/barcode/MatrixSymbols.h"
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

// Writes `count` and a blank before `end`; returns where they start.
char* ModuleCountBefore(char* end, int count)
{
    *--end = ' ';
    auto value = static_cast<unsigned>(count);
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

// "x y w h re" of a block of dark modules, in modules.
void AppendModuleBlock(std::string& text, int column, int row, int width, int height)
{
    char buffer[64];
    char* const end = buffer + sizeof buffer;
    char* at = end - 3;
    std::memcpy(at, "re\n", 3);
    for (const int count : {height, width, row, column})
        at = ModuleCountBefore(at, count);
    text.append(at, static_cast<size_t>(end - at));
}

// The dark modules covered by few rectangles: from each dark module no
// rectangle covers yet, the larger of the two rectangles of dark modules that
// grow right then down, or down then right, counting the modules they cover
// anew. Rectangles may overlap (the fill is nonzero): a wide run below a
// narrow one need not be cut in two.
std::string ModuleBlocks(const std::vector<uint8_t>& modules, int columns, int rows)
{
    const auto at = [columns](int row, int column) { return static_cast<size_t>(row) * columns + column; };
    const auto dark = [&](int row, int column) { return modules[at(row, column)] != 0; };
    const auto darkRow = [&](int row, int column, int width) {
        for (int x = column; x < column + width; ++x)
            if (!dark(row, x))
                return false;
        return true;
    };
    const auto darkColumn = [&](int column, int row, int height) {
        for (int y = row; y < row + height; ++y)
            if (!dark(y, column))
                return false;
        return true;
    };
    std::vector<uint8_t> covered(modules.size(), 0);
    const auto uncovered = [&](int row, int column, int width, int height) {
        int count = 0;
        for (int y = row; y < row + height; ++y)
            for (int x = column; x < column + width; ++x)
                count += covered[at(y, x)] == 0;
        return count;
    };
    std::string text;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!dark(row, column) || covered[at(row, column)] != 0)
                continue;
            int wideWidth = 1, wideHeight = 1;
            while (column + wideWidth < columns && dark(row, column + wideWidth))
                ++wideWidth;
            while (row + wideHeight < rows && darkRow(row + wideHeight, column, wideWidth))
                ++wideHeight;
            int tallWidth = 1, tallHeight = 1;
            while (row + tallHeight < rows && dark(row + tallHeight, column))
                ++tallHeight;
            while (column + tallWidth < columns && darkColumn(column + tallWidth, row, tallHeight))
                ++tallWidth;
            const bool tall =
                uncovered(row, column, tallWidth, tallHeight) > uncovered(row, column, wideWidth, wideHeight);
            const int width = tall ? tallWidth : wideWidth, height = tall ? tallHeight : wideHeight;
            for (int y = row; y < row + height; ++y)
                std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(at(y, column)), width, uint8_t{1});
            AppendModuleBlock(text, column, row, width, height);
        }
    return text;
}

// The operators of a module matrix whose top-left corner is at (left, top)
// in PDF space: a frame turned within the symbol's own square, then blocks
// of dark modules as rectangles. Made by the workers too: depends on nothing
// but its arguments.
std::string ModuleOperators(const std::vector<uint8_t>& modules, int columns, int rows, double left, double top,
                            double moduleWidth, double moduleHeight, int quarterTurns, int precision)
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
    const double x0 = left + ox, y0 = top - oy;
    ContentStream stream(precision);
    // The frame counts in modules, so every rectangle is four small whole
    // numbers: half the text to write and compress, and no module rounded.
    // Its scale has more decimals than the page's numbers: an error in it
    // grows across the symbol.
    const int scaleDigits = std::max(precision, kModuleScaleDigits);
    std::string scale;
    for (const double entry : {frame.a * moduleWidth, frame.b * moduleWidth, frame.c * moduleHeight,
                               frame.d * moduleHeight}) {
        AppendNumber(scale, entry, scaleDigits);
        scale.push_back(' ');
    }
    stream.Op("q").Raw(scale).Num(x0).Num(y0).Op("cm");
    stream.Raw(ModuleBlocks(modules, columns, rows)).Op("f Q");
    return std::string(stream.text());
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
    if (!workers_.available() || data.empty() || data.size() > platform::kQRCodeBytesEncodedLater) {
        platform::QRCodeOptions options;
        options.eci = eci;
        const auto encoded = platform::EncodeQRCode(data, options);
        if (!encoded)
            return 0;
        const platform::ModuleMatrix& m = *encoded.symbol;
        const double module = size / m.width;
        return DrawModules(m.modules, m.width, m.height, left, top, module, module, quarterTurns);
    }
    ApplyFill(state_.fill);
    const auto place = [x = PdfX(left), y = PdfY(top), size, quarterTurns,
                        precision = precision_](const platform::ModuleMatrix* m) {
        if (m == nullptr)
            return std::string();
        const double module = size / m->width;
        return ModuleOperators(m->modules, m->width, m->height, x, y, module, module, quarterTurns, precision);
    };
    const auto recent = std::find_if(recentQRCodes_.begin(), recentQRCodes_.end(),
                                     [&](const RecentQRCode& code) { return code.data == data && code.eci == eci; });
    std::shared_ptr<std::packaged_task<std::string()>> job;
    if (recent != recentQRCodes_.end()) {
        // Symbols are encoded in drawing order: the one encoding it was
        // drawn first.
        job = std::make_shared<std::packaged_task<std::string()>>(
            [matrix = recent->matrix, place] { return place(matrix.get().get()); });
    } else {
        using Shared = std::shared_ptr<const platform::ModuleMatrix>;
        auto matrix = std::make_shared<std::promise<Shared>>();
        recentQRCodes_.push_front({data, eci, matrix->get_future().share()});
        if (recentQRCodes_.size() > kRecentQRCodes)
            recentQRCodes_.pop_back();
        job = std::make_shared<std::packaged_task<std::string()>>([data, eci, matrix, place] {
            platform::QRCodeOptions options;
            options.eci = eci;
            auto encoded = platform::EncodeQRCode(data, options);
            const Shared symbol =
                encoded ? std::make_shared<const platform::ModuleMatrix>(std::move(*encoded.symbol)) : nullptr;
            matrix->set_value(symbol);
            return place(symbol.get());
        });
    }
    Stream().Defer(job->get_future().share());
    symbolBatch_.push_back([job] { (*job)(); });
    // A page of many symbols shares them out among the workers.
    if (symbolBatch_.size() >= kLargestSymbolBatch)
        SubmitSymbolBatch();
    return 1;
}

void Document::SubmitSymbolBatch()
{
    if (symbolBatch_.empty())
        return;
    workers_.Submit([batch = std::move(symbolBatch_)] {
        for (const std::function<void()>& job : batch)
            job();
    });
    symbolBatch_.clear();
}

}  // namespace pdfmodule
