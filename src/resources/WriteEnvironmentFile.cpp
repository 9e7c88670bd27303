/*
 * Rebuilds the source text of a document's resource set from its settings and puts it on disk. One
 * SourceWriter pass walks the settings in a fixed order, and each step asks the statement marks
 * whether its statement was given, writes out the pending comments that belong before it, then
 * adds its words to a shared StatementWriter. A few statements are written even when they were not
 * given, and for the language and the printer the default also goes into the document's settings,
 * where later steps read it. WriteEnvironmentFile turns the finished text into bytes and swaps it
 * in through a temporary file.
 */
#include "resources/WriteEnvironmentFile.h"

#include <cerrno>
#include <string>

#include "model/FileExceptionMessages.h"
#include "core/PaperKeywords.h"
#include "model/ProjectFolders.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "model/PDE_record.h"
#include "resources/ResourceSetPrinter.h"
#include "resources/PrinterAndLanguage.h"
#include "model/ResourceSetState.h"
#include "resources/ResourceStatementWriters.h"
#include "resources/StatementWriter.h"
#include "workspace/Workspace.h"

namespace {

// Indexed by the stored format code; FormatAndRecord falls back to entry 0, STANDARD, for a code
// past the end.
constexpr std::u16string_view kFormatWords[] = {u"STANDARD", u"FDL", u"PC-FDL", u"LASERJET"};
constexpr std::u16string_view kMappingWords[] = {u"ISO", u"ASCII", u"PC"};
// Runs parallel to the set's valueLists. Tables() indexes it without a range check, so a further
// list there needs its word here.
constexpr std::u16string_view kValueListWords[] = {u"OUTPUTBIN", u"EXTFINISHER", u"MEDIATYPE", u"MEDIACOLOR"};
// The position of a word is its paper code, so the order must not change. The assertion below
// checks only the number of entries, not their order.
constexpr std::u16string_view kPaperWords[] = {
    u"USLETTER", u"USLEGAL", u"A3",     u"A4",     u"B4",     u"B5",      u"11X17",  u"14X17",
    u"17X17",    u"12X18",   u"12X19",  u"14X20",  u"14X22",  u"14X26",   u"SRA3",   u"SRA4",
    u"Custom",   u"26X26",   u"13X19",  u"9X12",   u"18X24",  u"350X500", u"Oficio", u"75X75",
};
static_assert(std::size(kPaperWords) == kPaperKeywordCount);
// The index of "Custom" in kPaperWords. PaperText writes measurements for this code instead of the
// word.
constexpr int kCustomPaper = 16;

// The PRINTER options in the order they are written, with their bits.
struct WrittenOption {
    std::u16string_view word;
    // True tests the bit in printerOptions, false in options.
    bool wordB;
    int bit;
};
// Split from the later table because the either-or choices and the VPL level are written between
// the two. Each word carries its own leading blank, so Option() can add it directly after the word
// before.
constexpr WrittenOption kWrittenOptionsFirst[] = {
    {u" ROTATE FONTS", false, 2}, {u" COMPLEX", false, 3}, {u" KEEP FONTS", false, 5}, {u" GRAPHIC", false, 10},
};
constexpr WrittenOption kWrittenOptionsLater[] = {
    {u" FONTLIST", true, 10},     {u" LOWCALC", true, 12},       {u" INTL", true, 13},
    {u" MICROTEXT", false, 18},   {u" GLOSSMARK", false, 19},    {u" FLUORESCENT", false, 20},
    {u" CORRELATION", false, 21}, {u" INFRARED", false, 22},     {u" SHARED", false, 23},
};
// Indexed by the four-bit level in printerOptions. Entry 0 is empty and stands for no level at
// all.
constexpr std::u16string_view kVplLevelWords[] = {u"",       u" VPLENABLED", u" VPL2001", u" VPL4",   u" VPL5",
                                                  u" VPL54", u" VPLFF5",     u" VPLFF6",  u" VPLFF7", u" VPLFF8",
                                                  u" VPLFF9", u" VPLFF10",   u" VPLFF11", u" VPLFF12"};
constexpr std::u16string_view kDpiTexts[] = {u"240", u"300", u"600", u"1200"};

// Tells whether the source gave a statement, by its bit in maskB when second is true and in maskA
// otherwise. These bits are unrelated to the option bits in the settings, and a statement's
// comment slot often has another number than its bit.
bool Given(const StatementMarks& m, bool second, int bit)
{
    return ((second ? m.maskB : m.maskA) & (1u << bit)) != 0;
}

// Cuts the text to the limit first and picks the quote character from what is left, so a quote
// mark beyond the limit has no influence on the choice.
CString QuotedLikeTitle(std::u16string_view text, size_t limit)
{
    const std::u16string_view cut = text.substr(0, limit);
    return QuoteStatementText(cut, QuoteFor(cut), false, false);
}

// Gives the words for a paper code. Code 16 becomes measurements, so 500 and 700 give "500 BY
// 700"; a negative code or one past the table becomes USLETTER, which keeps the index in range.
CString PaperText(int code, unsigned width, unsigned height)
{
    if (code == kCustomPaper)
        return platform::Format(u"%u BY %u", width, height);
    return CString(code < 0 || code >= kPaperKeywordCount ? kPaperWords[0] : kPaperWords[code]);
}

// Holds references into the document, which must outlive it, and serves for one Run(). It isn't a
// pure reader: Language() and Printer() store the defaults they write.
class SourceWriter {
public:
    explicit SourceWriter(OrvexDoc_struct& doc)
        : doc_(doc), set_(doc.ResourceNames.set), s_(*set_.settings), m_(set_.marks), w_(&set_.comments)
    {
    }

