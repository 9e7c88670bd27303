/*
 * Reads the text of resource statements and enters the fonts, logos, graphics, aliases, families
 * and PDEs they define in the document. `Run` takes one statement after another, `Statement` picks
 * a method by the first words, and that method reads its parts in grammar order from the shared
 * current token before it enters anything. A syntax error clears `ok_`, which `Run` reports once
 * before it skips to the semicolon; methods that report their own error skip there themselves and
 * leave `ok_` set. The current family and the statement number carry over from one statement to
 * the next.
 */
#include "resources/ParseEnvironment.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "model/LookupResourceName.h"
#include "model/NumberedMessages.h"
#include "model/PdeRecords.h"
#include "core/StringHelpers.h"
#include "model/SymbolSets.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/CodePage.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/text/Utf8Check.h"
#include "model/CodePageEntries.h"
#include "resources/LogoTextLayout.h"
#include "model/FontStatement.h"
#include "model/NameDictionary.h"
#include "model/PDE_record.h"
#include "resources/PrinterFontNames.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "resources/EnvTokenCursor.h"
#include "resources/SettingsStatements.h"
#include "resources/StatementLexer.h"
#include "resources/FontAliases.h"
#include "model/alias_family_record.h"

namespace {

// Keyword tokens the statements below use.
enum Keyword : int {
    // `kLogo` and `kLogoKw` are the same token, 65, so a test for either matches the same word.
    kAfm = 1, kAlias = 3, kCm = 11, kCodePage = 13, kColor = 15, kComment = 17, kCpi = 19, kDdname = 23,
    kDot = 26, kDpi = 27, kFamily = 34, kFileType = 37, kFont = 40, kGraphic = 44, kHigh = 45, kId = 47,
    kIn = 50, kInternal = 52, kInverse = 53, kInverted = 54, kItalic = 57, kLandscape = 60, kLogo = 65,
    kLpi = 67, kMeta = 70, kMirror = 71, kOrigin = 78, kPcl = 85, kPde = 87, kPoint = 88, kPortrait = 89,
    kPs = 91, kReverse = 96, kRight = 97, kRotate = 98, kScaled = 100, kStyle = 108, kSymbol = 109, kLogoKw = 65,
    kTfm = 112, kType = 114, kUnbounded = 115, kWide = 122, kXes = 124,
};

constexpr uint32_t kDefaultScaling = 8782;
constexpr uint32_t kAfmScaling = 0xFFFF;
constexpr int kDefaultDpi = 300;
constexpr int kDefaultWeight = 7;
// One less than the dictionary's name size; longer names are cut to this before they are looked up
// or entered.
constexpr size_t kNameChars = kDictionaryNameChars - 1;
constexpr size_t kLogoLineBytes = 224;
constexpr size_t kLogoColourBytes = 75;
// The text's length is stored in a single byte of the record, so what is kept must stay below 256.
constexpr size_t kLogoTextKept = 223;

// Graphic file types by their statement word (compared without case).
constexpr std::u16string_view kGraphicTypes[] = {u"DIB", u"GIF", u"PCX", u"TIFF", u"JPEG", u"IMG", u"PSEG",
                                                  u"PCL", u"EPS", u"XES", u"LGO", u"AFP", u"PSD", u"TGA",
                                                  u"LEAD", u"PS", u"PDF", u"WMF", u"PNG", u"DOC", u"XLS"};

// Gives the word's position in the table counted from 1, so PNG is 19, and 0 for a word not in it.
// The number goes into the graphic's flags, so new types belong at the end of the table: one put
// in the middle would renumber those after it. The flags keep six bits of it, which leaves room up
// to 63.
int ImageFileTypeIndex(std::u16string_view word)
{
    for (size_t i = 0; i < std::size(kGraphicTypes); ++i)
        if (platform::EqualsNoCase(kGraphicTypes[i], word))
            return static_cast<int>(i) + 1;
    return 0;
}

// A number as written, with its unit. It stays in thousandths, so 12.5 is 12500, until the
// resolution is known and `DimToDots` turns it into dots.
struct Dim {
    int32_t thousandths = 0;
    int unit = 0;  // 0 dots, else the unit keyword
};

// Whole dots at the resolution, halves away from zero.
int DimToDots(const Dim& d, int dpi)
{
    auto rounded = [](int64_t num, int64_t den) {
        // A zero divisor comes from a pitch of 0 CPI or 0 LPI and gives 0 dots instead of a
        // division by zero.
        if (den == 0)
            return 0;
        // Adding half the divisor, with the sign of the number, before the truncating division
        // rounds halves outward: 5 over 2 gives (10 + 2) / 4 = 3, and -5 over 2 gives (-10 - 2) /
        // 4 = -3.
        const int64_t q = (2 * num + (num < 0 ? -den : den)) / (2 * den);
        return static_cast<int>(q);
    };
    switch (d.unit) {
    // At 300 dpi, 12 POINT is 12000 * 300 / 72000 = 50 dots, 0.5 IN is 150 and 2.54 CM is 300. The
    // products are formed in 64 bits because 30 CM at 2400 dpi already gives 7200000000, too much
    // for 32 bits.
    case kPoint: return rounded(int64_t{d.thousandths} * dpi, 72000);
    case kIn: return rounded(int64_t{d.thousandths} * dpi, 1000);
    case kCm: return rounded(int64_t{d.thousandths} * dpi * 100, 254000);
    case kCpi:
    // A pitch counts characters or lines to the inch, so the number divides the resolution: 10 CPI
    // at 300 dpi is 30 dots and 6 LPI is 50.
    case kLpi: return rounded(int64_t{dpi} * 1000000, int64_t{d.thousandths} * 1000);
    default: return rounded(d.thousandths, 1000);
    }
}

// Bit 0 of the code means portrait and bit 1 inverse, so code 3 is inverse portrait. Since code 0
// is also landscape, `given` is what tells a written LANDSCAPE from no orientation.
struct Orientation {
    int code = 0;  // 0 L, 1 P, 2 J, 3 I
    bool given = false;
};

// What `Attributes` collects, with defaults for what the statement leaves out. A `dpi` of 0 means
// none was given: sizes are then worked out at 300 dpi, but the record keeps the 0. `pointSize` is
// in hundredths of a point, 0 when not given.
struct FontAttributes {
    CString symbolSet;
    CString codePage;
    uint8_t italic = 0;
    uint16_t style = 0;               // STYLE; ITALIC adds bit 0
    uint16_t typeFace = kNoTypeFace;
    int weight = kDefaultWeight;
    int dpi = 0;
    uint16_t pointSize = 0;
    uint32_t flags = 0;               // INVERTED, UNBOUNDED
    uint32_t flags2 = 0;              // RIGHT, MIRROR
};

// The statement's options in a font or logo record.
void ApplyFontOptions(font_record& r, const FontAttributes& a)
{
    r.style = static_cast<uint16_t>(a.style | a.italic);
    r.typeFace = a.typeFace;
    // The option bits are cleared before the new ones go in, so when a statement adds forms to an
    // existing font, an option it does not repeat is switched off for the whole record.
    r.flags = (r.flags & ~(kFontInverted | kFontUnbounded)) | a.flags;
    r.flags2 = (r.flags2 & ~(kFlags2Right | kFlags2Mirror)) | a.flags2;
}

// Per-form flags of a font record: present, INTERNAL, REVERSE or ROTATE.
constexpr uint32_t kFontFormFlags = 0xFu | 0xF0u | 0xF0000u;

// Sizes in dots, as read from either form of the size part. A `baseline` of -1 means none was
// given. `lowest` and `highest` start crossed, at 256 and -1, so that `highest >= lowest` holds
// only after at least one table width has been stored; codes between them without an entry keep
// width 0.
struct FontSizes {
    int width = 0;
    int height = 0;
    int baseline = -1;
    int firstCode = 32;
    int lastCode = 255;
    bool table = false;
    std::array<uint16_t, 256> widths{};
    int lowest = 256;
    int highest = -1;
};

class EnvironmentParser : private EnvTokenCursor {
public:
    // The base class is built before `settings_`, so the cursor passed to it here is already
    // complete.
    EnvironmentParser(OrvexDoc_struct& doc, std::string source)
        : EnvTokenCursor(doc, std::move(source)), settings_(static_cast<EnvTokenCursor&>(*this))
    {
    }

