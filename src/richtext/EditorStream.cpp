/*
 * Turns a text object's runs into the byte stream the rich-text control loads. The runs are first
 * prepared: wrapped lines get a closing blank, and bullets the control shows itself are taken out.
 * Each remaining run is then given an index into a shared font table, and the text pass repeats
 * that index for each byte it writes. The tables that follow the text describe those lines, fonts,
 * the paragraph, tabs and page, so their order and line counts must agree with the text. The small
 * conversions at the end map alignment codes, bullets and measures between the object and the
 * control.
 */
#include "richtext/EditorStream.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "model/CFormText.h"
#include "platform/richedit/RichNativeLayout.h"
#include "platform/text/CodePage.h"
#include "richtext/EditorFonts.h"
#include "richtext/FormatBulletNumber.h"
#include "model/TextRecordDefaults.h"

namespace {

using R = text_data_record;
using platform::RichFont;

// Object bullet kinds 0..6 by control bullet id 1..7.
constexpr int kEditorKindOfBulletId[] = {0, 3, 1, 2, 4, 5, 6};
// Indexed by bullet kind 0 to 6; a bullet run is recognised as this character followed by a blank.
constexpr char16_t kEditorBulletChars[] = {u'l', u'n', u'q', u'u', u'v', 0xE8, 0xFC};

// One row of the stream's font table. Font, colour slot, underline and the raised or lowered bits
// tell rows apart; the look is filled in from the font source when the row is made.
struct StreamFontEntry {
    int documentFont = 1;
    uint32_t styles = 0;
    int colourSlot = 0;
    bool underlined = false;
    EditorFontLook look;
};

// Collects the stream with its numbers low byte first: Word16(0x1234) appends 0x34, then 0x12.
class StreamBytes {
public:
    std::vector<uint8_t> bytes;
    void Byte(uint8_t b) { bytes.push_back(b); }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    void Word16(uint32_t v)
    {
        Byte(v & 0xFF);
        Byte((v >> 8) & 0xFF);
    }
    void Word32(uint32_t v)
    {
        Word16(v & 0xFFFF);
        Word16(v >> 16);
    }
    // Overwrites four bytes inside a record that already has its full size; nothing grows, so `at`
    // + 4 must not pass the end.
    static void Put32(std::vector<uint8_t>& record, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            record[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

bool IsLineEnd(const R& run) { return (run.flags & (R::kHardLineEnd | R::kBreakMarker)) != 0; }

// A line end the layout made by wrapping, not one of the text's own.
bool IsWrapEnd(const R& run)
{
    return (run.flags & R::kHardLineEnd) && (run.flags & R::kSoftLineEnd) && !(run.flags & R::kBreakMarker);
}

// Bytes of one run's text and the placeholders of what 8 bits cannot carry.
class RunTextEncoder {
public:
    RunTextEncoder(bool codePageOn, std::vector<EditorReplacement>& rows) : codePageOn_(codePageOn), rows_(rows) {}

    // Gives at most 1024 bytes per run. The loop tests the length before each step, so a
    // placeholder added near the limit can overshoot and the final cut trims it.
    std::string Encode(const CString& text)
    {
        std::string out;
        size_t i = 0;
        while (i < text.size() && out.size() < 1024) {
            if (Narrow(text[i])) {
                out += static_cast<char>(Byte(text[i]));
                ++i;
                continue;
            }
            CString group;
            // Neighbouring characters that do not fit share one placeholder, up to 255 of them; a
            // longer stretch starts another.
            while (i < text.size() && !Narrow(text[i]) && group.size() < 255)
                group += text[i++];
            out += Placeholder(group);
        }
        return out.substr(0, 1024);
    }

private:
    // Without the code page, characters from 0xFF00 up also count as narrow and travel as their
    // low byte: 0xFF41 becomes 0x41.
    bool Narrow(char16_t c) const { return c < 256 || (!codePageOn_ && c >= 0xFF00); }
    uint8_t Byte(char16_t c) const
    {
        if (!codePageOn_)
            return static_cast<uint8_t>(c & 0xFF);
        const std::string b = platform::Utf16ToAnsi(std::u16string_view(&c, 1));
        // A character the code page does not turn into exactly one byte becomes a question mark,
        // which keeps one byte per character.
        return b.size() == 1 ? static_cast<uint8_t>(b[0]) : static_cast<uint8_t>('?');
    }
    std::string Placeholder(const CString& group)
    {
        char name[8];
        // The number stays within four digits so that the name fits its buffer. It advances even
        // when the group is already known: groups A, B, A, C give ~0000, ~0001, ~0000, ~0003.
        std::snprintf(name, sizeof name, "~%04u", static_cast<unsigned>(counter_++ % 10000));
        const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.chars == group; });
        if (same != rows_.end())
            return same->placeholder;
        rows_.push_back({name, group});
        return name;
    }

    bool codePageOn_;
    std::vector<EditorReplacement>& rows_;
    unsigned counter_ = 0;
};

// A bulleted object's bullets are the control's to show: the bullet runs
// (kinds 0-6) and numbers (7-10) at line starts stay out of the stream.
std::vector<R> RunsWithoutBullets(const CFormText& text)
{
    // Works on a copy, so the object keeps its bullet runs.
    std::vector<R> out(text.runs.begin(), text.runs.end());
    if (!text.bulleted || text.bulletDefinition <= 0)
        return out;
    const int kind = text.bulletDefinition - 1;
    std::vector<R> kept;
    bool lineStart = true;
    int number = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        R run = out[i];
        const bool starts = lineStart;
        // Set before a bullet run can be skipped, so the run after it is judged by the bullet
        // run's own flags and not taken for a line start by mistake.
        lineStart = IsLineEnd(run);
        if (starts && kind <= 6 && i + 1 < out.size() && run.text == CString{kEditorBulletChars[kind], u' '})
            continue;
        if (starts && kind >= 7) {
            const CString prefix = FormatBulletNumber(number, kind);
            if (run.text.starts_with(prefix))
                run.text.erase(0, prefix.size());
            // Both stored lengths follow the shortened text.
            run.length = static_cast<uint16_t>(run.text.size());
            run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
        }
        kept.push_back(run);
    }
    return kept;
}

// Builds one stream and is then spent, as Build moves the result out. It holds references only, so
// the text, fonts and options must outlive it.
class EditorStreamBuilder {
public:
    EditorStreamBuilder(CFormText& text, EditorFontSource& fonts, const EditorStreamOptions& options)
        : text_(text), fonts_(fonts), options_(options)
    {
    }

