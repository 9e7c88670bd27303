/*
 * Edits a rich-text document held as paragraphs of characters with font ids, and answers questions
 * about its lines, selection, fonts and pixel places. A position is a single number that counts
 * one for each character and one for each paragraph end; edits that may cross paragraphs flatten
 * the document into such a sequence, change it and rebuild the paragraphs. Edits call Remember
 * before they touch the paragraphs, so that undo has the earlier state. Loading picks a reader by
 * the first bytes and hands the result to Adopt, which resets caret, selection and undo.
 */
#include "platform/richedit/RichEditControl.h"

#include <algorithm>

#include "platform/richedit/RichEditGeometry.h"
#include "platform/richedit/RichNativeStreamReader.h"
#include "platform/richedit/RichNativeStreamWriter.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"
#include "platform/text/CodePage.h"

namespace platform {

namespace {

constexpr char16_t kLineSeparator = u'\u2028';

// The text as one sequence: a paragraph end is a CR whose font field holds
// the index of the ended paragraph's format in a pool.
struct Flat {
    // Code that walks these must test for CR before it takes the font field for a font id.
    std::vector<RichChar> chars;
    std::vector<RichParagraphFormat> formats;
    // The last paragraph has no CR to carry its format, so it is kept here.
    RichParagraphFormat lastFormat;
};

// Equal formats share one entry. The pool only grows at its end, so indexes already stored in CRs
// stay good when InsertText adds to a pool that Flatten has filled.
uint16_t PoolIndex(std::vector<RichParagraphFormat>& pool, const RichParagraphFormat& format)
{
    const auto it = std::find(pool.begin(), pool.end(), format);
    if (it != pool.end())
        return static_cast<uint16_t>(it - pool.begin());
    pool.push_back(format);
    return static_cast<uint16_t>(pool.size() - 1);
}

// Paragraphs "ab" and "c" become a, b, CR, c, so an index into chars is the same number as a
// position in the control.
Flat Flatten(const std::vector<RichParagraph>& paragraphs)
{
    Flat flat;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const RichParagraph& p = paragraphs[i];
        flat.chars.insert(flat.chars.end(), p.chars.begin(), p.chars.end());
        if (i + 1 < paragraphs.size())
            flat.chars.push_back(RichChar{u'\r', PoolIndex(flat.formats, p.format)});
        else
            flat.lastFormat = p.format;
    }
    return flat;
}

// Undoes Flatten: each CR gives its format to the paragraph being built and opens the next. As a
// format travels with its paragraph's end, erasing the CR between two paragraphs leaves the joined
// one with the format of the second.
std::vector<RichParagraph> Rebuild(const Flat& flat)
{
    // Starting with one paragraph keeps the document from ever having none, even when no
    // characters are left.
    std::vector<RichParagraph> out(1);
    for (const RichChar& ch : flat.chars) {
        if (ch.c == u'\r') {
            out.back().format = flat.formats[ch.font];
            out.emplace_back();
        } else {
            out.back().chars.push_back(ch);
        }
    }
    out.back().format = flat.lastFormat;
    return out;
}

// Text from a byte-order-marked UTF-16 or an 8-bit text, one paragraph a
// line, all in one font.
RichDocument PlainTextDocument(const std::vector<uint8_t>& bytes, std::vector<RichFont> fonts, uint16_t font)
{
    std::u16string text;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // The low byte comes first, so 0x28 0x20 gives U+2028. An odd byte at the end is left out.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    } else {
        text = AnsiToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    RichDocument doc;
    doc.fonts = std::move(fonts);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF is one line end; without the skip an empty paragraph would follow each such
            // line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            doc.paragraphs.emplace_back();
        } else {
            doc.paragraphs.back().chars.push_back(RichChar{c, font});
        }
    }
    return doc;
}

}  // namespace

RichEditControl::RichEditControl() = default;

// Equal fonts share an id. New ones go at the end of the table, so the ids held by characters and
// undo snapshots keep their meaning.
uint16_t RichEditControl::FontId(const RichFont& font)
{
    const auto it = std::find(document_.fonts.begin(), document_.fonts.end(), font);
    if (it != document_.fonts.end())
        return static_cast<uint16_t>(it - document_.fonts.begin());
    document_.fonts.push_back(font);
    return static_cast<uint16_t>(document_.fonts.size() - 1);
}

// Must run before the change it guards. The snapshot holds the paragraphs without the font table,
// which works because their font ids stay valid. A 65th snapshot pushes out the oldest.
void RichEditControl::Remember()
{
    undo_.push_back(document_.paragraphs);
    if (undo_.size() > 64)
        undo_.erase(undo_.begin());
    modified_ = true;
}