    // Works through the source until its end and returns 0 whatever was reported. A statement ends
    // in one of three ways: a syntax error gives message 5010 and a skip to the semicolon, a
    // statement not carried out here is skipped without a message, and a good one must be followed
    // by a semicolon. If that is missing, 6001 is reported and reading goes on at the current
    // token, so the next statement is not lost.
    int Run()
    {
        Advance();
        while (token_ != kTokEnd) {
            // A semicolon on its own is an empty statement and still counts as one.
            if (Accept(kTokSemicolon)) {
                EndStatement();
                continue;
            }
            // Set afresh for each statement, so that an error in one does not carry over to the
            // next.
            ok_ = true;
            doc_.ResourceNames.set.statementNumber = statementNumber_;
            const bool known = Statement();
            if (!ok_) {
                ReportError(doc_, 5010);
                SkipToSemicolon();
            } else if (!known) {
                SkipToSemicolon();
            } else if (token_ != kTokSemicolon) {
                // The next statement starts here.
                ReportError(doc_, 6001);
                EndStatement();
                continue;
            }
            // After a skip the source may have ended with no semicolon, so this accepts one
            // without insisting on it.
            Accept(kTokSemicolon);
            EndStatement();
        }
        return 0;
    }

private:
    void EndStatement()
    {
        // The first statement's end leaves the number as it is; each later end adds one.
        if (++statements_ > 1)
            ++statementNumber_;
    }

    // Dispatch on the statement's first words; false for statements not
    // carried out here.
    bool Statement()
    {
        switch (token_) {
        case kReverse:
        case kRotate:
        case kInverse:
        case kPortrait:
        case kLandscape:
            CombinedStatement(false);
            return true;
        case kLogoKw:
            Advance();
            // After LOGO, an orientation or one of INTERNAL, REVERSE and ROTATE starts a list of
            // forms. Anything else is read as the name of a single form.
            if (StartsFormSpec())
                CombinedStatement(true);
            else
                SingleFormStatement(true, false, false, 0);
            return true;
        case kComment:
            // The lexer holds the text of the current comment, so it has to be kept before
            // `Advance` moves on.
            KeepComment();
            Advance();
            return true;
        case kFont:
            Advance();
            FontStatementBody(false, false, 0);
            return true;
        case kScaled:
            return ScaledHead(false);
        case kInternal:
            Advance();
            // INTERNAL may stand before an orientation form, FONT, GRAPHIC or SCALED. With another
            // word after it the statement counts as unknown and is skipped.
            if (token_ == kInverse || token_ == kPortrait || token_ == kLandscape) {
                CombinedStatement(false, true);
                return true;
            }
            if (Accept(kFont)) {
                FontStatementBody(true, false, 0);
                return true;
            }
            if (Accept(kGraphic)) {
                GraphicStatement(true);
                return true;
            }
            if (token_ == kScaled)
                return ScaledHead(true);
            return false;
        case kGraphic:
            Advance();
            GraphicStatement(false);
            return true;
        case kFamily:
            Advance();
            FamilyStatement();
            return true;
        case kPde:
            Advance();
            PdeStatement();
            return true;
        default:
            // Settings come before aliases because an alias statement may begin with any word or
            // text, and would otherwise take a settings keyword for the name of its target.
            if (settings_.Statement())
                return true;
            if (IsWord() || IsText())
                return AliasStatement();
            return false;
        }
    }

    void KeepComment()
    {
        ResourceSetState& set = doc_.ResourceNames.set;
        const CString& text = lexer_.CommentText();
        // Empty comments and printer commands ("$$" after at most 32 blanks) are not kept.
        const size_t first = text.find_first_not_of(u' ');
        if (!set.keepComments || first == CString::npos || (first <= 32 && text.compare(first, 2, u"$$") == 0))
            return;
        set.comments.push_back({statementNumber_, text});
    }

    // Reads what follows SCALED: INTERNAL, then AFM or an optional TFM with a number, then LOGO or
    // FONT. AFM sets the scaling to 0xFFFF. Otherwise the whole part of the number counts, so
    // 1000.5 gives 1000, and no number, or one below 1, gives the default. If neither LOGO nor
    // FONT follows, the result is false and `Run` skips the rest.
    bool ScaledHead(bool internal)
    {
        Advance();
        // INTERNAL is accepted on either side of SCALED. The call stands first in the expression
        // so that the word is consumed even when `internal` is already true.
        internal = Accept(kInternal) || internal;
        uint32_t scaling = kDefaultScaling;
        if (Accept(kAfm)) {
            scaling = kAfmScaling;
        } else {
            Accept(kTfm);
            if (token_ == kTokNumber) {
                const int32_t n = TokenValueThousandths(value_) / 1000;
                scaling = n > 0 ? static_cast<uint32_t>(n) : kDefaultScaling;
                Advance();
            }
        }
        if (Accept(kLogoKw)) {
            SingleFormStatement(true, internal, true, scaling);
            return true;
        }
        if (!Accept(kFont))
            return false;
        FontStatementBody(internal, true, scaling);
        return true;
    }

    // There are three outcomes. No orientation word gives no value and consumes nothing; INVERSE
    // alone gives a value with `given` false; otherwise the code is the base orientation plus 2
    // for INVERSE, so INVERSE PORTRAIT is 1 + 2 = 3. `AliasStatement` relies on the difference
    // between the first two, and most other callers refuse both.
    std::optional<Orientation> ParseOrientation()
    {
        Orientation o;
        const bool inverse = Accept(kInverse);
        if (Accept(kPortrait))
            o.code = 1;
        else if (Accept(kLandscape))
            o.code = 0;
        else if (inverse)
            return Orientation{};  // INVERSE alone: no orientation
        else
            return std::nullopt;
        o.code += inverse ? 2 : 0;
        o.given = true;
        return o;
    }

    // "=" [file type] {word | text}: the file or text of a form.
    CString FileReference()
    {
        // No "=" means an empty file name and is no error. After "=", though, a name is required.
        // One type word may stand before the name; it is skipped and has no effect on the result.
        if (!Accept(kTokEquals))
            return {};
        for (int type : {kDdname, kFileType, kMeta, kXes, kPcl, kPs})
            if (Accept(type))
                break;
        if (!IsWord() && !IsText()) {
            ok_ = false;
            return {};
        }
        CString file = Text();
        Advance();
        return file;
    }

    std::vector<CString> AliasNames()
    {
        std::vector<CString> names;
        // ALIAS is repeated before each name, so the list ends at the first token that is not
        // ALIAS. A missing name clears `ok_`, and the names read so far are returned for the
        // caller to drop.
        while (Accept(kAlias)) {
            if (token_ != kTokString && !IsWord()) {
                ok_ = false;
                break;
            }
            names.push_back(Text());
            Advance();
        }
        return names;
    }

    std::optional<Dim> ParseDim()
    {
        // Without a number nothing is consumed, which lets `Sizes` try for an optional code range
        // and go on if there is none.
        if (token_ != kTokNumber)
            return std::nullopt;
        Dim d{TokenValueThousandths(value_), 0};
        Advance();
        for (int unit : {kDot, kPoint, kCm, kIn, kLpi, kCpi}) {
            if (Accept(unit)) {
                // Dots have unit 0, so a number with DOT and a bare number mean the same.
                d.unit = unit == kDot ? 0 : unit;
                break;
            }
        }
        return d;
    }