    EditorStream Build()
    {
        // An empty object is given one empty run of its own, so the stream has a line to describe.
        if (text_.runs.GetSize() == 0) {
            R run;
            InitTextDataRecord(run, CString());
            text_.runs.Add(run);
        }
        // Has to precede the copy into runs_, since it changes the object's own runs.
        AppendSoftEndBlanks();
        runs_ = RunsWithoutBullets(text_);
        if (runs_.size() > static_cast<size_t>(kEditorMaxRuns)) {
            runs_.resize(kEditorMaxRuns);
            result_.truncated = true;
        }
        if (runs_.empty()) {
            R run;
            InitTextDataRecord(run, CString());
            runs_.push_back(run);
        }
        // The text pass needs each run's font index, so the entries are made before it. The record
        // pass needs the number of lines the text pass produced.
        MakeFontEntries();
        const auto lineFonts = WriteText();
        WriteSignature();
        WriteCharacterFonts(lineFonts);
        WriteFontRecords(lineFonts.size());
        WriteParagraph();
        WriteTabTables();
        WriteStyleAndPage();
        result_.bytes = std::move(out_.bytes);
        // The bytes are still handed over at the limit; the caller has to look at tooLarge before
        // loading them.
        result_.tooLarge = result_.bytes.size() >= kEditorStreamCap;
        return std::move(result_);
    }

private:
    bool Wrapping() const { return text_.columnWidthOn && text_.columns; }

    void AppendSoftEndBlanks()
    {
        if (!Wrapping())
            return;
        for (R& run : text_.runs) {
            // A wrap end writes no line end to the stream, so without a blank the last word of one
            // run would join the first word of the next. A text that already ends in a blank gets
            // no second one.
            if (IsWrapEnd(run) && !run.text.ends_with(u' ')) {
                run.text += u' ';
                run.length = static_cast<uint16_t>(run.text.size());
                run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
            }
        }
    }

