#include "model/ApplyTextTabStops.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/FontMetrics.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/TextRecordDefaults.h"
#include "core/MilliDotsToDots.h"
#include "model/ShownRuns.h"

namespace {

using LayoutRun = text_data_record;

constexpr uint32_t kCarriedBits = LayoutRun::kUnderlined | LayoutRun::kSuperscript | LayoutRun::kSubscript;

// One character of the text with the run it came from.
struct Glyph {
    char16_t c;
    int run;
    int32_t width;
};

// A word and what stands before it.
struct Word {
    std::vector<Glyph> glyphs;
    std::vector<Glyph> spacesBefore;  // the gap before the word
    int32_t width = 0;
    int characters = 0;               // the characters that take a width
    int tabsBefore = 0;               // tab count of the boundary before it
    bool lineEndAfter = false;        // a hard line end follows
    bool paragraphAfter = false;      // the line end does not start a paragraph (bit 8)
    bool joinsNext = false;           // no gap to the next word (a run boundary or hyphen)
};

int TabCount(const LayoutRun& run)
{
    if (run.flags & LayoutRun::kTabsBefore)
        return static_cast<int>((run.flags & LayoutRun::kTabCountMask) >> 9);
    return (run.flags & LayoutRun::kTabBefore) ? 1 : 0;
}

// A line end of an earlier layout's wrapping is no line end now.
bool IsHardLineEnd(const LayoutRun& run)
{
    if (!(run.flags & LayoutRun::kHardLineEnd))
        return false;
    return !((run.flags & LayoutRun::kSoftLineEnd) && !(run.flags & LayoutRun::kBreakMarker));
}

// A fixed pitch sets every character cell alike, blanks too, whatever the
// font; counted in internal units and rounded once.
int32_t PitchWidth(const TextLayoutSettings& s, size_t characters)
{
    return MilliDotsToDots(static_cast<int32_t>(std::min<int64_t>(
        static_cast<int64_t>(characters) * s.fixedPitch, std::numeric_limits<int32_t>::max() / 2)));
}

std::vector<Word> SplitWords(const OCArray<LayoutRun>& runs, const TextLayoutSettings& s, const CharMeasure& measure)
{
    std::vector<Word> words;
    Word current;
    std::vector<Glyph> gap;
    int font = 1;
    auto finish = [&](bool joins) {
        current.joinsNext = joins;
        if (s.fixedPitch > 0)
            current.width = PitchWidth(s, static_cast<size_t>(current.characters));
        words.push_back(std::move(current));
        current = Word{};
    };
    const int count = runs.GetSize();
    for (int r = 0; r < count; ++r) {
        const LayoutRun& run = runs[r];
        if (run.SetsFont())
            font = run.fontNumber;
        for (const char16_t c : run.text) {
            const Glyph g{c, r, s.fixedPitch > 0 ? 0 : measure(c, font)};
            if (c == u' ') {
                if (!current.glyphs.empty())
                    finish(false);
                gap.push_back(g);
                continue;
            }
            if (current.glyphs.size() >= kLayoutWordLimit) {
                if (s.wordCut) {
                    std::u16string text;
                    for (const Glyph& kept : current.glyphs)
                        text += kept.c;
                    s.wordCut(text);
                }
                finish(true);
            }
            if (current.glyphs.empty()) {
                current.spacesBefore = std::move(gap);
                gap.clear();
            }
            current.glyphs.push_back(g);
            // The hyphen is printed, so it is measured: a line that ends in one
            // stays within the column.
            current.width += g.width;
            ++current.characters;
            if (c == u'-' && s.hyphenEndsWords)
                finish(true);
        }
        const bool last = r + 1 == count;
        const int tabs = last ? 0 : TabCount(run);
        const bool lineEnd = IsHardLineEnd(run) && !last;
        if (tabs > 0 || lineEnd) {
            if (!current.glyphs.empty() || !gap.empty() || lineEnd) {
                if (current.glyphs.empty()) {
                    current.spacesBefore = std::move(gap);
                    gap.clear();
                }
                current.lineEndAfter = lineEnd;
                current.paragraphAfter = lineEnd && (run.flags & LayoutRun::kBreakMarker);
                // An empty run still marks where its line ends.
                if (current.glyphs.empty())
                    current.glyphs.push_back(Glyph{0, r, 0});
                finish(false);
            }
            if (tabs > 0)
                current.tabsBefore = tabs;
        }
    }
    if (!current.glyphs.empty() || !gap.empty() || current.tabsBefore) {
        if (current.glyphs.empty()) {
            current.spacesBefore = std::move(gap);
            current.glyphs.push_back(Glyph{0, count - 1, 0});
        }
        finish(false);
    }
    return words;
}

// The blanks before a word: one plain space, or all of them in keep-spaces
// mode; none at a line's start outside that mode, nor at the start of a line
// after a wrap (the blanks it broke at end the line before).
int32_t GapWidth(const Word& w, const TextLayoutSettings& s, bool lineStart, bool afterWrap)
{
    if (w.spacesBefore.empty() || (lineStart && (!s.keepSpaces || afterWrap)))
        return 0;
    int32_t base = w.spacesBefore.front().width;
    if (s.fixedPitch > 0) {
        base = PitchWidth(s, s.keepSpaces ? w.spacesBefore.size() : 1);
    } else if (s.keepSpaces) {
        base = 0;
        for (const Glyph& g : w.spacesBefore)
            base += g.width;
    }
    return s.justified ? MilliDotsToDots(base * s.interwordSpacing) : base;
}

int32_t TabAdvance(const Word& w, const TextLayoutSettings& s, int& stopIndex, int32_t x)
{
    if (!w.tabsBefore || !s.hasTabs)
        return 0;
    if (s.uniformTabs)
        return s.tabInterval * w.tabsBefore;
    // One stop per boundary whatever its count.
    const int k = stopIndex++;
    if (k >= static_cast<int>(s.tabStops.size()))
        return 0;
    return s.tabStops[static_cast<size_t>(k)] - x;
}

struct Line {
    size_t first = 0;
    size_t end = 0;       // one past the last word
    bool wrapped = false;
};

std::vector<Line> BreakLines(const std::vector<Word>& words, const TextLayoutSettings& s)
{
    std::vector<Line> lines;
    size_t i = 0;
    bool paragraphStart = true;
    bool afterWrap = false;
    while (i < words.size()) {
        Line line{i, i, false};
        const int32_t indent = paragraphStart ? s.firstLineIndent : 0;
        const int32_t limit = s.lineWidth - indent < 0 ? s.lineWidth : s.lineWidth - indent;
        int32_t x = 0;
        int stopIndex = 0;
        while (i < words.size()) {
            const Word& w = words[i];
            const bool lineStart = i == line.first;
            const bool joined = !lineStart && words[i - 1].joinsNext;
            int32_t nx = x + (joined ? 0 : GapWidth(w, s, lineStart, afterWrap));
            nx += TabAdvance(w, s, stopIndex, nx + indent);
            nx += w.width;
            // A word that does not fit goes to the next line, unless it is the
            // line's first (an overlong word overflows its line).
            if (!lineStart && nx > limit) {
                line.wrapped = true;
                // A run boundary inside a word moves the whole word.
                while (i > line.first + 1 && words[i - 1].joinsNext && !words[i - 1].glyphs.empty() &&
                       !(s.hyphenEndsWords && words[i - 1].glyphs.back().c == u'-'))
                    --i;
                break;
            }
            x = nx;
            ++i;
            if (w.lineEndAfter)
                break;
        }
        line.end = i;
        lines.push_back(line);
        paragraphStart = !line.wrapped && !(words[i - 1].paragraphAfter);
        afterWrap = line.wrapped;
    }
    return lines;
}

// Runs of one line: consecutive glyphs of one source run make one new run.
// In keep-spaces mode the blanks a line wrapped at stay at its end, where
// they hang past the column, so the next line starts with its word.
void EmitLine(const OCArray<LayoutRun>& source, const std::vector<Word>& words, const Line& line, bool lastLine,
              bool afterWrap, const TextLayoutSettings& s, std::vector<bool>& runStarted, OCArray<LayoutRun>& out)
{
    std::vector<Glyph> glyphs;
    std::vector<int> tabAfterRun;  // glyph index after which a tab boundary closes a run
    for (size_t i = line.first; i < line.end; ++i) {
        const Word& w = words[i];
        const bool lineStart = i == line.first;
        if (!lineStart && !words[i - 1].joinsNext && !w.spacesBefore.empty()) {
            if (s.keepSpaces)
                glyphs.insert(glyphs.end(), w.spacesBefore.begin(), w.spacesBefore.end());
            else
                glyphs.push_back(w.spacesBefore.front());
        } else if (lineStart && s.keepSpaces && !afterWrap) {
            glyphs.insert(glyphs.end(), w.spacesBefore.begin(), w.spacesBefore.end());
        }
        for (const Glyph& g : w.glyphs)
            glyphs.push_back(g);
    }
    if (s.keepSpaces && line.wrapped && line.end < words.size() && !words[line.end - 1].joinsNext) {
        const std::vector<Glyph>& hanging = words[line.end].spacesBefore;
        glyphs.insert(glyphs.end(), hanging.begin(), hanging.end());
    }
    const size_t firstNew = static_cast<size_t>(out.GetSize());
    size_t k = 0;
    while (k < glyphs.size()) {
        const int r = glyphs[k].run;
        CString text;
        size_t j = k;
        for (; j < glyphs.size() && glyphs[j].run == r; ++j)
            if (glyphs[j].c != 0)
                text += glyphs[j].c;
        const LayoutRun& src = source[r];
        LayoutRun run;
        InitTextDataRecord(run, text);
        run.flags = src.flags & kCarriedBits;
        if (!runStarted[static_cast<size_t>(r)]) {
            runStarted[static_cast<size_t>(r)] = true;
            run.flags |= src.flags & (LayoutRun::kSetsFont | LayoutRun::kSetsColour);
            run.fontNumber = src.fontNumber;
            run.colour = src.colour;
        } else {
            run.fontNumber = 0;
        }
        // The run's own tab boundary when this piece reaches its end.
        const bool endsSource = j == glyphs.size() || glyphs[j].run != r;
        const bool sourceEndsHere = endsSource && (j < glyphs.size() || line.end < words.size() ||
                                                   r + 1 < source.GetSize());
        if (sourceEndsHere && r + 1 < source.GetSize() && j < glyphs.size())
            run.flags |= src.flags & (LayoutRun::kTabBefore | LayoutRun::kTabsBefore | LayoutRun::kTabCountMask);
        out.Add(run);
        k = j;
    }
    if (static_cast<size_t>(out.GetSize()) == firstNew) {
        LayoutRun run;
        InitTextDataRecord(run, CString());
        out.Add(run);
    }
    LayoutRun& last = out[out.GetSize() - 1];
    // Outside keep-spaces mode a line never ends in a blank.
    if (!s.keepSpaces) {
        while (!last.text.empty() && last.text.back() == u' ')
            last.text.pop_back();
        last.length = static_cast<uint16_t>(last.text.size());
        last.lengthPlus1 = static_cast<uint16_t>(last.text.size() + 1);
    }
    last.flags |= LayoutRun::kHardLineEnd;
    const Word& lastWord = words[line.end - 1];
    if (!lastLine && line.wrapped)
        last.flags |= LayoutRun::kSoftLineEnd;
    if (lastWord.lineEndAfter) {
        const LayoutRun& src = source[lastWord.glyphs.back().run];
        last.flags |= src.flags & (LayoutRun::kTabBefore | LayoutRun::kTabsBefore | LayoutRun::kTabCountMask |
                                   LayoutRun::kBreakMarker);
    }
}

}  // namespace