    // Commas between parts are optional; a blank does as well.
    void Separator() { Accept(kTokComma); }

    // dim [HIGH] ["/" dim]
    bool HeightPart(FontSizes& sizes, const Dim& first, int dpi)
    {
        sizes.height = DimToDots(first, dpi);
        Accept(kHigh);
        if (Accept(kTokSlash)) {
            const std::optional<Dim> base = ParseDim();
            if (!base)
                return false;
            sizes.baseline = DimToDots(*base, dpi);
        }
        return true;
    }

    // fontsize: width and height in either order, the height with its
    // baseline after "/".
    bool FontSize(FontSizes& sizes, int dpi)
    {
        const std::optional<Dim> first = ParseDim();
        if (!first)
            return false;
        // HIGH after the first number is what marks it as the height. "(50 HIGH / 40, 30 WIDE)"
        // and "(30, 50 / 40)" both give width 30, height 50 and baseline 40. Without HIGH the
        // first number is the width, so "(50 / 40, 30)" fails at the slash.
        if (Accept(kHigh)) {
            sizes.height = DimToDots(*first, dpi);
            if (Accept(kTokSlash)) {
                const std::optional<Dim> base = ParseDim();
                if (!base)
                    return false;
                sizes.baseline = DimToDots(*base, dpi);
            }
            Separator();
            const std::optional<Dim> width = ParseDim();
            if (!width)
                return false;
            sizes.width = DimToDots(*width, dpi);
            Accept(kWide);
            return true;
        }
        Accept(kWide);
        sizes.width = DimToDots(*first, dpi);
        Separator();
        const std::optional<Dim> height = ParseDim();
        return height && HeightPart(sizes, *height, dpi);
    }

    // "(" fontsize [sep dim sep dim] ")" or height "{" entries "}"
    bool Sizes(FontSizes& sizes, int dpi)
    {
        // An open parenthesis starts a fixed size, with an optional range of codes after it.
        // Otherwise a height comes first and the widths of single characters follow in braces.
        // False means a syntax error, which the caller reports as 5061; `ok_` is left alone, so
        // `Run` does not report it a second time.
        if (Accept(kTokOpenParen)) {
            if (!FontSize(sizes, dpi))
                return false;
            Separator();
            if (const std::optional<Dim> low = ParseDim()) {
                Separator();
                const std::optional<Dim> high = ParseDim();
                if (!high)
                    return false;
                sizes.firstCode = low->thousandths / 1000;
                sizes.lastCode = high->thousandths / 1000;
                // A range that is reversed or leaves 0 to 255 is reported and replaced by the
                // whole range, and the statement still goes through.
                if (sizes.lastCode > 255 || sizes.lastCode < sizes.firstCode || sizes.firstCode < 0) {
                    ReportError(doc_, 5038, sizes.firstCode, sizes.lastCode);
                    sizes.firstCode = 0;
                    sizes.lastCode = 255;
                }
            }
            return Accept(kTokCloseParen);
        }
        const std::optional<Dim> height = ParseDim();
        if (!height || !HeightPart(sizes, *height, dpi) || !Accept(kTokOpenBrace))
            return false;
        sizes.table = true;
        // The code the next width goes to. An entry with a colon sets it and each stored width
        // moves it on by one, so in "50 {65: 30*3, 20}" codes 65 to 67 get width 30 and code 68
        // gets 20, leaving `lowest` at 65 and `highest` at 68.
        int location = 0;
        do {
            if (token_ != kTokNumber)
                return false;
            std::optional<Dim> width;
            // The number may be a code or a width, and only the token after it tells which. It is
            // therefore saved before moving on.
            const int32_t number = TokenValueThousandths(value_);
            Advance();
            if (Accept(kTokColon)) {
                location = number / 1000;
                if (location > 255) {
                    ReportError(doc_, 5030, location);
                    location = 255;
                }
                width = ParseDim();
            } else {
                // The number has already been consumed, so `ParseDim` cannot read this width and
                // its unit is looked for here.
                width = Dim{number, 0};
                for (int unit : {kDot, kPoint, kCm, kIn, kLpi, kCpi})
                    if (Accept(unit)) {
                        width->unit = unit == kDot ? 0 : unit;
                        break;
                    }
            }
            if (!width)
                return false;
            Accept(kWide);
            int count = 1;
            if (Accept(kTokStar)) {
                if (token_ != kTokNumber)
                    return false;
                // A repetition below 1 counts as 1, so "30*0" still stores one width.
                count = std::max(1, TokenValueThousandths(value_) / 1000);
                Advance();
            }
            const uint16_t dots = static_cast<uint16_t>(std::max(0, DimToDots(*width, dpi)));
            SetCharWidths(sizes, dots, count, location);
            Separator();
        } while (!Accept(kTokCloseBrace));
        return true;
    }

    // Writes a width at the location, `count` times from it; the table
    // ends at 255 and a repetition holds at most 256 widths.
    void SetCharWidths(FontSizes& sizes, uint16_t dots, int count, int& location)
    {
        // Too large a repetition is refused as a whole: nothing is stored and `location` stays, so
        // the next entry continues from the same code. One that merely runs past the end is stored
        // as far as it fits: 10 widths from code 250 fill 250 to 255 and are reported at 256.
        if (count > 256) {
            ReportError(doc_, 5044, count);
            return;
        }
        for (int i = 0; i < count; ++i, ++location) {
            if (location > 255) {
                ReportError(doc_, 5036, location);
                return;
            }
            sizes.widths[static_cast<size_t>(location)] = dots;
            sizes.lowest = std::min(sizes.lowest, location);
            sizes.highest = std::max(sizes.highest, location);
        }
    }

    // A weight word: LIGHT or BOLD, with one digit.
    void StrokeWeight(FontAttributes& a, const std::string& word, bool& weightGiven)
    {
        // Case is ignored. The digit is a distance from the default weight 7: LIGHT2 gives 5 and
        // BOLD2 gives 9. The bare words stand for a distance of 3, so LIGHT is 4 and BOLD is 10.
        std::string upper = word;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool light = upper.rfind("LIGHT", 0) == 0;
        const bool bold = upper.rfind("BOLD", 0) == 0;
        if (!light && !bold) {
            ReportError(doc_, 5020);
            return;
        }
        if (weightGiven) {
            ReportError(doc_, 5017);
            return;
        }
        const std::string rest = upper.substr(light ? 5 : 4);
        if (rest.empty()) {
            a.weight = light ? 4 : 10;
        } else if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') {
            a.weight = light ? kDefaultWeight - (rest[0] - '0') : kDefaultWeight + (rest[0] - '0');
        } else {
            ReportError(doc_, light ? 5018 : 5019);
            return;
        }
        // Set only after a well-formed word, so a misspelt weight such as LIGHTX does not block a
        // correct one after it. A second good word is reported as 5017 and the first one stays.
        weightGiven = true;
    }

    // The whole part of the number token, a fraction warned; moves past it.
    int32_t WholeAttribute()
    {
        // The warning comes before `Advance` because it quotes the current token. A value of 2.7
        // is warned about and used as 2.
        if (value_.fraction != 0)
            ReportWarning(doc_, 5032, Text());
        const int32_t whole = TokenValueThousandths(value_) / 1000;
        Advance();
        return whole;
    }