    void MakeFontEntries()
    {
        // Font and colour carry over from run to run until a run sets its own, starting from font
        // 1 and slot 0. Underline and the raised and lowered flags are taken from each run alone.
        int font = 1;
        int colour = 0;
        for (const R& run : runs_) {
            if (run.SetsFont())
                font = run.fontNumber;
            if (run.SetsColour())
                colour = run.ColourSlot();
            StreamFontEntry e;
            e.documentFont = font;
            e.colourSlot = colour;
            e.underlined = (run.flags & R::kUnderlined) != 0;
            e.styles = (run.flags & R::kSuperscript ? platform::kRichRaised : 0)
                       | (run.flags & R::kSubscript ? platform::kRichLowered : 0);
            entryOfRun_.push_back(EntryFor(e));
        }
        // Entry 0 is also what a line without bytes refers to, so it must not be underlined. A
        // plain copy goes in front and the runs' indexes move up by one: a run at 0 then points at
        // 1.
        if (!entries_.empty() && entries_[0].underlined) {
            StreamFontEntry plain = entries_[0];
            plain.underlined = false;
            plain.styles = 0;
            entries_.insert(entries_.begin(), plain);
            for (int& e : entryOfRun_)
                ++e;
        }
    }

    // Returns the index of a matching entry, or makes one. The stored styles gain bold, italic and
    // underline bits after the comparison, so only the bits in 0x30 are compared with the incoming
    // ones.
    int EntryFor(const StreamFontEntry& e)
    {
        for (size_t i = 0; i < entries_.size(); ++i) {
            const StreamFontEntry& x = entries_[i];
            if (x.documentFont == e.documentFont && x.underlined == e.underlined && x.colourSlot == e.colourSlot
                && (x.styles & 0x30) == (e.styles & 0x30))
                return static_cast<int>(i);
        }
        StreamFontEntry made = e;
        made.look = fonts_.Look(e.documentFont);
        if (made.look.italic)
            made.styles |= platform::kRichItalic;
        if (made.look.bold)
            made.styles |= platform::kRichBold;
        if (made.underlined)
            made.styles |= DoubleUnderline() ? platform::kRichDoubleUnderline : platform::kRichUnderline;
        // A full table gives its last place to the new entry, and the result is marked truncated.
        if (entries_.size() >= static_cast<size_t>(kEditorMaxFontEntries)) {
            result_.truncated = true;
            entries_.back() = made;
            return static_cast<int>(entries_.size() - 1);
        }
        entries_.push_back(made);
        return static_cast<int>(entries_.size() - 1);
    }

    bool DoubleUnderline() const { return text_.underline && (text_.underline->flags & 1); }

    // Writes the text and returns, for each editor line, the font entry of each byte in it. The
    // closing CR and LF are not counted. The later sections take their line count from this list.
    std::vector<std::vector<uint16_t>> WriteText()
    {
        RunTextEncoder encoder(options_.codePageOn, result_.replacements);
        std::vector<std::vector<uint16_t>> lineFonts(1);
        int singleTabs = 0;
        for (size_t i = 0; i < runs_.size(); ++i) {
            const R& run = runs_[i];
            const auto entry = static_cast<uint16_t>(entryOfRun_[i]);
            std::string bytes = encoder.Encode(run.text);
            if (run.flags & R::kTabBefore) {
                // Tabs of this kind are limited to two per editor line; the count starts again
                // after a line end.
                if (++singleTabs <= 2)
                    bytes += '\t';
            }
            // The tab count sits from bit 9 up: masked flags of 0x600 give three tabs.
            if (run.flags & R::kTabsBefore)
                bytes.append((run.flags & R::kTabCountMask) >> 9, '\t');
            if (run.flags & R::kBreakMarker)
                bytes += static_cast<char>(kEditorBreakByte);
            const bool lastRun = i + 1 == runs_.size();
            // Where the layout wrapped a wrapping text the editor wraps it
            // too: a line of the editor is a line the user made.
            const bool wrapped = Wrapping() && IsWrapEnd(run);
            // The last run closes its line whatever its flags say, so the text ends in CR LF.
            const bool endsLine = (IsLineEnd(run) && !wrapped) || lastRun;
            if (endsLine && !(run.flags & R::kBreakMarker)) {
                const bool soft = (run.flags & R::kSoftLineEnd) != 0;
                // A marker is written when the caller asks for markers, or in wrapping text at a
                // line end not flagged soft. A run with a break marker has its break byte instead.
                if (options_.lineMarkers || (Wrapping() && !soft))
                    bytes += static_cast<char>(kEditorLineEndMarker);
            }
            for (const char b : bytes)
                out_.Byte(static_cast<uint8_t>(b));
            auto& fontsOfLine = lineFonts.back();
            for (size_t k = 0; k < bytes.size(); ++k) {
                // The font list of a line is limited, while the text bytes themselves have already
                // been written in full.
                if (fontsOfLine.size() < static_cast<size_t>(kEditorMaxLineFonts))
                    fontsOfLine.push_back(entry);
                else
                    result_.truncated = true;
            }
            if (endsLine) {
                out_.Byte('\r');
                out_.Byte('\n');
                singleTabs = 0;
                // No list is opened after the last run, which keeps the number of lists equal to
                // the number of lines written.
                if (!lastRun)
                    lineFonts.emplace_back();
            }
        }
        return lineFonts;
    }

