/*
 * Parses the settings statements of a resource-set source and stores their values in the
 * document's resource-set header, with some copied to the page settings or kept in lists.
 * Statement picks a handler by the current token, and the handler reads on through the shared
 * cursor c_. Most handlers read their arguments first and then call Once, which takes the
 * statement's mark, so that a malformed statement leaves its mark free and a repeated one is read
 * past without changing the value. Syntax failures are signalled by clearing c_.ok_, while
 * doubtful values are reported and replaced or cut.
 */
#include "resources/SettingsStatements.h"

#include <algorithm>
#include <optional>
#include <span>

#include "model/NumberedMessages.h"
#include "core/PaperKeywords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "resources/EnvTokenCursor.h"
#include "resources/ImageNames.h"
#include "resources/PrinterAndLanguage.h"
#include "resources/ResourceSetPrinter.h"
#include "units/Length.h"

namespace {

// Keyword tokens of the settings statements.
enum SettingsKeyword : int {
    // The numbers are compared directly with the cursor's token_, so they must agree with the
    // tokens the lexer delivers. They are neither consecutive nor in order, which is why each one
    // is spelled out.
    kKwAfpRecord = 2, kKwArchive = 4, kKwAscii = 5, kKwBlock = 8, kKwBrightness = 9, kKwBy = 10, kKwCm = 11,
    kKwCodePage = 13, kKwColor = 15, kKwContrast = 18, kKwCrlf = 20, kKwCrop = 21, kKwData = 22,
    kKwDevice = 24, kKwPrintSp = 25, kKwDot = 26, kKwDpi = 27, kKwDriver = 28, kKwEbcdic = 29, kKwEmbed = 30,
    kKwEndLine = 31, kKwEscape = 33, kKwFdl = 35, kKwFixed = 38, kKwFlip = 39, kKwFont = 40, kKwFonts = 41,
    kKwForm = 42, kKwFormat = 43, kKwGraphic = 44, kKwHigh = 45, kKwICatalog = 46, kKwImageName = 49,
    kKwIn = 50, kKwInk = 51, kKwInverse = 53, kKwIs = 55, kKwIso = 56, kKwJob = 58, kKwKey = 59,
    kKwLandscape = 60, kKwLanguage = 61, kKwLaserJet = 62, kKwLocal = 64, kKwMapping = 68, kKwMargins = 69,
    kKwNone = 72, kKwOff = 73, kKwOffice = 74, kKwOmr = 75, kKwOn = 76, kKwOrientation = 77, kKwOutput = 79,
    kKwPage = 80, kKwPalette = 81, kKwPaper = 82, kKwPath = 83, kKwPc = 84, kKwPcl = 85, kKwPcFdl = 86,
    kKwPortrait = 89, kKwPrinter = 90, kKwPs = 91, kKwReader = 93, kKwRecord = 94, kKwReset = 95,
    kKwRotate = 98, kKwScaled = 100, kKwSharpen = 102, kKwSize = 103, kKwStandard = 105, kKwStatus = 106,
    kKwSymbol = 109, kKwSystem = 110, kKwTable = 111, kKwTitle = 113, kKwUnbounded = 115, kKw11x17 = 116,
    kKwVpl = 118, kKwVplFtp = 119, kKwQnt = 120, kKwVtp = 121, kKwWide = 122, kKwHalvek = 123,
    kKwAlias = 3,
};

constexpr int kPrinterDpi = Length::kDotsPerInch;
// Stands for a paper given by its dimensions. PaperStatement stores a width and height in the
// custom-paper fields only for this code.
constexpr int kCustomPaperCode = 16;

// The kinds of PATH: keyword, label, limit in characters with the
// terminator, mask bit, slot, the field, default-folder kind (0: the mark
// is set whenever the path is given), how the text is kept.
enum class PathKeep { Folder, Unchanged };
// One row drives the parsing, storing and marking of one PATH keyword, so a new kind needs a row
// with a free mask bit and slot rather than new code.
struct PathKind {
    int keyword;
    const char16_t* label;
    size_t limit;
    bool secondMask;
    int bit;
    int slot;
    char16_t ResourceSetHeader::*field;
    size_t fieldChars;
    int defaultKind;  // -1: mark only when not empty
    PathKeep keep;
};

// The header's path fields are arrays of different lengths, and so of different types. Casting the
// member pointer to a plain character lets them share one table column; the array length is lost
// in that cast and travels beside it as fieldChars.
#define TORVANIS_PATH_FIELD(f) reinterpret_cast<char16_t ResourceSetHeader::*>(&ResourceSetHeader::f), \
    std::size(ResourceSetHeader{}.f)

// Bit numbers count within the mask chosen by secondMask, so the same number may appear in both
// masks. Slots are one numbering for both: OUTPUT uses bit 5 of the second mask but slot 26.
const PathKind kSettingsPathKinds[] = {
    {kKwForm, u"PATH FORM", 261, false, 18, 17, TORVANIS_PATH_FIELD(pathForm), 1, PathKeep::Folder},
    {kKwFont, u"PATH FONT", 261, false, 19, 18, TORVANIS_PATH_FIELD(pathFont), 2, PathKeep::Folder},
    {kKwGraphic, u"PATH GRAPHIC", 261, false, 20, 19, TORVANIS_PATH_FIELD(pathGraphic), 3, PathKeep::Folder},
    {kKwData, u"PATH DATA", 261, false, 21, 20, TORVANIS_PATH_FIELD(pathData), 4, PathKeep::Folder},
    {kKwVpl, u"PATH VPL", 261, false, 22, 21, TORVANIS_PATH_FIELD(pathVpl), 6, PathKeep::Folder},
    {kKwVplFtp, u"PATH VPLFTP", 2088, false, 23, 22, TORVANIS_PATH_FIELD(pathVplFtp), 0, PathKeep::Folder},
    {kKwOffice, u"PATH OFFICE", 8352, false, 24, 23, TORVANIS_PATH_FIELD(pathOffice), 0, PathKeep::Unchanged},
    {kKwQnt, u"PATH QNT", 261, false, 25, 24, TORVANIS_PATH_FIELD(pathQnt), 14, PathKeep::Folder},
    {kKwArchive, u"PATH ARCHIVE", 261, false, 26, 25, TORVANIS_PATH_FIELD(pathArchive), 10, PathKeep::Folder},
    {kKwPrintSp, u"PATH PRINTSP", 256, true, 4, 34, TORVANIS_PATH_FIELD(pathPrintSp), 0, PathKeep::Folder},
    {kKwOutput, u"PATH OUTPUT", 261, true, 5, 26, TORVANIS_PATH_FIELD(pathOutput), 5, PathKeep::Folder},
    {kKwLocal, u"PATH LOCAL", 261, true, 6, 35, TORVANIS_PATH_FIELD(pathLocal), 12, PathKeep::Folder},
    {kKwReader, u"PATH ADOBE READER", 261, true, 7, 36, TORVANIS_PATH_FIELD(pathAdobeReader), -1,
     PathKeep::Folder},
    {kKwVtp, u"PATH VTP", 261, true, 8, 37, TORVANIS_PATH_FIELD(pathVtp), 0, PathKeep::Folder},
};

#undef TORVANIS_PATH_FIELD

// The settings pointer is followed without a test, so the document's resource set must have its
// header before a statement is parsed.
ResourceSetHeader& Settings(OrvexDoc_struct& doc)
{
    return *doc.ResourceNames.set.settings;
}

// Cut to the field, terminated, the rest zero.
void CopyToSettingsField(std::span<char16_t> field, std::u16string_view text)
{
    // One place is held back for the terminator, so the field must have at least one character.
    size_t length = std::min(text.size(), field.size() - 1);
    // A cut between the halves of a surrogate pair would leave a lone high half, so that half goes
    // too. For example, a field of 4 given two letters and a pair starts with a length of 3, finds
    // the high half at index 2 and keeps just the two letters.
    if (length > 0 && length < text.size() && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    // Filling to the end removes what a longer earlier text left behind.
    std::fill(std::copy_n(text.data(), length, field.begin()), field.end(), u'\0');
}

// Rounds thousandths to the nearest whole, halves away from zero: 2499 gives 2, 2500 gives 3 and
// -2500 gives -3. The offset follows the sign because integer division cuts toward zero.
int RoundedWhole(int32_t thousandths)
{
    return (thousandths + (thousandths < 0 ? -500 : 500)) / 1000;
}

// An empty path stays empty, since a lone separator would name the root folder. Either kind of
// slash counts as already present.
CString WithTrailingSeparator(CString path)
{
    if (!path.empty() && path.back() != u'\\' && path.back() != u'/')
        path.push_back(u'/');
    return path;
}

// The position of a name here is the index of its list in valueLists, so the order must not change
// on its own.
constexpr std::u16string_view kValueListNames[] = {u"OUTPUTBIN", u"EXTFINISHER", u"MEDIATYPE", u"MEDIACOLOR"};

}  // namespace

// A text argument cut to its limit (characters with the terminator).
static CString SettingsText(EnvTokenCursor& c, size_t limit, const char16_t* label)
{
    // Reads the current token, so it has to run before the cursor advances. The limit includes the
    // terminator: with 261, a text of 260 characters passes, while one of 261 is reported with
    // error 6089 and cut to 260.
    CString text = c.Text();
    if (text.size() >= limit) {
        ReportError(c.doc_, 6089, CString(label), static_cast<int>(limit), static_cast<int>(c.value_.text.size() + 1));
        text.resize(limit - 1);
    }
    return text;
}

// Tests and takes a statement's mark in one step: the first use returns true, a repeat reports
// 5031 under the label and returns false, so the first value stands. Bit and slot are separate
// numberings; BLOCK RECORD has bit 0 with slot 1, while PALETTE has bit 16 with slot 0. A new
// statement needs a bit not used elsewhere in its mask.
bool SettingsStatements::Once(bool secondMask, int bit, int slot, const char16_t* label)
{
    StatementMarks& marks = c_.doc_.ResourceNames.set.marks;
    uint32_t& mask = secondMask ? marks.maskB : marks.maskA;
    if (mask & (1u << bit)) {
        ReportError(c_.doc_, 5031, CString(label));
        return false;
    }
    mask |= 1u << bit;
    // The slot remembers which statement took the mark. A negative slot records nothing.
    if (slot >= 0)
        marks.slots[slot] = c_.statementNumber_;
    return true;
}

// Returns true when the keyword belongs to a settings statement, even if its parsing failed;
// failure shows in c_.ok_. False leaves the statement to the caller. Each handler starts with the
// keyword already consumed and the cursor on its first argument.
bool SettingsStatements::Statement()
{
    const int first = c_.token_;
    switch (first) {
    case kKwFdl:
    case kKwStandard:
    case kKwFixed:
        c_.Advance();
        // FDL without RECORD returns false with FDL already consumed, so the caller continues at
        // the token after it. STANDARD and FIXED have no other meaning here and count as syntax
        // failures.
        if (c_.token_ != kKwRecord) {
            if (first == kKwStandard || first == kKwFixed)
                c_.ok_ = false;
            else
                return false;
            return true;
        }
        c_.Advance();
        RecordStatement(first);
        return true;
    case kKwEscape: c_.Advance(); EscapeStatement(); return true;
    case kKwFormat: c_.Advance(); FormatStatement(); return true;
    case kKwMapping: c_.Advance(); MappingFilesStatement(); return true;
    case kKwPath: c_.Advance(); PathStatement(); return true;
    case kKwPrinter: c_.Advance(); PrinterStatement(); return true;
    case kKwCodePage: c_.Advance(); CodePageStatement(); return true;
    case kKwAfpRecord: c_.Advance(); AfpRecordStatement(); return true;
    case kKwEndLine: c_.Advance(); EndLineStatement(); return true;
    case kKwStatus: c_.Advance(); StatusStatement(); return true;
    case kKwTitle: c_.Advance(); TitleStatement(); return true;
    case kKwKey: c_.Advance(); KeyStatement(); return true;
    case kKwMargins: c_.Advance(); MarginsStatement(); return true;
    case kKwOrientation: c_.Advance(); OrientationStatement(); return true;
    case kKwPaper: c_.Advance(); PaperStatement(); return true;
    case kKwBlock: c_.Advance(); BlockStatement(); return true;
    case kKwIso:
    case kKwAscii:
    case kKwPc:
        c_.Advance();
        // The outcome of this check reaches MappingCodeStatement through c_.ok_, which it tests
        // before taking the mark.
        c_.Expect(kKwMapping);
        MappingCodeStatement(first == kKwIso ? 0 : first == kKwAscii ? 1 : 2);
        return true;
    case kKwReset: c_.Advance(); ResetStatement(); return true;
    case kKwLanguage: c_.Advance(); LanguageStatement(); return true;
    case kKwSymbol: c_.Advance(); SymbolStatement(); return true;
    case kKwICatalog:
    case kKwPalette:
    case kKwInk:
        c_.Advance();
        NamedSettingStatement(first);
        return true;
    case kKwTable: c_.Advance(); TableStatement(); return true;
    case kKwOmr: c_.Advance(); OmrStatement(); return true;
    case kKwImageName:
        // Image names may spell keywords.
        c_.lexer_.SetNamesOnly();
        // The names-only mode has to be set before this call, because advancing is what reads the
        // next token.
        c_.Advance();
        ImageNameStatement();
        return true;
    default: return false;
    }
}

// FDL RECORD and FIXED RECORD both set the fixed-records option; STANDARD RECORD clears it. The
// three share one mark, so only the first of them counts.
void SettingsStatements::RecordStatement(int fixedKeyword)
{
    if (!Once(false, 12, 12, u"RECORD"))
        return;
    ResourceSetHeader& s = Settings(c_.doc_);
    if (fixedKeyword == kKwStandard)
        s.options &= ~ResourceSetHeader::kFixedRecords;
    else
        s.options |= ResourceSetHeader::kFixedRecords;
}

// Takes one character token and settles on a code that can serve as the escape character, falling
// back to 27 (ESC) when the given one cannot.
void SettingsStatements::EscapeStatement()
{
    if (c_.token_ != kTokChar) {
        c_.ok_ = false;
        return;
    }
    // The cast keeps bytes above 127 positive, so they reach the range tests below as 128 to 255.
    // An empty text counts as code 0.
    const int ch = c_.value_.text.empty() ? 0 : static_cast<unsigned char>(c_.value_.text[0]);
    c_.Advance();
    if (!Once(false, 3, 3, u"ESCAPE"))
        return;
    int escape = ch;
    // Printable characters are accepted except U, D, K, the equals sign, the space and the digits,
    // which give error 5011 and become 27. Thus '~' is stored as 126 and 'K' as 27. Code 0 becomes
    // 27 silently, 27 itself is kept, and other codes, 127 and 200 among them, give error 5012 and
    // become 27.
    if (ch < 128 && ch >= 0x20 && ch < 0x7F) {
        if (ch == 'U' || ch == 'D' || ch == 'K' || ch == '=' || ch == ' ' || (ch >= '0' && ch <= '9')) {
            ReportError(c_.doc_, 5011, static_cast<char16_t>(ch));
            escape = 27;
        }
    } else if (ch == 0) {
        escape = 27;
    } else if (ch != 27) {
        ReportError(c_.doc_, 5012, ch);
        escape = 27;
    }
    Settings(c_.doc_).escapeCharacter = static_cast<uint8_t>(escape);
}

// HALVEK and STANDARD are two spellings of code 0. The keyword is consumed before the mark is
// tested, so a repeat leaves the cursor in the right place.
void SettingsStatements::FormatStatement()
{
    int code = -1;
    switch (c_.token_) {
    case kKwPcFdl: code = 2; break;
    case kKwHalvek:
    case kKwStandard: code = 0; break;
    case kKwLaserJet: code = 3; break;
    case kKwFdl: code = 1; break;
    default: c_.ok_ = false; return;
    }
    c_.Advance();
    if (Once(false, 4, 4, u"FORMAT"))
        Settings(c_.doc_).formatCode = static_cast<uint8_t>(code);
}

// Needs two texts in a row and stores neither unless both are there. Its mark is separate from the
// one of ISO, ASCII or PC MAPPING, so a source may hold one of each although both report under the
// label MAPPING.
void SettingsStatements::MappingFilesStatement()
{
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    const CString first = SettingsText(c_, 261, u"MAPPING file name");
    c_.Advance();
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    const CString second = SettingsText(c_, 261, u"MAPPING file name");
    c_.Advance();
    if (!Once(true, 1, 31, u"MAPPING"))
        return;
    ResourceSetHeader& s = Settings(c_.doc_);
    platform::CopyToField(s.mappingFiles[0], first);
    platform::CopyToField(s.mappingFiles[1], second);
}

// Handles both the bare PATH and the kinds in the table. A bare PATH has no keyword to consume, so
// the text follows at once; it goes to SetResourcePath with its own mark and a limit of 512.
void SettingsStatements::PathStatement()
{
    const PathKind* kind = nullptr;
    for (const PathKind& k : kSettingsPathKinds)
        if (k.keyword == c_.token_)
            kind = &k;
    if (kind != nullptr)
        c_.Advance();
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    const CString text = SettingsText(c_, kind != nullptr ? kind->limit : 512, u"PATH");
    c_.Advance();
    ResourceSetHeader& s = Settings(c_.doc_);
    if (kind == nullptr) {
        if (Once(false, 10, 10, u"PATH"))
            SetResourcePath(c_.doc_, text);
        return;
    }
    StatementMarks& marks = c_.doc_.ResourceNames.set.marks;
    // The mark is tested by hand instead of through Once, because the path is stored first and the
    // mark may then be withheld. A kind whose mark was withheld can be given again, and the later
    // path replaces the earlier one.
    const uint32_t mask = kind->secondMask ? marks.maskB : marks.maskA;
    if (mask & (1u << kind->bit)) {
        ReportError(c_.doc_, 5031, CString(kind->label));
        return;
    }
    // The separator is added before the comparison with the default folder below, so that
    // comparison sees the path in its stored form.
    const CString kept = kind->keep == PathKeep::Folder ? WithTrailingSeparator(text) : text;
    char16_t* field = &(s.*(kind->field));
    CopyToSettingsField(std::span<char16_t>(field, kind->fieldChars), kept);
    // Kinds with a positive defaultKind are marked only when the path differs from that default
    // folder, so PATH FORM naming the default folder leaves bit 18 clear. Kind 0 is marked in any
    // case, and -1, used by READER, only for a path that is not empty.
    const bool mark = kind->defaultKind == 0 || (kind->defaultKind < 0 && !text.empty())
        || (kind->defaultKind > 0 && !IsDefaultResourceFolder(kind->defaultKind, kept));
    if (mark)
        Once(kind->secondMask, kind->bit, kind->slot, kind->label);
}

// Reads the printer, then an optional ON device, then DRIVER records or a DEVICE name, then
// options. Printer numbers are held in thousandths: LASERJET counts as -1000, and an unknown name
// gives error 5054 and counts as 4090000. A number with a fraction gives only a warning.
void SettingsStatements::PrinterStatement()
{
    OrvexDoc_struct& doc = c_.doc_;
    int32_t number = 0;
    if (c_.token_ == kTokNumber) {
        if (c_.value_.fraction != 0)
            ReportWarning(doc, 5032, c_.Text());
        number = TokenValueThousandths(c_.value_);
    } else if (c_.token_ == kKwLaserJet) {
        number = -1000;
    } else if (c_.token_ == kTokName) {
        const CString name = SettingsText(c_, 34, u"PRINTER");
        number = LookupPrinterName(name);
        if (number == 0) {
            ReportError(doc, 5054, name);
            number = 4090 * 1000;
        }
    } else {
        c_.ok_ = false;
        return;
    }
    // Printer control codes are read in the rest of the statement.
    c_.lexer_.SetControlCodes(true);
    // The control-code mode is switched on before this call because advancing already reads the
    // next token under it. Each exit from here on must switch it off again, or later statements
    // would be read in the wrong mode.
    c_.Advance();
    ResourceSetState& set = doc.ResourceNames.set;
    StatementMarks& marks = set.marks;
    // Known before anything is stored, since the parts below write marks and fields as they are
    // read, and a repeat may only consume its tokens.
    const bool repeated = (marks.maskA & (1u << 11)) != 0;
    CString outputDevice;
    bool devicePart = false;
    if (c_.Accept(kKwOn)) {
        if (!c_.IsText()) {
            c_.ok_ = false;
            c_.lexer_.SetControlCodes(false);
            return;
        }
        outputDevice = SettingsText(c_, 8, u"OUTPUT DEVICE");
        c_.Advance();
        devicePart = true;
        // Bit 1 of the first mask stands for ON, bit 30 for kept driver records and bit 3 of the
        // second mask for a device name. ON clears the other two; a DRIVER or DEVICE part that
        // follows sets its own again.
        if (!repeated) {
            marks.maskA |= 1u << 1;
            marks.maskA &= ~(1u << 30);
            marks.maskB &= ~(1u << 3);
        }
    }
    if (c_.Accept(kKwDriver)) {
        // The records' bytes as read: they are kept, never interpreted.
        std::string records[2];
        // The first text is the driver mode, with a limit of 440 bytes, and the second the driver
        // name, with 261. Which one is in hand is told by comparing addresses.
        for (std::string& r : records) {
            if (!c_.IsText()) {
                c_.ok_ = false;
                c_.lexer_.SetControlCodes(false);
                return;
            }
            const bool mode = &r == &records[0];
            const size_t limit = mode ? 440 : 261;
            r = c_.value_.text;
            if (r.size() >= limit) {
                ReportError(c_.doc_, 6089, CString(mode ? u"PRINTER driver mode" : u"PRINTER driver name"),
                            static_cast<int>(limit), static_cast<int>(r.size() + 1));
                r.resize(limit - 1);
            }
            c_.Advance();
        }
        devicePart = true;
        if (!repeated) {
            marks.maskB &= ~(1u << 3);
            // The records are useful only as a pair. If either is empty nothing is kept, and bit
            // 30 is cleared so that it never stands without records.
            if (!records[0].empty() && !records[1].empty()) {
                marks.maskA |= 1u << 30;
                KeepPrinterDriverRecords(doc, records[0], records[1]);
            } else {
                marks.maskA &= ~(1u << 30);
            }
        }
    } else if (c_.Accept(kKwDevice)) {
        if (!c_.IsText()) {
            c_.ok_ = false;
            c_.lexer_.SetControlCodes(false);
            return;
        }
        const CString device = SettingsText(c_, 261, u"PRINTER device name");
        c_.Advance();
        devicePart = true;
        if (!repeated) {
            // A device name and driver records exclude each other, so taking this mark drops the
            // one for the records.
            marks.maskB |= 1u << 3;
            marks.maskA &= ~(1u << 30);
            platform::CopyToField(set.settings->printerDevice, device);
            platform::CopyToField(doc.Settings.deviceName, device);
        }
    }
    bool anyOption = false;
    if (!repeated) {
        // A statement without options starts from none.
        ResourceSetHeader& s = *set.settings;
        // PrinterOptions writes straight into the two option words. The saved copies serve the
        // case without options, where the listed printer bits are cleared and the remaining bits
        // keep their values. When at least one option is given nothing is cleared, and the options
        // add to the bits already there.
        const uint32_t savedA = s.options;
        const uint32_t savedB = s.printerOptions;
        PrinterOptions(anyOption);
        if (!anyOption) {
            constexpr uint32_t kClearedA = (1u << 2) | (1u << 3) | (7u << 5) | (7u << 10) | (0x3FFu << 14);
            constexpr uint32_t kClearedB = (1u << 1) | (0x3Fu << 5) | (3u << 12);
            s.options = savedA & ~kClearedA;
            s.printerOptions = savedB & ~kClearedB;
        }
        // Without ON, DRIVER or DEVICE, marks left by an earlier source of these parts no longer
        // apply, so all three are dropped.
        if (!devicePart) {
            marks.maskA &= ~((1u << 1) | (1u << 30));
            marks.maskB &= ~(1u << 3);
        }
    } else {
        // A second PRINTER statement changes nothing; its options are read past.
        const ResourceSetHeader before = *set.settings;
        PrinterOptions(anyOption);
        *set.settings = before;
    }
    c_.lexer_.SetControlCodes(false);
    DefinePrinter(doc, number, outputDevice);
}

// Loops over options in any order until a token is none of them, then returns without an error and
// leaves that token to the caller. The flag becomes true only after a complete option, so a
// statement failing at its first option reports none.
void SettingsStatements::PrinterOptions(bool& any)
{
    OrvexDoc_struct& doc = c_.doc_;
    ResourceSetHeader& s = Settings(doc);
    for (;;) {
        if (c_.token_ == kTokName) {
            const CString word = SettingsText(c_, 34, u"PRINTER option");
            c_.Advance();
            // The word must be consumed first, because FONTS is looked for in the token after it.
            SetPrinterOption(doc, word, c_.Accept(kKwFonts));
        } else if (c_.Accept(kKwColor)) {
            s.printerOptions |= 1u << 2;
        } else if (c_.Accept(kKwRotate)) {
            // Bit 15 stands for 11X17 and bit 16 for the rotation of the paper. ROTATE 11X17 sets
            // both and ROTATE PAPER only bit 16, while a plain 11X17 sets bit 15 and clears bit
            // 16, so a ROTATE PAPER before it is cancelled.
            if (c_.Accept(kKwFonts))
                s.options |= ResourceSetHeader::kRotateFonts;
            else if (c_.Accept(kKw11x17))
                s.options |= (1u << 15) | (1u << 16);
            else if (c_.Accept(kKwPaper))
                s.options |= 1u << 16;
            else {
                c_.ok_ = false;
                return;
            }
        } else if (c_.Accept(kKwLaserJet)) {
            s.options |= 1u << 6;
        } else if (c_.Accept(kKwGraphic)) {
            s.options |= 1u << 10;
        } else if (c_.Accept(kKwPortrait)) {
            // Bit 8 says that an orientation was given and bit 7 that it is landscape. If both
            // words occur, the later one decides.
            s.options = (s.options | (1u << 8)) & ~(1u << 7);
        } else if (c_.Accept(kKwLandscape)) {
            s.options |= (1u << 8) | (1u << 7);
        } else if (c_.Accept(kKw11x17)) {
            s.options = (s.options | (1u << 15)) & ~(1u << 16);
        } else if (c_.Accept(kKwSystem)) {
            if (c_.token_ != kTokName) {
                c_.ok_ = false;
                return;
            }
            SetHostSystem(doc, SettingsText(c_, 34, u"SYSTEM type"));
            c_.Advance();
        } else if (c_.Accept(kKwUnbounded)) {
            s.printerOptions |= 1u << 3;
        } else if (c_.Accept(kKwCrlf)) {
            s.printerOptions |= 1u << 4;
        } else if (c_.Accept(kKwDpi)) {
            if (c_.token_ != kTokNumber) {
                c_.ok_ = false;
                return;
            }
            const int dpi = RoundedWhole(TokenValueThousandths(c_.value_));
            c_.Advance();
            // Above 2400 the error leaves the earlier code in place. Up to 2400, a value other
            // than the four known ones gives a warning and the code for 300: 400 is stored as 1.
            if (dpi > 2400) {
                ReportError(doc, 5066, dpi);
            } else {
                switch (dpi) {
                case 240: s.dpiCode = 0; break;
                case 300: s.dpiCode = 1; break;
                case 600: s.dpiCode = 2; break;
                case 1200: s.dpiCode = 3; break;
                default:
                    ReportWarning(doc, 5069, static_cast<unsigned>(dpi));
                    s.dpiCode = 1;
                }
            }
        } else {
            return;
        }
        any = true;
    }
}

void SettingsStatements::CodePageStatement()
{
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    const CString text = SettingsText(c_, 261, u"CODEPAGE");
    c_.Advance();
    if (Once(false, 29, 28, u"CODEPAGE"))
        platform::CopyToField(Settings(c_.doc_).codePage, text);
}

void SettingsStatements::AfpRecordStatement()
{
    if (c_.token_ != kTokNumber) {
        c_.ok_ = false;
        return;
    }
    const int32_t value = TokenValueThousandths(c_.value_);
    c_.Advance();
    if (Once(true, 0, 30, u"AFPRECORD"))
        Settings(c_.doc_).afpRecordLength = static_cast<uint16_t>(RoundedWhole(value));
}

// An empty text means carriage return and line feed. The limit of 10 leaves room for 9 characters.
void SettingsStatements::EndLineStatement()
{
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    CString text = SettingsText(c_, 10, u"ENDLINE");
    c_.Advance();
    if (!Once(false, 2, 2, u"ENDLINE"))
        return;
    if (text.empty())
        text = u"\r\n";
    platform::CopyToField(Settings(c_.doc_).endLine, text);
}

// The token is checked before it is consumed, so a word other than ON or OFF fails without
// touching the mark or the option.
void SettingsStatements::StatusStatement()
{
    const bool on = c_.token_ == kKwOn;
    if (!on && c_.token_ != kKwOff) {
        c_.ok_ = false;
        return;
    }
    c_.Advance();
    if (!Once(false, 14, 14, u"STATUS"))
        return;
    ResourceSetHeader& s = Settings(c_.doc_);
    s.options = on ? s.options | ResourceSetHeader::kStatusOn : s.options & ~ResourceSetHeader::kStatusOn;
}

void SettingsStatements::TitleStatement()
{
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    const CString text = SettingsText(c_, 512, u"TITLE");
    c_.Advance();
    if (Once(false, 15, 15, u"TITLE"))
        platform::CopyToField(Settings(c_.doc_).title, text);
}

// Unlike the other numbers here the key is not rounded to a whole: it is stored in thousandths, so
// KEY 12 becomes 12000.
void SettingsStatements::KeyStatement()
{
    if (c_.token_ != kTokNumber) {
        c_.ok_ = false;
        return;
    }
    const int32_t value = TokenValueThousandths(c_.value_);
    c_.Advance();
    if (Once(false, 6, 6, u"KEY"))
        Settings(c_.doc_).keyNumber = static_cast<uint32_t>(value);
}

// Four numbers are required. They are collected in a local array first, so a statement that breaks
// off after the third changes no margin and takes no mark.
void SettingsStatements::MarginsStatement()
{
    int margins[4] = {};
    for (int& m : margins) {
        if (c_.token_ != kTokNumber) {
            c_.ok_ = false;
            return;
        }
        m = RoundedWhole(TokenValueThousandths(c_.value_));
        c_.Advance();
    }
    if (!Once(false, 28, 27, u"MARGINS"))
        return;
    ResourceSetHeader& s = Settings(c_.doc_);
    // The header and the document's page settings each hold the margins, and both must be set
    // together to stay in step.
    for (size_t i = 0; i < 4; ++i) {
        s.margins[i] = static_cast<uint16_t>(margins[i]);
        c_.doc_.Settings.margins[i] = static_cast<int16_t>(margins[i]);
    }
}

namespace {

// A page position in printer dots: NUMBER {DOT | DOTS}, or a length in
// inches or centimetres (a bare number counting as dots).
std::optional<int> SettingsPosition(EnvTokenCursor& c)
{
    if (c.token_ != kTokNumber)
        return std::nullopt;
    // The 64-bit type leaves room for the multiplications by the resolution and by 100 below.
    const int64_t thousandths = TokenValueThousandths(c.value_);
    c.Advance();
    int64_t milliDots = thousandths;  // thousandths of a dot
    // An inch is 2.54 cm, so centimetres are multiplied by 100 and divided by 254. 2.54 cm arrives
    // as 2540 and gives 1000 times the dots per inch, the same as 1 IN. Multiplying before
    // dividing keeps the fraction.
    if (c.Accept(kKwIn))
        milliDots = thousandths * kPrinterDpi;
    else if (c.Accept(kKwCm))
        milliDots = thousandths * kPrinterDpi * 100 / 254;
    else
        c.Accept(kKwDot);
    return Length::FromMilliDots(milliDots).Dots();
}

// For a named paper only the code is filled and the sizes stay 0; dimensions come with the custom
// code.
struct PaperChoice {
    int code = 0;
    int width = 0;
    int height = 0;
};

// PAPER [SIZE] [IS] {NAME | 11X17 | paperdims}
std::optional<PaperChoice> SettingsPaper(EnvTokenCursor& c)
{
    c.Accept(kKwSize);
    c.Accept(kKwIs);
    PaperChoice paper;
    // 11X17 arrives as a keyword token rather than a name, but its text is looked up in the same
    // way.
    if (c.token_ == kTokName || c.token_ == kKw11x17) {
        CString name = SettingsText(c, 34, u"PAPER SIZE");
        c.Advance();
        // The name is tried as written and then in capitals, so lower-case names match as well. An
        // index at or past the count means no match.
        int index = PaperKeywordIndex(name);
        if (index >= kPaperKeywordCount)
            index = PaperKeywordIndex(platform::ToUpper(name));
        if (index >= kPaperKeywordCount) {
            c.ok_ = false;
            return std::nullopt;
        }
        paper.code = index;
        return paper;
    }
    const std::optional<int> width = SettingsPosition(c);
    c.Accept(kKwWide);
    c.Accept(kKwBy);
    // The height is looked for only after a valid width, so a missing width leaves this empty too
    // and one test below covers both. WIDE, BY and HIGH may each be left out.
    const std::optional<int> height = width ? SettingsPosition(c) : std::nullopt;
    c.Accept(kKwHigh);
    if (!height) {
        c.ok_ = false;
        return std::nullopt;
    }
    paper = {kCustomPaperCode, *width, *height};
    return paper;
}

}  // namespace

// The code is 1 for portrait and 0 for landscape, plus 2 for INVERSE, so INVERSE PORTRAIT gives 3.
// A missing direction reports 5060 and skips to the semicolon without clearing c_.ok_ here. The
// PAPER part is parsed before the mark is taken, so a bad paper leaves the orientation unset.
void SettingsStatements::OrientationStatement()
{
    const bool inverse = c_.Accept(kKwInverse);
    int portrait = 0;
    if (c_.Accept(kKwPortrait))
        portrait = 1;
    else if (!c_.Accept(kKwLandscape)) {
        ReportError(c_.doc_, 5060);
        c_.SkipToSemicolon();
        return;
    }
    std::optional<PaperChoice> paper;
    if (c_.Accept(kKwPaper)) {
        paper = SettingsPaper(c_);
        if (!paper)
            return;
    }
    if (!Once(false, 17, 16, u"ORIENTATION"))
        return;
    ResourceSetHeader& s = Settings(c_.doc_);
    s.orientationCode = static_cast<uint8_t>((inverse ? 2 : 0) + portrait);
    if (paper) {
        s.orientationPaperCode = static_cast<uint16_t>(paper->code);
        s.orientationPaperWidth = static_cast<uint16_t>(paper->width);
        s.orientationPaperHeight = static_cast<uint16_t>(paper->height);
    }
}

// The paper goes to the header and to the page settings, which carry their own flags for it. The
// test order matters: a paper that failed to parse must not take the mark.
void SettingsStatements::PaperStatement()
{
    const std::optional<PaperChoice> paper = SettingsPaper(c_);
    if (!paper || !Once(false, 9, 9, u"PAPER SIZE"))
        return;
    ResourceSetHeader& s = Settings(c_.doc_);
    ResourceSetSettings& page = c_.doc_.Settings;
    s.paperCode = static_cast<uint16_t>(paper->code);
    page.paperCode = static_cast<uint16_t>(paper->code);
    page.flags |= ResourceSetSettings::kPaperGiven;
    if (paper->code == kCustomPaperCode) {
        s.customPaperWidth = static_cast<uint16_t>(paper->width);
        s.customPaperHeight = static_cast<uint16_t>(paper->height);
        s.options |= ResourceSetHeader::kCustomPaper;
        page.customPaperWidth = s.customPaperWidth;
        page.customPaperHeight = s.customPaperHeight;
        page.options2 |= ResourceSetSettings::kCustomPrinterPaper;
    }
}

// The word RECORD is optional, and a fraction is warned about and then rounded.
void SettingsStatements::BlockStatement()
{
    c_.Accept(kKwRecord);
    if (c_.token_ != kTokNumber) {
        c_.ok_ = false;
        return;
    }
    if (c_.value_.fraction != 0)
        ReportWarning(c_.doc_, 5032, c_.Text());
    const int32_t value = RoundedWhole(TokenValueThousandths(c_.value_));
    c_.Advance();
    if (!Once(false, 0, 1, u"BLOCK RECORD"))
        return;
    // The length must lie between 32 and 65535. Outside that range error 5013 is reported and
    // 65535 is stored, so 31 ends up as 65535; the mark stays taken.
    if (value < 32 || value > 65535) {
        ReportError(c_.doc_, 5013, value, 65535);
        Settings(c_.doc_).blockRecordLength = 0xFFFF;
        return;
    }
    Settings(c_.doc_).blockRecordLength = static_cast<uint16_t>(value);
}

void SettingsStatements::MappingCodeStatement(int code)
{
    if (c_.ok_ && Once(false, 8, 8, u"MAPPING"))
        Settings(c_.doc_).mappingCode = static_cast<uint8_t>(code);
}

// The code starts at -1 so that a missing JOB, PRINTER or NONE can be told from JOB, whose code is
// 0.
void SettingsStatements::ResetStatement()
{
    int code = -1;
    if (c_.Accept(kKwJob))
        code = 0;
    else if (c_.Accept(kKwPrinter))
        code = 1;
    else if (c_.Accept(kKwNone))
        code = 2;
    if (code < 0) {
        c_.ok_ = false;
        return;
    }
    if (Once(false, 13, 13, u"RESET"))
        Settings(c_.doc_).resetCode = static_cast<uint8_t>(code);
}

// FDL and PCFDL are keywords elsewhere but also valid language names, so they are admitted beside
// ordinary names. ASCII is assumed unless EBCDIC is given. This handler does not call Once; the
// values go to DefineLanguage.
void SettingsStatements::LanguageStatement()
{
    if (c_.token_ != kTokName && c_.token_ != kKwFdl && c_.token_ != kKwPcFdl) {
        c_.ok_ = false;
        return;
    }
    const CString word = SettingsText(c_, 34, u"LANGUAGE");
    c_.Advance();
    bool ascii = true;
    if (c_.Accept(kKwEbcdic))
        ascii = false;
    else
        c_.Accept(kKwAscii);
    const bool embed = c_.Accept(kKwEmbed);
    DefineLanguage(c_.doc_, word, ascii, embed);
}

void SettingsStatements::SymbolStatement()
{
    if (c_.token_ == kTokNumber) {
        // A number is an error, yet the statement still takes the mark and empties the symbol set,
        // so a correct SYMBOL later in the source counts as a repeat.
        ReportError(c_.doc_, 5016, c_.Text());
        c_.Advance();
        if (Once(false, 31, 29, u"SYMBOL"))
            platform::CopyToField(Settings(c_.doc_).symbolSet, u"");
        return;
    }
    if (c_.token_ != kTokName) {
        c_.ok_ = false;
        return;
    }
    const CString text = SettingsText(c_, 6, u"SYMBOL");
    c_.Advance();
    if (Once(false, 31, 29, u"SYMBOL"))
        platform::CopyToField(Settings(c_.doc_).symbolSet, text);
}

// Serves three keywords: ICATALOG needs a name, which is put in capitals, while PALETTE and INK
// need a text, whose case is kept.
void SettingsStatements::NamedSettingStatement(int keyword)
{
    c_.Accept(kKwIs);
    ResourceSetHeader& s = Settings(c_.doc_);
    if (keyword == kKwICatalog) {
        if (c_.token_ != kTokName) {
            c_.ok_ = false;
            return;
        }
        const CString name = platform::ToUpper(SettingsText(c_, 10, u"ICATALOG"));
        c_.Advance();
        if (Once(false, 5, 5, u"ICATALOG"))
            platform::CopyToField(s.icatalog, name);
        return;
    }
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    const bool palette = keyword == kKwPalette;
    const CString text = SettingsText(c_, 34, palette ? u"PALETTE" : u"INK");
    c_.Advance();
    // The conditional makes sure that only the mark of the statement at hand is tested and taken.
    if (palette ? Once(false, 16, 0, u"PALETTE") : Once(true, 2, 32, u"INK"))
        CopyToSettingsField(palette ? std::span<char16_t>(s.palette) : std::span<char16_t>(s.ink), text);
}

// Has two forms, told apart by the first token. A text is a font table file and must be followed
// by PCL or PS; a name selects a value list, and the texts after it are appended. Neither form
// calls Once, so a later file replaces the earlier one of its kind, while lists grow.
void SettingsStatements::TableStatement()
{
    ResourceSetState& set = c_.doc_.ResourceNames.set;
    if (c_.IsText()) {
        const CString file = SettingsText(c_, 261, u"TABLE file-name");
        c_.Advance();
        int kind = -1;
        if (c_.Accept(kKwPcl))
            kind = 0;
        else if (c_.Accept(kKwPs))
            kind = 1;
        if (kind < 0) {
            c_.ok_ = false;
            return;
        }
        set.fontTables[static_cast<size_t>(kind)] = file;
        set.fontTableStatements[static_cast<size_t>(kind)] = c_.statementNumber_;
        return;
    }
    if (c_.token_ != kTokName) {
        c_.ok_ = false;
        return;
    }
    const CString listName = platform::ToUpper(SettingsText(c_, 34, u"TABLE type"));
    c_.Advance();
    // Stays null for an unknown list name. That is no error: the texts are read past and dropped.
    CStringArray* list = nullptr;
    for (size_t i = 0; i < std::size(kValueListNames); ++i)
        if (kValueListNames[i] == listName)
            list = &set.valueLists[i];
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    size_t count = 0;
    // Reading goes on beyond kMaxStatementTexts so that the whole statement is consumed; the
    // surplus is not stored. An empty text uses up a place in the count but is not added. The
    // comma between texts is optional.
    while (c_.IsText()) {
        CString text = SettingsText(c_, 400, u"Table");
        c_.Advance();
        c_.Accept(kTokComma);
        if (list != nullptr && count++ < kMaxStatementTexts && !text.empty())
            list->push_back(std::move(text));
    }
}

// Collects texts by the same rules as the lists of TABLE, except that the destination is fixed.
// Names of several OMR statements add up.
void SettingsStatements::OmrStatement()
{
    if (!c_.IsText()) {
        c_.ok_ = false;
        return;
    }
    CStringArray& names = c_.doc_.ResourceNames.set.omrNames;
    size_t count = 0;
    while (c_.IsText()) {
        CString text = SettingsText(c_, 400, u"Table");
        c_.Advance();
        c_.Accept(kTokComma);
        if (count++ < kMaxStatementTexts && !text.empty())
            names.push_back(std::move(text));
    }
}

// Builds the entry locally and hands it over only at the end, so a failure on the way leaves no
// partial entry behind. The order is name, orientation, ALIAS, file name, then options.
void SettingsStatements::ImageNameStatement()
{
    OrvexDoc_struct& doc = c_.doc_;
    if (!c_.IsWord()) {
        c_.ok_ = false;
        return;
    }
    ImageNameEntry entry;
    entry.name = SettingsText(c_, 68, u"NAME");
    c_.Advance();
    const bool inverse = c_.Accept(kKwInverse);
    // The numbering is the one of the ORIENTATION statement: landscape 0, portrait 1, and 2 more
    // for INVERSE.
    if (c_.Accept(kKwPortrait))
        entry.orientation = static_cast<uint8_t>(1 + (inverse ? 2 : 0));
    else if (c_.Accept(kKwLandscape))
        entry.orientation = static_cast<uint8_t>(inverse ? 2 : 0);
    else {
        ReportError(doc, 5060);
        c_.SkipToSemicolon();
        return;
    }
    if (c_.token_ != kKwAlias) {
        c_.ok_ = false;
        return;
    }
    // The file name may spell a keyword just as the name may, so the mode is requested again
    // before the token after ALIAS is read.
    c_.lexer_.SetNamesOnly();
    c_.Advance();
    if (!c_.IsWord()) {
        c_.ok_ = false;
        return;
    }
    entry.fileName = SettingsText(c_, 68, u"ALIAS");
    c_.Advance();
    auto number = [&](int32_t& out) {
        if (c_.token_ != kTokNumber) {
            c_.ok_ = false;
            return false;
        }
        out = TokenValueThousandths(c_.value_);
        c_.Advance();
        return true;
    };
    auto whole = [](int32_t thousandths) { return static_cast<uint16_t>(RoundedWhole(thousandths)); };
    // Options may come in any order, and a repeated one overwrites its earlier value. The first
    // token that is no option ends the loop, and options not given keep the entry's initial
    // values.
    for (;;) {
        int32_t v[4] = {};
        if (c_.Accept(kKwContrast)) {
            if (!number(v[0]))
                return;
            entry.contrast = whole(v[0]);
        } else if (c_.Accept(kKwBrightness)) {
            if (!number(v[0]))
                return;
            entry.brightness = whole(v[0]);
        } else if (c_.Accept(kKwSharpen)) {
            if (!number(v[0]))
                return;
            entry.sharpen = whole(v[0]);
        } else if (c_.Accept(kKwScaled)) {
            if (!number(v[0]) || !number(v[1]))
                return;
            // The scale is cut to a whole number, not rounded like its neighbours: 2.9 becomes 2.
            entry.scaled[0] = v[0] / 1000;
            entry.scaled[1] = v[1] / 1000;
        } else if (c_.Accept(kKwFlip)) {
            if (!number(v[0]))
                return;
            entry.flip = static_cast<uint8_t>(whole(v[0]));
        } else if (c_.Accept(kKwPage)) {
            if (!number(v[0]))
                return;
            entry.page = whole(v[0]);
        } else if (c_.Accept(kKwColor)) {
            if (!number(v[0]) || !number(v[1]) || !number(v[2]))
                return;
            // Packs the three numbers into one word with the first in the highest byte: 255 128 0
            // gives 0xFF8000. Only the low 8 bits of each count, so 256 is taken as 0.
            entry.colour = (static_cast<uint32_t>(whole(v[0]) & 0xFF) << 16)
                | (static_cast<uint32_t>(whole(v[1]) & 0xFF) << 8) | (whole(v[2]) & 0xFF);
        } else if (c_.Accept(kKwRotate)) {
            if (!number(v[0]))
                return;
            entry.rotate = static_cast<uint8_t>(whole(v[0]));
        } else if (c_.Accept(kKwCrop)) {
            for (size_t i = 0; i < 4; ++i) {
                if (!number(v[i]))
                    return;
                // Crop values stay in thousandths, so 0.25 is stored as 250.
                entry.crop[i] = static_cast<uint16_t>(v[i]);
            }
        } else {
            break;
        }
    }
    entry.statementNumber = c_.statementNumber_;
    AddImageName(doc, std::move(entry));
}