    FontAttributes Attributes()
    {
        FontAttributes a;
        bool weightGiven = false;
        // Attributes may come in any order, and the loop ends at the first token that is neither
        // an attribute word nor a name, normally the start of the sizes. A missing or wrong kind
        // of value clears `ok_` and stops. A value of the right kind but out of range is reported
        // and ignored, and reading goes on.
        for (;;) {
            if (Accept(kSymbol)) {
                if (token_ == kTokNumber) {
                    // A number here is reported but passed over by the `Advance` below, so the
                    // rest of the statement is still read.
                    ReportError(doc_, 5016, Text());
                } else if (token_ == kTokName) {
                    // The first symbol set is kept, and further ones only bring a warning.
                    if (a.symbolSet.empty())
                        a.symbolSet = Text().substr(0, 5);
                    else
                        ReportWarning(doc_, 5015);
                } else {
                    ok_ = false;
                    return a;
                }
                Advance();
            } else if (Accept(kCodePage)) {
                if (!IsText()) {
                    ok_ = false;
                    return a;
                }
                a.codePage = Text().substr(0, 260);
                Advance();
            } else if (Accept(kItalic)) {
                a.italic = 1;
            } else if (Accept(kStyle)) {
                if (token_ != kTokNumber) {
                    ok_ = false;
                    return a;
                }
                // Repeated STYLE numbers are combined bit by bit: STYLE 2 and STYLE 4 give 6.
                // ITALIC is kept apart and joined in by `ApplyFontOptions`.
                a.style |= static_cast<uint16_t>(WholeAttribute() & 0x7FFF);
            } else if (Accept(kType)) {
                if (token_ != kTokNumber) {
                    ok_ = false;
                    return a;
                }
                const int32_t face = WholeAttribute();
                if (a.typeFace != kNoTypeFace)
                    ReportError(doc_, 5021);
                else if (face < 0 || face >= 32767)
                    ReportError(doc_, 5022, face);
                else
                    a.typeFace = static_cast<uint16_t>(face);
            } else if (Accept(kDpi)) {
                // The value has to be taken before `Accept` moves past the number. The -1 for
                // another token is not reported, as the failed `Accept` returns first.
                const int32_t dpi = token_ == kTokNumber ? TokenValueThousandths(value_) / 1000 : -1;
                if (!Accept(kTokNumber)) {
                    ok_ = false;
                    return a;
                }
                if (dpi <= 0 || dpi > 2400)
                    ReportError(doc_, 5066, dpi);
                else
                    a.dpi = dpi;
            } else if (Accept(kPoint)) {
                // Thousandths over 10 are hundredths of a point, so 12 POINT becomes 1200. Sizes
                // must stay below 25600, that is 256 points, and the message divides by 100 to
                // show points again.
                const int32_t size = token_ == kTokNumber ? TokenValueThousandths(value_) / 10 : -1;
                if (!Accept(kTokNumber)) {
                    ok_ = false;
                    return a;
                }
                if (size <= 0 || size >= 25600)
                    ReportError(doc_, 5024, size / 100);
                else
                    a.pointSize = static_cast<uint16_t>(size);
            } else if (Accept(kInverted)) {
                a.flags |= kFontInverted;
            } else if (Accept(kUnbounded)) {
                a.flags |= kFontUnbounded;
            } else if (Accept(kMirror)) {
                a.flags2 |= kFlags2Mirror;
            } else if (Accept(kRight)) {
                a.flags2 |= kFlags2Right;
            } else if (token_ == kTokName) {
                // Any other name is tried as a weight word. `StrokeWeight` reports one it does not
                // know, and the loop moves past it.
                StrokeWeight(a, value_.text, weightGiven);
                Advance();
            } else {
                return a;
            }
        }
    }

    // The alias names of a form; a name already defined, or one too many,
    // is refused. Names already in the list are passed over.
    void AddAliases(const std::vector<CString>& names, uint32_t aliasKind, int code, void* resource,
                    std::vector<Dictionary_record*>& list)
    {
        for (const CString& name : names) {
            const CString alias = CopyWithoutExtension(name);
            // This test comes before the next one because a name in the list is also in the
            // dictionary: repeating an alias would otherwise be reported as already defined.
            if (AliasNameIndex(list, alias) != 0)
                continue;
            if (IsNameDefined(alias, aliasKind)) {
                ReportError(doc_, 5033, alias);
                continue;
            }
            if (list.size() >= static_cast<size_t>(kMaxAliasNames)) {
                ReportError(doc_, 5034, static_cast<unsigned>(kMaxAliasNames));
                continue;
            }
            if (Dictionary_record* entry =
                    AddDictionaryName(doc_, alias, aliasKind, code, false, false, true, false, 0, resource))
                list.push_back(entry);
        }
    }

    static CString CopyWithoutExtension(const CString& name)
    {
        // Only the last dot counts, and only with one to four characters after it and at least one
        // before it. "LOGO.TIFF" becomes "LOGO", while "A.12345" and ".LGO" stay as they are.
        const size_t dot = name.rfind(u'.');
        if (dot != CString::npos && dot > 0 && name.size() - dot - 1 >= 1 && name.size() - dot - 1 <= 4)
            return name.substr(0, dot);
        return name;
    }

    bool IsNameDefined(const CString& name, uint32_t aliasKind)
    {
        for (uint32_t kind : {kDictFont, kDictLogo, kDictGraphic, aliasKind}) {
            // The lookup takes the kind by reference and may change it, so it gets a copy and
            // `kind` stays right for the alias kind.
            uint32_t k = kind;
            int bucket = 0;
            if (FindDictionaryName(doc_, name, k, false, true, 0, DictionaryAliasKind(kind), bucket) >= 0)
                return true;
        }
        // Image names are also looked up through their own records, after the dictionary.
        return FindImageNameRecord(doc_, nullptr, name, 0) != nullptr;
    }

    // [INTERNAL] FONT or SCALED ... FONT, then the name part, the
    // attributes and the sizes.
    void FontStatementBody(bool internal, bool scaled, uint32_t scaling)
    {
        if (token_ == kInverse || token_ == kPortrait || token_ == kLandscape) {
            ok_ = false;  // forms of one font are written without FONT
            return;
        }
        if (!IsResourceName()) {
            ok_ = false;
            return;
        }
        const CString name = Text().substr(0, kNameChars);
        Advance();
        const CString file = FileReference();
        const std::vector<CString> aliases = AliasNames();
        // Stays -1 when the statement gives no ID, or one out of range.
        int id = -1;
        if (!OptionalId(id))
            return;
        const FontAttributes a = Attributes();
        if (!ok_)
            return;
        FontSizes sizes;
        if (!Sizes(sizes, a.dpi != 0 ? a.dpi : kDefaultDpi)) {
            ReportError(doc_, 5061);
            SkipToSemicolon();
            return;
        }
        DefineFont(name, file, aliases, id, internal, scaled, scaling, a, sizes);
    }