    void WriteSignature()
    {
        for (const char c : platform::kRichSignature)
            out_.Byte(static_cast<uint8_t>(c));
        out_.Byte('\r');
        out_.Byte('\n');
    }

    // Each line is a count followed by that many font indexes. A line in one font is shortened to
    // a single index: 2, 2, 2 is written as count 1 and 2, while 2, 3 is written as count 2, 2 and
    // 3. An empty line is written as count 1 and font 0.
    void WriteCharacterFonts(const std::vector<std::vector<uint16_t>>& lineFonts)
    {
        for (const auto& ids : lineFonts) {
            const bool uniform = !ids.empty() && std::all_of(ids.begin(), ids.end(), [&](uint16_t v) { return v == ids[0]; });
            if (ids.empty() || uniform) {
                out_.Word32(1);
                out_.Word16(ids.empty() ? 0 : ids[0]);
                continue;
            }
            out_.Word32(static_cast<uint32_t>(ids.size()));
            for (const uint16_t id : ids)
                out_.Word16(id);
        }
    }

    void WriteFontRecords(size_t lines)
    {
        // Two sections of the same form carry the line count, and it has to match the lists
        // written before them.
        for (int i = 0; i < 2; ++i) {
            out_.Byte(platform::kRichSectionMark);
            out_.Zeros(4);
            out_.Word16(static_cast<uint32_t>(lines));
            out_.Zeros(2);
        }
        out_.Byte(platform::kRichSectionMark);
        out_.Word16(static_cast<uint32_t>(entries_.size()));
        for (const StreamFontEntry& e : entries_) {
            std::vector<uint8_t> r(255, 0);
            uint32_t style = e.styles | (e.underlined ? platform::kRichUnderline : 0);
            StreamBytes::Put32(r, platform::kRichFontStyle, style);
            StreamBytes::Put32(r, platform::kRichFontTwips, static_cast<uint32_t>(FontTwips(e)));
            uint32_t colour = fonts_.ColourValue(e.colourSlot) & 0xFFFFFF;
            // White text would vanish on the white background, so it goes in as a grey. The flag
            // tells the caller, who passes it on when the text is read back.
            if (colour == platform::kRichWhite) {
                colour = 0xDEC8C8;
                result_.greyForWhite = true;
            }
            const uint32_t text = e.look.reverse ? platform::kRichWhite : colour;
            // Reverse puts the colour behind white text. An opaque look gets 0xFEFEFE, one step
            // off white in each channel, which keeps it distinct from a look with no background.
            const uint32_t background = e.look.reverse ? colour : e.look.opaque ? 0xFEFEFE : platform::kRichWhite;
            StreamBytes::Put32(r, platform::kRichFontColour, text);
            StreamBytes::Put32(r, platform::kRichFontBackground, background);
            StreamBytes::Put32(r, platform::kRichFontOne, 1);
            // Cut one byte short of the field, so the zero-filled record still ends the name with
            // a zero.
            const std::string face = platform::Utf16ToAnsi(e.look.face).substr(0, platform::kRichFontFaceSize - 1);
            std::copy(face.begin(), face.end(), r.begin() + 104);
            if (e.look.screen)
                r[platform::kRichFontScreen] = 0xFF;
            out_.bytes.insert(out_.bytes.end(), r.begin(), r.end());
        }
        // A bulleted object with more than one entry reports the second entry's face as the
        // default, other objects the first.
        const size_t first = text_.bulleted && entries_.size() > 1 ? 1 : 0;
        if (!entries_.empty())
            result_.defaultFace = entries_[first].look.face;
        out_.Byte(platform::kRichSectionMark);
        out_.Zeros(12 * lines);
    }

    // Hundredths of a point divided by 5 are twips: 1200 gives 240. Raised or lowered text is
    // enlarged by a step that depends on its size, so 300 gives 60 + 40 = 100, 600 gives 120 + 60
    // = 180 and 1200 gives 240 + 80 = 320.
    static int FontTwips(const StreamFontEntry& e)
    {
        int twips = e.look.hundredths / 5;
        if (e.styles & (platform::kRichRaised | platform::kRichLowered))
            twips += twips < 80 ? 40 : twips < 140 ? 60 : 80;
        return twips;
    }

