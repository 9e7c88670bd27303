/*
 * Turns the source text of a resource set into tokens, one for each call of Next. Characters flow
 * from ReadLine, which cuts the source into numbered lines, through Get to Next, which sorts them
 * by class and hands words, numbers and strings to their own readers. Every reader stops one
 * character past its token and leaves that character in lookahead_, where the following call
 * starts. Strings and comment text switch rawLines_ on while they read, so that line ends stop
 * acting as blanks. The document's line history and source position are kept up to date along the
 * way, so errors can be placed.
 */
#include "resources/StatementLexer.h"

#include <algorithm>
#include <cstring>

#include "model/NumberedMessages.h"
#include "model/SourceLineHistory.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "model/ResourceSetState.h"

namespace {

// FindKeyword searches this table by halves, so the words must stay upper case and in byte order:
// PC-FDL stands before PCL because a hyphen sorts below the letters. Different spellings may share
// a token, as CM, CENTIMETER and CENTIMETERS do.
constexpr EnvKeyword kKeywords[] = {
    {"11X17", 116}, {"AFM", 1}, {"AFPRECORD", 2}, {"ALIAS", 3}, {"ARCHIVE", 4}, {"ASCII", 5}, {"BLOCK", 8},
    {"BRIGHTNESS", 9}, {"BY", 10}, {"CENTIMETER", 11}, {"CENTIMETERS", 11}, {"CM", 11}, {"CODEPAGE", 13},
    {"COLOR", 15}, {"COM", 17}, {"COMMENT", 17}, {"CONTRAST", 18}, {"CPI", 19}, {"CRLF", 20}, {"CROP", 21},
    {"DATA", 22}, {"DDNAME", 23}, {"DEVICE", 24}, {"DOT", 26}, {"DOTS", 26}, {"DPI", 27}, {"DRIVER", 28},
    {"EBCDIC", 29}, {"EMBED", 30}, {"ENDLINE", 31}, {"ESCAPE", 33}, {"FAMILY", 34}, {"FDL", 35},
    {"FILETYPE", 37}, {"FIXED", 38}, {"FLIP", 39}, {"FONT", 40}, {"FONTS", 41}, {"FORM", 42}, {"FORMAT", 43},
    {"GRAPHIC", 44}, {"HALVEK", 123}, {"HIGH", 45}, {"ICATALOG", 46}, {"ID", 47}, {"IMAGENAME", 49},
    {"IN", 50}, {"INCH", 50}, {"INCHES", 50}, {"INK", 51}, {"INTERNAL", 52}, {"INVERSE", 53},
    {"INVERTED", 54}, {"IS", 55}, {"ISO", 56}, {"ITALIC", 57}, {"JOB", 58}, {"KEY", 59}, {"LANDSCAPE", 60},
    {"LANGUAGE", 61}, {"LASERJET", 62}, {"LOCAL", 64}, {"LOGO", 65}, {"LPI", 67}, {"MAPPING", 68},
    {"MARGINS", 69}, {"META", 70}, {"MIRROR", 71}, {"NONE", 72}, {"OFF", 73}, {"OFFICE", 74}, {"OMR", 75},
    {"ON", 76}, {"ORIENTATION", 77}, {"ORIGIN", 78}, {"OUTPUT", 79}, {"PAGE", 80}, {"PALETTE", 81},
    {"PAPER", 82}, {"PATH", 83}, {"PC", 84}, {"PC-FDL", 86}, {"PCL", 85}, {"PDE", 87}, {"POINT", 88},
    {"POINTS", 88}, {"PORTRAIT", 89}, {"PRINTER", 90}, {"PRINTSP", 25}, {"PS", 91}, {"PTS", 88},
    {"QNT", 120}, {"READER", 93}, {"RECORD", 94}, {"RESET", 95}, {"REVERSE", 96}, {"RIGHT", 97},
    {"ROTATE", 98}, {"SCALED", 100}, {"SHARPEN", 102}, {"SIZE", 103}, {"STANDARD", 105}, {"STATUS", 106},
    {"STYLE", 108}, {"SYMBOL", 109}, {"SYSTEM", 110}, {"TABLE", 111}, {"TFM", 112}, {"TITLE", 113},
    {"TYPE", 114}, {"UNBOUNDED", 115}, {"VPL", 118}, {"VPLFTP", 119}, {"VTP", 121}, {"WIDE", 122},
    {"XES", 124},
};
// Catches an entry lost or added by accident, but not one that is out of order.
static_assert(std::size(kKeywords) == 116);

// A longer line is cut here, and the rest is read as the next line with a number of its own.
constexpr size_t kLineBytes = 510;
constexpr size_t kTokenTextChars = 260;
constexpr size_t kStringChars = 8191;
constexpr size_t kCommentBytes = 12288;
constexpr int kEndOfFile = -1;

// The class of a character decides which reader Next calls and where a word or number stops.
enum CharClass { kInvalid, kBlank, kWord, kDigit, kLexerPoint, kPunctuation, kQuote, kEnd };

// The order of the tests matters. NUL must be sorted out before the strchr calls, which would
// otherwise find it as the terminator of their lists, and 0xFF must be taken as an end before the
// test that makes bytes from 0x80 up parts of words.
CharClass ClassOf(int c)
{
    if (c == kEndOfFile || c == 0xFF)
        return kEnd;
    if (c == 0 || c == '\t' || c == '\n' || c == ' ')
        return kBlank;
    if (c >= 0x80)
        return kWord;
    if (c >= '0' && c <= '9')
        return kDigit;
    // The hyphen counts as a word character, so PC-FDL is one word and so is 10-20. Only a hyphen
    // at the start of a token gets special treatment, in Next.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || std::strchr("!#$%&-@^_~", c) != nullptr)
        return kWord;
    if (c == '.')
        return kLexerPoint;
    if (c == '"' || c == '\'')
        return kQuote;
    if (std::strchr(",;:(){}*=/", c) != nullptr)
        return kPunctuation;
    return kInvalid;
}

// Expects a character of class kPunctuation; the default branch stands for the slash, the one
// character of that class without a case.
int PunctuationToken(int c)
{
    switch (c) {
    case ',': return kTokComma;
    case ';': return kTokSemicolon;
    case ':': return kTokColon;
    case '(': return kTokOpenParen;
    case ')': return kTokCloseParen;
    case '{': return kTokOpenBrace;
    case '}': return kTokCloseBrace;
    case '*': return kTokStar;
    case '=': return kTokEquals;
    default: return kTokSlash;
    }
}

// Gives -1 for anything that is not a hex digit, the end-of-file value included, so callers can
// test a character just read without checking for the end first.
int HexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int UpperByte(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

std::span<const EnvKeyword> EnvKeywords()
{
    return kKeywords;
}

// Binary search that needs its argument in upper case already. A word that is not in the table
// yields kTokName, which is how callers tell a plain name from a keyword.
int FindKeyword(std::string_view upper)
{
    int low = 0;
    int high = static_cast<int>(std::size(kKeywords)) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = upper.compare(kKeywords[middle].word);
        if (order == 0)
            return kKeywords[middle].token;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return kTokName;
}

bool IsKeyword(std::u16string_view name)
{
    // The cut to 33 characters limits the conversion work and cannot create a false match, since
    // the longest keyword has 11 letters.
    return FindKeyword(Upper(platform::Utf16ToAnsi(name.substr(0, 33)))) != kTokName;
}

// Joins the two halves of a number into one fixed-point value: -12.5 is held as value 12, fraction
// 500 and the negative flag, and gives -12500.
int32_t TokenValueThousandths(const EnvTokenValue& value)
{
    const int32_t v = static_cast<int32_t>(value.value) * 1000 + value.fraction;
    return value.negative ? -v : v;
}

StatementLexer::StatementLexer(OrvexDoc_struct& doc, std::string source)
    : doc_(doc), source_(std::move(source)), history_(std::make_unique<SourceLineHistory>())
{
    // The document points to this lexer's history while the lexer lives, and the destructor puts
    // the former one back. Lexers on the same document must therefore end in the reverse order of
    // their creation.
    previousHistory_ = doc_.SourceLines;
    doc_.SourceLines = history_.get();
    history_->lastListedLine = -1;
}

StatementLexer::~StatementLexer()
{
    doc_.SourceLines = previousHistory_;
}

// The next line; a CR ending is kept as a line feed, LF, NUL and SUB are
// not. Every line end acts as a blank, except while raw text is read.
int StatementLexer::ReadLine()
{
    for (;;) {
        if (position_ >= source_.size())
            return kEndOfFile;
        SourceLineSlot& current = history_->slots[0];
        // Slot 0 holds the current line. Before it is overwritten it is copied into one of slots 1
        // to 7, which are used in turn (after 7 comes 1), so the seven lines before the current
        // one stay available. Before the first line there is nothing to save.
        if (lineNumber_ > 0) {
            history_->slots[history_->rotation] = current;
            history_->rotation = static_cast<int16_t>(history_->rotation % 7 + 1);
        }
        ++lineNumber_;
        line_.clear();
        while (position_ < source_.size()) {
            const char c = source_[position_++];
            const char next = position_ < source_.size() ? source_[position_] : '\0';
            if (c == '\r') {
                // A CR takes a following LF or NUL with it, so that the pair counts as one line
                // end. As next is also NUL when the source is used up, the position is tested
                // again before it moves on.
                if (next == '\n' || (next == '\0' && position_ < source_.size()))
                    ++position_;
                line_.push_back('\n');
                break;
            }
            if (c == '\n') {
                if (next == '\r')
                    ++position_;
                break;
            }
            if (c == '\0' || c == 26)
                break;
            line_.push_back(c);
            if (line_.size() >= kLineBytes)
                break;
        }
        // The history slot may be shorter than the line. Only the copy is cut then; line_ keeps
        // the whole text for the lexer.
        const size_t kept = std::min(line_.size(), sizeof current.text - 1);
        std::memcpy(current.text, line_.data(), kept);
        current.text[kept] = '\0';
        current.lineNumber = lineNumber_;
        // The blank returned here is not part of the line. It separates the last word of one line
        // from the first word of the next, and column_ stays 0 so that the next Get delivers the
        // first real character.
        if (!rawLines_) {
            column_ = 0;
            return ' ';
        }
        // In raw mode no blank is put in, so an empty line has nothing to return and the loop goes
        // on to the next one.
        if (!line_.empty()) {
            column_ = 1;
            return static_cast<unsigned char>(line_[0]);
        }
    }
}

int StatementLexer::Get()
{
    // The cast keeps bytes from 0x80 up positive, so that they are not confused with kEndOfFile,
    // which is -1.
    if (column_ < line_.size())
        return static_cast<unsigned char>(line_[column_++]);
    return ReadLine();
}

void StatementLexer::ReportCharacter(int c)
{
    // Control characters would not be visible in a message and are shown by their hex code.
    const CString shown = (c < 0x20 || c == 0x7F) ? platform::Format(u"hex %02X", c)
                                                  : platform::Format(u"'%c'", static_cast<char16_t>(c));
    ReportError(doc_, 5051, shown);
}

// Reads one token, starting from the character the previous call left in lookahead_. Characters
// that fit no token are reported and skipped in the loop, so the caller gets the next usable
// token. At the end of the source the end character stays in lookahead_, and further calls return
// kTokEnd again.
int StatementLexer::Next(EnvTokenValue& out)
{
    int c = lookahead_;
    for (;;) {
        while (ClassOf(c) == kBlank)
            c = Get();
        out = EnvTokenValue{};
        // The token's first character has already been read, so column_ is its position counted
        // from 1. The document gets the same position counted from 0.
        out.line = lineNumber_;
        out.column = static_cast<uint16_t>(column_);
        doc_.SourceLineNumber = lineNumber_;
        doc_.SourceColumn = static_cast<uint16_t>(column_ > 0 ? column_ - 1 : 0);
        int token = -1;
        switch (ClassOf(c)) {
        case kEnd:
            lookahead_ = c;
            token = kTokEnd;
            break;
        case kInvalid:
            ReportCharacter(c);
            c = Get();
            continue;
        case kWord:
            // One more character decides what a leading hyphen means: before a digit or point it
            // is a minus sign, before a quote it makes a kTokNString, before a word character it
            // belongs to the word. Before anything else it is reported and dropped.
            if (c == '-') {
                const int next = Get();
                const CharClass k = ClassOf(next);
                if (k == kDigit || k == kLexerPoint) {
                    token = LexNumber(next, out, true);
                } else if (k == kQuote) {
                    token = LexString(next, out, true);
                } else if (k == kWord) {
                    out.text = "-";
                    token = LexWord(next, out, false);
                } else {
                    ReportError(doc_, 5052, CString(u"-"), static_cast<char16_t>(next == kEndOfFile ? ' ' : next));
                    c = next;
                    continue;
                }
            } else {
                token = LexWord(c, out, false);
            }
            break;
        case kDigit:
        case kLexerPoint:
            token = LexNumber(c, out, false);
            break;
        case kPunctuation:
            token = PunctuationToken(c);
            out.text = std::string(1, static_cast<char>(c));
            lookahead_ = Get();
            break;
        case kQuote:
            token = LexString(c, out, false);
            break;
        case kBlank:
            break;
        }
        // namesOnly_ holds for one token. While it was set a keyword came back as kTokName, so a
        // word such as COMMENT did not start the reading of comment text below.
        namesOnly_ = false;
        // 17 is the token of COM and COMMENT. Their free text must be taken before the next call,
        // which would split it into tokens.
        if (token == 17)
            ReadStatementText();
        return token;
    }
}

// Appends to what out.text already holds, so a hyphen or digits read earlier stay in front.
// Characters beyond the limit are still consumed but not stored. The stored text keeps its case;
// only the keyword lookup uses upper case.
int StatementLexer::LexWord(int c, EnvTokenValue& out, bool)
{
    for (;;) {
        const CharClass k = ClassOf(c);
        if (k != kWord && k != kDigit && k != kLexerPoint)
            break;
        if (out.text.size() < kTokenTextChars)
            out.text.push_back(static_cast<char>(c));
        c = Get();
    }
    lookahead_ = c;
    out.value = static_cast<uint16_t>(out.text.size());
    return namesOnly_ ? kTokName : FindKeyword(Upper(out.text));
}

// Digits, then at most one point and its decimals; a letter or a second
// point makes the whole a word.
int StatementLexer::LexNumber(int c, EnvTokenValue& out, bool negative)
{
    out.negative = negative;
    if (negative)
        out.text = "-";
    bool decimals = false;
    int decimalCount = 0;
    for (;;) {
        const CharClass k = ClassOf(c);
        // The digits read so far are already in out.text, so LexWord continues the same text. This
        // is how 11X17 is found as a keyword although it begins like a number. The numeric fields
        // are cleared because value then holds the length of the word.
        if (k == kWord || (k == kLexerPoint && decimals)) {
            out.negative = false;
            out.value = 0;
            out.fraction = 0;
            return LexWord(c, out, false);
        }
        if (k != kDigit && k != kLexerPoint)
            break;
        if (k == kLexerPoint) {
            decimals = true;
        } else if (!decimals) {
            out.value = static_cast<uint16_t>(out.value * 10 + (c - '0'));
        } else if (decimalCount < 3) {
            ++decimalCount;
            out.fraction = static_cast<uint16_t>(out.fraction * 10 + (c - '0'));
        }
        if (out.text.size() < kTokenTextChars)
            out.text.push_back(static_cast<char>(c));
        c = Get();
    }
    lookahead_ = c;
    // Brings the fraction to thousandths: 2.5 arrives with fraction 5 and one decimal, and two
    // more steps make it 500.
    for (int scale = decimalCount; scale < 3; ++scale)
        out.fraction = static_cast<uint16_t>(out.fraction * 10);
    return kTokNumber;
}

// A printer control code after a backslash (the backslash read): the bytes
// it adds to the string, the escape character first. `c` receives the
// character to go on with.
std::string StatementLexer::PrinterControlCode(int quote, int& c, size_t& display)
{
    const ResourceSetHeader& settings = *doc_.ResourceNames.set.settings;
    const std::string escape(1, static_cast<char>(settings.escapeCharacter));
    const int type = settings.printerType;
    const bool halvek630 = type == 1;
    auto endOfFile = [&] {
        ReportError(doc_, 6082);
        c = kEndOfFile;
        return std::string();
    };
    // A backslash at the end of a line adds nothing; the string simply goes on with the next line.
    // The test for a line feed below does the same for lines that keep one.
    if (AtLineEnd()) {
        c = Get();
        if (c == kEndOfFile)
            ReportError(doc_, 6082);
        return {};
    }
    int n = Get();
    if (n == kEndOfFile)
        return endOfFile();
    if (n == '\n') {
        c = Get();
        return {};
    }
    // The quote is handed back in c, so LexString sees it and ends the string there.
    if (n == quote) {
        ReportError(doc_, 6084);
        c = n;
        return {};
    }
    if (n == '\\') {
        // The doubled backslash is the one result that counts towards display. Control codes take
        // up no width in the printed text.
        ++display;
        c = Get();
        return "\\";
    }
    // A backslash followed by blanks up to the line end stands for the bare escape character. The
    // loop stops at the line end so that it does not run into the next line.
    if (n == ' ' || n == '\t') {
        while ((n == ' ' || n == '\t') && !AtLineEnd())
            n = Get();
        if (n == ' ' || n == '\t' || n == '\n') {
            c = Get();
            return escape;
        }
        if (n == kEndOfFile)
            return endOfFile();
        ReportError(doc_, 6078, static_cast<char16_t>(n));
        c = Get();
        return {};
    }
    // From here c is the character after the code letter. O, T and E take it as their operand and
    // read one further; when the operand is refused it mostly stays in c and goes into the string
    // as ordinary text.
    c = Get();
    const int code = UpperByte(n);
    // The letters that switch something on set bits in attributes_ and those after E clear them,
    // so attributes_ collects what is in force across the codes. The letters sent depend on the
    // printer type.
    switch (code) {
    case 'B': attributes_ |= 0x01; return escape + (halvek630 ? "W" : "b");
    case 'C': attributes_ |= 0x80; return escape + (halvek630 ? "=" : "q");
    case 'H': attributes_ |= 0x08; return escape + (halvek630 ? "t" : "h");
    case 'J':
        attributes_ |= 0xA0;
        return escape + (halvek630 ? "M" : (type >= 7 && type <= 9) ? "zj" : "j");
    case 'L': attributes_ |= 0x04; return escape + (halvek630 ? "u" : "l");
    case 'U': attributes_ |= 0x10; return escape + (halvek630 ? "E" : "u");
    case 'O': {
        const int over = c;
        if (over == kEndOfFile)
            return endOfFile();
        if (halvek630) {
            ReportError(doc_, 6077);
            return {};
        }
        if (over <= ' ' || over >= 0x7F) {
            ReportError(doc_, 6079);
            return {};
        }
        c = Get();
        attributes_ |= 0x02;
        return escape + "zo" + static_cast<char>(over);
    }
    case 'T': {
        const int language = c;
        if (language == kEndOfFile)
            return endOfFile();
        const bool digit = language >= '0' && language <= '9';
        if (!digit && !(language >= 'A' && language <= 'H')) {
            ReportError(doc_, 6080);
            return {};
        }
        c = Get();
        attributes_ |= 0x40;
        // Printer type 1 takes the language as a single byte counted from 1: 0 to 9 become 1 to 10
        // and A to H become 11 to 18, so B gives 12. Other types get the character itself.
        if (halvek630)
            return escape + "w" + static_cast<char>(digit ? language - '0' + 1 : language - 'A' + 11);
        return escape + "zl" + static_cast<char>(language);
    }
    case 'E': {
        const int ended = c;
        if (ended == kEndOfFile)
            return endOfFile();
        if (ended == quote) {
            ReportError(doc_, 6084);
            return {};
        }
        c = Get();
        switch (UpperByte(ended)) {
        case 'B': attributes_ &= static_cast<uint8_t>(~0x01); return escape + (halvek630 ? "&" : "p");
        case 'H':
        // H and L share one end code, so both bits are cleared whichever of them is ended.
        case 'L': attributes_ &= static_cast<uint8_t>(~0x0C); return escape + "s";
        case 'J':
            attributes_ &= static_cast<uint8_t>(~0x20);
            if (halvek630) {
                attributes_ &= static_cast<uint8_t>(~0x11);
                return escape + "X" + escape + "_";
            }
            return escape + "k";
        case 'O':
            attributes_ &= static_cast<uint8_t>(~0x02);
            if (halvek630) {
                ReportError(doc_, 6077);
                return escape;
            }
            return escape + "zp";
        case 'U': attributes_ &= static_cast<uint8_t>(~0x10); return escape + (halvek630 ? "R" : "w");
        default:
            ReportError(doc_, 6081, static_cast<char16_t>(ended));
            return {};
        }
    }
    default:
        ReportError(doc_, 6078, static_cast<char16_t>(n));
        return {};
    }
}

// Reads up to the closing quote, resolving doubled quotes, # for a change of case, ! for hex bytes
// and, when controlCodes_ is set, backslash codes. Two lengths are kept: text holds the bytes,
// display the visible characters, and the latter ends up in out.value.
int StatementLexer::LexString(int quote, EnvTokenValue& out, bool negative)
{
    rawLines_ = true;
    const bool continues = (doc_.ResourceNames.set.settings->options & kOptionStringsContinue) != 0;
    std::string text;
    size_t display = 0;
    bool lowerCase = false;
    bool overflowReported = false;
    auto add = [&](char ch, size_t count) {
        // Characters beyond the limit are dropped while reading goes on, so the closing quote is
        // still found. The flag keeps the error from being repeated for each of them.
        if (text.size() >= kStringChars) {
            if (!overflowReported)
                ReportError(doc_, 6076, static_cast<int>(kStringChars));
            overflowReported = true;
            return;
        }
        text.push_back(lowerCase && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch);
        display += count;
    };
    int c = Get();
    for (;;) {
        if (c == kEndOfFile)
            break;
        // Without the option that lets strings continue, a kept line feed ends the string with an
        // error, which confines the damage of a missing quote.
        if (c == '\n') {
            if (continues) {
                c = Get();
                continue;
            }
            ReportError(doc_, 6085);
            c = Get();
            break;
        }
        if (c == quote) {
            c = Get();
            if (c == quote) {
                add(static_cast<char>(quote), 1);
                c = Get();
                continue;
            }
            break;
        }
        // A single # switches lower case on or off and is not stored, so A#BC#D gives AbcD. A
        // doubled one stands for itself.
        if (c == '#') {
            c = Get();
            if (c == kEndOfFile) {
                ReportError(doc_, 6082);
                break;
            }
            if (c == '#') {
                add('#', 1);
                c = Get();
            } else {
                lowerCase = !lowerCase;
            }
            continue;
        }
        if (c == '\\' && controlCodes_) {
            size_t shown = 0;
            const std::string code = PrinterControlCode(quote, c, shown);
            const bool wasLower = lowerCase;
            lowerCase = false;  // the added letters keep their case
            for (const char ch : code)
                add(ch, 0);
            lowerCase = wasLower;
            display += shown;
            continue;
        }
        if (c == '!') {
            const int first = Get();
            if (first == kEndOfFile) {
                ReportError(doc_, 6082);
                c = first;
                break;
            }
            if (first == '!') {
                add('!', 1);
                c = Get();
                continue;
            }
            if (first == quote) {
                ReportError(doc_, 6084);
                c = first;
                continue;
            }
            const int second = Get();
            // Two hex digits make one byte, so !41 adds the character with code 65.
            if (HexDigit(first) >= 0 && HexDigit(second) >= 0) {
                add(static_cast<char>(HexDigit(first) * 16 + HexDigit(second)), 1);
                c = Get();
                continue;
            }
            ReportError(doc_, 6083);
            // The mark counts for two positions because it also covers the character after it,
            // which is added with none. The second character goes back to the loop, since it may
            // be a quote or another special character.
            add('!', 2);
            add(static_cast<char>(first), 0);
            c = second;
            continue;
        }
        add(static_cast<char>(c), 1);
        c = Get();
    }
    rawLines_ = false;
    lookahead_ = c;
    bool angle = false;
    // Angle brackets around the whole string are removed and mark it as kTokXString, provided more
    // than one character remains: <AB> gives AB, while <A> becomes a kTokChar. out.value was
    // counted before and still includes the brackets.
    if (text.size() > 2 && text.front() == '<' && text.back() == '>') {
        text = text.substr(1, text.size() - 2);
        angle = true;
    }
    out.text = std::move(text);
    out.value = static_cast<uint16_t>(std::min<size_t>(display, 0xFFFF));
    if (negative)
        return kTokNString;
    if (namesOnly_)
        return kTokName;
    if (angle && out.text.size() > 1)
        return kTokXString;
    // An empty string is also returned as kTokChar, so callers must not assume that this token has
    // a character.
    return out.text.size() <= 1 ? kTokChar : kTokString;
}

// The text of a COMMENT statement up to its semicolon, which stays the
// lookahead. Quotes count only in a text that starts with "$" (a command
// for the printer, whose quoted parts may hold semicolons).
void StatementLexer::ReadStatementText()
{
    rawLines_ = true;
    std::string text;
    // Text beyond the limit is dropped silently, but reading goes on to the semicolon so that the
    // next statement starts in the right place.
    auto keep = [&](int ch) {
        if (text.size() < kCommentBytes - 1)
            text.push_back(static_cast<char>(ch));
    };
    int c = lookahead_;
    bool first = true;
    bool decided = false;
    bool quotesCount = false;
    int openQuote = 0;
    for (;;) {
        if (c == kEndOfFile)
            break;
        const bool lineEnded = AtLineEnd() && !first;
        // The first character is the one that ended the keyword, so it does not take part. The
        // first character after it that is not a space or tab settles for the whole text whether
        // quotes count.
        if (!first && !decided && c != ' ' && c != '\t') {
            decided = true;
            quotesCount = c == '$';
        }
        first = false;
        if (c == '\\') {
            const int next = Get();
            if (next == kEndOfFile)
                break;
            // A backslash lets a semicolon stand in the text: a\;b is kept as a;b. Outside quotes
            // the backslash is dropped before any character; inside them it is dropped only before
            // a semicolon.
            if (openQuote != 0 && next != ';')
                keep('\\');
            keep(next);
            c = Get();
            continue;
        }
        if (c == ';' && openQuote == 0)
            break;
        // Inside quotes a semicolon is normally text. One that is doubled or stands at the end of
        // a line ends the statement all the same, so a quote left open does not swallow the
        // statements that follow.
        if (c == ';') {
            const bool atEnd = AtLineEnd();
            const int next = Get();
            if (next == ';' || next == '\n' || atEnd) {
                c = next == ';' ? next : ';';
                break;
            }
            keep(';');
            c = next;
            continue;
        }
        if (quotesCount && (c == '"' || c == '\'')) {
            // Only the kind of quote that opened a part closes it; the other kind inside it is
            // plain text.
            if (openQuote == 0)
                openQuote = c;
            else if (openQuote == c)
                openQuote = 0;
        }
        keep(c == '\n' ? '\n' : c);
        // Lines ended by LF carry no line feed in line_, so one is added here to keep the line
        // break. Lines ended by CR already have theirs.
        if (c != '\n' && AtLineEnd())
            keep('\n');
        (void)lineEnded;
        c = Get();
    }
    rawLines_ = false;
    lookahead_ = c;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    // The bytes are converted in one piece after trimming, so a character of several bytes is not
    // split between two conversions.
    commentText_ = platform::Utf8ToUtf16(text.substr(begin));
}