    // The order of the calls is the order of the statements in the source. Language() must come
    // before Printer() and FormatAndRecord(), since both look at the language code it may reset.
    CString Run()
    {
        Title();
        Key();
        Language();
        Printer();
        Paths();
        Tables();
        Omr();
        NamedSettings();
        FormatAndRecord();
        PaperAndOrientation();
        Bitcopy();
        Characters();
        Resources();
        // 0xFFFF is the largest 16-bit statement number, so this brings out the comments that are
        // still waiting after the last statement.
        w_.FlushCommentsBefore(0xFFFF);
        return w_.Text();
    }

private:
    // Turns a slot into the number its statement had in the source read last, and writes the
    // comments due before that number. It has to run before the first word of the statement, or
    // the comments would land inside it.
    void Before(int slot) { w_.FlushCommentsBefore(m_.slots[slot]); }

    void Title()
    {
        const CString title = platform::FieldText(s_.title);
        // A title that was given but is now empty is dropped as a whole, along with its call to
        // Before(); its comments then wait for a later flush.
        if (!Given(m_, false, 15) || title.empty())
            return;
        Before(15);
        w_.WriteWord(u"TITLE", true);
        w_.WriteLastWord(QuotedLikeTitle(title, 512));
    }

    void Key()
    {
        if (!Given(m_, false, 6))
            return;
        Before(6);
        w_.WriteWord(u"KEY", true);
        // The key is kept as a whole number of thousandths. The padding to three digits matters:
        // 4007 is written as 4.007, where a plain %u would give 4.7.
        w_.WriteLastWord(platform::Format(u"%u.%03u", s_.keyNumber / 1000, s_.keyNumber % 1000));
    }

    void Language()
    {
        // Without a LANGUAGE statement FDL is written and stored as code 0, so that the settings
        // agree with the text and the later steps see the same language. The mark itself stays
        // unset.
        if (!Given(m_, false, 7)) {
            w_.WriteWord(u"LANGUAGE", true);
            w_.WriteLastWord(u"FDL");
            s_.languageCode = 0;
            return;
        }
        Before(7);
        w_.WriteWord(u"LANGUAGE", true);
        w_.WriteWord(LanguageName(s_.languageCode), false);
        // Bit 0 of printerOptions means ASCII. For OGL the character set is written either way,
        // while for the other languages only EBCDIC is spelled out and ASCII goes unsaid.
        if (s_.languageCode == kLanguageOgl)
            w_.WriteWord(s_.printerOptions & 1u ? u" ASCII" : u" EBCDIC", false);
        else if (!(s_.printerOptions & 1u))
            w_.WriteWord(u" EBCDIC", false);
        if (s_.printerOptions & (1u << 11))
            w_.WriteWord(u" EMBED", false);
        w_.EndStatement();
    }

