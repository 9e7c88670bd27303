#include "platform/richedit/RichEditGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/fonts/FontResolver.h"

namespace platform {

namespace {

constexpr int kDefaultTabTwips = 720;
constexpr int kMaxZoom = 1000;
constexpr int kMaxTwips = 0x7FFF;  // sizes beyond are measured at this one

}  // namespace

RichEditGeometry::RichEditGeometry(const RichDocument& document, int zoomPercent, uint16_t emptyLineFont)
    : doc_(document), zoom_(std::clamp(zoomPercent, 1, kMaxZoom)), emptyLineFont_(emptyLineFont)
{
}

const RichFont& RichEditGeometry::Font(uint16_t font) const { return doc_.fonts[std::min<size_t>(font, doc_.fonts.size() - 1)]; }

const std::optional<ScaledFont>& RichEditGeometry::Scaled(uint16_t font) const
{
    const auto found = scaled_.find(font);
    if (found != scaled_.end())
        return found->second;
    const RichFont& f = Font(font);
    std::optional<ScaledFont> scaled;
    if (const auto face = SystemFontResolver().Face(f.face, (f.styles & kRichBold) ? 700 : 400, (f.styles & kRichItalic) != 0))
        scaled.emplace(face, ScaledFont::PixelsPerEmForHeight(*face, -std::clamp(f.twips, 1, kMaxTwips) * PixelsPerTwip()));
    return scaled_.emplace(font, std::move(scaled)).first->second;
}

double RichEditGeometry::FontHeight(uint16_t font) const
{
    if (const auto& scaled = Scaled(font))
        return scaled->Metrics().height;
    return std::clamp(Font(font).twips, 1, kMaxTwips) * PixelsPerTwip() * 1.15;
}

double RichEditGeometry::Advance(uint16_t font, char16_t c) const
{
    if (const auto& scaled = Scaled(font))
        return scaled->CharAdvance(c);
    return std::clamp(Font(font).twips, 1, kMaxTwips) * PixelsPerTwip() / 2;
}

int RichEditGeometry::LineHeight(int line) const
{
    if (line < 0 || line >= static_cast<int>(doc_.paragraphs.size()))
        return 0;
    const RichParagraph& p = doc_.paragraphs[static_cast<size_t>(line)];
    double height = p.chars.empty() ? FontHeight(emptyLineFont_) : 0;
    uint16_t measured = 0xFFFF;
    for (const RichChar& ch : p.chars) {
        if (ch.font == measured)
            continue;
        measured = ch.font;
        height = std::max(height, FontHeight(ch.font));
    }
    return static_cast<int>(std::lround(height));
}

int RichEditGeometry::LineTop(int line) const
{
    int top = 0;
    for (int i = 0; i < line && i < static_cast<int>(doc_.paragraphs.size()); ++i)
        top += LineHeight(i);
    return top;
}

std::vector<double> RichEditGeometry::ColumnEdges(int line) const
{
    const RichParagraph& p = doc_.paragraphs[static_cast<size_t>(std::clamp(line, 0, static_cast<int>(doc_.paragraphs.size()) - 1))];
    const double px = PixelsPerTwip();
    double x = std::max(static_cast<double>(p.format.leftIndent) + p.format.firstIndent, 0.0) * px;
    std::vector<double> edges{x};
    for (const RichChar& ch : p.chars) {
        if (ch.c == u'\t') {
            const auto stop = std::find_if(p.format.tabs.begin(), p.format.tabs.end(), [&](int t) { return t * px > x + 0.5; });
            if (stop != p.format.tabs.end())
                x = *stop * px;
            else
                x = (std::floor(x / (kDefaultTabTwips * px) + 1e-9) + 1) * kDefaultTabTwips * px;
        } else {
            x += Advance(ch.font, ch.c);
        }
        edges.push_back(x);
    }
    return edges;
}

std::pair<int, int> RichEditGeometry::CaretPoint(int line, int column) const
{
    line = std::clamp(line, 0, static_cast<int>(doc_.paragraphs.size()) - 1);
    const std::vector<double> edges = ColumnEdges(line);
    column = std::clamp(column, 0, static_cast<int>(edges.size()) - 1);
    return {static_cast<int>(std::lround(edges[static_cast<size_t>(column)])), LineTop(line)};
}

std::pair<int, int> RichEditGeometry::LineColumnAt(int x, int y) const
{
    const int last = static_cast<int>(doc_.paragraphs.size()) - 1;
    int line = 0;
    for (int top = 0; line < last; ++line) {
        top += LineHeight(line);
        if (y < top)
            break;
    }
    const std::vector<double> edges = ColumnEdges(line);
    int column = 0;
    while (column + 1 < static_cast<int>(edges.size()) && x >= (edges[static_cast<size_t>(column)] + edges[static_cast<size_t>(column) + 1]) / 2)
        ++column;
    return {line, column};
}

}  // namespace platform
