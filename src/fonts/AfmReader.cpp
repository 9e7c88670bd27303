/*
 * Parses Adobe font metrics text and defines a document font from it. ReadAfmFile loads the bytes
 * and widens them to text; ParseAfmFile then runs the section parsers in file order over one
 * AfmTokens, whose position is the only state they share. Each section parser stops just behind
 * its end word, where the next one goes on. DefineFontFromAfm turns the result into the document's
 * font statement, from which the font record is made, and the kerning pairs replace the document's
 * table last. Malformed content is marked and read past where possible, while text that ends too
 * early rejects the file.
 */
#include "fonts/AfmReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>

#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/DocumentFonts.h"
#include "fonts/Type1FontRegistration.h"
#include "model/font_record.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/FontStatement.h"

namespace {

// In ascending code-unit order, searched by bisection; "None" also answers
// every word not found.
constexpr std::u16string_view kKeywords[] = {
    u"Ascender", u"B", u"C", u"CC", u"CapHeight", u"Comment", u"Descender", u"EncodingScheme", u"EndCharMetrics",
    u"EndComposites", u"EndFontMetrics", u"EndKernData", u"EndKernPairs", u"EndTrackKern", u"FamilyName",
    u"FontBBox", u"FontName", u"FullName", u"IsFixedPitch", u"ItalicAngle", u"KP", u"KPX", u"L", u"N", u"Notice",
    u"PCC", u"StartCharMetrics", u"StartComposites", u"StartFontMetrics", u"StartKernData", u"StartKernPairs",
    u"StartTrackKern", u"StdHW", u"StdVW", u"TrackKern", u"UnderlinePosition", u"UnderlineThickness", u"Version",
    u"W", u"WX", u"Weight", u"XHeight", u"None"};
static_assert(std::size(kKeywords) == 43);

// The order has to match kKeywords, because Lookup casts an index of that array to this type:
// "KPX" is found at index 21, which is kwKPX. A new keyword goes into both at the same sorted
// place, and the count in the assertion changes with it.
enum Keyword {
    kwAscender, kwB, kwC, kwCC, kwCapHeight, kwComment, kwDescender, kwEncodingScheme, kwEndCharMetrics,
    kwEndComposites, kwEndFontMetrics, kwEndKernData, kwEndKernPairs, kwEndTrackKern, kwFamilyName, kwFontBBox,
    kwFontName, kwFullName, kwIsFixedPitch, kwItalicAngle, kwKP, kwKPX, kwL, kwN, kwNotice, kwPCC,
    kwStartCharMetrics, kwStartComposites, kwStartFontMetrics, kwStartKernData, kwStartKernPairs, kwStartTrackKern,
    kwStdHW, kwStdVW, kwTrackKern, kwUnderlinePosition, kwUnderlineThickness, kwVersion, kwW, kwWX, kwWeight,
    kwXHeight, kwNone
};

Keyword Lookup(std::u16string_view word)
{
    // The closing "None" is out of sorting order and therefore kept out of the bisection.
    const auto end = std::end(kKeywords) - 1;
    const auto it = std::lower_bound(std::begin(kKeywords), end, word);
    return it != end && *it == word ? static_cast<Keyword>(it - std::begin(kKeywords)) : kwNone;
}

// Glyph names of codes 0..255: control names, then ISO Latin-1 with the
// exceptions of this table (unassigned codes as "C" and three digits, the
// acute name before the grave one).
constexpr std::u16string_view kGlyphNames[256] = {
    u"NUL", u"SOH", u"STX", u"ETX", u"EOT", u"ENQ", u"ACK", u"BEL", u"BS", u"HT", u"LF", u"VT", u"FF", u"CR", u"SO",
    u"SI", u"DLE", u"DC1", u"DC2", u"DC3", u"DC4", u"NAK", u"SYN", u"ETB", u"CAN", u"EM", u"SUB", u"ESC", u"FS",
    u"GS", u"RS", u"US",
    u"space", u"exclam", u"quotedbl", u"numbersign", u"dollar", u"percent", u"ampersand", u"quotesingle",
    u"parenleft", u"parenright", u"asterisk", u"plus", u"comma", u"minus", u"period", u"slash", u"zero", u"one",
    u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine", u"colon", u"semicolon", u"less",
    u"equal", u"greater", u"question", u"at", u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K",
    u"L", u"M", u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z", u"bracketleft",
    u"backslash", u"bracketright", u"asciicircum", u"underscore", u"quoteleft", u"a", u"b", u"c", u"d", u"e", u"f",
    u"g", u"h", u"i", u"j", u"k", u"l", u"m", u"n", u"o", u"p", u"q", u"r", u"s", u"t", u"u", u"v", u"w", u"x",
    u"y", u"z", u"braceleft", u"bar", u"braceright", u"asciitilde", u"C127",
    u"C128", u"C129", u"C130", u"C131", u"C132", u"C133", u"C134", u"C135", u"C136", u"C137", u"C138", u"C139",
    u"C140", u"C141", u"C142", u"C143", u"dotlessi", u"grave", u"acute", u"circumflex", u"tilde", u"macron",
    u"breve", u"dotaccent", u"dieresis", u"C153", u"ring", u"cedilla", u"C156", u"hungarumlaut", u"ogonek",
    u"caron", u"C160", u"exclamdown", u"cent", u"sterling", u"currency", u"yen", u"brokenbar", u"section", u"C168",
    u"copyright", u"ordfeminine", u"guillemotleft", u"logicalnot", u"hyphen", u"registered", u"C175", u"degree",
    u"plusminus", u"twosuperior", u"threesuperior", u"C180", u"mu", u"paragraph", u"periodcentered", u"C184",
    u"onesuperior", u"ordmasculine", u"guillemotright", u"onequarter", u"onehalf", u"threequarters",
    u"questiondown", u"Aacute", u"Agrave", u"Acircumflex", u"Atilde", u"Adieresis", u"Aring", u"AE", u"Ccedilla",
    u"Eacute", u"Egrave", u"Ecircumflex", u"Edieresis", u"Iacute", u"Igrave", u"Icircumflex", u"Idieresis",
    u"Eth", u"Ntilde", u"Oacute", u"Ograve", u"Ocircumflex", u"Otilde", u"Odieresis", u"multiply", u"Oslash",
    u"Uacute", u"Ugrave", u"Ucircumflex", u"Udieresis", u"Yacute", u"Thorn", u"germandbls", u"aacute", u"agrave",
    u"acircumflex", u"atilde", u"adieresis", u"aring", u"ae", u"ccedilla", u"eacute", u"egrave", u"ecircumflex",
    u"edieresis", u"iacute", u"igrave", u"icircumflex", u"idieresis", u"eth", u"ntilde", u"oacute", u"ograve",
    u"ocircumflex", u"otilde", u"odieresis", u"divide", u"oslash", u"uacute", u"ugrave", u"ucircumflex",
    u"udieresis", u"yacute", u"thorn", u"ydieresis"};

// One weight name of the metrics file with the class stored in the font flags. The italic mark is
// set only for names that say so themselves.
struct WeightRow {
    std::u16string_view name;
    int weightClass;
    bool italic;
};
constexpr WeightRow kWeights[] = {{u"Medium", 7, false},      {u"Book", 7, false},       {u"Regular", 7, false},
                                  {u"Roman", 7, false},       {u"Titling", 7, false},    {u"Bold", 10, false},
                                  {u"Semibold", 9, false},    {u"Demi", 9, false},       {u"Demi Italic", 9, true},
                                  {u"DemiOblique", 9, true},  {u"Light", 4, false}};

constexpr size_t kFontNameChars = 32;
constexpr size_t kFontFileChars = 260;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Tokens of the file: words between blanks, line ends, ',' and ';'; a ':'
// ends a word, and met first is a word of its own.
class AfmTokens {
public:
    explicit AfmTokens(std::u16string_view text) : text_(text) {}