    void Printer()
    {
        // The default printer depends on the language: a given OGL gets 3816 and type 47,
        // everything else 4050 and type 27. The type is stored with the text so that the two stay
        // in step.
        if (!Given(m_, false, 11)) {
            const bool ogl = Given(m_, false, 7) && s_.languageCode == kLanguageOgl;
            w_.WriteWord(u"PRINTER", true);
            w_.WriteLastWord(ogl ? u"3816" : u"4050");
            s_.printerType = ogl ? 47 : 27;
            return;
        }
        Before(11);
        w_.WriteWord(u"PRINTER", true);
        // The printer the set names, so that it reads back as the same type.
        w_.WriteWord(platform::Format(u"%d", PrinterNumberOfType(s_.printerType)), false);
        if (Given(m_, false, 1)) {
            w_.WriteWord(u" ON", true);
            w_.WriteWord(QuoteStatementText(platform::FieldText(s_.outputDevice), u'\'', true, false), false);
        }
        // DEVICE and DRIVER exclude each other, and DEVICE wins when both are marked. DRIVER takes
        // two quoted texts, first the one from deviceMode and then the one from deviceNames.
        if (Given(m_, true, 3)) {
            w_.WriteWord(u" DEVICE", true);
            w_.WriteWord(QuoteStatementText(platform::FieldText(s_.printerDevice), u'\'', true, false), false);
        } else if (Given(m_, false, 30)) {
            w_.WriteWord(u" DRIVER", true);
            w_.WriteWord(QuoteStatementText(DriverRecordText(s_.deviceMode, sizeof s_.deviceMode), u'\'', true, false),
                         true);
            w_.WriteWord(QuoteStatementText(DriverRecordText(s_.deviceNames, sizeof s_.deviceNames), u'\'', true,
                                            false),
                         false);
        }
        for (const WrittenOption& o : kWrittenOptionsFirst)
            Option(o);
        // In this pair and the similar ones below, the first option wins if both bits are set, so
        // the statement never carries both words.
        if (s_.options & (1u << 6))
            w_.WriteWord(u" LASERJET", false);
        else if (s_.options & (1u << 12))
            w_.WriteWord(u" EDGE2EDGE", false);
        if (s_.options & (1u << 14))
            w_.WriteWord(u" NOLABEL", false);
        else if (s_.printerOptions & (1u << 9))
            w_.WriteWord(u" LABEL512", false);
        if (s_.options & (1u << 17))
            w_.WriteWord(u" NOVPLFONTS", false);
        // The level sits in bits 5 to 8. With printerOptions 0x40 the shift gives 2, hence
        // VPL2001; 0 writes nothing, and neither do 14 and 15, which lie past the table.
        const uint32_t level = (s_.printerOptions >> 5) & 0xF;
        if (level < std::size(kVplLevelWords) && level != 0)
            w_.WriteWord(kVplLevelWords[level], false);
        for (const WrittenOption& o : kWrittenOptionsLater)
            Option(o);
        if (s_.printerOptions & (1u << 1))
            w_.WriteWord(u" HIGHLIGHT", false);
        else if (s_.printerOptions & (1u << 2))
            w_.WriteWord(u" COLOR", false);
        if (s_.options & (1u << 11))
            w_.WriteWord(u" FULL FONTS", false);
        // Bit 16 is worded by its company: together with bit 15 it gives "ROTATE 11X17", alone it
        // gives "ROTATE PAPER".
        if (s_.options & (1u << 15)) {
            if (s_.options & (1u << 16))
                w_.WriteWord(u" ROTATE", false);
            w_.WriteWord(u" 11X17", false);
        } else if (s_.options & (1u << 16)) {
            w_.WriteWord(u" ROTATE PAPER", false);
        }
        // Bit 8 says that there is an orientation to write and bit 7 which one, so bit 7 alone
        // writes nothing.
        if (s_.options & (1u << 8))
            w_.WriteWord(s_.options & (1u << 7) ? u" LANDSCAPE" : u" PORTRAIT", false);
        if (s_.printerOptions & (1u << 3))
            w_.WriteWord(u" UNBOUNDED", false);
        if (s_.printerOptions & (1u << 4))
            w_.WriteWord(u" CRLF", false);
        // Code 2, which is 600, is left unsaid; only 240, 300 and 1200 are written. A code past
        // the table is passed over as well.
        if (s_.dpiCode != 2 && s_.dpiCode < std::size(kDpiTexts)) {
            w_.WriteWord(u" DPI", true);
            w_.WriteWord(kDpiTexts[s_.dpiCode], false);
        }
        w_.EndStatement();
    }