int LayoutTextRuns(OCArray<LayoutRun>& runs, const TextLayoutSettings& settings, const CharMeasure& measure,
                   bool rejoin)
{
    if (runs.GetSize() == 0)
        return 0;
    if (rejoin) {
        for (int r = 0; r + 1 < runs.GetSize(); ++r) {
            LayoutRun& run = runs[r];
            if ((run.flags & LayoutRun::kHardLineEnd) && !(run.flags & LayoutRun::kSoftLineEnd)) {
                run.text += u' ';
                run.length = static_cast<uint16_t>(run.text.size());
                run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
                run.flags |= LayoutRun::kSoftLineEnd;
            }
        }
    }
    const std::vector<Word> words = SplitWords(runs, settings, measure);
    OCArray<LayoutRun> out;
    int lines = 0;
    if (!words.empty()) {
        const std::vector<Line> broken = BreakLines(words, settings);
        std::vector<bool> started(static_cast<size_t>(runs.GetSize()), false);
        for (size_t l = 0; l < broken.size(); ++l)
            EmitLine(runs, words, broken[l], l + 1 == broken.size(), l > 0 && broken[l - 1].wrapped, settings,
                     started, out);
        lines = static_cast<int>(broken.size());
    }
    if (out.GetSize() == 0) {
        LayoutRun run;
        InitTextDataRecord(run, CString());
        run.flags |= LayoutRun::kHardLineEnd;
        out.Add(run);
        lines = 1;
    }
    runs = std::move(out);
    return lines;
}