    void DefineFont(const CString& name, const CString& file, const std::vector<CString>& aliases, int id,
                    bool internal, bool scaled, uint32_t scaling, const FontAttributes& a, const FontSizes& sizes)
    {
        // The font is described in a statement record that belongs to the document and is shared
        // between fonts. It is reset before filling, so nothing of an earlier font remains, and
        // again on each way out.
        ResetFontStatement(doc_);
        FontStatement& s = doc_.Fonts.statement;
        s.fontName = name;
        s.fontFile = file;
        s.flags = (static_cast<uint32_t>(a.weight) << kFontWeightShift) | (internal ? 0x10u : 0u)
            | (scaled ? kFontPrinterTemplate : 0u) | (!scaled && !sizes.table ? kFontFixedPitch : 0u);
        s.cellHeight = static_cast<uint16_t>(std::max(0, sizes.height));
        // 0xFFFF marks a font without a given baseline, since 0 is a possible baseline.
        s.ascent = sizes.baseline >= 0 ? static_cast<uint16_t>(sizes.baseline) : 0xFFFF;
        s.italic = a.italic;
        s.scaledNumber = scaled ? scaling : 0;
        // A width table in which no width was stored has `highest` below `lowest` and takes the
        // fixed-width branch instead. Fixed widths are kept in hundredths of a dot, so 30 dots are
        // 3000.
        if (sizes.table && sizes.highest >= sizes.lowest) {
            s.widths = sizes.widths;
            s.firstCode = static_cast<uint8_t>(sizes.lowest);
            s.lastCode = static_cast<uint8_t>(sizes.highest);
        } else {
            s.fixedWidth = static_cast<uint32_t>(std::max(0, sizes.width)) * 100;
            s.firstCode = static_cast<uint8_t>(std::clamp(sizes.firstCode, 0, 255));
            s.lastCode = static_cast<uint8_t>(std::clamp(sizes.lastCode, 0, 255));
        }
        font_record* record = DefineResourceFont(doc_);
        if (record == nullptr) {
            ReportWarning(doc_, 5072, name);
            ResetFontStatement(doc_);
            return;
        }
        record->statementNumber = statementNumber_;
        record->symbolSet = a.symbolSet.empty() ? 0 : ParseSymbolSet(doc_, a.symbolSet);
        record->pointSize = a.pointSize;
        // `TakeSizeFromName` works on forms, so the font's name is wrapped in one. It fills in a
        // point size only where the statement gave none.
        if (a.symbolSet.empty() && !scaled) {
            FormSpec head;
            head.name = name;
            TakeSizeFromName(*record, {head});
        }
        record->resolution = static_cast<uint16_t>(a.dpi);
        record->codePageName = a.codePage;
        ApplyFontOptions(*record, a);
        font_variant& portrait = record->variants[VariantPortrait];
        // A FONT statement describes the portrait form alone, so its ID and aliases go there, the
        // aliases with orientation code 1.
        portrait.identifier = static_cast<int16_t>(id);
        AddAliases(aliases, kDictFontAlias, 1, record, portrait.aliases);
        TakeCurrentFamily(record->family);
        ResetFontStatement(doc_);
    }

    // One orientation form of a combined statement.
    struct FormSpec {
        int index = VariantPortrait;
        CString name;
        CString file;
        std::vector<CString> aliases;
        int id = -1;
        bool internal = false;
        bool reverse = false;
    };

    bool StartsFormSpec() const
    {
        return token_ == kInternal || token_ == kReverse || token_ == kRotate || token_ == kInverse
            || token_ == kPortrait || token_ == kLandscape;
    }

    // ["=" ...] [ALIAS ...]... [ID NUMBER] after a form's name.
    void FormTail(FormSpec& form)
    {
        form.file = FileReference();
        form.aliases = AliasNames();
        // The result can be dropped because a syntax error also clears `ok_`, which both callers
        // check before they define anything.
        OptionalId(form.id);
    }

    // [ID NUMBER]: false on a syntax error; an id outside 0-32767 is
    // reported and leaves `id` as it was.
    bool OptionalId(int& id)
    {
        if (!Accept(kId))
            return true;
        const int32_t v = token_ == kTokNumber ? TokenValueThousandths(value_) / 1000 : -1;
        if (!Accept(kTokNumber)) {
            ok_ = false;
            return false;
        }
        if (v < 0 || v > 32767)
            ReportError(doc_, 5056, v);
        else
            id = v;
        return true;
    }

    // {[INTERNAL] | REVERSE | ROTATE} orientation resname ...
    std::optional<FormSpec> ParseFormSpec(bool internal)
    {
        FormSpec form;
        form.internal = Accept(kInternal) || internal;
        form.reverse = Accept(kReverse) || Accept(kRotate);
        const std::optional<Orientation> o = ParseOrientation();
        // INVERSE without PORTRAIT or LANDSCAPE is refused just like a missing orientation. The
        // error is reported and skipped here, so the caller returns without touching `ok_`.
        if (!o || !o->given) {
            ReportError(doc_, 5060);
            SkipToSemicolon();
            return std::nullopt;
        }
        form.index = VariantIndexOfCode(o->code);
        if (!IsResourceName()) {
            ok_ = false;
            return std::nullopt;
        }
        form.name = Text().substr(0, kNameChars);
        Advance();
        FormTail(form);
        return form;
    }

    // text [sep text]... [COLOR text]: the lines, each ended by a line feed.
    void LogoText(std::string& text, std::string& colour)
    {
        while (IsText()) {
            // A line is cut to 223 bytes so that it takes at most 224 with its line feed. The
            // bytes come straight from the token, not from the 16-bit text used for names.
            text += value_.text.substr(0, kLogoLineBytes - 1);
            text += '\n';
            Advance();
            Separator();
        }
        if (Accept(kColor)) {
            if (!IsText()) {
                ok_ = false;
                return;
            }
            colour = value_.text.substr(0, kLogoColourBytes - 1);
            Advance();
        }
    }

    // fontspec [sep fontspec]... attributes sizes [logotext]
    void CombinedStatement(bool logo, bool internal = false)
    {
        std::vector<FormSpec> forms;
        uint32_t present = 0;
        do {
            // An INTERNAL read before the call belongs to the first form only; later forms need
            // their own.
            std::optional<FormSpec> form = ParseFormSpec(internal && forms.empty());
            if (!form)
                return;
            // Each orientation may occur once. A repeated one is reported, and the later form
            // replaces the earlier, so `forms` holds at most one entry for each index.
            if (present & (1u << form->index)) {
                ReportError(doc_, 5042);
                std::erase_if(forms, [&](const FormSpec& f) { return f.index == form->index; });
            }
            present |= 1u << form->index;
            forms.push_back(std::move(*form));
            Separator();
        } while (ok_ && StartsFormSpec());
        if (!ok_)
            return;
        DefineForms(forms, logo, false, 0);
    }

    // [SCALED ...] LOGO resname ...
    void SingleFormStatement(bool logo, bool internal, bool scaled, uint32_t scaling)
    {
        if (!IsResourceName()) {
            ok_ = false;
            return;
        }
        // A new form is portrait unless told otherwise, which is what a logo written without an
        // orientation becomes.
        FormSpec form;
        form.internal = internal;
        form.name = Text().substr(0, kNameChars);
        Advance();
        FormTail(form);
        if (!ok_)
            return;
        DefineForms({form}, logo, scaled, scaling);
    }