    // Writes the option's word if its bit is set in the settings word that wordB selects.
    void Option(const WrittenOption& o)
    {
        if ((o.wordB ? s_.printerOptions : s_.options) & (1u << o.bit))
            w_.WriteWord(o.word, false);
    }

    void Path(std::u16string_view keyword, std::u16string_view folder)
    {
        w_.WriteWord(keyword, true);
        w_.WriteLastWord(QuoteStatementText(folder, u'\'', false, false));
    }

    void Paths()
    {
        // The general PATH has no default and appears only if it was given, unlike the four paths
        // after it.
        if (Given(m_, false, 10)) {
            Before(10);
            Path(u"PATH", platform::FieldText(s_.pathList));
        }
        // One row for each PATH statement: its mark, its comment slot, the folder from the
        // settings and the one to use when the mark is unset. The slot is listed apart because it
        // doesn't follow from the bit; PATH FORM has bit 18 but slot 17.
        struct Always {
            std::u16string_view keyword;
            bool second;
            int bit;
            int slot;
            CString given;
            CString fallback;
        };
        const Always always[] = {
            {u"PATH FORM", false, 18, 17, platform::FieldText(s_.pathForm), GetFormsFolder(doc_, false)},
            {u"PATH FONT", false, 19, 18, platform::FieldText(s_.pathFont), GetFontsFolder(doc_, false)},
            {u"PATH GRAPHIC", false, 20, 19, platform::FieldText(s_.pathGraphic), GetImagesFolder(doc_, false)},
            {u"PATH DATA", false, 21, 20, platform::FieldText(s_.pathData), GetDataFolder(doc_, false)},
        };
        // These four are written in every source. The comments are flushed even where the fallback
        // folder is used.
        for (const Always& a : always) {
            Before(a.slot);
            Path(a.keyword, Given(m_, a.second, a.bit) ? CString(a.given) : a.fallback);
        }
        const CString local(platform::FieldText(s_.pathLocal));
        // PATH LOCAL needs both its mark and a folder that isn't empty, and has no fallback.
        if (Given(m_, true, 6) && !local.empty()) {
            Before(35);
            Path(u"PATH LOCAL", local);
        }
        Before(26);
        // Like the four above, PATH OUTPUT is written every time, with the document's output
        // folder when none was given. It stands alone here because PATH LOCAL goes before it.
        Path(u"PATH OUTPUT", Given(m_, true, 5) ? CString(platform::FieldText(s_.pathOutput)) : GetOutputFolder(doc_));
        // These rows leave the fallback empty, since the loop below skips a path that wasn't given
        // and never reads it.
        const Always later[] = {
            {u"PATH VPL", false, 22, 21, platform::FieldText(s_.pathVpl), {}},
            {u"PATH VPLFTP", false, 23, 22, platform::FieldText(s_.pathVplFtp), {}},
            {u"PATH OFFICE", false, 24, 23, platform::FieldText(s_.pathOffice), {}},
            {u"PATH QNT", false, 25, 24, platform::FieldText(s_.pathQnt), {}},
            {u"PATH ARCHIVE", false, 26, 25, platform::FieldText(s_.pathArchive), {}},
            {u"PATH PRINTSP", true, 4, 34, platform::FieldText(s_.pathPrintSp), {}},
            {u"PATH READER", true, 7, 36, platform::FieldText(s_.pathAdobeReader), {}},
            {u"PATH VTP", true, 8, 37, platform::FieldText(s_.pathVtp), {}},
        };
        for (const Always& a : later) {
            if (!Given(m_, a.second, a.bit))
                continue;
            Before(a.slot);
            Path(a.keyword, a.given);
        }
    }

