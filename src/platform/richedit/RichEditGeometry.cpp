/*
 * Lays out a rich document's paragraphs as rows and converts between columns and pixels.
 * ColumnEdges measures a paragraph as one unbroken line, LineRows cuts those edges into rows, and
 * heights, tops, caret points and hit tests are all taken from these rows, so they agree with each
 * other. Only the scaled fonts are kept between calls; rows are worked out anew each time. The
 * document is held by reference: it must outlive the object and hold at least one font and one
 * paragraph.
 */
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

// The zoom stays at 1 or more because ColumnEdges divides by a length scaled with it. A negative
// wrap width counts as 0, no wrapping.
RichEditGeometry::RichEditGeometry(const RichDocument& document, int zoomPercent, uint16_t emptyLineFont,
                                   int wrapTwips)
    : doc_(document), zoom_(std::clamp(zoomPercent, 1, kMaxZoom)), emptyLineFont_(emptyLineFont),
      wrapTwips_(std::max(wrapTwips, 0))
{
}

// An id past the end of the table is measured as the table's last font.
const RichFont& RichEditGeometry::Font(uint16_t font) const { return doc_.fonts[std::min<size_t>(font, doc_.fonts.size() - 1)]; }

// The result is cached by id, an empty one too, so a face that does not open is looked up once.
// References into the map stay valid as it grows. A font changed in the document after its first
// use here keeps its old measure.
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
    // With no face, 240 twips at zoom 100 are 16 pixels and give a height of 18.4; FontAscent then
    // takes 14.72 and Advance gives each character 8.
    return std::clamp(Font(font).twips, 1, kMaxTwips) * PixelsPerTwip() * 1.15;
}

double RichEditGeometry::FontAscent(uint16_t font) const
{
    if (const auto& scaled = Scaled(font))
        return scaled->Metrics().ascent;
    return FontHeight(font) * 0.8;
}

double RichEditGeometry::Advance(uint16_t font, char16_t c) const
{
    if (const auto& scaled = Scaled(font))
        return scaled->CharAdvance(c);
    return std::clamp(Font(font).twips, 1, kMaxTwips) * PixelsPerTwip() / 2;
}

std::vector<RichRow> RichEditGeometry::LineRows(int line) const
{
    std::vector<RichRow> rows;
    if (line < 0 || line >= static_cast<int>(doc_.paragraphs.size()))
        return rows;
    const RichParagraph& p = doc_.paragraphs[static_cast<size_t>(line)];
    const std::vector<double> edges = ColumnEdges(line);
    const double px = PixelsPerTwip();
    // A right indent as wide as the wrap width leaves a limit of 0 or less, which keeps the
    // paragraph on one row.
    const double limit = wrapTwips_ > 0 ? (wrapTwips_ - std::max(p.format.rightIndent, 0)) * px : 0;
    const double continuation = std::max(p.format.leftIndent, 0) * px;
    const int count = static_cast<int>(p.chars.size());

    int first = 0;
    double shift = 0;  // moves a continuation row back to the left indent
    int top = 0;
    do {
        int end = count;
        if (limit > 0) {
            int fit = first;
            while (fit < count && edges[static_cast<size_t>(fit) + 1] - shift <= limit + 0.5)
                ++fit;
            if (fit < count) {
                // Break after the last blank that fits; a blank at the edge
                // stays on its row, and a row takes at least one character.
                int blank = -1;
                // The search starts at the character that did not fit. For "ab cd" with room for
                // four characters, fit is 4, the blank is found at 2 and the row ends at 3, so
                // "cd" moves down whole.
                for (int i = fit; i >= first; --i)
                    if (i < count && p.chars[static_cast<size_t>(i)].c == u' ') {
                        blank = i;
                        break;
                    }
                // Without the minimum of one character, a limit narrower than a glyph would leave
                // end at first and the loop would not finish.
                end = blank >= first ? blank + 1 : std::max(fit, first + 1);
            }
        }
        RichRow row;
        row.line = line;
        row.first = first;
        row.end = end;
        row.top = top;
        // Only an empty paragraph has first equal to end; the loop body still runs once for it, so
        // it gets a row.
        double height = first == end ? FontHeight(emptyLineFont_) : 0;
        double ascent = first == end ? FontAscent(emptyLineFont_) : 0;
        for (int i = first; i < end; ++i) {
            height = std::max(height, FontHeight(p.chars[static_cast<size_t>(i)].font));
            ascent = std::max(ascent, FontAscent(p.chars[static_cast<size_t>(i)].font));
        }
        // Heights are rounded before they are added up, so Rows and LineTop reach the same
        // whole-pixel tops.
        row.height = static_cast<int>(std::lround(height));
        row.ascent = static_cast<int>(std::lround(ascent));
        for (int i = first; i <= end; ++i)
            row.edges.push_back(edges[static_cast<size_t>(i)] - shift);
        top += row.height;
        rows.push_back(std::move(row));
        // The next row's first edge, less this shift, lands exactly on the left indent.
        if (end < count)
            shift = edges[static_cast<size_t>(end)] - continuation;
        first = end;
    } while (first < count);
    return rows;
}

