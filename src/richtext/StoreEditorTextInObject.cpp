/*
 * Replaces a text object's runs, underline record, bullets, indentation, tab stops and frame with
 * what the rich edit control holds. The control's native stream is parsed into fonts and lines,
 * and each font is resolved once to a document font and colour slot. A line goes first through
 * FieldNameCheck, which may rewrite field names in it, and then through LineReader, which appends
 * runs to one shared vector. Change flags and paragraph settings are worked out before the runs
 * enter the object; splitting, reordering and bullets then work on the object's own runs. Sizing
 * comes last, as it compares the finished text with a copy taken at the start.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/TextConversion.h"
#include "model/DataFileState.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FontTableBits.h"
#include "model/ComputeTextObjectExtent.h"
#include "platform/richedit/RichNativeStreamReader.h"
#include "model/ApplyTextTabStops.h"
#include "richtext/CTer.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"
#include "model/TextRecordDefaults.h"
#include "richtext/TextRunDirection.h"
#include "richtext/TextRunOperations.h"
#include "richtext/TextLayoutRecords.h"
#include "richtext/TextTabSplit.h"
#include "model/TextRunComparison.h"
#include "model/MeasurementValues.h"
#include "units/Length.h"

namespace {

using R = text_data_record;
using platform::RichFont;

// With the grey option this colour counts as white, both as a text colour and as a background.
constexpr uint32_t kReadGrey = 0xDEC8C8;
// A background of exactly this value makes the font opaque. It is tested before reversal, so it is
// never taken for the colour of reversed text.
constexpr uint32_t kReadOpaque = 0xFEFEFE;

// What one font of the control becomes in the document. The entries keep the order of the
// control's font table, so a character's font number is also its index here.
struct ReadFont {
    int documentFont = 1;
    int colourSlot = 0;
    uint32_t styles = 0;
};

int ReadHundredths(const RichFont& f)
{
    // Twips times 5 are hundredths of a point. A size of zero or less becomes 12 points, and a
    // positive one is at least 40 twips, which is 200.
    int hundredths = f.twips <= 0 ? 1200 : std::max(f.twips, 40) * 5;
    // Raised and lowered text loses a step that depends on its size: 240 twips give 1200 and then
    // 800, 120 twips give 600 and then 300. Below 300 nothing is taken off.
    if (f.styles & (platform::kRichRaised | platform::kRichLowered))
        hundredths -= hundredths >= 1000 ? 400 : hundredths >= 600 ? 300 : hundredths >= 300 ? 200 : 0;
    return hundredths;
}

ReadFont ResolveReadFont(const RichFont& f, EditorFontSource& fonts, bool grey)
{
    EditorFontLook look;
    look.face = f.face.empty() ? CString(u"Arial") : f.face;
    look.hundredths = ReadHundredths(f);
    look.bold = (f.styles & platform::kRichBold) != 0;
    look.italic = (f.styles & platform::kRichItalic) != 0;
    look.screen = f.screen;
    uint32_t colour = f.rgb;
    if (grey && colour == kReadGrey)
        colour = platform::kRichWhite;
    if (f.background == kReadOpaque) {
        look.opaque = true;
    } else if (f.background != platform::kRichWhite && (colour == platform::kRichWhite || (grey && f.background == kReadGrey))) {
        // Reversed: the colour is the background's.
        look.reverse = true;
        // White text on a blue background is stored as reversed text in blue. When the text is not
        // white, a coloured background is dropped, except for the grey one under the grey option,
        // which reverses to white.
        colour = grey && f.background == kReadGrey ? platform::kRichWhite : f.background;
    }
    ReadFont out;
    out.documentFont = fonts.FontFor(look);
    out.colourSlot = fonts.ColourSlot(colour);
    out.styles = f.styles;
    return out;
}

// One line of the control's content as runs, split where the font changes.
class LineReader {
public:
    // The three arguments are kept as references and must outlive the reader.
    LineReader(std::vector<R>& runs, const std::vector<ReadFont>& fonts, const EditorReadOptions& options)
        : runs_(runs), fonts_(fonts), options_(options)
    {
    }

    // `unfinishedName`: the line ends inside a "$$" field name, which goes
    // on in the next line (a soft end).
    void Read(const platform::RichParagraph& line, bool unfinishedName = false)
    {
        bool marker = false;
        bool breakByte = false;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const char16_t c = line.chars[i].c;
            // Control bytes pass through here too, so a run is open in current_ before anything
            // below adds text or closes it.
            StartOrSplit(line.chars[i].font);
            if (c == kEditorLineEndMarker) {
                marker = true;
            } else if (c == kEditorBreakByte) {
                // The marker and break bytes add no text. They are only remembered, and decide the
                // line-end flags after the loop.
                breakByte = true;
            } else if (c == u'\n' && !options_.paragraphFlag) {
                // Without the paragraph flag a line feed closes the run with neither line-end bit
                // set, and the next character opens a new one. With the flag it stays in the text
                // until SplitRunsAtLineFeeds runs on the object.
                Finish(current_.flags);
                open_ = false;
            } else if (c == u'\\' && Escape(line, i)) {
                continue;
            } else if (c == u'\t' || c == u'\n' || c >= 16) {
                // Tabs, line feeds and codes from 16 up are kept; other control codes are dropped.
                // A backslash that starts no valid escape also lands here and stays as typed.
                current_.text += c;
            }
        }
        // An empty line, or one whose last character closed its run, still yields one empty run in
        // the last font used, so no line of the control is lost.
        if (!open_)
            StartOrSplit(lastFont_);
        // The first match wins: an unfinished field name forces a soft end even where a marker or
        // break byte was seen, and a break byte outranks the marker.
        uint32_t ends = 0;
        if (unfinishedName)
            ends = R::kSoftLineEnd;
        else if (breakByte)
            ends = R::kBreakMarker | R::kHardLineEnd;
        else if (marker)
            ends = R::kHardLineEnd;
        else if (!options_.fromView)
            ends = R::kSoftLineEnd;
        else
            ends = R::kHardLineEnd;  // the editor wraps by itself: its lines are the user's
        // The old line-end bits are cleared first, so only the kind chosen above remains beside
        // the underline and shift bits.
        Finish((current_.flags & ~(R::kHardLineEnd | R::kSoftLineEnd | R::kBreakMarker)) | ends);
        open_ = false;
    }

private:
    // "\xHH" and "\uHHHH" stand for the character of that code.
    bool Escape(const platform::RichParagraph& line, size_t& i)
    {
        if (i + 1 >= line.chars.size())
            return false;
        const char16_t kind = line.chars[i + 1].c;
        const size_t digits = kind == u'x' ? 2 : kind == u'u' ? 4 : 0;
        // The last digit must lie inside the line: "\x4" at the end of a line fails here and
        // remains plain text.
        if (digits == 0 || i + 1 + digits >= line.chars.size())
            return false;
        unsigned value = 0;
        for (size_t k = 0; k < digits; ++k) {
            const char16_t d = line.chars[i + 2 + k].c;
            const int v = d >= u'0' && d <= u'9' ? d - u'0' : d >= u'a' && d <= u'f' ? d - u'a' + 10
                        : d >= u'A' && d <= u'F' ? d - u'A' + 10 : -1;
            // Nothing has been added and the index has not moved yet, so the caller can still read
            // the backslash as an ordinary character.
            if (v < 0)
                return false;
            value = value * 16 + static_cast<unsigned>(v);
        }
        current_.text += static_cast<char16_t>(value);
        // This leaves the index on the last digit, and the caller's loop steps past it. For "\x41"
        // at index 0 it becomes 3 and reading goes on at 4. The digits' own fonts are not looked
        // at; the character takes the backslash's run.
        i += 1 + digits;
        return true;
    }

    // Keeps one run open for as long as the font number stays the same. Two numbers that resolve
    // to the same document font still split the run.
    void StartOrSplit(uint16_t font)
    {
        if (open_ && font != lastFont_) {
            // A run cut by a font change carries the soft end bit; the line's real end is set only
            // on its last run, in Read.
            Finish((current_.flags & ~(R::kHardLineEnd | R::kSoftLineEnd)) | R::kSoftLineEnd);
            open_ = false;
        }
        if (open_)
            return;
        InitTextDataRecord(current_, CString());
        // The flags start from zero, so that only the styles below and the later end and change
        // bits are set.
        current_.flags = 0;
        // A font number past the table takes the last entry.
        const ReadFont& f = fonts_[std::min<size_t>(font, fonts_.size() - 1)];
        current_.fontNumber = static_cast<int16_t>(f.documentFont);
        // A negative slot is stored as colour 0.
        current_.colour = static_cast<uint32_t>(std::max(f.colourSlot, 0));
        if (f.styles & (platform::kRichUnderline | platform::kRichDoubleUnderline))
            current_.flags |= R::kUnderlined;
        if (f.styles & platform::kRichRaised)
            current_.flags |= R::kSuperscript;
        if (f.styles & platform::kRichLowered)
            current_.flags |= R::kSubscript;
        lastFont_ = font;
        open_ = true;
    }

    void Finish(uint32_t flags)
    {
        // The flags are replaced, not added to, so callers pass the bits to keep. Both lengths
        // come from the finished text, so text must not be added after this.
        current_.flags = flags;
        current_.length = static_cast<uint16_t>(current_.text.size());
        current_.lengthPlus1 = static_cast<uint16_t>(current_.text.size() + 1);
        runs_.push_back(current_);
    }

    std::vector<R>& runs_;
    const std::vector<ReadFont>& fonts_;
    const EditorReadOptions& options_;
    R current_;
    // Also gives an empty line its font, as that has no character to take one from.
    uint16_t lastFont_ = 0;
    bool open_ = false;
};

// Flag 0 where the font changes, flag 1 where the colour does.
void MarkFontAndColourChanges(std::vector<R>& runs)
{
    // No run has been seen yet, so the first one sets its font; colour 0 is taken as already in
    // force.
    int font = -1;
    uint32_t colour = 0;
    for (R& run : runs) {
        run.flags &= ~(R::kSetsFont | R::kSetsColour);
        if (run.fontNumber != font)
            run.flags |= R::kSetsFont;
        font = run.fontNumber;
        // Colours 3, 3, 0 become 3 with the flag, 0 without it and 0 with it. A zero without the
        // flag means the colour before it goes on, so colour and flag must be read together.
        if (run.colour != colour)
            run.flags |= R::kSetsColour;
        else
            run.colour = 0;
        colour = run.SetsColour() ? run.colour : colour;
    }
}

void ReadUnderlineRecord(CFormText& text, const std::vector<R>& runs, const std::vector<ReadFont>& fonts,
                         const platform::RichDocument& content)
{
    const auto first = std::find_if(runs.begin(), runs.end(), [](const R& r) { return (r.flags & R::kUnderlined) != 0; });
    if (first == runs.end()) {
        text.underline = std::unique_ptr<underline_record>();
        return;
    }
    // A run has a single underline bit, so double underlining is looked up in the control's fonts.
    // One such character anywhere makes the record double for the whole text.
    bool isDouble = false;
    for (const platform::RichParagraph& p : content.paragraphs)
        for (const platform::RichChar& c : p.chars)
            if (c.font < fonts.size() && (fonts[c.font].styles & platform::kRichDoubleUnderline)) {
                isDouble = true;
                break;
            }
    // An existing record keeps its other settings; only bit 0 is rewritten.
    underline_record record = text.underline ? *text.underline : underline_record{};
    record.flags = (record.flags & ~1u) | (isDouble ? 1u : 0u);
    text.underline = std::make_unique<underline_record>(record);
}

// The first-line indent of one paragraph (twips) that sets one.
struct IndentRecord {
    int paragraph = 0;
    int firstLine = 0;
};

void ReadParagraphSettings(CFormText& text, const platform::RichDocument& content, const EditorReadOptions& options)
{
    // The first paragraph with a recognised bullet and the first with tab stops decide for the
    // whole object; later ones are ignored.
    int bulletKind = -1;
    std::vector<IndentRecord> indents;
    const std::vector<int>* stops = nullptr;
    for (size_t i = 0; i < content.paragraphs.size(); ++i) {
        const platform::RichParagraph& p = content.paragraphs[i];
        if (bulletKind < 0 && p.format.bullet != 0)
            bulletKind = BulletKindOfId(p.format.bullet);
        if (p.format.firstIndent != 0)
            indents.push_back({static_cast<int>(i), p.format.firstIndent});
        if (!stops && !p.format.tabs.empty())
            stops = &p.format.tabs;
    }
    // The set sorts the indents and drops repeats, so paragraphs that share one indent raise no
    // question. Paragraphs without an indent are not counted.
    std::set<int> firstIndents;
    for (const IndentRecord& indent : indents)
        firstIndents.insert(indent.firstLine);
    if (bulletKind >= 0) {
        text.bulleted = 1;
        // Definitions count from 1 here. Without any bullet in the control, only an object with
        // definition 1 to 7 has its bullets switched off; another definition is left alone.
        text.bulletDefinition = bulletKind + 1;
    } else if (text.bulletDefinition >= 1 && text.bulletDefinition <= 7) {
        text.bulleted = 0;
    }
    if (options.paragraphFlag && !firstIndents.empty()) {
        const uint32_t unit = (text.columns ? *text.columns : *NewTextColumnRecord()).indentation.Unit();
        std::optional<value_unit> indent;
        // Several different indents are put to the callback, and no answer leaves the indentation
        // as it was. Without a callback the smallest is taken.
        if (firstIndents.size() > 1 && options.chooseIndentation) {
            const std::vector<int> choices(firstIndents.begin(), firstIndents.end());
            if (const std::optional<EditorIndentChoice> chosen = options.chooseIndentation(choices, unit))
                indent = value_unit::Resolved(Length::FromDots(chosen->dots).MilliDots(), chosen->unit);
        } else {
            indent = value_unit::Resolved(TwipsToInternal(*firstIndents.begin()), unit);
        }
        if (indent) {
            if (!text.columns)
                text.columns = NewTextColumnRecord();
            text.columns->flags |= text_column_record::kIndentation;
            text.columns->indentation = *indent;
        }
    }
    if (!stops)
        return;
    if (!text.tabs)
        text.tabs = std::make_unique<tab_record>();
    tab_record& t = *text.tabs;
    // Stops at 720, 1440 and 2160 twips are even, with a gap of 720; two stops always are. The
    // distance of the first stop from the margin is not compared.
    bool even = stops->size() >= 2;
    for (size_t k = 1; k + 1 < stops->size() && even; ++k)
        even = (*stops)[k + 1] - (*stops)[k] == (*stops)[1] - (*stops)[0];
    t.stops.RemoveAll();
    // An object already using an interval keeps doing so when the stops are even, in its own unit.
    // Otherwise it changes to mode 0 with each stop listed in inches.
    if (t.mode != 0 && even) {
        t.interval = value_unit::Resolved(TwipsToInternal((*stops)[1] - (*stops)[0]), t.interval.Unit());
        return;
    }
    t.mode = 0;
    for (const int twips : *stops)
        t.stops.Add(value_unit::Resolved(TwipsToInternal(twips), UnitInch));
}

// Field references typed into a wrapping text of a document with a data
// definition: a known name marks the text; a name known only in another
// case is offered once per name (15157) and, on Yes, written as the field's.
class FieldNameCheck {
public:
    // An inactive check returns false for each line and changes nothing.
    FieldNameCheck(CDravikDoc& doc, bool active) : doc_(doc), active_(active) {}

    // True when the line ends inside a "$$" name.
    bool Check(platform::RichParagraph& line)
    {
        if (!active_)
            return false;
        auto& chars = line.chars;
        // The line-end marker and other control bytes end the line's text.
        size_t end = chars.size();
        while (end > 0 && chars[end - 1].c < 0x20 && chars[end - 1].c != u'\t')
            --end;
        size_t from = 0;
        // The name collected so far is extended up to the dot. A line without text leaves it
        // pending. A name joined this way must match exactly; no other case is offered, since its
        // first part has already been read into runs.
        if (pending_) {
            // A name cut by the line end goes on here.
            while (from < end && chars[from].c != u'.' && pending_->size() < kNameChars)
                *pending_ += chars[from++].c;
            if (from == end && pending_->size() < kNameChars)
                return true;
            if (from < end && chars[from].c == u'.' && doc_.FindDataFieldIndex(*pending_) >= 0)
                found = true;
            pending_.reset();
        }
        for (size_t i = from; i + 1 < end; ++i) {
            if (chars[i].c != u'$' || chars[i + 1].c != u'$')
                continue;
            // For "$$name." at index 0 the name starts at 2 and the dot is at 6.
            const size_t start = i + 2;
            size_t dot = start;
            while (dot < end && chars[dot].c != u'.' && dot - start < kNameChars)
                ++dot;
            // The line ran out before a dot, so the part read is held for the next line and the
            // caller gives this line a soft end.
            if (dot == end) {
                pending_.emplace();
                for (size_t k = start; k < dot; ++k)
                    *pending_ += chars[k].c;
                return true;
            }
            if (chars[dot].c != u'.')
                continue;  // too long for a name
            CString name;
            for (size_t k = start; k < dot; ++k)
                name += chars[k].c;
            const CString stored = Resolve(name);
            if (!stored.empty() && stored != name) {
                // The new spelling takes the font of the name's first character, so a name typed
                // in mixed fonts becomes one run.
                const uint16_t font = chars[start].font;
                chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(start),
                            chars.begin() + static_cast<std::ptrdiff_t>(dot));
                std::vector<platform::RichChar> replacement;
                for (const char16_t c : stored)
                    replacement.push_back({c, font});
                chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(start), replacement.begin(),
                             replacement.end());
                // The end and the dot move with the replaced name, so the scan goes on behind it
                // even if the length changed.
                end = end + stored.size() - (dot - start);
                dot = start + stored.size();
            }
            i = dot;
        }
        return false;
    }

    bool found = false;  // a known field or variable was named

private:
    static constexpr size_t kNameChars = 127;

    // The name to write: the typed one when known, the field's when the user
    // takes it; empty when it names nothing.
    CString Resolve(const CString& name)
    {
        if (doc_.FindDataFieldIndex(name) >= 0) {
            found = true;
            return name;
        }
        if (declined_.count(name))
            return {};
        std::string narrow;
        // The search ignores case and hands back the field's stored spelling through its second
        // argument.
        if (doc_.DataState.fields.FindDataFieldIndexNoCase(ToASCII(name), &narrow) < 0)
            return {};
        const CString stored(narrow.begin(), narrow.end());
        // Answers are remembered by the spelling typed, so a repeat in this edit is settled
        // without asking again.
        if (!accepted_.count(name)) {
            const platform::FormatArg args[] = {platform::FormatArg(name), platform::FormatArg(stored)};
            if (!AskYesNo(FormatMessageText(kFieldNameQuestion, args), CString(), platform::MessageIcon::Question)) {
                declined_.insert(name);
                return {};
            }
            accepted_.insert(name);
        }
        found = true;
        return stored;
    }

    static constexpr uint32_t kFieldNameQuestion = 15157;
    CDravikDoc& doc_;
    bool active_;
    std::optional<CString> pending_;  // a name the last line ended in
    std::set<CString> accepted_;
    std::set<CString> declined_;
};

// A data box, or a text naming fields, keeps its vertical flag in step with
// its turn, and the alignment codes that go with the flag.
void MatchVerticalFlagToTurn(CFormText& text)
{
    const bool turned = text.rotation == 1 || text.rotation == 3;
    if (text.direction == 1 && !turned) {
        text.direction = 0;
        // Codes 0 and 1 pair with 3 and 4; centre and justified are the same in both directions
        // and stay.
        if (text.alignment == 4)
            text.alignment = 1;
        else if (text.alignment == 3)
            text.alignment = 0;
    } else if (text.direction == 0 && turned) {
        text.direction = 1;
        if (text.alignment == 1)
            text.alignment = 4;
        else if (text.alignment == 0)
            text.alignment = 3;
    }
}

// What the frame rule looks at: an edit that changed neither the text nor
// its measure keeps its frame, so the object still equals its copy (a text
// measured 0 wide would otherwise widen by 30 dots at every edit).
struct StoredTextBefore {
    OCArray<R> runs;
    uint16_t measuredWidth = 0;
    uint16_t measuredHeight = 0;
};

// The frame follows the measure, or the first column of a wrapping object.
// True when the measured width and height were swapped for a turned box.
bool ApplyStoredFrame(CDravikDoc& doc, CFormText& text, bool wrapping)
{
    const bool dataBox = dynamic_cast<const CFormDataBox*>(&text) != nullptr;
    const bool columns = wrapping && text.columns && text.columns->widths.GetSize() > 0;
    if (!columns || text.IsBarcode()) {
        ComputeTextObjectExtent(doc, text, 0);
        // Text with no measured width widens the frame by 30; otherwise the frame takes the
        // measured height or width, depending on whether the font mode bit differs from the text's
        // orientation.
        if (text.measuredWidth == 0)
            text.frameWidth = static_cast<uint16_t>(text.frameWidth + 30);
        else
            text.frameWidth = FontModeBitDiffers(doc.GetFontModeFlags(), static_cast<uint32_t>(text.fontOrientation))
                                  ? text.measuredHeight
                                  : text.measuredWidth;
        return false;
    }
    // A negative column width counts as 0. In a turned data box the column runs along the height,
    // so it sets the frame height instead.
    const auto first = static_cast<uint16_t>(std::max(0, ResolveValueUnitDots(doc, text.columns->widths[0])));
    if (text.rotation == 0 || text.rotation == 2 || !dataBox) {
        text.frameWidth = first;
        return false;
    }
    text.frameHeight = first;
    std::swap(text.measuredWidth, text.measuredHeight);
    return true;
}

// The frame, then the line layout and measure; texts that name fields are
// laid out once merged, and a data box is measured once merged.
void SizeStoredText(CDravikDoc& doc, CFormText& text, bool wrapping, bool fieldReferences,
                    const StoredTextBefore& before)
{
    // Saved before ApplyStoredFrame overwrites them, for the case where nothing changed.
    const uint16_t frameWidth = text.frameWidth;
    const uint16_t frameHeight = text.frameHeight;
    const bool swapped = ApplyStoredFrame(doc, text, wrapping);
    if (!fieldReferences) {
        if (wrapping)
            ApplyTextTabStops(doc, text, false);
        if (!dynamic_cast<const CFormDataBox*>(&text))
            ComputeTextObjectExtent(doc, text, 0);
    }
    // The measure as taken, before any swap for a turned box.
    const uint16_t width = swapped ? text.measuredHeight : text.measuredWidth;
    const uint16_t height = swapped ? text.measuredWidth : text.measuredHeight;
    // Both the measure and the runs must match the earlier copy. The measured values are written
    // back as well, which undoes the swap of a turned box.
    if (width == before.measuredWidth && height == before.measuredHeight &&
        AreTextRunsEqual(&doc, text.runs, before.runs)) {
        text.frameWidth = frameWidth;
        text.frameHeight = frameHeight;
        text.measuredWidth = before.measuredWidth;
        text.measuredHeight = before.measuredHeight;
    }
}

}  // namespace

bool StoreEditorTextInObject(CTer& editor, CDravikDoc& doc, CFormText& text, EditorFontSource& fonts,
                             const EditorReadOptions& options)
{
    platform::RichEditControl& control = editor.Control();
    control.SetExchangeFormat(platform::RichEditControl::kExchangeNative);
    // The exchange format has to be set before the content is fetched, because the reader below
    // parses only the native stream.
    const std::vector<uint8_t> stream = control.FetchContent();
    const std::optional<platform::RichDocument> content = platform::ReadRichNativeStream(stream);
    // Nothing in the object has been touched yet, so a stream that can't be read leaves it as it
    // was.
    if (!content) {
        ReportError(doc, 15034);
        return false;
    }
    // Must be copied before the alignment, runs and measure change, as SizeStoredText compares
    // against it.
    StoredTextBefore before{text.runs, text.measuredWidth, text.measuredHeight};
    // The value 9 means that no alignment is pending.
    if (options.pendingAlignment != 9)
        text.alignment = options.pendingAlignment;
    // Decided once, here: a column record that ReadParagraphSettings creates for an indent later
    // does not turn this text into a wrapping one.
    const bool wrapping = text.columnWidthOn && text.columns;
    if (wrapping)
        text.columns->flags |= text_column_record::kNewRecord;

    std::vector<ReadFont> readFonts;
    for (const RichFont& f : content->fonts)
        readFonts.push_back(ResolveReadFont(f, fonts, options.greyForWhite));

    std::vector<R> runs;
    LineReader reader(runs, readFonts, options);
    FieldNameCheck names(doc, wrapping && !doc.DataState.fields.rows.IsEmpty());
    bool truncated = false;
    for (const platform::RichParagraph& line : content->paragraphs) {
        // A copy, since the line may be cut and FieldNameCheck may rewrite names in it.
        platform::RichParagraph read = line;
        if (read.chars.size() > static_cast<size_t>(kEditorMaxLineFonts) || runs.size() >= static_cast<size_t>(kEditorMaxRuns)) {
            truncated = true;
            // Once the run limit is reached the remaining lines are dropped; an overlong line is
            // only shortened. Either way the user gets one warning and the store still succeeds.
            if (runs.size() >= static_cast<size_t>(kEditorMaxRuns))
                break;
            read.chars.resize(kEditorMaxLineFonts);
        }
        // The check comes before the read, so that runs are built from the corrected names and the
        // line's end is known.
        const bool unfinished = names.Check(read);
        reader.Read(read, unfinished);
    }
    if (truncated)
        ReportWarning(doc, 15245);
    // The limit is tested only between lines, so the last line read may have gone past it.
    if (runs.size() > static_cast<size_t>(kEditorMaxRuns))
        runs.resize(kEditorMaxRuns);
    MarkFontAndColourChanges(runs);
    ReadUnderlineRecord(text, runs, readFonts, *content);
    ReadParagraphSettings(text, *content, options);

    text.runs.RemoveAll();
    bool tabs = false;
    for (const R& run : runs) {
        // One tab anywhere sends the whole text through SplitTextRunsAtTabs.
        tabs = tabs || run.text.find(u'\t') != CString::npos;
        text.runs.Add(run);
    }
    if (options.paragraphFlag)
        SplitRunsAtLineFeeds(text.runs);
    if (names.found)
        MergeSoftBrokenRuns(text.runs);
    if (tabs)
        SplitTextRunsAtTabs(doc, text);
    if (text.rightToLeft)
        ReorderRunsRightToLeft(doc, text, text.runs);
    if (options.fromView && text.bulleted)
        AddBulletsToText(doc, text, -1);
    if (names.found || dynamic_cast<const CFormDataBox*>(&text))
        MatchVerticalFlagToTurn(text);
    // The fonts the runs now set are in use, as a load of the form would
    // mark them: an output run draws no text in a font not marked used.
    for (const R& run : text.runs)
        if (run.SetsFont())
            MarkFontUsed(doc, run.fontNumber);
    // Runs after every step that changes the runs, so that the measure and the comparison see
    // their final form.
    SizeStoredText(doc, text, wrapping, names.found, before);
    return true;
}