    void Tables()
    {
        // A table counts as present when its name isn't empty; no mark is consulted. The index
        // decides the closing word: 0 is PCL, all others PS.
        for (size_t kind = 0; kind < set_.fontTables.size(); ++kind) {
            if (set_.fontTables[kind].empty())
                continue;
            w_.FlushCommentsBefore(set_.fontTableStatements[kind]);
            w_.WriteWord(u"TABLE", true);
            w_.WriteWord(QuoteStatementText(set_.fontTables[kind], u'\'', false, false), true);
            w_.WriteLastWord(kind == 0 ? u"PCL" : u"PS");
        }
        // Each list that isn't empty becomes one TABLE statement holding all its entries. No
        // comments are flushed here, so any that are due come out with a later statement.
        for (size_t list = 0; list < set_.valueLists.size(); ++list) {
            if (set_.valueLists[list].empty())
                continue;
            w_.WriteWord(u"TABLE", true);
            w_.WriteWord(kValueListWords[list], false);
            for (const CString& entry : set_.valueLists[list]) {
                w_.WriteWord(u"", true);
                w_.WriteWord(QuoteStatementText(entry, QuoteFor(entry), false, false), false);
            }
            w_.EndStatement();
        }
    }

    void Omr()
    {
        if (set_.omrNames.empty())
            return;
        Before(33);
        w_.WriteWord(u"OMR", false);
        // All names share one OMR statement, each cut to 128 characters before it is quoted.
        for (const CString& entry : set_.omrNames) {
            w_.WriteWord(u"", true);
            w_.WriteWord(QuotedLikeTitle(entry, 128), false);
        }
        w_.EndStatement();
    }

    void NamedSettings()
    {
        // MAPPING names its two files in a fixed order and writes both, even if one is empty. The
        // three settings below are instead left out when their text is empty, even though they are
        // marked.
        if (Given(m_, true, 1)) {
            Before(31);
            w_.WriteWord(u"MAPPING", true);
            w_.WriteWord(QuotedLikeTitle(platform::FieldText(s_.mappingFiles[0]), 256), true);
            w_.WriteLastWord(QuotedLikeTitle(platform::FieldText(s_.mappingFiles[1]), 256));
        }
        const CString catalogue(platform::FieldText(s_.icatalog));
        if (Given(m_, false, 5) && !catalogue.empty()) {
            Before(5);
            w_.WriteWord(u"ICATALOG IS", true);
            // The catalogue name goes out without quotes, unlike the palette and the ink.
            w_.WriteLastWord(catalogue);
        }
        const CString palette(platform::FieldText(s_.palette));
        if (Given(m_, false, 16) && !palette.empty()) {
            Before(0);
            w_.WriteWord(u"PALETTE IS", true);
            w_.WriteLastWord(QuotedLikeTitle(palette, 34));
        }
        const CString ink(platform::FieldText(s_.ink));
        if (Given(m_, true, 2) && !ink.empty()) {
            Before(32);
            w_.WriteWord(u"INK IS", true);
            w_.WriteLastWord(QuotedLikeTitle(ink, 34));
        }
    }

    void FormatAndRecord()
    {
        const bool ogl = s_.languageCode == kLanguageOgl;
        if (Given(m_, false, 4)) {
            Before(4);
            w_.WriteWord(u"FORMAT", true);
            w_.WriteLastWord(kFormatWords[s_.formatCode < std::size(kFormatWords) ? s_.formatCode : 0]);
        } else if (!ogl) {
            w_.WriteWord(u"FORMAT", true);
            w_.WriteLastWord(u"FDL");
        }
        if (Given(m_, false, 12)) {
            Before(12);
            w_.WriteWord(s_.options & ResourceSetHeader::kFixedRecords ? u"FIXED" : u"STANDARD", true);
            w_.WriteLastWord(u"RECORD");
        } else if (ogl) {
            w_.WriteWord(u"FIXED", true);
            w_.WriteLastWord(u"RECORD");
        }
    }