    void WriteParagraph()
    {
        const EditorAlignment a = EditorAlignmentFor(text_.alignment, options_.rotatedTurns,
                                                     static_cast<uint32_t>(text_.fontOrientation),
                                                     options_.documentOrientation, options_.documentBit30);
        result_.alignmentCode = a.code;
        result_.alignmentCommand = a.command;
        out_.Byte(platform::kRichSectionMark);
        out_.Word32(1);
        std::vector<uint8_t> r(72, 0);
        // The indent is written only when the columns carry one that is resolved; a negative
        // indent becomes 0.
        if (text_.columns && (text_.columns->flags & text_column_record::kIndentation) && text_.columns->indentation.IsResolved())
            StreamBytes::Put32(r, 8, static_cast<uint32_t>(std::max(0, IndentTwips(text_.columns->indentation.value))));
        // Only definitions 1 to 7 turn the control's bullet on. For others the bit stays off and
        // the id comes from the active kind in the options.
        const bool bullet = text_.bulleted && text_.bulletDefinition >= 1 && text_.bulletDefinition <= 7;
        StreamBytes::Put32(r, 12, static_cast<uint32_t>(a.word) | (bullet ? platform::kRichParaBulletBit : 0));
        StreamBytes::Put32(r, 20, static_cast<uint32_t>(bullet ? BulletIdOfKind(text_.bulletDefinition - 1)
                                                              : BulletIdOfActiveKind(options_.bulletActiveKind)));
        StreamBytes::Put32(r, 52, 0xFFFFFF);
        out_.bytes.insert(out_.bytes.end(), r.begin(), r.end());
    }

    // 625 internal units make 3 twips, so 300000 gives 1440. The product is taken in 64 bits
    // because it can pass the 32-bit range.
    static int IndentTwips(int32_t internal) { return static_cast<int>(int64_t{internal} * 3 / 625); }

    void WriteTabTables()
    {
        out_.Byte(platform::kRichSectionMark);
        // The first table is always blank; an object with tabs adds a second one holding its
        // stops.
        out_.Word32(text_.tabs ? 2 : 1);
        out_.Zeros(platform::kRichTabTableSize);
        if (!text_.tabs)
            return;
        std::vector<int> stops;
        const tab_record& t = *text_.tabs;
        // A nonzero mode means evenly spaced stops, written out as 20 multiples of the interval.
        // Otherwise the listed stops are used, up to the control's maximum.
        if (t.mode != 0) {
            for (int k = 1; k <= 20; ++k)
                stops.push_back(TabStopTwips(static_cast<int32_t>(int64_t{k} * t.interval.value)));
        } else {
            for (int i = 0; i < t.stops.GetSize() && stops.size() < platform::kRichMaxTabs; ++i)
                stops.push_back(TabStopTwips(t.stops[i].value));
        }
        // The table is laid out in 32-bit words: the count, the positions from word 1, and the
        // types from word kRichTabTypes.
        std::vector<uint8_t> r(platform::kRichTabTableSize, 0);
        StreamBytes::Put32(r, 0, static_cast<uint32_t>(stops.size()));
        for (size_t k = 0; k < stops.size(); ++k) {
            StreamBytes::Put32(r, 4 * (1 + k), static_cast<uint32_t>(stops[k]));
            StreamBytes::Put32(r, 4 * (platform::kRichTabTypes + k), platform::kRichTabType);
        }
        out_.bytes.insert(out_.bytes.end(), r.begin(), r.end());
    }

    void WriteStyleAndPage()
    {
        out_.Byte(platform::kRichSectionMark);
        out_.Word32(1);
        out_.Zeros(platform::kRichStyleRecordSize);
        std::vector<uint8_t> page(platform::kRichPageRecordSize, 0);
        page[0] = platform::kRichPageMark;
        page[1] = platform::kRichPageSecondByte;
        page[2] = platform::kRichStreamVersion;
        // Three single bytes open the page record, so its 32-bit fields start at offset 3. Dots
        // times 24 / 5 are twips: 300 dots give 1440.
        StreamBytes::Put32(page, 3, static_cast<uint32_t>(options_.pageWidthDots * 24 / 5));
        StreamBytes::Put32(page, 7, static_cast<uint32_t>(options_.pageHeightDots * 24 / 5));
        StreamBytes::Put32(page, 11, 1);
        StreamBytes::Put32(page, 15, 1);
        out_.bytes.insert(out_.bytes.end(), page.begin(), page.end());
    }