    // Reads the attributes, sizes and logo text of a statement of several
    // forms (or of a logo) and enters the font or logo.
    void DefineForms(const std::vector<FormSpec>& forms, bool logo, bool scaled, uint32_t scaling)
    {
        const FontAttributes a = Attributes();
        if (!ok_)
            return;
        FontSizes sizes;
        if (!Sizes(sizes, a.dpi != 0 ? a.dpi : kDefaultDpi)) {
            ReportError(doc_, 5061);
            SkipToSemicolon();
            return;
        }
        std::string text;
        std::string colour;
        if (logo)
            LogoText(text, colour);
        if (!ok_)
            return;
        const uint32_t kind = logo ? kDictLogo : kDictFont;
        // Every form's name is checked before a record is made or changed, so one name already in
        // use refuses the whole statement and leaves nothing half entered.
        for (const FormSpec& form : forms) {
            uint32_t found = kind;
            int bucket = 0;
            if (FindDictionaryName(doc_, form.name, found, false, true, 0, DictionaryAliasKind(kind), bucket) >= 0) {
                ReportWarning(doc_, logo ? 5073 : 5072, form.name);
                return;
            }
        }
        // OMR forms are the printer's own.
        if (!logo && std::any_of(forms.begin(), forms.end(), [](const FormSpec& f) {
                // The last letter must fit the form: OMRL is passed over only as the landscape
                // form. One such form drops the whole statement, without a message.
                return f.name.size() == 4 && f.name.substr(0, 3) == u"OMR" && f.name[3] == u"PLIJ"[f.index];
            }))
            return;
        const bool table = sizes.table && sizes.highest >= sizes.lowest;
        // A logo with a width table but no text to lay out. It is reported as 5025 and still
        // entered, as a fixed-pitch logo with the widest width of the table and codes 32 to 255.
        const bool proportionalWithoutText = logo && table && text.empty() && !scaled;
        // Only a statement without SYMBOL and SCALED can add its forms to an existing font; others
        // get a new record.
        font_record* record = a.symbolSet.empty() && !scaled
            ? FindFontToCombine(forms, logo, table && !proportionalWithoutText, sizes)
            : nullptr;
        if (record == nullptr)
            record = AppendNewFontRecord(doc_);
        if (record == nullptr)
            return;
        font_record& r = *record;
        if (proportionalWithoutText)
            ReportError(doc_, 5025);
        // Forms an earlier statement gave this font stay.
        const uint32_t keptForms = r.flags & kFontFormFlags;
        // The flags are built anew and not added to, so for a font being extended the weight and
        // pitch come from the latest statement. Only the form bits survive, as they tell which
        // orientations exist.
        r.flags = (static_cast<uint32_t>(a.weight) << kFontWeightShift) | (logo ? kFontLogo : 0u)
            | (scaled ? kFontPrinterTemplate : 0u)
            | (!scaled && (!table || proportionalWithoutText) ? kFontFixedPitch : 0u) | keptForms;
        r.statementNumber = statementNumber_;
        r.designUnits = static_cast<uint16_t>(scaled ? scaling : 0);
        r.cellHeight = static_cast<uint16_t>(std::max(0, sizes.height));
        r.ascent = sizes.baseline >= 0 ? static_cast<uint16_t>(sizes.baseline) : 0xFFFF;
        ApplyFontOptions(r, a);
        r.symbolSet = a.symbolSet.empty() ? 0 : ParseSymbolSet(doc_, a.symbolSet);
        r.pointSize = a.pointSize;
        r.resolution = static_cast<uint16_t>(a.dpi);
        r.codePageName = a.codePage;
        if (table && !proportionalWithoutText) {
            r.firstCode = static_cast<uint8_t>(sizes.lowest);
            r.lastCode = static_cast<uint8_t>(sizes.highest);
            // The record's widths begin at its first code, not at 0: a table for codes 65 to 68
            // keeps four entries, and entry 0 belongs to code 65.
            r.widths.assign(sizes.widths.begin() + sizes.lowest, sizes.widths.begin() + sizes.highest + 1);
            // Marks tables with a width that does not fit in one byte.
            if (std::any_of(r.widths.begin(), r.widths.end(), [](uint16_t w) { return w > 255; }))
                r.flags |= kFontWideWidths;
        } else {
            const auto widest = std::max_element(sizes.widths.begin(), sizes.widths.end());
            const int width = table ? *widest : sizes.width;
            r.fixedWidth = static_cast<uint32_t>(std::max(0, width)) * 100;
            r.firstCode = static_cast<uint8_t>(table ? 32 : std::clamp(sizes.firstCode, 0, 255));
            r.lastCode = static_cast<uint8_t>(table ? 255 : std::clamp(sizes.lastCode, 0, 255));
        }
        for (const FormSpec& form : forms) {
            const int code = CodeOfVariantIndex(form.index);
            // Each form has one bit in each of three groups. An internal, reversed form of index 1
            // sets 0x2, 0x20 and 0x20000.
            r.flags |= (1u << form.index) | (form.internal ? 0x10u << form.index : 0u)
                | (form.reverse ? 0x10000u << form.index : 0u);
            font_variant& variant = r.variants[static_cast<size_t>(form.index)];
            variant.identifier = static_cast<int16_t>(form.id);
            variant.fileName = form.file;
            variant.nameRecord = AddDictionaryName(doc_, form.name, kind, code, true, false, true, false, 0, &r);
            AddAliases(form.aliases, logo ? kDictLogoAlias : kDictFontAlias, code, &r, variant.aliases);
        }
        // Done after `pointSize` and `symbolSet` have been stored, because it fills in only those
        // that are still zero.
        if (a.symbolSet.empty())
            TakeSizeFromName(r, forms);
        if (logo) {
            // Builds the stored logo: the letter T, a length byte, 72 attribute bytes, the text
            // and a closing zero. The length leaves the zero out, so the single line "AB" counts 3
            // with its line feed and makes 2 + 72 + 3 + 1 = 78 bytes in all.
            text = text.substr(0, kLogoTextKept);
            r.logoText.assign(2 + kLogoAttributeBytes, 0);
            r.logoText[0] = 'T';
            r.logoText[1] = static_cast<uint8_t>(text.size());
            // At most 71 bytes of the colour are copied, so the last attribute byte stays zero and
            // ends it.
            std::copy(colour.begin(), colour.begin() + std::min<size_t>(colour.size(), kLogoAttributeBytes - 1),
                      r.logoText.begin() + 2);
            r.logoText.insert(r.logoText.end(), text.begin(), text.end());
            r.logoText.push_back(0);
        } else {
            TakeCurrentFamily(r.family);
        }
    }

    // A font takes the current family: an empty one clears the family the
    // font had, another name than the font's own is refused.
    void TakeCurrentFamily(font_family_table*& family)
    {
        if (family == nullptr) {
            // Without a current family a new font simply stays without one. The parameter refers
            // to the record's own pointer, so what is set here is stored in the font.
            if (!familyName_.empty())
                family = AddCodePageEntry(doc_, familyName_, familyAbbreviation_[0], familyAbbreviation_[1],
                                          familyAlias_);
        } else if (familyName_.empty()) {
            family = nullptr;
        } else if (family->name != familyName_) {
            ReportError(doc_, 5067, family->name, familyName_);
        }
    }

    // The font an earlier statement of other forms defined: its names are
    // this statement's but for the orientation letter, or (for a font of
    // width tables) its metrics are the same and its first name differs
    // from this one's in one place.
    font_record* FindFontToCombine(const std::vector<FormSpec>& forms, bool logo, bool table, const FontSizes& sizes)
    {
        uint32_t present = 0;
        for (const FormSpec& f : forms)
            present |= 1u << f.index;
        for (const auto& owned : doc_.Fonts.definitions) {
            font_record& r = *owned;
            // A record qualifies only if it is of the same sort, font or logo, is not scaled, and
            // has none of this statement's orientations. Adding the forms therefore cannot
            // overwrite one that exists.
            if (r.Has(kFontLogo) != logo || r.Has(kFontPrinterTemplate) || (r.flags & present) != 0)
                continue;
            for (const FormSpec& f : forms) {
                const CString stripped = StripOrientationLetter(f.name);
                // One matching name is enough, and the first record in definition order wins. For
                // each record names are compared before metrics.
                for (const font_variant& v : r.variants)
                    if (v.nameRecord != nullptr && StripOrientationLetter(v.nameRecord->Name()) == stripped)
                        return &r;
            }
            if (table && !r.Has(kFontFixedPitch) && SameMetrics(r, sizes)) {
                const Dictionary_record* first = nullptr;
                for (const font_variant& v : r.variants)
                    if (first == nullptr && v.nameRecord != nullptr)
                        first = v.nameRecord;
                if (first != nullptr && NamesDifferByAtMostOne(first->Name(), forms.front().name))
                    return &r;
            }
        }
        return nullptr;
    }

    static bool SameMetrics(const font_record& r, const FontSizes& sizes)
    {
        const uint16_t ascent = sizes.baseline >= 0 ? static_cast<uint16_t>(sizes.baseline) : 0xFFFF;
        // The code range is compared first; only when it agrees do the widths line up from
        // `lowest` on.
        if (r.cellHeight != std::max(0, sizes.height) || r.ascent != ascent || r.firstCode != sizes.lowest
            || r.lastCode != sizes.highest)
            return false;
        return std::equal(r.widths.begin(), r.widths.end(), sizes.widths.begin() + sizes.lowest);
    }

