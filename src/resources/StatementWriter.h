#pragma once

// Lays the words of resource-set statements out into lines of at most 78
// columns, ends statements, quotes texts within 7-bit characters and puts
// the comments of the source read last back before their statements.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct ResourceSetComment;

class StatementWriter {
public:
    explicit StatementWriter(const std::vector<ResourceSetComment>* comments = nullptr) : comments_(comments) {}

    void WriteWord(std::u16string_view text, bool trailingBlank);
    void EndStatement();
    void WriteLastWord(std::u16string_view text);
    void WriteComment(std::u16string_view text);
    // Writes the kept comments read before the statement of that number.
    void FlushCommentsBefore(uint16_t statementNumber);

    int Column() const { return column_; }
    // The text written so far ("\n" line ends).
    const std::u16string& Text() const { return out_; }

private:
    const std::vector<ResourceSetComment>* comments_;
    size_t nextComment_ = 0;
    std::u16string out_;
    bool lineEnded_ = true;
    bool indentPending_ = false;
    int column_ = 0;
};

// Texts between quotes: the quote character, "<" with angle brackets, each
// character (non-ASCII and control characters as "!" and two hexadecimal
// digits of the low byte; "!", "#" and the quote doubled, a backslash doubled
// when asked), ">" and the closing quote.
CString QuoteStatementText(std::u16string_view text, char16_t quote, bool doubleBackslashes, bool angleBrackets);
// The double quote for a text holding an apostrophe, else the apostrophe.
char16_t QuoteFor(std::u16string_view text);
// True when a character is outside 7-bit ASCII or none of letter, digit, ".".
bool NeedsQuotes(std::u16string_view text);
bool HasApostrophe(std::u16string_view text);
// True for the blank, the quotes and "~`!@#$%^&*()+={}[]|\:;<>,?/".
bool HasSpecialCharacter(std::u16string_view text);
bool HasSpecialOrWideCharacter(std::u16string_view text);