    void PaperAndOrientation()
    {
        if (Given(m_, false, 9)) {
            Before(9);
            // The custom flag overrules the stored code. The cast to a signed 16-bit value turns a
            // stored 0xFFFF into -1, which PaperText writes as USLETTER.
            const int code = (s_.options & ResourceSetHeader::kCustomPaper) ? kCustomPaper
                                                                             : static_cast<int16_t>(s_.paperCode);
            w_.WriteWord(u"PAPER SIZE IS", true);
            w_.WriteLastWord(PaperText(code, s_.customPaperWidth, s_.customPaperHeight));
        }
        const int16_t second = static_cast<int16_t>(s_.orientationPaperCode);
        // A second paper code other than 0 is enough to bring the statement out, even if
        // ORIENTATION itself isn't marked.
        if (Given(m_, false, 17) || second != 0) {
            Before(16);
            w_.WriteWord(u"ORIENTATION", true);
            // Bit 1 is INVERSE and bit 0 PORTRAIT, so 3 gives INVERSE PORTRAIT, 2 INVERSE
            // LANDSCAPE and 0 LANDSCAPE.
            if (s_.orientationCode & 2)
                w_.WriteWord(u"INVERSE", true);
            w_.WriteWord(s_.orientationCode & 1 ? u"PORTRAIT" : u"LANDSCAPE", false);
            if (second != 0) {
                w_.WriteWord(u" PAPER SIZE IS", true);
                w_.WriteWord(PaperText(second, s_.orientationPaperWidth, s_.orientationPaperHeight), false);
            }
            w_.EndStatement();
        }
    }

    // Presence follows from the text alone: there is no mark and no comment slot for BITCOPY.
    void Bitcopy()
    {
        if (set_.text.empty())
            return;
        w_.WriteWord(u"BITCOPY", true);
        w_.WriteLastWord(QuoteStatementText(set_.text, u'\'', false, false));
    }

    void Characters()
    {
        if (Given(m_, false, 28)) {
            Before(27);
            w_.WriteWord(u"MARGINS", true);
            // Margins can be negative; without the signed casts a stored 65526 would be written so
            // instead of as -10.
            w_.WriteLastWord(platform::Format(u"%d %d %d %d", static_cast<int16_t>(s_.margins[0]),
                                              static_cast<int16_t>(s_.margins[1]),
                                              static_cast<int16_t>(s_.margins[2]),
                                              static_cast<int16_t>(s_.margins[3])));
        }
        if (Given(m_, false, 2)) {
            Before(2);
            w_.WriteWord(u"ENDLINE", true);
            w_.WriteLastWord(QuoteStatementText(platform::FieldText(s_.endLine), u'\'', false, false));
        }
        if (Given(m_, false, 3)) {
            Before(3);
            w_.WriteWord(u"ESCAPE", true);
            // The local copy gives the one-character view something to point at until the quoting
            // is done.
            const char16_t escape = s_.escapeCharacter;
            w_.WriteLastWord(QuoteStatementText(std::u16string_view(&escape, 1), u'\'', false, false));
        }
        if (Given(m_, false, 14)) {
            Before(14);
            w_.WriteWord(u"STATUS", true);
            w_.WriteLastWord(s_.options & ResourceSetHeader::kStatusOn ? u"ON" : u"OFF");
        }
        if (Given(m_, false, 8)) {
            Before(8);
            // Codes 0 to 2 pick ISO, ASCII or PC, and any other falls back to ISO.
            w_.WriteWord(kMappingWords[s_.mappingCode < 3 ? s_.mappingCode : 0], true);
            w_.WriteLastWord(u"MAPPING");
        }
        if (Given(m_, false, 0)) {
            Before(1);
            w_.WriteWord(u"BLOCK RECORD", true);
            w_.WriteLastWord(platform::Format(u"%u", static_cast<unsigned>(s_.blockRecordLength)));
        }
        if (Given(m_, false, 13)) {
            Before(13);
            w_.WriteWord(u"RESET", true);
            // Every code other than 0 and 1 is written as NONE.
            w_.WriteLastWord(s_.resetCode == 0 ? u"JOB" : s_.resetCode == 1 ? u"PRINTER" : u"NONE");
        }
        const CString codePage(platform::FieldText(s_.codePage));
        if (Given(m_, false, 29) && !codePage.empty()) {
            Before(28);
            w_.WriteWord(u"CODEPAGE", true);
            w_.WriteLastWord(QuotedLikeTitle(codePage, 256));
        }
        const CString symbolSet(platform::FieldText(s_.symbolSet));
        if (Given(m_, false, 31) && !symbolSet.empty()) {
            Before(29);
            w_.WriteWord(u"SYMBOL", true);
            w_.WriteLastWord(symbolSet);
        }
        if (Given(m_, true, 0)) {
            Before(30);
            w_.WriteWord(u"AFPRECORD", true);
            w_.WriteLastWord(platform::Format(u"%u", static_cast<unsigned>(s_.afpRecordLength)));
        }
    }