    // The views returned point into the text given to the constructor, which must outlive them.
    // "Weight: Bold" yields "Weight" and "Bold", since the colon that ends a word is consumed with
    // it. A comma is skipped only ahead of a word; within one, as in "a,b", it stays.
    std::optional<std::u16string_view> Next()
    {
        while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == u',' || text_[pos_] == u';'))
            ++pos_;
        if (pos_ >= text_.size())
            return std::nullopt;
        if (text_[pos_] == u':')
            return text_.substr(pos_++, 1);
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != u':' && text_[pos_] != u';')
            ++pos_;
        const std::u16string_view word = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == u':')
            ++pos_;
        return word;
    }

    // Stops in front of the line end, so a key without a value gives an empty text. Word, Int and
    // Real would instead go on to the first word of the next line.
    CString RestOfLine()
    {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n')
            ++pos_;
        return CString(text_.substr(start, pos_ - start));
    }

    // Conversion stops at the first character that does not fit, so "12.7" gives 12 and a word
    // without leading digits gives 0. The end of the input also gives 0; the caller's loop then
    // finds no further word and reports the early end.
    int32_t Int()
    {
        const auto word = Next();
        return word ? static_cast<int32_t>(std::strtol(platform::Utf16ToUtf8(*word).c_str(), nullptr, 10)) : 0;
    }
    double Real()
    {
        const auto word = Next();
        return word ? std::strtod(platform::Utf16ToUtf8(*word).c_str(), nullptr) : 0.0;
    }
    CString Word()
    {
        const auto word = Next();
        return word ? CString(*word) : CString();
    }