    CFormText& text_;
    EditorFontSource& fonts_;
    const EditorStreamOptions& options_;
    EditorStream result_;
    StreamBytes out_;
    std::vector<R> runs_;
    std::vector<StreamFontEntry> entries_;
    // Runs parallel to runs_: the entry index of each run.
    std::vector<int> entryOfRun_;
};

// Rotated-page remap of codes 0, 1, 3 and 4 by quarter turns 1 to 3.
int RemapForRotatedPage(int code, int turns)
{
    // Rows are codes and columns are turns 1 to 3: code 1 at one turn becomes 4, and code 0 at two
    // turns becomes 1. Code 2 stays as it is, and codes outside 0 to 4 skip the table.
    static constexpr int kRemap[5][3] = {{3, 1, 4}, {4, 0, 3}, {2, 2, 2}, {1, 4, 0}, {0, 3, 1}};
    if (turns < 1 || turns > 3 || code < 0 || code > 4)
        return code;
    return kRemap[code][turns - 1];
}

}  // namespace

EditorAlignment EditorAlignmentFor(int code, int rotatedTurns, uint32_t objectFontModes, bool documentOrientation,
                                   bool documentBit30)
{
    EditorAlignment a;
    // The page rotation is applied first; all later tests look at the remapped code.
    a.code = RemapForRotatedPage(code, rotatedTurns);
    const bool b0 = (objectFontModes & 1) != 0;
    if (a.code == 2) {
        a.word = platform::kRichCentre;
    } else if (a.code == 5) {
        a.word = platform::kRichJustify;
    } else if (b0 == documentOrientation) {
        // The object's bit 0 agrees with the document here. Codes 1 and 4 go right only if the
        // object's remaining bits equal documentBit30, as with modes 2, orientation false and bit
        // 30 true; all other cases fall back to code 0.
        if ((objectFontModes >> 1) == (documentBit30 ? 1u : 0u) && (a.code == 1 || a.code == 4))
            a.word = platform::kRichRight;
        else
            a.code = 0;
    } else if (rotatedTurns != 0) {
        if (a.code == 1)
            a.word = platform::kRichRight;
    } else if (((a.code == 0 || a.code == 3) && documentOrientation) || ((a.code == 1 || a.code == 4) && b0)) {
        // On an unrotated page with differing orientations, the code is folded into 1: code 3 with
        // modes 0 and document orientation true ends as code 1, right aligned, command 658.
        a.word = platform::kRichRight;
        a.code = 1;
    }
    // The command follows the final code, so it has to be chosen after the branches above have
    // changed it.
    a.command = a.code == 1 || a.code == 4 ? 658 : a.code == 2 ? 657 : a.code == 5 ? 663 : 604;
    return a;
}

int BulletIdOfActiveKind(int activeKind)
{
    // Kind 1 maps to 2 and so to id 3. Kinds 0 and 7 and those out of range give id 1.
    static constexpr int kControlKind[] = {0, 2, 3, 1, 4, 5, 6, 0};
    return (activeKind >= 0 && activeKind <= 7 ? kControlKind[activeKind] : 0) + 1;
}

int BulletKindOfId(int id) { return id >= 1 && id <= 7 ? kEditorKindOfBulletId[id - 1] : -1; }

// The inverse of BulletKindOfId, found by search: kind 3 gives id 2. A kind outside 0 to 6 gives
// 0.
int BulletIdOfKind(int kind)
{
    for (int id = 1; id <= 7; ++id)
        if (kEditorKindOfBulletId[id - 1] == kind)
            return id;
    return 0;
}

// Adding 104, about half a twip, rounds positive stops to the nearest twip: 208 gives 936 / 625 =
// 1, where plain division would give 0.
int TabStopTwips(int32_t internal) { return static_cast<int>((int64_t{internal} + 104) * 3 / 625); }

// Cuts off the fraction: 1 twip gives 208, which TabStopTwips turns back into 1.
int32_t TwipsToInternal(int twips) { return static_cast<int32_t>(int64_t{twips} * 625 / 3); }

// The text is not const because building can add an empty run or closing blanks to the object
// itself.
EditorStream BuildEditorStream(CFormText& text, EditorFontSource& fonts, const EditorStreamOptions& options)
{
    return EditorStreamBuilder(text, fonts, options).Build();
}
