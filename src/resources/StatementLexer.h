#pragma once

// Cuts a resource-set source into tokens: keywords, names, numbers with up
// to three decimals, quoted strings with their escapes, punctuation and the
// raw text of a COMMENT statement. Keeps the lines read for the error
// listing (the document's source-line history points here while it lexes).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct SourceLineHistory;

// Token numbers other than the keywords'.
enum EnvToken : int {
    kTokEnd = 0,
    kTokStar = 6,
    kTokChar = 12,
    kTokColon = 14,
    kTokComma = 16,
    kTokEquals = 32,
    kTokNString = 36,
    kTokName = 48,
    kTokOpenBrace = 63,
    kTokOpenParen = 66,
    kTokCloseBrace = 92,
    kTokCloseParen = 99,
    kTokSemicolon = 101,
    kTokSlash = 104,
    kTokString = 107,
    kTokNumber = 117,
    kTokXString = 125,
};

struct EnvKeyword {
    const char* word;
    int token;
};
// Sorted by byte value; words that share a token are synonyms.
std::span<const EnvKeyword> EnvKeywords();
// The token of an upper-case word, kTokName when it is no keyword.
int FindKeyword(std::string_view upper);
// True when the name (in the ANSI code page, at most 33 characters, upper-cased) is a keyword.
bool IsKeyword(std::u16string_view name);

struct EnvTokenValue {
    uint16_t value = 0;     // word: its length; number: its integer part; string: its display count
    uint16_t fraction = 0;  // thousandths
    bool negative = false;
    int16_t line = 0;
    uint16_t column = 0;
    std::string text;       // 8-bit, as written
};

// The value in thousandths, with its sign.
int32_t TokenValueThousandths(const EnvTokenValue& value);

class StatementLexer {
public:
    StatementLexer(OrvexDoc_struct& doc, std::string source);
    ~StatementLexer();
    StatementLexer(const StatementLexer&) = delete;
    StatementLexer& operator=(const StatementLexer&) = delete;

    // The next token; its value in `out`.
    int Next(EnvTokenValue& out);
    // The next word or string is a NAME whatever it spells.
    void SetNamesOnly() { namesOnly_ = true; }
    // Backslash printer control codes are read in strings while this is on
    // (the head of a PRINTER statement).
    void SetControlCodes(bool on) { controlCodes_ = on; }
    // The text of the last COMMENT statement, lines apart by line feeds.
    const CString& CommentText() const { return commentText_; }
    // The attribute bits the control codes left set.
    uint8_t Attributes() const { return attributes_; }

private:
    int ReadLine();
    int Get();
    int LexWord(int c, EnvTokenValue& out, bool negative);
    int LexNumber(int c, EnvTokenValue& out, bool negative);
    int LexString(int quote, EnvTokenValue& out, bool negative);
    void ReadStatementText();
    void ReportCharacter(int c);
    bool AtLineEnd() const { return column_ >= line_.size(); }
    // Printer control code after a backslash; false when the string ends.
    std::string PrinterControlCode(int quote, int& c, size_t& display);

    OrvexDoc_struct& doc_;
    std::string source_;
    size_t position_ = 0;
    std::string line_;
    size_t column_ = 0;
    int16_t lineNumber_ = 0;
    bool rawLines_ = false;
    bool namesOnly_ = false;
    bool controlCodes_ = false;
    uint8_t attributes_ = 0;
    CString commentText_;
    int lookahead_ = ' ';
    std::unique_ptr<SourceLineHistory> history_;
    SourceLineHistory* previousHistory_ = nullptr;
};