private:
    std::u16string_view text_;
    size_t pos_ = 0;
};

// Positive, so that the tests for negative codes do not take it for an error: EndFontMetrics was
// met before the section that was looked for.
constexpr int kEndOfFile = 1;

// Until StartCharMetrics: -1 after a marked error, 0; 1 at EndFontMetrics;
// -2 at the end of the input.
int ParseGlobal(AfmTokens& in, AfmGlobalInfo& g)
{
    bool error = false;
    // An unknown key only marks an error and reading goes on. Its values are then looked up as
    // keys themselves, which normally marks the error again but does no further harm unless one of
    // them is a keyword.
    while (const auto word = in.Next()) {
        switch (Lookup(*word)) {
        case kwStartFontMetrics: g.afmVersion = in.Word(); break;
        case kwFontName: g.fontName = in.Word(); break;
        case kwFullName: g.fullName = in.RestOfLine(); break;
        case kwFamilyName: g.familyName = in.RestOfLine(); break;
        case kwWeight: g.weight = in.RestOfLine(); break;
        case kwItalicAngle:
            g.italicAngle = in.Real();
            // strtod also accepts words for infinity and not-a-number, so the value is tested for
            // being finite before its range.
            if (!std::isfinite(g.italicAngle) || std::fabs(g.italicAngle) > 90)
                error = true;
            break;
        // Every word other than exactly "false" counts as fixed pitch, and so does a value missing
        // at the end of the input.
        case kwIsFixedPitch: g.isFixedPitch = in.Word() != u"false"; break;
        case kwFontBBox:
            for (int32_t& v : g.fontBBox)
                v = in.Int();
            break;
        case kwUnderlinePosition: g.underlinePosition = in.Int(); break;
        case kwUnderlineThickness: g.underlineThickness = in.Int(); break;
        case kwVersion: g.version = in.Word(); break;
        case kwNotice: g.notice = in.RestOfLine(); break;
        case kwEncodingScheme: g.encodingScheme = in.Word(); break;
        case kwCapHeight: g.capHeight = in.Int(); break;
        case kwXHeight: g.xHeight = in.Int(); break;
        case kwAscender: g.ascender = in.Int(); break;
        case kwDescender: g.descender = in.Int(); break;
        case kwComment: in.RestOfLine(); break;
        case kwStdHW:
        // The value is read and dropped; left in place it would be looked up as a key and mark an
        // error.
        case kwStdVW: in.Next(); break;
        // Returns without regard to an error marked so far, so a file that has only global
        // information ends as good.
        case kwEndFontMetrics: return kEndOfFile;
        case kwStartCharMetrics: return error ? kAfmParseError : kAfmOk;
        default: error = true; break;
        }
    }
    return kAfmEarlyEnd;
}