    // A font of no symbol set and no point size takes them from the name of
    // its last form when the name says them ("Courier12-8UP").
    void TakeSizeFromName(font_record& r, const std::vector<FormSpec>& forms)
    {
        if (r.symbolSet != 0 && r.pointSize != 0)
            return;
        const FormSpec* last = nullptr;
        // The order here decides which name is read, not the order in the statement: a later index
        // in this list replaces an earlier one, so a landscape name is preferred to a portrait one
        // and inverse landscape to all others.
        for (const int index : {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape})
            for (const FormSpec& f : forms)
                if (f.index == index)
                    last = &f;
        if (last == nullptr)
            return;
        const std::optional<PrinterFontName> parsed = ParsePrinterFontName(last->name);
        if (!parsed)
            return;
        // Each value is filled in separately, so a point size written in the statement stays even
        // when the name gives another.
        if (r.symbolSet == 0 && !parsed->symbolSet.empty())
            r.symbolSet = ParseSymbolSet(doc_, parsed->symbolSet);
        if (r.pointSize == 0)
            r.pointSize = parsed->pointSize;
    }

    // [INTERNAL] GRAPHIC [orientation | STRING [orientation]] name ...
    void GraphicStatement(bool internal)
    {
        int fileType = 0;
        // The file type is a quoted string before the orientation. An unknown one gives type 0 and
        // no message.
        if (token_ == kTokString) {
            fileType = ImageFileTypeIndex(Text());
            Advance();
        }
        // The orientation is optional here. Without one, or with INVERSE alone, the code is 0 and
        // `given` false, and no orientation is stored in the flags.
        const Orientation o = ParseOrientation().value_or(Orientation{});
        if (!IsResourceName()) {
            ok_ = false;
            return;
        }
        const CString name = Text().substr(0, kNameChars);
        // The name is needed twice: in 16 bits for the dictionary and in bytes for the graphic's
        // record. Both are taken before `Advance`.
        const std::string name8 = value_.text;
        Advance();
        const CString file = FileReference();
        const std::vector<CString> aliases = AliasNames();
        int dpi = 0;
        if (Accept(kDpi)) {
            dpi = token_ == kTokNumber ? TokenValueThousandths(value_) / 1000 : 0;
            Expect(kTokNumber);
        }
        FontSizes sizes;
        if (!ok_)
            return;
        if (!Accept(kTokOpenParen) || !GraphicSize(sizes, dpi != 0 ? dpi : kDefaultDpi)) {
            ReportError(doc_, 5061);
            SkipToSemicolon();
            return;
        }
        std::string colour;
        if (Accept(kColor)) {
            if (!IsText()) {
                ok_ = false;
                return;
            }
            colour = value_.text.substr(0, kGraphicColourBytes - 1);
            Advance();
        }
        uint32_t kind = kDictGraphic;
        int bucket = 0;
        // The lookup changes `kind` to what it found. Only another graphic of that name refuses
        // the statement; a match of another kind does not.
        if (FindDictionaryName(doc_, name, kind, false, false, 0, kDictGraphicAlias, bucket) >= 0 &&
            kind == kDictGraphic) {
            ReportWarning(doc_, 5027, name);
            return;
        }
        graphic_name_record* g = NewGraphicNameRecord(doc_);
        if (g == nullptr)
            return;
        g->number = -1;
        g->statementNumber = statementNumber_;
        // The orientation code is shifted up by five bits, so inverse portrait, code 3, becomes
        // 0x60. It is stored only together with the bit that says it was given.
        g->flags = (internal ? graphic_name_record::kInternal : 0u)
            | (o.given ? graphic_name_record::kOrientationGiven | (static_cast<uint32_t>(o.code) << 5) : 0u)
            | (static_cast<uint32_t>(fileType & 0x3F) << graphic_name_record::kFileTypeShift);
        g->sizes[0] = static_cast<uint16_t>(std::max(0, sizes.height));
        g->sizes[1] = static_cast<uint16_t>(std::max(0, sizes.width));
        // The resolution is stored as written, 0 if there was none, though the sizes beside it
        // were then worked out at 300 dpi.
        g->sizes[2] = static_cast<uint16_t>(dpi);
        g->fileName = file;
        std::strncpy(g->name, name8.c_str(), sizeof g->name - 1);
        std::strncpy(g->colour, colour.c_str(), sizeof g->colour - 1);
        g->entry = AddDictionaryName(doc_, name, kDictGraphic, o.code, false, false, false, false, 0, g);
        AddAliases(aliases, kDictGraphicAlias, o.code, g, g->aliases);
    }

    // fontsize ")": a graphic keeps no baseline.
    bool GraphicSize(FontSizes& sizes, int dpi) { return FontSize(sizes, dpi) && Accept(kTokCloseParen); }

    // {word | text} {GRAPHIC | SCALED | [LOGO] orientation} ALIAS ... [attributes]
    bool AliasStatement()
    {
        // Gives more names to something already defined. The word after the target decides where
        // to look: GRAPHIC among the images, SCALED among the printer templates, an orientation
        // among the fonts, or the logos when LOGO precedes it. Graphic aliases are added to the
        // graphic itself, while those of fonts and logos become members of a family defined at the
        // end.
        const CString target = Text().substr(0, 260);
        Advance();
        enum { kToGraphic, kToScaled, kToForm } kind;
        bool logo = false;
        Orientation o;
        if (Accept(kGraphic)) {
            kind = kToGraphic;
            o.code = 1;
        } else if (Accept(kScaled)) {
            kind = kToScaled;
            o.code = 1;
        } else {
            logo = Accept(kLogo);
            const std::optional<Orientation> given = ParseOrientation();
            if (!given) {
                // Without LOGO the words are no alias statement, and false lets `Run` skip them
                // quietly. After LOGO the statement is clear, so a missing orientation is an
                // error.
                if (!logo)
                    return false;  // no alias statement: not one of ours
                ReportError(doc_, 5060);
                SkipToSemicolon();
                return true;
            }
            if (!given->given) {
                ReportError(doc_, 5060);
                SkipToSemicolon();
                return true;
            }
            kind = kToForm;
            o = *given;
        }
        const std::vector<CString> aliases = AliasNames();
        if (aliases.empty())
            ok_ = false;
        // Attributes of the family: SYMBOL, POINT, a weight word, ITALIC.
        FontAttributes a = Attributes();
        if (!ok_)
            return true;

        Dictionary_record* form = nullptr;
        std::vector<Dictionary_record*> members;
        if (kind == kToGraphic) {
            graphic_name_record* g = FindImageNameRecord(doc_, nullptr, target, 0);
            if (g == nullptr) {
                ReportError(doc_, 5057, target);
                return true;
            }
            AddAliases(aliases, kDictGraphicAlias, 1, g, g->aliases);
            return true;
        }
        font_record* record = nullptr;
        if (kind == kToScaled) {
            record = FindScaledFont(target);
        } else {
            ResourceNameOrientation bits;
            record = LookupResourceName(doc_, target, bits, 0, logo);
        }
        if (record == nullptr) {
            ReportError(doc_, 5057, target);
            return true;
        }
        // A scaled font has its name in the portrait form, so the orientation asked for is not
        // used for it.
        int index = record->Has(kFontPrinterTemplate) ? VariantPortrait : VariantIndexOfCode(o.code);
        if (!record->HasVariant(index)) {
            // The form the name was found for stands in.
            for (int i = 0; i < 4; ++i)
                if (record->HasVariant(i) && VariantHasName(record->variants[static_cast<size_t>(i)], target))
                    index = i;
            o.code = CodeOfVariantIndex(index);
        }
        form = record->variants[static_cast<size_t>(index)].nameRecord;
        // No resource is passed here, as these entries belong to the family: they are gathered in
        // `members` and handed over to `DefineFontFamily`.
        AddAliases(aliases, logo ? kDictLogoAlias : kDictFontAlias, o.code, nullptr, members);
        FontFamilyStyle style;
        style.weight = a.weight;
        style.styleBits = static_cast<uint16_t>(a.italic & 1);
        style.pointSize = a.pointSize;
        style.symbolSet = a.symbolSet;
        // The code is split into its two bits for the call: bit 0 says portrait, bit 1 inverse.
        style.logo = logo;
        // The form the statement found stands for the family.
        DefineFontFamily(doc_, nullptr, form, members, (o.code & 1) != 0, (o.code & 2) != 0, style);
        return true;
    }