bool RichEditControl::LoadContent(const std::vector<uint8_t>& bytes)
{
    // The byte order mark is tested first, so marked UTF-16 goes straight to the plain-text
    // branch. That branch passes on the present font table, because typingFont_ is an index into
    // it.
    const bool unicode = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const std::span<const uint8_t> content(bytes);
    std::optional<RichDocument> doc;
    if (!unicode && LooksLikeRtf(content))
        doc = ReadRtf(content);
    else if (!unicode && HasRichSignature(content))
        doc = ReadRichNativeStream(content);
    else
        doc = PlainTextDocument(bytes, document_.fonts, typingFont_);
    // Nothing has been changed yet, so after a failed read the old document, selection and undo
    // steps remain.
    if (!doc)
        return false;
    Adopt(std::move(*doc));
    return true;
}

void RichEditControl::Adopt(RichDocument document)
{
    document_ = std::move(document);
    // One form of a line break inside a paragraph, whichever reader met it.
    for (RichParagraph& paragraph : document_.paragraphs)
        for (RichChar& ch : paragraph.chars)
            if (ch.c == kLineSeparator)
                ch.c = u'\n';
    const RichParagraph& first = document_.paragraphs.front();
    // An empty first paragraph offers no font, so the old id is kept but held inside the new
    // table: id 5 with 3 fonts becomes 2.
    typingFont_ = first.chars.empty() ? std::min<uint16_t>(typingFont_, static_cast<uint16_t>(document_.fonts.size() - 1)) : first.chars.front().font;
    caret_ = {0, 0};
    selectionFirst_ = selectionLast_ = 0;
    // The old snapshots hold ids of the font table just replaced, so they cannot be restored over
    // this document.
    undo_.clear();
    modified_ = false;
}