// Each C opens a new record and the keys after it fill that record until the next C. Values are
// read even when no record is open yet, so that they are not mistaken for keys. The number of
// records has to equal the announced count, but records already read are kept when it does not.
int ParseCharMetrics(AfmTokens& in, std::vector<AfmCharMetric>& metrics)
{
    const int32_t count = in.Int();
    if (count < 0)
        return kAfmParseError;
    // The count comes from the file, so the memory reserved in advance is limited; beyond 4096 the
    // vector grows as records arrive.
    metrics.reserve(static_cast<size_t>(std::min(count, 4096)));
    bool error = false;
    AfmCharMetric* current = nullptr;
    while (const auto word = in.Next()) {
        switch (Lookup(*word)) {
        case kwC:
            // With a count of 2, the third C ends the section here. The rest of it is left to
            // ParseTail, which reads over the unknown words and can still reach the kerning data.
            if (static_cast<int32_t>(metrics.size()) >= count)
                return kAfmParseError;
            // Adding a record may move the vector's storage and leave the old pointer dangling.
            // This is the only place where the vector grows, and the pointer is renewed in the
            // same step.
            current = &metrics.emplace_back();
            current->code = in.Int();
            break;
        case kwWX: {
            const int32_t wx = in.Int();
            if (current)
                current->wx = wx;
            error |= current == nullptr;
            break;
        }
        case kwW: {
            // The two declarators are evaluated in order, so the first number is the horizontal
            // width.
            const int32_t wx = in.Int(), wy = in.Int();
            if (current) {
                current->wx = wx;
                current->wy = wy;
            }
            error |= current == nullptr;
            break;
        }
        case kwN: {
            CString name = in.Word();
            if (current)
                current->name = std::move(name);
            error |= current == nullptr;
            break;
        }
        case kwB:
            for (int k = 0; k < 4; ++k) {
                const int32_t v = in.Int();
                if (current)
                    current->charBBox[static_cast<size_t>(k)] = v;
            }
            break;
        case kwL: {
            // Braces guarantee evaluation from left to right. In a call with parentheses the order
            // of the two reads would be unspecified and the names could be swapped.
            AfmLigature ligature{in.Word(), in.Word()};
            if (current)
                current->ligatures.push_back(std::move(ligature));
            break;
        }
        case kwComment: in.RestOfLine(); break;
        case kwEndCharMetrics:
            return error || static_cast<int32_t>(metrics.size()) != count ? kAfmParseError : kAfmOk;
        case kwEndFontMetrics: return kEndOfFile;
        default: error = true; break;
        }
    }
    return kAfmEarlyEnd;
}

// Works like ParseCharMetrics, with a count that has to be met exactly. EndKernData is accepted as
// the end as well, for a section that lacks its own end word.
int ParseKernPairs(AfmTokens& in, std::vector<AfmKernPair>& pairs)
{
    const int32_t count = in.Int();
    if (count < 0)
        return kAfmParseError;
    pairs.reserve(static_cast<size_t>(std::min(count, 65536)));
    bool error = false;
    while (const auto word = in.Next()) {
        const Keyword kw = Lookup(*word);
        switch (kw) {
        case kwKP:
        case kwKPX: {
            if (static_cast<int32_t>(pairs.size()) >= count)
                return kAfmParseError;
            AfmKernPair& pair = pairs.emplace_back();
            pair.name1 = in.Word();
            pair.name2 = in.Word();
            pair.xAmount = in.Int();
            // KP carries two amounts and KPX only the horizontal one. Reading a second number for
            // KPX would swallow the next key.
            if (kw == kwKP)
                pair.yAmount = in.Int();
            break;
        }
        case kwComment: in.RestOfLine(); break;
        case kwEndKernPairs:
        case kwEndKernData:
            return error || static_cast<int32_t>(pairs.size()) != count ? kAfmParseError : kAfmOk;
        default: error = true; break;
        }
    }
    return kAfmEarlyEnd;
}