    font_record* FindScaledFont(const CString& name)
    {
        // The name is brought to the form without blanks and commas before it is compared, and
        // only with the portrait form of scaled fonts.
        const CString wanted = CopyWithoutBlanksAndCommas(name, 33);
        for (const auto& r : doc_.Fonts.definitions)
            if (r->Has(kFontPrinterTemplate) && r->HasVariant(VariantPortrait)
                && VariantName(r->variants[VariantPortrait]) == wanted)
                return r.get();
        return nullptr;
    }

    // FAMILY [NAME] ["=" NAME] [ALIAS {NAME | STRING}]
    void FamilyStatement()
    {
        CString name;
        CString abbreviation;
        CString alias;
        if (token_ == kTokName) {
            name = Text().substr(0, 33);
            Advance();
        }
        if (Accept(kTokEquals)) {
            if (token_ != kTokName) {
                ok_ = false;
                return;
            }
            abbreviation = Text().substr(0, 2);
            Advance();
        }
        if (Accept(kAlias)) {
            if (token_ != kTokName && token_ != kTokString) {
                ok_ = false;
                return;
            }
            alias = Text().substr(0, 33);
            Advance();
        }
        // From here on this is the current family, taken by the fonts that follow until the next
        // FAMILY statement. Nothing is stored before the whole statement has been read, so a
        // syntax error leaves the earlier family in force. FAMILY without a name clears it.
        familyName_ = name;
        familyAbbreviation_[0] = abbreviation.size() > 0 ? abbreviation[0] : 0;
        familyAbbreviation_[1] = abbreviation.size() > 1 ? abbreviation[1] : 0;
        familyAlias_ = alias;
        if (name.empty())
            return;
        font_record* scaled = FindScaledFont(name);
        // A scaled font of the same name that was defined earlier joins the family at once, unless
        // it already has one.
        if (scaled != nullptr && scaled->family == nullptr) {
            const int32_t first = abbreviation.size() > 0 ? abbreviation[0] : 0;
            const int32_t second = abbreviation.size() > 1 ? abbreviation[1] : 0;
            scaled->family = AddCodePageEntry(doc_, name, first, second, alias);
        }
    }

    // A page length: NUMBER [IN | CM], a bare number in inches.
    std::optional<value_unit> Length(uint32_t bareUnit)
    {
        if (token_ != kTokNumber)
            return std::nullopt;
        const EnvTokenValue v = value_;
        Advance();
        // The unit codes are 0 for inches, 1 for centimetres and 2 for dots. DOT is accepted here
        // too.
        uint32_t unit = bareUnit;
        if (Accept(kIn))
            unit = 0;
        else if (Accept(kCm))
            unit = 1;
        else if (Accept(kDot))
            unit = 2;
        return value_unit::Literal(v.negative, v.value, v.fraction, unit);
    }

    // PDE NAME orientation size [ORIGIN pos sep pos]; the sizes stay as
    // written until the compile resolves them after the last statement.
    void PdeStatement()
    {
        if (token_ != kTokName) {
            ReportError(doc_, 5062);
            SkipToSemicolon();
            return;
        }
        PDE_record p;
        p.name = value_.text.substr(0, 9);
        Advance();
        const std::optional<Orientation> o = ParseOrientation();
        if (!o || !o->given) {
            ReportError(doc_, 5060);
            SkipToSemicolon();
            return;
        }
        // Landscape has no bit of its own: it is the absence of the portrait bit.
        p.flags = (o->code & 1 ? PDE_record::kPortrait : 0u) | (o->code & 2 ? PDE_record::kInverse : 0u)
            | PDE_record::kSizeGiven;
        p.statementNumber = statementNumber_;
        const value_unit oneDot = value_unit::Literal(false, 1, 0, 2);
        // DOT without a number is one dot in both directions. A number leads to one of three
        // cases: CPI, which must be followed by a number with LPI; DOT, with an optional second
        // size; or a length in inches or centimetres used for both directions.
        if (Accept(kDot)) {
            p.width = p.height = oneDot;
        } else if (token_ == kTokNumber) {
            const EnvTokenValue first = value_;
            Advance();
            if (Accept(kCpi)) {
                p.width = value_unit::Literal(first.negative, first.value, first.fraction, 4);
                Separator();
                // Copied before it is checked, because `Accept` moves past the number.
                const EnvTokenValue second = value_;
                if (!Accept(kTokNumber) || !Accept(kLpi)) {
                    ok_ = false;
                    return;
                }
                p.height = value_unit::Literal(second.negative, second.value, second.fraction, 5);
                p.flags |= PDE_record::kSizesApart;
            } else if (Accept(kDot)) {
                // One size serves for both directions until a second follows: "3 DOT" is 3 by 3,
                // "3 DOT, 5 DOT" is 3 wide and 5 high, and "3 DOT DOT" is 3 by 1.
                p.width = p.height = value_unit::Literal(first.negative, first.value, first.fraction, 2);
                Separator();
                if (Accept(kDot)) {
                    p.height = oneDot;
                    p.flags |= PDE_record::kSizesApart;
                } else if (token_ == kTokNumber) {
                    const EnvTokenValue second = value_;
                    Advance();
                    if (!Accept(kDot)) {
                        ok_ = false;
                        return;
                    }
                    p.height = value_unit::Literal(second.negative, second.value, second.fraction, 2);
                    p.flags |= PDE_record::kSizesApart;
                }
            } else {
                // The comma expression consumes IN if it is there and gives unit 0 either way, so
                // a bare number is in inches.
                const uint32_t unit = Accept(kCm) ? 1 : (Accept(kIn), 0);
                p.width = p.height = value_unit::Literal(first.negative, first.value, first.fraction, unit);
            }
        } else {
            ok_ = false;
            return;
        }
        if (Accept(kOrigin)) {
            const std::optional<value_unit> x = Length(0);
            Separator();
            const std::optional<value_unit> y = Length(0);
            // Both positions are needed. The record is added only at the end, so a statement that
            // fails here leaves no PDE behind.
            if (!x || !y) {
                ok_ = false;
                return;
            }
            p.originX = *x;
            p.originY = *y;
            p.flags |= PDE_record::kOriginGiven;
        }
        AddPdeRecord(doc_, p);
    }

    SettingsStatements settings_;
    // Counts ended statements, empty ones included; `EndStatement` uses it to leave the number
    // alone the first time.
    int statements_ = 0;
    // The family of the latest FAMILY statement; empty means there is none, and a font that had a
    // family then loses it.
    CString familyName_;
    int32_t familyAbbreviation_[2] = {};
    CString familyAlias_;
};

}  // namespace

// The source is taken by value because it may be converted in place and is then moved into the
// parser. The result is 0 even when statements were refused; what went wrong is found only in the
// messages reported to the document.
int ParseEnvironment(OrvexDoc_struct& doc, std::string source)
{
    // The lexer's texts are read as UTF-8; a source whose bytes are not
    // UTF-8 is in the ANSI code page and is made UTF-8 first.
    if (!platform::IsUtf8Text(source))
        source = platform::Utf16ToUtf8(platform::AnsiToUtf16(source));
    EnvironmentParser parser(doc, std::move(source));
    return parser.Run();
}