std::vector<uint8_t> RichEditControl::FetchContent() const
{
    switch (exchangeFormat_) {
    case kExchangeNative:
        return WriteRichNativeStream(document_);
    case kExchangeRtf:
        return WriteRtf(document_);
    default:
        break;
    }
    // The mark is what makes LoadContent read these bytes as UTF-16 again.
    std::vector<uint8_t> out{0xFF, 0xFE};
    for (char16_t c : Text()) {
        // An LF would end the paragraph when the text is loaded again.
        if (c == u'\n')
            c = kLineSeparator;
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

RichState RichEditControl::GetState() const
{
    RichState s;
    s.lineCount = LineCount();
    if (HasSelection()) {
        s.selectionKind = 2;
        std::tie(s.firstLine, s.firstColumn) = PositionToLineColumn(selectionFirst_);
        // Names the last selected character, not the place behind it: a selection of 0 to 3 in the
        // first line gives columns 0 and 2.
        std::tie(s.lastLine, s.lastColumn) = PositionToLineColumn(selectionLast_ - 1);
    }
    return s;
}

int RichEditControl::LineLength(int line) const
{
    if (line < 0 || line >= LineCount())
        return 0;
    return static_cast<int>(document_.paragraphs[static_cast<size_t>(line)].chars.size());
}

std::u16string RichEditControl::LineText(int line, std::vector<uint16_t>* fontIds) const
{
    std::u16string text;
    if (fontIds)
        fontIds->clear();
    if (line < 0 || line >= LineCount())
        return text;
    for (const RichChar& ch : document_.paragraphs[static_cast<size_t>(line)].chars) {
        text += ch.c;
        if (fontIds)
            fontIds->push_back(ch.font);
    }
    return text;
}

int RichEditControl::LineColumnToPosition(int line, int column) const
{
    line = std::clamp(line, 0, LineCount() - 1);
    int position = 0;
    for (int i = 0; i < line; ++i)
        position += LineLength(i) + 1;
    return position + std::clamp(column, 0, LineLength(line));
}

std::pair<int, int> RichEditControl::PositionToLineColumn(int position) const
{
    int line = 0;
    position = std::max(position, 0);
    while (line + 1 < LineCount() && position > LineLength(line)) {
        position -= LineLength(line) + 1;
        ++line;
    }
    return {line, std::min(position, LineLength(line))};
}

// Limits both ends to the text and puts them in order, so that the first never lies behind the
// last. The caret goes to the greater end, even when the caller named that one first.
bool RichEditControl::SelectPositions(int first, int last)
{
    const int end = LineColumnToPosition(LineCount() - 1, LineLength(LineCount() - 1));
    first = std::clamp(first, 0, end);
    last = std::clamp(last, 0, end);
    if (first > last)
        std::swap(first, last);
    selectionFirst_ = first;
    selectionLast_ = last;
    caret_ = PositionToLineColumn(last);
    return true;
}

bool RichEditControl::Select(int firstLine, int firstColumn, int lastLine, int lastColumn)
{
    // A column of -1 makes the line value an absolute position.
    const int first = firstColumn < 0 ? firstLine : LineColumnToPosition(firstLine, firstColumn);
    const int last = lastColumn < 0 ? lastLine : LineColumnToPosition(lastLine, lastColumn);
    return SelectPositions(first, last);
}

bool RichEditControl::SelectAll()
{
    return SelectPositions(0, LineColumnToPosition(LineCount() - 1, LineLength(LineCount() - 1)));
}

void RichEditControl::SetCaret(int line, int column, bool keepSelection)
{
    // Going to a position and back turns a place outside the text into a real one. FontAtCaret and
    // IsCommandChecked index the paragraphs with the caret's line and rely on this.
    caret_ = PositionToLineColumn(LineColumnToPosition(line, column));
    if (keepSelection)
        return;
    selectionFirst_ = selectionLast_ = LineColumnToPosition(caret_.first, caret_.second);
}

// Takes no snapshot and leaves caret and selection as they were, so its callers call Remember
// before it and set both afterwards.
void RichEditControl::EraseRange(int first, int last)
{
    Flat flat = Flatten(document_.paragraphs);
    first = std::clamp(first, 0, static_cast<int>(flat.chars.size()));
    // The lower limit is first, so a reversed range erases nothing.
    last = std::clamp(last, first, static_cast<int>(flat.chars.size()));
    flat.chars.erase(flat.chars.begin() + first, flat.chars.begin() + last);
    document_.paragraphs = Rebuild(flat);
}

std::u16string RichEditControl::RangeText(int first, int last) const
{
    // Text() has one unit for each position, paragraph ends included, so positions serve as string
    // indexes.
    const std::u16string text = Text();
    first = std::clamp(first, 0, static_cast<int>(text.size()));
    last = std::clamp(last, first, static_cast<int>(text.size()));
    return text.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

bool RichEditControl::DeleteSelection()
{
    if (!HasSelection())
        return false;
    Remember();
    EraseRange(selectionFirst_, selectionLast_);
    // The first position is still good after the erasing, since only text from there on went.
    // SetCaret also empties the selection, whose end may now lie past the text.
    SetCaret(PositionToLineColumn(selectionFirst_).first, PositionToLineColumn(selectionFirst_).second);
    return true;
}

bool RichEditControl::InsertText(std::u16string_view text)
{
    // One snapshot covers both the erasing and the inserting, so a single undo brings the replaced
    // text back.
    Remember();
    int at = selectionFirst_;
    if (HasSelection())
        EraseRange(selectionFirst_, selectionLast_);
    // Flattened only after the erasing, so that the insertion point and the format looked up below
    // belong to the text that is left.
    Flat flat = Flatten(document_.paragraphs);
    at = std::clamp(at, 0, static_cast<int>(flat.chars.size()));
    // New paragraph ends take the format of the paragraph typed into.
    const uint16_t format = PoolIndex(flat.formats, document_.paragraphs[static_cast<size_t>(PositionToLineColumn(at).first)].format);
    std::vector<RichChar> added;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // The CR before it has already made the paragraph end.
        if (c == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue;
        if (c == u'\n')
            c = u'\r';
        added.push_back(RichChar{c, c == u'\r' ? format : typingFont_});
    }
    flat.chars.insert(flat.chars.begin() + at, added.begin(), added.end());
    document_.paragraphs = Rebuild(flat);
    // Counts what was added and not the text's length, because CR LF fills one position: "a\r\nb"
    // moves the caret by 3, not 4.
    const int end = at + static_cast<int>(added.size());
    caret_ = PositionToLineColumn(end);
    selectionFirst_ = selectionLast_ = end;
    return true;
}

// Gives each selected character a changed copy of its font, looked up or added by FontId; changing
// a font in place would alter other characters with the same id. Without a selection only the
// typing font changes, and no undo step is made.
void RichEditControl::ChangeSelectedFonts(const std::function<void(RichFont&)>& change)
{
    if (!HasSelection()) {
        RichFont font = document_.fonts[typingFont_];
        change(font);
        typingFont_ = FontId(font);
        return;
    }
    Remember();
    Flat flat = Flatten(document_.paragraphs);
    for (int i = selectionFirst_; i < selectionLast_ && i < static_cast<int>(flat.chars.size()); ++i) {
        RichChar& ch = flat.chars[static_cast<size_t>(i)];
        // A CR carries a format index here, which must be neither looked up nor replaced as a font
        // id.
        if (ch.c == u'\r')
            continue;
        // A copy, not a reference, since FontId may grow the table and move its fonts.
        RichFont font = document_.fonts[ch.font];
        change(font);
        ch.font = FontId(font);
    }
    document_.paragraphs = Rebuild(flat);
}

void RichEditControl::SetStyle(uint32_t bits, bool on)
{
    ChangeSelectedFonts([bits, on](RichFont& f) { f.styles = on ? (f.styles | bits) : (f.styles & ~bits); });
}

void RichEditControl::SetColour(uint32_t rgb)
{
    ChangeSelectedFonts([rgb](RichFont& f) { f.rgb = rgb; });
}

void RichEditControl::SetTypeface(std::u16string_view face)
{
    ChangeSelectedFonts([face](RichFont& f) { f.face = std::u16string(face); });
}

void RichEditControl::SetSizeTwips(int twips)
{
    ChangeSelectedFonts([twips](RichFont& f) { f.twips = twips; });
}

// Works on the paragraphs directly, as no text moves. With an empty selection both ends fall in
// one paragraph, and that one is changed.
void RichEditControl::SetAlignment(int code)
{
    Remember();
    const int first = PositionToLineColumn(selectionFirst_).first;
    const int last = PositionToLineColumn(selectionLast_).first;
    for (int line = first; line <= last; ++line)
        document_.paragraphs[static_cast<size_t>(line)].format.alignment = code;
}

// Overwrites id 0 in place, so characters that already carry this id take the new look too.
void RichEditControl::SetDefaultFont(const RichFont& font)
{
    document_.fonts[0] = font;
    typingFont_ = 0;
}

void RichEditControl::SetScreenFontMark(int value)
{
    ChangeSelectedFonts([value](RichFont& f) { f.screen = value == 255; });
}

// Ids run from 1 to 7, as 0 means no bullet: kind 0 gives 1, and kind 9 is held at 6 and gives 7.
int RichEditControl::BulletId(int kind) const { return std::clamp(kind, 0, 6) + 1; }

// The character before the caret decides; at column 0 it is the line's first one. After a
// selection within one line, that is the last selected character.
int RichEditControl::FontAtCaret() const
{
    const RichParagraph& p = document_.paragraphs[static_cast<size_t>(caret_.first)];
    if (p.chars.empty())
        return typingFont_;
    const size_t column = static_cast<size_t>(caret_.second);
    return p.chars[column > 0 ? column - 1 : 0].font;
}

std::optional<RichFont> RichEditControl::FontInfo(int id) const
{
    if (id < 0 || id >= static_cast<int>(document_.fonts.size()))
        return std::nullopt;
    return document_.fonts[static_cast<size_t>(id)];
}

std::pair<int, int> RichEditControl::CaretPixels() const
{
    // The geometry is built anew for each call, so it always reflects the present text, zoom and
    // wrap width.
    return RichEditGeometry(document_, zoom_, typingFont_, wrapTwips_).CaretPoint(caret_.first, caret_.second);
}

std::pair<int, int> RichEditControl::LineColumnAtPixels(int x, int y) const
{
    return RichEditGeometry(document_, zoom_, typingFont_, wrapTwips_).LineColumnAt(x, y);
}

std::vector<RichRow> RichEditControl::RowsPixels() const
{
    return RichEditGeometry(document_, zoom_, typingFont_, wrapTwips_).Rows();
}

int RichEditControl::LineHeightPixels(int line) const { return RichEditGeometry(document_, zoom_, typingFont_, wrapTwips_).LineHeight(line); }

int RichEditControl::FindText(std::u16string_view text, int start) const
{
    if (text.empty())
        return -1;
    const std::u16string all = Text();
    // A start past the end finds nothing. The result is a position that SelectPositions and
    // ReplaceRange can take as it is.
    const size_t at = all.find(text, static_cast<size_t>(std::max(start, 0)));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

bool RichEditControl::ReplaceRange(int start, int& end, std::u16string_view text)
{
    // The new text takes the look of the first character it replaces, not
    // the typing look (which a line's first character may not share).
    const uint16_t typing = typingFont_;
    const Flat flat = Flatten(document_.paragraphs);
    // An empty range, or one that starts at a paragraph end, has no such character, and the typing
    // font stays in use.
    if (start >= 0 && start < end && start < static_cast<int>(flat.chars.size()) &&
        flat.chars[static_cast<size_t>(start)].c != u'\r')
        typingFont_ = flat.chars[static_cast<size_t>(start)].font;
    // InsertText replaces the selection, so the range has to be selected first.
    SelectPositions(start, end);
    InsertText(text);
    typingFont_ = typing;
    // After the insertion the selection is empty and stands behind the new text. Replacing 2 to 5
    // with "xy" sets end to 4, where a search can go on.
    end = selectionFirst_;
    return true;
}

bool RichEditControl::IsCommandEnabled(int id) const
{
    switch (id) {
    case kRichCommandCut:
    case kRichCommandCopy:
        return HasSelection();
    case kRichCommandPaste:
        return !clipboard_.empty();
    case kRichCommandUndo:
        return !undo_.empty();
    default:
        return true;
    }
}

// Styles are read from the font FontAtCaret gives, and alignment from the caret's paragraph.
bool RichEditControl::IsCommandChecked(int id) const
{
    const RichFont& font = document_.fonts[static_cast<size_t>(FontAtCaret())];
    const int alignment = document_.paragraphs[static_cast<size_t>(caret_.first)].format.alignment;
    switch (id) {
    case kRichCommandUnderline: return (font.styles & kRichUnderline) != 0;
    case kRichCommandItalic: return (font.styles & kRichItalic) != 0;
    case kRichCommandSuperscript: return (font.styles & kRichRaised) != 0;
    case kRichCommandSubscript: return (font.styles & kRichLowered) != 0;
    case kRichCommandDoubleUnderline: return (font.styles & kRichDoubleUnderline) != 0;
    case kRichCommandLeft: return alignment == kRichLeft;
    case kRichCommandCentre: return alignment == kRichCentre;
    case kRichCommandRight: return alignment == kRichRight;
    case kRichCommandJustify: return alignment == kRichJustify;
    case kRichCommandRuler: return rulerShown_;
    case kRichCommandParagraphMarkers: return markersShown_;
    default: return false;
    }
}

int RichEditControl::Command(int id)
{
    // A style command turns the style on unless every character has it.
    auto toggle = [this, id](uint32_t bits) { SetStyle(bits, !IsCommandChecked(id)); };
    switch (id) {
    case kRichCommandCut:
        if (!HasSelection())
            return 0;
        // The text has to be taken before DeleteSelection removes it.
        clipboard_ = RangeText(selectionFirst_, selectionLast_);
        DeleteSelection();
        return 1;
    case kRichCommandCopy:
        if (!HasSelection())
            return 0;
        clipboard_ = RangeText(selectionFirst_, selectionLast_);
        return 1;
    case kRichCommandPaste:
        return InsertText(clipboard_) ? 1 : 0;
    case kRichCommandUndo:
        if (undo_.empty())
            return 0;
        document_.paragraphs = undo_.back();
        undo_.pop_back();
        // The caret may lie past the end of the restored text. SetCaret brings it back inside and
        // empties the selection, whose positions belonged to the text just undone.
        SetCaret(caret_.first, caret_.second);
        return 1;
    case kRichCommandUnderline: toggle(kRichUnderline); return 1;
    case kRichCommandItalic: toggle(kRichItalic); return 1;
    case kRichCommandSuperscript: toggle(kRichRaised); return 1;
    case kRichCommandSubscript: toggle(kRichLowered); return 1;
    case kRichCommandDoubleUnderline: toggle(kRichDoubleUnderline); return 1;
    case kRichCommandDefault:
    case kRichCommandLeft: SetAlignment(kRichLeft); return 1;
    case kRichCommandCentre: SetAlignment(kRichCentre); return 1;
    case kRichCommandRight: SetAlignment(kRichRight); return 1;
    case kRichCommandJustify: SetAlignment(kRichJustify); return 1;
    case kRichCommandRuler: rulerShown_ = !rulerShown_; return 1;
    case kRichCommandParagraphMarkers: markersShown_ = !markersShown_; return 1;
    default: return 0;
    }
}

// Puts a CR between paragraphs and none after the last, so an index into the result equals a
// position. A line break inside a paragraph stays an LF, which keeps the two apart.
std::u16string RichEditControl::Text() const
{
    std::u16string text;
    for (size_t i = 0; i < document_.paragraphs.size(); ++i) {
        if (i > 0)
            text += u'\r';
        for (const RichChar& ch : document_.paragraphs[i].chars)
            text += ch.c;
    }
    return text;
}

}  // namespace platform