// Reads over a section up to one of its end words.
int SkipSection(AfmTokens& in, Keyword end, Keyword alsoEnd)
{
    in.Next();  // the count
    while (const auto word = in.Next()) {
        const Keyword kw = Lookup(*word);
        if (kw == end || kw == alsoEnd)
            return kAfmOk;
    }
    return kAfmEarlyEnd;
}

// After the character metrics: kerning data until EndFontMetrics.
int ParseTail(AfmTokens& in, std::vector<AfmKernPair>& pairs)
{
    int result = kAfmOk;
    // Keeps the latest error, lets a good step leave an earlier error standing, and does not let
    // anything replace an early end.
    const auto note = [&result](int step) {
        if (step < 0 && result != kAfmEarlyEnd)
            result = step;
    };
    while (const auto word = in.Next()) {
        switch (Lookup(*word)) {
        case kwStartKernData:
        case kwEndKernData: break;
        case kwStartKernPairs: note(ParseKernPairs(in, pairs)); break;
        case kwStartTrackKern: note(SkipSection(in, kwEndTrackKern, kwEndKernData)); break;
        case kwStartComposites: note(SkipSection(in, kwEndComposites, kwEndComposites)); break;
        case kwEndFontMetrics: return result;
        default: note(kAfmParseError); break;
        }
        // An early end inside a section means that the input is used up, so there is nothing left
        // to loop over.
        if (result == kAfmEarlyEnd)
            return result;
    }
    // Without EndFontMetrics the text counts as cut off, even when all pairs were read.
    return kAfmEarlyEnd;
}

// A parse error in one section does not stop the next; only EndFontMetrics or the end of the input
// does. The has flags say that a section was attempted, not that it was good, so the code has to
// be looked at too.
void ReadAfmText(std::u16string_view text, AfmParseResult& out)
{
    AfmTokens in(text);
    const int global = ParseGlobal(in, out.info.global);
    out.info.hasGlobalInfo = true;
    if (global == kEndOfFile || global == kAfmEarlyEnd) {
        out.code = global == kAfmEarlyEnd ? kAfmEarlyEnd : kAfmOk;
        return;
    }
    const int chars = ParseCharMetrics(in, out.info.charMetrics);
    out.info.hasCharMetrics = true;
    // An error among the characters comes before one in the global part. If the global part gave a
    // parse error and the characters were good, the result is still the parse error.
    int result = chars < 0 ? chars : global < 0 ? global : kAfmOk;
    if (chars == kEndOfFile || chars == kAfmEarlyEnd) {
        out.code = chars == kAfmEarlyEnd ? kAfmEarlyEnd : result;
        return;
    }
    const int tail = ParseTail(in, out.info.kernPairs);
    if (tail < 0 && result != kAfmEarlyEnd)
        result = tail;
    out.code = result;
}

// The widths of codes 0..255 from the character metrics (unencoded
// characters and codes beyond 255 have none).
std::array<int32_t, 256> WidthsByCode(const AfmFontInfo& info)
{
    // Codes without a character stay at 0. If two characters name the same code, the later one's
    // width remains.
    std::array<int32_t, 256> widths{};
    for (const AfmCharMetric& m : info.charMetrics)
        if (m.code >= 0 && m.code <= 255)
            widths[static_cast<size_t>(m.code)] = m.wx;
    return widths;
}

// An unknown weight name gives class 7. Slant is taken from the table row first, then from the
// angle or the font name: "Semibold" with an angle of -12 gives class 9 and italic, although its
// row is upright.
void WeightOf(const AfmGlobalInfo& g, int& weightClass, bool& italic)
{
    weightClass = 7;
    italic = false;
    const auto row = std::find_if(std::begin(kWeights), std::end(kWeights),
                                  [&g](const WeightRow& r) { return platform::EqualsNoCase(r.name, g.weight); });
    if (row != std::end(kWeights)) {
        weightClass = row->weightClass;
        italic = row->italic;
    }
    if (!italic)
        italic = g.italicAngle != 0 || g.fontName.find(u"Italic") != CString::npos
              || g.fontName.find(u"Oblique") != CString::npos;
}