TextLayoutSettings TextLayoutSettingsFor(CDravikDoc& doc, const CFormText& text)
{
    TextLayoutSettings s;
    s.lineWidth = (doc.GetFontModeFlags() & 1) ? 1950 : 2700;
    if (text.columns && text.columns->widths.GetSize() > 0) {
        s.lineWidth = ResolveValueUnitDots(doc, text.columns->widths[0]);
        s.keepSpaces = (text.columns->flags & text_column_record::kNewRecord) != 0;
        if ((text.columns->flags & text_column_record::kIndentation) && text.columnWidthOn)
            s.firstLineIndent = ResolveValueUnitDots(doc, text.columns->indentation);
    }
    s.interwordSpacing = text.interwordSpacing;
    s.justified = text.alignment == 5;
    if (const auto* box = AsDataBox(&text))
        s.hyphenEndsWords = box->hyphenSwitch == 0;
    // A pitch of nothing or less would put every word on one line.
    if (text.horizontalSpacingOn)
        s.fixedPitch = std::max(ResolveValueUnit(doc, text.horizontalSpacing), 0);
    if (text.tabs) {
        s.hasTabs = true;
        s.uniformTabs = text.tabs->mode != 0;
        s.tabInterval = ResolveValueUnitDots(doc, text.tabs->interval);
        for (const value_unit& stop : text.tabs->stops)
            s.tabStops.push_back(ResolveValueUnitDots(doc, stop));
    }
    return s;
}

void ApplyTextTabStops(CDravikDoc& doc, CFormText& text, bool rejoin)
{
    ApplyTextTabStops(doc, doc.WindowMerged(), text, rejoin);
}

void ApplyTextTabStops(CDravikDoc& doc, MergedRecord& merged, CFormText& text, bool rejoin)
{
    OCArray<text_data_record>& shown = ShownRuns(merged, text);
    if (shown.GetSize() == 0)
        return;
    TextLayoutSettings s = TextLayoutSettingsFor(doc, text);
    s.wordCut = [&doc](const std::u16string& word) {
        const CString shown(word);
        ReportError(doc, 11036, static_cast<int>(kLayoutWordLimit + 1), shown);
    };
    const bool vertical = text.direction == 1 && (text.rotation == 0 || text.rotation == 2);
    LayoutTextRuns(shown, s,
                   [&doc, vertical](char16_t c, int font) -> int32_t {
                       if (vertical)
                           return Char_heights(doc, font).height;
                       return CharWidth(doc, c, font, false);
                   },
                   rejoin);
}