    // Writes the resource statements from the document's lists, each list in its stored order.
    // Presence in a list decides here, not the statement marks.
    void Resources()
    {
        for (const auto& pde : doc_.PdeRecords)
            WritePdeStatement(w_, *pde);
        // Declared outside the loop so that one object accompanies all the font statements; one
        // made anew for each font could carry nothing from one statement to the next.
        FamilyInForce family;
        for (const auto& font : doc_.Fonts.definitions) {
            // Definitions with bit 22 or bit 25 set get no statement.
            if (font->flags & ((1u << 22) | (1u << 25)))
                continue;
            const uint16_t number = font->statementNumber;
            // Logos and fonts share one list, so their statements come out mixed, in the order of
            // the definitions.
            if (font->Has(kFontLogo))
                WriteLogoStatement(w_, *font, number);
            else
                WriteFontStatement(doc_, w_, *font, number, family);
        }
        for (const auto& graphic : doc_.ResourceNames.graphics)
            WriteGraphicStatement(w_, *graphic);
        for (const auto& alias : doc_.Fonts.aliasFamilies)
            WriteFontAliasStatement(w_, *alias);
        for (const ImageNameEntry& entry : set_.imageNames)
            if (!entry.name.empty() && !entry.fileName.empty())
                WriteImageNameStatement(w_, entry);
    }

    // The order of these members matters: s_, m_ and w_ are initialised from set_, so set_ has to
    // be declared before them.
    OrvexDoc_struct& doc_;
    ResourceSetState& set_;
    ResourceSetHeader& s_;
    const StatementMarks& m_;
    StatementWriter w_;
};

}  // namespace

// Not a read-only call: building the text can store the default language and printer in the
// document.
CString ResourceSetSourceText(OrvexDoc_struct& doc)
{
    return SourceWriter(doc).Run();
}

void WriteEnvironmentFile(OrvexDoc_struct& doc, std::u16string_view name)
{
    const CString path = MakeFullPathInFolder(CString(name), false);
    // The new text first goes to a file of its own, so a failed write leaves the old source as it
    // was.
    const CString temporary = path + u".$EN";
    // A source already there under another spelling ("HALVINT.ENV") is the
    // one replaced, so no second file appears beside it.
    const CString final = platform::FindExistingPathNoCase(path + u".env").value_or(path + u".env");
    CString text = ResourceSetSourceText(doc);
    std::string bytes;
    for (const char16_t c : text) {
        // The text uses bare line feeds, while the file gets a carriage return and line feed for
        // each.
        if (c == u'\n')
            bytes += "\r\n";
        else
            bytes += platform::Utf16ToUtf8(std::u16string_view(&c, 1));
    }
    if (const platform::OsResult written = platform::WriteFileAtomically(temporary, bytes); !written) {
        // Returning here leaves both the old source and the changed mark untouched.
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(written.error, temporary), temporary);
        return;
    }
    const Workspace* workspace = GetWorkspace();
    // Without a workspace there is no preference to ask, and the old source is removed without a
    // backup.
    if (workspace != nullptr && workspace->m_Preferences.CreateBackup()) {
        // Neither the old backup nor the old source need be there.
        const CString backup = path + u".BAK";
        // The old backup goes first to clear the name for the rename. Both results are dropped
        // because on a first save there is nothing to remove or rename.
        static_cast<void>(platform::RemoveFile(backup));
        static_cast<void>(platform::RenameFile(final, backup));
    } else {
        static_cast<void>(platform::RemoveFile(final));
    }
    // Runs last, once the final name has been cleared. If it fails, the changed mark stays set and
    // the set still counts as unsaved.
    if (const platform::OsResult moved = platform::RenameFile(temporary, final); !moved) {
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(moved.error, final), final);
        return;
    }
    // Only a set that reached its file counts as saved.
    doc.Fonts.resourceSetChanged = false;
}