// The Type 1 file beside the metrics file, when it is in a fonts folder.
CString Type1FileOf(const OrvexDoc_struct& doc, std::u16string_view afmPath)
{
    CString file(afmPath);
    ForceFileExtension(file, u".PFB", nullptr, 0);
    // The result is the changed path itself, cut to the length limit, and not the folder in which
    // the file was found.
    if (FontFileExists(doc, file) || SystemFontFileExists(file))
        return file.substr(0, kFontFileChars);
    return {};
}

}  // namespace

AfmParseResult ParseAfmFile(std::u16string_view text)
{
    AfmParseResult out;
    try {
        ReadAfmText(text, out);
    } catch (const std::bad_alloc&) {
        // The exception may have left the result half filled, so it is replaced by an empty one
        // before the code is set.
        out = AfmParseResult{};
        out.code = kAfmOutOfStorage;
    }
    return out;
}

// A single character is its own code, so "A" gives 65 without a search; a longer name gives its
// index in the table, so "space" gives 32 and "Aacute" 192. A name not in the table falls back to
// its first character: "Aogonek" gives 65 as well. Several names can thus share a code, and
// kerning pairs built from them can repeat.
int GlyphNameToCode(std::u16string_view name)
{
    if (name.empty())
        return 0;
    if (name.size() == 1)
        return name[0];
    const auto it = std::find(std::begin(kGlyphNames), std::end(kGlyphNames), name);
    return it != std::end(kGlyphNames) ? static_cast<int>(it - std::begin(kGlyphNames)) : name[0];
}

// Works in two stages: it fills the document's font statement, then defines and registers the font
// from it. With stop set it ends after the first stage and returns true, and the record handed out
// stays null. Weight and slant are handed out before the widths are checked, so they are set even
// when the call fails.
bool DefineFontFromAfm(const AfmFontInfo& info, OrvexDoc_struct& doc, std::u16string_view afmPath, font_record** out,
                       bool stop, int* weightClassOut, bool* italicOut)
{
    if (out)
        *out = nullptr;
    ResetFontStatement(doc);
    FontStatement& s = doc.Fonts.statement;
    const AfmGlobalInfo& g = info.global;
    // The box runs left, bottom, right, top. With a bottom of -200 and a top of 900 the cell
    // height is 1100 and the ascent 900.
    s.cellHeight = static_cast<uint16_t>(g.fontBBox[3] - g.fontBBox[1]);
    s.ascent = static_cast<uint16_t>(g.fontBBox[3]);
    s.flags |= kFontEmUnits | kFontPrinterTemplate;
    int weightClass = 7;
    bool italic = false;
    WeightOf(g, weightClass, italic);
    // The four weight bits are emptied before the new class goes in, since OR alone would mix it
    // with the bits there before. The classes in use, 4 to 10, fit into them.
    s.flags = (s.flags & ~(0xFu << kFontWeightShift) & ~kFontLogo) | (static_cast<uint32_t>(weightClass) << kFontWeightShift);
    s.italic = italic ? 1 : 0;
    if (weightClassOut)
        *weightClassOut = weightClass;
    if (italicOut)
        *italicOut = italic;

    const std::array<int32_t, 256> widths = WidthsByCode(info);
    const auto positive = [](int32_t w) { return w > 0; };
    const auto first = std::find_if(widths.begin(), widths.end(), positive);
    // Without one positive width there is no code range to define. Past this test a last code
    // exists as well, so the backward search needs no check of its own.
    if (first == widths.end()) {
        ReportError(doc, 14040, afmPath);
        return false;
    }
    const auto last = std::find_if(widths.rbegin(), widths.rend(), positive);
    s.firstCode = static_cast<uint8_t>(first - widths.begin());
    // Turns the reverse position back into an index. If code 126 is the last with a width, it lies
    // 129 steps from the reverse start, and 256 - 129 - 1 gives 126.
    s.lastCode = static_cast<uint8_t>(widths.rend() - last - 1);
    if (g.isFixedPitch) {
        s.flags |= kFontFixedPitch;
        // The first positive width stands for all characters, stored in hundredths: 600 becomes
        // 60000. The width table is filled only for proportional fonts.
        s.fixedWidth = static_cast<uint32_t>(*first) * 100;
    } else {
        for (size_t c = 0; c < widths.size(); ++c)
            s.widths[c] = static_cast<uint16_t>(std::clamp(widths[c], 0, 0xFFFF));
    }
    s.fontName = g.fontName.substr(0, kFontNameChars);
    s.fontFile = Type1FileOf(doc, afmPath);
    s.flags |= kStatementFileGiven;
    s.scaledNumber = 0xFFFF;
    s.statementWord = 0;
    if (stop)
        return true;
    // Copied out of the statement first, so the registration below gets this name whatever
    // defining the font does to the statement.
    const CString type1File = s.fontFile;
    font_record* record = DefineResourceFont(doc);
    if (out)
        *out = record;
    if (record == nullptr)
        return false;
    // A cancelled registration leaves the display font defined.
    RegisterType1Font(doc, afmPath, type1File, g, weightClass, italic);
    return true;
}

