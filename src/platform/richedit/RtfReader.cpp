/*
 * Parses RTF in a single pass into a RichDocument, giving nothing when the group structure or an
 * escape is broken. Step takes one byte at a time and sends it to the group, control or text
 * handlers; control words are looked up in a sorted table and carried out by Apply. A stack of
 * groups holds the destination and the current formatting, so closing a group restores what held
 * before it. Text bytes wait in pending_ until Flush decodes them with the current font's code
 * page, which must happen before the group or the formatting changes. Emit then adds each
 * character to the last paragraph, with a font id made on demand from the font and colour tables.
 */
#include "platform/richedit/RtfReader.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/CodePage.h"

namespace platform {

namespace {

// Bounds the group stack, where each level holds a full copy of the formatting; deeper nesting
// fails the read.
constexpr size_t kMaxDepth = 1024;
// Letters beyond this are read but not kept. Each name in kWords is shorter, so a cut word cannot
// match one by accident.
constexpr size_t kMaxWordLength = 32;
// Half points, so 24 is 12 points, which FontFor turns into 240 twips.
constexpr int kDefaultHalfPoints = 24;

// Where the bytes of a group go. A nested group inherits the value, so the inner groups of a font
// table still feed the font table, and those of a skipped group stay skipped.
enum class Dest { Text, FontTable, ColourTable, Skip, Numbering, NumberingText };

enum class RtfWord {
    Ansi, AnsiCodePage, Background, Bin, Blue, Bold, BulletChar, CharSet, Colour, ColourTable, DefaultFont,
    DoubleUnderline, EmDash, EmSpace, EnDash, EnSpace, FirstIndent, Font, FontSize, FontTable, Green, Italic,
    LeftDoubleQuote, LeftIndent, LeftQuote, Line, Mac, NoSuperSub, Par, Pard, Pc, Pca, Plain, QuarterSpace,
    AlignCentre, AlignJustify, AlignLeft, AlignRight, Red, RightDoubleQuote, RightIndent, RightQuote, Skip,
    Sub, Super, Tab, TabStop, Underline, UnderlineNone, Unicode, UnicodeSkip, Numbering, NumberingBullet,
    NumberingTextBefore,
};

struct WordEntry {
    std::string_view name;
    RtfWord word;
};

// Sorted by name for the binary search.
constexpr std::array kWords = std::to_array<WordEntry>({
    {"annotation", RtfWord::Skip}, {"ansi", RtfWord::Ansi}, {"ansicpg", RtfWord::AnsiCodePage}, {"atnauthor", RtfWord::Skip},
    {"atnid", RtfWord::Skip}, {"b", RtfWord::Bold}, {"bin", RtfWord::Bin}, {"bkmkend", RtfWord::Skip}, {"bkmkstart", RtfWord::Skip},
    {"blue", RtfWord::Blue}, {"bullet", RtfWord::BulletChar}, {"cb", RtfWord::Background}, {"cf", RtfWord::Colour},
    {"chcbpat", RtfWord::Background}, {"colorschememapping", RtfWord::Skip}, {"colortbl", RtfWord::ColourTable},
    {"comment", RtfWord::Skip}, {"datastore", RtfWord::Skip}, {"deff", RtfWord::DefaultFont}, {"emdash", RtfWord::EmDash},
    {"emspace", RtfWord::EmSpace}, {"endash", RtfWord::EnDash}, {"enspace", RtfWord::EnSpace}, {"f", RtfWord::Font},
    {"fcharset", RtfWord::CharSet}, {"fi", RtfWord::FirstIndent}, {"filetbl", RtfWord::Skip}, {"fldinst", RtfWord::Skip},
    {"fonttbl", RtfWord::FontTable}, {"footer", RtfWord::Skip}, {"footerf", RtfWord::Skip}, {"footerl", RtfWord::Skip},
    {"footerr", RtfWord::Skip}, {"footnote", RtfWord::Skip}, {"fs", RtfWord::FontSize}, {"generator", RtfWord::Skip},
    {"green", RtfWord::Green}, {"header", RtfWord::Skip}, {"headerf", RtfWord::Skip}, {"headerl", RtfWord::Skip},
    {"headerr", RtfWord::Skip}, {"highlight", RtfWord::Background}, {"i", RtfWord::Italic}, {"info", RtfWord::Skip},
    {"latentstyles", RtfWord::Skip}, {"ldblquote", RtfWord::LeftDoubleQuote}, {"li", RtfWord::LeftIndent},
    {"line", RtfWord::Line}, {"listoverridetable", RtfWord::Skip}, {"listtable", RtfWord::Skip}, {"lquote", RtfWord::LeftQuote},
    {"mac", RtfWord::Mac}, {"nonshppict", RtfWord::Skip}, {"nosupersub", RtfWord::NoSuperSub}, {"object", RtfWord::Skip},
    {"par", RtfWord::Par}, {"pard", RtfWord::Pard}, {"pc", RtfWord::Pc}, {"pca", RtfWord::Pca}, {"pgdsctbl", RtfWord::Skip},
    {"pict", RtfWord::Skip}, {"plain", RtfWord::Plain},
    {"pn", RtfWord::Numbering}, {"pnlvlblt", RtfWord::NumberingBullet}, {"pntext", RtfWord::Skip},
    {"pntxtb", RtfWord::NumberingTextBefore}, {"qc", RtfWord::AlignCentre}, {"qj", RtfWord::AlignJustify},
    {"ql", RtfWord::AlignLeft}, {"qmspace", RtfWord::QuarterSpace}, {"qr", RtfWord::AlignRight},
    {"rdblquote", RtfWord::RightDoubleQuote}, {"red", RtfWord::Red}, {"revtbl", RtfWord::Skip}, {"ri", RtfWord::RightIndent},
    {"rquote", RtfWord::RightQuote}, {"rsidtbl", RtfWord::Skip}, {"stylesheet", RtfWord::Skip}, {"sub", RtfWord::Sub},
    {"super", RtfWord::Super}, {"tab", RtfWord::Tab}, {"tc", RtfWord::Skip}, {"themedata", RtfWord::Skip}, {"tx", RtfWord::TabStop},
    {"txe", RtfWord::Skip}, {"u", RtfWord::Unicode}, {"uc", RtfWord::UnicodeSkip}, {"ul", RtfWord::Underline},
    {"uldb", RtfWord::DoubleUnderline}, {"ulnone", RtfWord::UnderlineNone}, {"xe", RtfWord::Skip},
});

// The comparison is strict, so a duplicate name fails the build as well as one out of order.
constexpr bool WordsSorted()
{
    for (size_t i = 1; i < kWords.size(); ++i)
        if (!(kWords[i - 1].name < kWords[i].name))
            return false;
    return true;
}
static_assert(WordsSorted());

// Case matters, as it does in RTF. A word not in the table gives nothing and ControlWord ignores
// it, though the text after it is kept unless the word was starred.
std::optional<RtfWord> FindWord(std::string_view name)
{
    const auto it = std::lower_bound(kWords.begin(), kWords.end(), name, [](const WordEntry& e, std::string_view n) { return e.name < n; });
    if (it == kWords.end() || it->name != name)
        return std::nullopt;
    return it->word;
}

// Code pages of the font character sets; 0 is the document's own.
int CodePageOfCharSet(int charSet)
{
    switch (charSet) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

// Formatting as the control words state it, by table number. FontFor resolves it only when a
// character is emitted, and the equality serves the cache in FontIdFor.
struct CharFormat {
    int font = -1;  // -1: the default font
    int halfPoints = kDefaultHalfPoints;
    uint32_t styles = 0;
    int colour = 0;  // colour table index; 0 automatic
    int background = 0;
    bool operator==(const CharFormat&) const = default;
};

struct Group {
    Dest dest = Dest::Text;
    bool opening = true;  // nothing read in the group yet: a destination may follow
    bool starred = false;  // \* leads the group: skipped unless its destination is ours
    CharFormat ch;
    RichParagraphFormat para;
    int uc = 1;
};

struct FontEntry {
    std::u16string name;
    // 0 when the entry names no character set with a page of its own; CodePageOf then takes the
    // document's page as it stands at the time of decoding.
    int codePage = 0;
};

class RtfReader {
public:
    explicit RtfReader(std::span<const uint8_t> in) : in_(in) {}

    // Good for one call, since it moves the document out. The input must be one complete outer
    // group, with nothing but space or NULs around it: an unclosed group, or text after the last
    // brace, gives nothing.
    std::optional<RichDocument> Read()
    {
        doc_.fonts.clear();
        size_t start = 0;
        while (start < in_.size() && IsSpace(in_[start]))
            ++start;
        pos_ = start;
        while (ok_ && pos_ < in_.size() && !closed_)
            Step();
        if (!ok_ || !closed_ || !OnlySpaceLeft())
            return std::nullopt;
        // Fonts are otherwise added only when a character is emitted, so a document without text
        // would have none.
        if (doc_.fonts.empty())
            doc_.fonts.push_back(FontFor(CharFormat{}));
        return std::move(doc_);
    }

private:
    static bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0; }
    static bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
    static int HexValue(uint8_t c)
    {
        if (IsDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool OnlySpaceLeft() const
    {
        return std::all_of(in_.begin() + static_cast<std::ptrdiff_t>(pos_), in_.end(), IsSpace);
    }

    Group& Top() { return groups_.back(); }

    void Step()
    {
        const uint8_t c = in_[pos_++];
        // Top() needs a group on the stack. This check ensures one for every handler below except
        // OpenGroup, which copes with an empty stack itself.
        if (groups_.empty() && c != '{') {
            ok_ = false;
            return;
        }
        switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': Control(); break;
        case '\r':
        // Line breaks in the source carry no meaning. They neither flush the pending bytes nor end
        // the chance for a destination word.
        case '\n': break;
        case '\t': TabCharacter(); break;
        default: Byte(c, false); break;
        }
    }

    void OpenGroup()
    {
        // The waiting bytes belong to the outer group and must be decoded in its font.
        Flush();
        skip_ = 0;
        if (groups_.size() >= kMaxDepth) {
            ok_ = false;
            return;
        }
        // Starts as a copy of the enclosing group, which is how formatting is inherited.
        groups_.push_back(groups_.empty() ? Group{} : Top());
        Top().opening = true;
    }

    void CloseGroup()
    {
        // Must run before the pop, while the group whose font applies is still on top.
        Flush();
        skip_ = 0;
        // Saves an entry that had no closing ';'. After a normal entry the fields are already
        // reset and this does nothing.
        if (Top().dest == Dest::FontTable)
            CommitFont();
        const bool numbering = Top().dest == Dest::Numbering;
        groups_.pop_back();
        // The bullet belongs to the paragraph around the \pn group, so it is set after the pop, on
        // the outer group. That makes it last until \pard or the end of that group.
        if (numbering && !groups_.empty() && numberingBullet_)
            Top().para.bullet = RtfBulletIdOfChar(numberingChar_);
        closed_ = groups_.empty();
    }

    void TabCharacter()
    {
        Top().opening = false;
        if (Consumed())
            return;
        Flush();
        Emit(u'\t');
    }

    // A unit of a \u fallback is dropped; true when this one was.
    bool Consumed()
    {
        if (skip_ == 0)
            return false;
        --skip_;
        return true;
    }

    void Control()
    {
        if (pos_ >= in_.size()) {
            ok_ = false;
            return;
        }
        const uint8_t c = in_[pos_];
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++pos_;
        if (c == '\'') {
            // Exactly two hex digits are required, so \'e9 gives the byte 0xE9 while \'e or \'eg
            // fails the whole read.
            if (pos_ + 2 > in_.size() || HexValue(in_[pos_]) < 0 || HexValue(in_[pos_ + 1]) < 0) {
                ok_ = false;
                return;
            }
            const uint8_t value = static_cast<uint8_t>(HexValue(in_[pos_]) * 16 + HexValue(in_[pos_ + 1]));
            pos_ += 2;
            // Goes in without a flush, so that the two halves of a double-byte character, as in
            // \'82\'a0 under code page 932, are decoded together.
            Byte(value, true);
            return;
        }
        if (c == '{' || c == '}' || c == '\\') {
            Byte(c, true);
            return;
        }
        Flush();
        const bool opening = std::exchange(Top().opening, false);
        if (Top().dest == Dest::Skip || Consumed())
            return;
        switch (c) {
        case '*':  // the destination word that follows decides
            if (opening) {
                Top().starred = true;
                // Put back so that the word after \* still counts as the first in its group.
                Top().opening = true;
            }
            break;
        case '~': Emit(u'\u00A0'); break;
        case '_': Emit(u'\u2011'); break;
        case '\r':
        case '\n': Paragraph(); break;
        default: break;  // optional hyphens, index entries and the like
        }
    }

    void ControlWord()
    {
        std::string name;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) {
            if (name.size() < kMaxWordLength)
                name += static_cast<char>(in_[pos_]);
            ++pos_;
        }
        bool negative = false;
        // A '-' is a sign only when a digit follows; otherwise it stays in the input and is read
        // as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        bool hasParam = false;
        int64_t value = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            // Capping at each digit keeps the number from overflowing, however long it is, and
            // lets both it and its negative fit an int.
            value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), 0x7FFFFFFF);
            ++pos_;
        }
        // One space ends the word and is no text; a second one is.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        const int param = static_cast<int>(negative ? -value : value);
        // Text before the word must be decoded and emitted under the formatting that the word may
        // be about to change.
        Flush();
        const std::optional<RtfWord> word = FindWord(name);
        // Comes before the test for skipped groups, because the raw bytes may hold braces or
        // backslashes that would upset the group count even there. The length is checked against
        // what is left of the input.
        if (word == RtfWord::Bin) {
            // Binary data is skipped wherever it stands.
            if (!hasParam || param < 0 || static_cast<size_t>(param) > in_.size() - pos_)
                ok_ = false;
            else
                pos_ += static_cast<size_t>(param);
            return;
        }
        const bool opening = std::exchange(Top().opening, false);
        // After \*, any word but \pn turns the group into a skipped one, even a destination that
        // would be read without the star.
        if (std::exchange(Top().starred, false) && opening && word != RtfWord::Numbering)
            Top().dest = Dest::Skip;
        if (!word || Top().dest == Dest::Skip || Consumed())
            return;
        if (IsDestination(*word) && !opening)
            return;  // a destination word stands first in its group
        Apply(*word, hasParam, param);
    }

    void Apply(RtfWord word, bool hasParam, int param)
    {
        Group& g = Top();
        // A switch word without a number turns its style on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasParam || param != 0;
        auto style = [&g](uint32_t bits, bool set) { g.ch.styles = set ? (g.ch.styles | bits) : (g.ch.styles & ~bits); };
        switch (word) {
        case RtfWord::Ansi: codePage_ = 1252; break;
        case RtfWord::Mac: codePage_ = 10000; break;
        case RtfWord::Pc: codePage_ = 437; break;
        case RtfWord::Pca: codePage_ = 850; break;
        // Font names are decoded as their entries end, so the page must be known before the font
        // table.
        case RtfWord::AnsiCodePage: if (param > 0) codePage_ = param; break;
        case RtfWord::DefaultFont: defaultFont_ = param; break;
        case RtfWord::UnicodeSkip: g.uc = std::clamp(param, 0, 16); break;
        case RtfWord::Unicode:
            if (!hasParam)
                break;
            Emit(static_cast<char16_t>(param < 0 ? param + 0x10000 : std::min(param, 0xFFFF)));
            skip_ = g.uc;
            break;
        case RtfWord::FontTable: g.dest = Dest::FontTable; break;
        case RtfWord::ColourTable: g.dest = Dest::ColourTable; break;
        case RtfWord::Skip: g.dest = Dest::Skip; break;
        case RtfWord::Numbering:
            g.dest = Dest::Numbering;
            numberingBullet_ = false;
            numberingChar_ = 0;
            break;
        case RtfWord::NumberingBullet: numberingBullet_ = numberingBullet_ || g.dest == Dest::Numbering; break;
        case RtfWord::NumberingTextBefore: g.dest = g.dest == Dest::Numbering ? Dest::NumberingText : Dest::Skip; break;
        case RtfWord::Font:
            if (g.dest == Dest::FontTable) {
                // Within the font table \f begins an entry, so whatever was gathered for the one
                // before is stored first.
                CommitFont();
                fontNumber_ = param;
            } else {
                g.ch.font = param;
            }
            break;
        case RtfWord::CharSet: if (g.dest == Dest::FontTable) fontCodePage_ = CodePageOfCharSet(param); break;
        case RtfWord::Red: red_ = std::clamp(param, 0, 255); break;
        case RtfWord::Green: green_ = std::clamp(param, 0, 255); break;
        case RtfWord::Blue: blue_ = std::clamp(param, 0, 255); break;
        case RtfWord::Par: Paragraph(); break;
        case RtfWord::Line: Emit(u'\n'); break;
        case RtfWord::Tab: Emit(u'\t'); break;
        case RtfWord::Pard: g.para = RichParagraphFormat{}; break;
        case RtfWord::Plain: g.ch = CharFormat{}; break;
        case RtfWord::Bold: style(kRichBold, on); break;
        case RtfWord::Italic: style(kRichItalic, on); break;
        case RtfWord::Underline: style(kRichUnderline, on); if (!on) style(kRichDoubleUnderline, false); break;
        case RtfWord::DoubleUnderline: style(kRichDoubleUnderline, on); break;
        case RtfWord::UnderlineNone: style(kRichUnderline | kRichDoubleUnderline, false); break;
        // Raised and lowered exclude each other, so the opposite bit is cleared whether the word
        // turns its own on or off.
        case RtfWord::Super: style(kRichLowered, false); style(kRichRaised, on); break;
        case RtfWord::Sub: style(kRichRaised, false); style(kRichLowered, on); break;
        case RtfWord::NoSuperSub: style(kRichRaised | kRichLowered, false); break;
        // \fs0 or a negative size gives the default. The cap of 3276 half points is 32760 twips,
        // which still fits a signed 16-bit number.
        case RtfWord::FontSize: g.ch.halfPoints = param > 0 ? std::min(param, 3276) : kDefaultHalfPoints; break;
        case RtfWord::Colour: g.ch.colour = param; break;
        case RtfWord::Background: g.ch.background = param; break;
        case RtfWord::AlignLeft: g.para.alignment = kRichLeft; break;
        case RtfWord::AlignCentre: g.para.alignment = kRichCentre; break;
        case RtfWord::AlignRight: g.para.alignment = kRichRight; break;
        case RtfWord::AlignJustify: g.para.alignment = kRichJustify; break;
        case RtfWord::LeftIndent: g.para.leftIndent = param; break;
        case RtfWord::RightIndent: g.para.rightIndent = param; break;
        case RtfWord::FirstIndent: g.para.firstIndent = param; break;
        case RtfWord::TabStop: AddTab(g.para.tabs, param); break;
        case RtfWord::EmDash: Emit(u'\u2014'); break;
        case RtfWord::EnDash: Emit(u'\u2013'); break;
        case RtfWord::EmSpace: Emit(u'\u2003'); break;
        case RtfWord::EnSpace: Emit(u'\u2002'); break;
        case RtfWord::QuarterSpace: Emit(u'\u2005'); break;
        case RtfWord::LeftQuote: Emit(u'\u2018'); break;
        case RtfWord::RightQuote: Emit(u'\u2019'); break;
        case RtfWord::LeftDoubleQuote: Emit(u'\u201C'); break;
        case RtfWord::RightDoubleQuote: Emit(u'\u201D'); break;
        case RtfWord::BulletChar: Emit(u'\u2022'); break;
        case RtfWord::Bin: break;
        }
    }

    static bool IsDestination(RtfWord w)
    {
        return w == RtfWord::Skip || w == RtfWord::FontTable || w == RtfWord::ColourTable || w == RtfWord::Numbering
               || w == RtfWord::NumberingTextBefore;
    }

    // Keeps the stops sorted and distinct: 1440, 720, 1440 leaves {720, 1440}. Once kRichMaxTabs
    // are held, further ones are dropped, wherever they would have stood.
    static void AddTab(std::vector<int>& tabs, int position)
    {
        const auto at = std::lower_bound(tabs.begin(), tabs.end(), position);
        if (tabs.size() < kRichMaxTabs && (at == tabs.end() || *at != position))
            tabs.insert(at, position);
    }

    // A byte of text, raw or escaped; an escaped ';' never ends a table entry.
    void Byte(uint8_t b, bool escaped)
    {
        Group& g = Top();
        g.opening = false;
        switch (g.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (b == ';' && !escaped)
                CommitFont();
            else
                fontName_ += static_cast<char>(b);
            return;
        case Dest::ColourTable:
            if (b == ';')
                CommitColour();
            return;
        case Dest::Numbering:
            return;
        case Dest::NumberingText:
            // Only the first byte counts, so 0 doubles as the sign that none has been read yet.
            if (numberingChar_ == 0)
                numberingChar_ = b;
            return;
        case Dest::Text:
            // Comes before the control character test, so even a byte that would be dropped anyway
            // uses up a unit of the fallback.
            if (Consumed())
                return;
            if (b < 0x20 && !escaped)
                return;
            pending_ += static_cast<char>(b);
            return;
        }
    }

    void CommitFont()
    {
        // An entry with a number but no name is still stored, since its character set matters to
        // CodePageOf; FontFor then leaves the default face.
        if (fontNumber_ >= 0 || !fontName_.empty()) {
            std::string name = fontName_;
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            while (!name.empty() && name.front() == ' ')
                name.erase(name.begin());
            // The font's own page decodes its name, and the document's page only stands in. The
            // entry keeps the unmodified fontCodePage_, so 0 still means the document's page
            // later.
            const int page = fontCodePage_ != 0 ? fontCodePage_ : codePage_;
            fontTable_[fontNumber_] = FontEntry{CodePageToUtf16(name, page), fontCodePage_};
        }
        fontNumber_ = -1;
        fontName_.clear();
        fontCodePage_ = 0;
    }

    void CommitColour()
    {
        // An entry without any component, such as the lone ';' that often leads the table, is the
        // automatic colour. Otherwise missing components count as 0 and red takes the low byte:
        // \red255\green128\blue0 gives 0x0080FF.
        colours_.push_back(red_ < 0 && green_ < 0 && blue_ < 0
                ? std::nullopt
                : std::optional<uint32_t>(static_cast<uint32_t>(std::max(red_, 0) | (std::max(green_, 0) << 8) | (std::max(blue_, 0) << 16))));
        red_ = green_ = blue_ = -1;
    }

    int CodePageOf(const CharFormat& ch) const
    {
        const auto it = fontTable_.find(ch.font < 0 ? defaultFont_ : ch.font);
        return it != fontTable_.end() && it->second.codePage != 0 ? it->second.codePage : codePage_;
    }

    void Flush()
    {
        if (pending_.empty())
            return;
        // Uses the formatting of the top group, so callers flush before they push, pop or apply a
        // word.
        const std::u16string text = CodePageToUtf16(pending_, CodePageOf(Top().ch));
        pending_.clear();
        for (const char16_t c : text)
            Emit(c);
    }

    std::optional<uint32_t> ColourAt(int index) const
    {
        // Index 0 is automatic even when the table gives it a colour. FontFor turns nothing into
        // black for text and white for the background.
        if (index <= 0 || static_cast<size_t>(index) >= colours_.size())
            return std::nullopt;
        return colours_[static_cast<size_t>(index)];
    }

    RichFont FontFor(const CharFormat& ch) const
    {
        RichFont font;
        const auto it = fontTable_.find(ch.font < 0 ? defaultFont_ : ch.font);
        if (it != fontTable_.end() && !it->second.name.empty())
            font.face = it->second.name;
        font.twips = ch.halfPoints * 10;
        font.styles = ch.styles;
        font.rgb = ColourAt(ch.colour).value_or(0);
        font.background = ColourAt(ch.background).value_or(kRichWhite);
        return font;
    }

    uint16_t FontIdFor(const CharFormat& ch)
    {
        // Runs of text share one format, so this spares a font build and a linear search for
        // nearly each character.
        if (lastFormat_ && *lastFormat_ == ch)
            return lastFontId_;
        const RichFont font = FontFor(ch);
        // Searched by the finished font, so formats that differ only in table numbers, such as two
        // entries with the same colour, share an id.
        auto it = std::find(doc_.fonts.begin(), doc_.fonts.end(), font);
        // Ids are 16 bits wide, which allows 65536 fonts, 0 to 0xFFFF. A new font beyond that
        // falls back to id 0.
        if (it == doc_.fonts.end() && doc_.fonts.size() <= 0xFFFF) {
            doc_.fonts.push_back(font);
            it = doc_.fonts.end() - 1;
        }
        lastFormat_ = ch;
        lastFontId_ = it == doc_.fonts.end() ? 0 : static_cast<uint16_t>(it - doc_.fonts.begin());
        return lastFontId_;
    }

    // A NUL is no text (a plain text drops it at its end): left out, as a CR is.
    void Emit(char16_t c)
    {
        if (Top().dest != Dest::Text || c == u'\r' || c == u'\0')
            return;
        RichParagraph& p = doc_.paragraphs.back();
        p.chars.push_back(RichChar{c, FontIdFor(Top().ch)});
        // Set with every character because the last paragraph may end without a \par. Where there
        // is one, Paragraph has the final say.
        p.format = Top().para;
    }

    // Ends the current paragraph with the format in force at this point, so words after its text
    // still count. It opens the next one at once, so a \par at the very end leaves an empty last
    // paragraph.
    void Paragraph()
    {
        if (Top().dest != Dest::Text)
            return;
        doc_.paragraphs.back().format = Top().para;
        doc_.paragraphs.emplace_back();
    }

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    // Once false it stays false: Read stops at the next step and returns nothing.
    bool ok_ = true;
    bool closed_ = false;
    std::vector<Group> groups_;
    bool numberingBullet_ = false;  // the \pn group being read is a bullet
    uint8_t numberingChar_ = 0;     // its first text byte
    RichDocument doc_;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    int skip_ = 0;
    std::string pending_;
    std::map<int, FontEntry> fontTable_;
    int fontNumber_ = -1;
    std::string fontName_;
    int fontCodePage_ = 0;
    std::vector<std::optional<uint32_t>> colours_;
    // -1 marks a component not given, which CommitColour needs to tell the automatic colour from
    // black.
    int red_ = -1, green_ = -1, blue_ = -1;
    std::optional<CharFormat> lastFormat_;
    uint16_t lastFontId_ = 0;
};

}  // namespace

// Tests the lead only, so ReadRtf may still reject the rest. Unlike Read, it does not step over
// leading NULs.
bool LooksLikeRtf(std::span<const uint8_t> bytes)
{
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    constexpr std::string_view kLead = "{\\rtf";
    // i never passes the size, so the subtraction cannot wrap, and the length test comes first
    // because equal reads the full lead.
    return bytes.size() - i >= kLead.size() && std::equal(kLead.begin(), kLead.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
}

std::optional<RichDocument> ReadRtf(std::span<const uint8_t> bytes) { return RtfReader(bytes).Read(); }

}  // namespace platform