std::vector<RichRow> RichEditGeometry::Rows() const
{
    std::vector<RichRow> all;
    int top = 0;
    for (int line = 0; line < static_cast<int>(doc_.paragraphs.size()); ++line) {
        for (RichRow& row : LineRows(line)) {
            row.top += top;
            all.push_back(std::move(row));
        }
        // LineRows gives at least one row for a valid line, so back() exists.
        top = all.back().top + all.back().height;
    }
    return all;
}

int RichEditGeometry::LineHeight(int line) const
{
    int height = 0;
    for (const RichRow& row : LineRows(line))
        height += row.height;
    return height;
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
    // A hanging first line cannot start left of 0: left 360 with first -720 gives 0.
    double x = std::max(static_cast<double>(p.format.leftIndent) + p.format.firstIndent, 0.0) * px;
    std::vector<double> edges{x};
    for (const RichChar& ch : p.chars) {
        if (ch.c == u'\t') {
            // Takes the first stop in list order beyond x, so the stops must ascend. Past the last
            // one, x 50 at zoom 100 goes to 96, the next multiple of 48; the 1e-9 keeps an x
            // standing on a multiple from being floored to the one before.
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
    const std::vector<RichRow> rows = LineRows(line);
    // A column at a break stands at the start of the next row.
    size_t r = 0;
    // With rows 0..3 and 3..5, column 3 gives the second row's first edge.
    while (r + 1 < rows.size() && column >= rows[r].end)
        ++r;
    const RichRow& row = rows[r];
    column = std::clamp(column, row.first, row.end);
    return {static_cast<int>(std::lround(row.edges[static_cast<size_t>(column - row.first)])),
            LineTop(line) + row.top};
}

std::pair<int, int> RichEditGeometry::LineColumnAt(int x, int y) const
{
    const int last = static_cast<int>(doc_.paragraphs.size()) - 1;
    int line = 0;
    int top = 0;
    for (; line < last; ++line) {
        const int height = LineHeight(line);
        if (y < top + height)
            break;
        top += height;
    }
    const std::vector<RichRow> rows = LineRows(line);
    size_t r = 0;
    while (r + 1 < rows.size() && y >= top + rows[r].top + rows[r].height)
        ++r;
    const RichRow& row = rows[r];
    // The last column of a row that breaks belongs to the next row.
    const int lastColumn = r + 1 < rows.size() ? row.end - 1 : row.end;
    // The column changes at the middle of a character: with edges 0, 8 and 16, x 3 gives column 0
    // and x 4 gives column 1.
    int column = row.first;
    while (column < lastColumn &&
           x >= (row.edges[static_cast<size_t>(column - row.first)] + row.edges[static_cast<size_t>(column - row.first) + 1]) / 2)
        ++column;
    return {line, column};
}

}  // namespace platform