// True means that the file was accepted as metrics, not that a font was defined: a file without
// characters also returns true, and the outcome of DefineFontFromAfm is not passed on. A caller
// that needs the font has to look at the record handed out, which stays null when none was made or
// when stop is set.
bool ReadAfmFile(OrvexDoc_struct& doc, std::u16string_view path, font_record** out, bool stop)
{
    if (out)
        *out = nullptr;
    const LocatedFile located = LocateFontFile(doc, path);
    const CString file = located.Missing() ? CString(path) : located.path;
    // Cleared so that a value found after the read does not stem from an earlier call. A file that
    // does not exist is then passed over without a message.
    errno = 0;
    const std::optional<std::string> bytes = platform::ReadFileBytes(file);
    if (!bytes) {
        if (errno != 0 && errno != ENOENT)
            ReportError(doc, 10093, platform::Utf8ToUtf16(std::strerror(errno)));
        return false;
    }
    if (bytes->size() < 5) {
        ReportError(doc, 14002);
        return false;
    }
    // A file of another kind is turned down without a message, unlike one too short to tell.
    if (bytes->compare(0, 5, "Start") != 0)
        return false;
    // One character per byte: the keywords are ASCII, texts keep their bytes.
    std::u16string text(bytes->begin(), bytes->end());
    // Where char is signed, the construction above turns byte 0xE9 into 0xFFE9; this pass sets it
    // to 0x00E9.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]));
    AfmParseResult parsed = ParseAfmFile(text);
    switch (parsed.code) {
    case kAfmOutOfStorage: ReportError(doc, 12010, file); return false;
    case kAfmEarlyEnd: ReportError(doc, 14043, file); return false;
    // Reported, but the font is still built from what could be read; the two cases above give the
    // file up.
    case kAfmParseError: ReportError(doc, 14042, file); break;
    default: break;
    }
    const AfmFontInfo& info = parsed.info;
    // Leaves before the kerning table is touched, so the document keeps its former pairs.
    if (!info.hasGlobalInfo || !info.hasCharMetrics || info.charMetrics.empty())
        return true;
    DefineFontFromAfm(info, doc, file, out, stop);
    auto& table = doc.Fonts.kerningPairs;
    // The pairs are replaced, not added to, and only the horizontal amount is carried over.
    table.clear();
    for (const AfmKernPair& pair : info.kernPairs)
        table.push_back({static_cast<uint16_t>(GlyphNameToCode(pair.name1)),
                         static_cast<uint16_t>(GlyphNameToCode(pair.name2)), pair.xAmount});
    return true;
}
