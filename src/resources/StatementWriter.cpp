/*
 * Builds statement text word by word in one output string, choosing the line breaks, and supplies
 * the quoting tests and escapes for texts put into statements. Words pass through WriteWord, which
 * tracks the column; EndStatement sends the semicolon the same way and then resets the line state,
 * so the next statement starts at column 0. Comments take this path too, and FlushCommentsBefore
 * keeps its place in the list between calls, so a comment is written once.
 */
#include "resources/StatementWriter.h"

#include <algorithm>

#include "platform/text/Format.h"
#include "model/ResourceSetState.h"
#include "model/TextConversion.h"

namespace {

constexpr int kLastColumn = 78;
constexpr std::u16string_view kSpecialCharacters = u" \"'~`!@#$%^&*()+={}[]|\\:;<>,?/";

}  // namespace

// The length is added first and the sum tested: a word of 5 at column 75 gives 80, so it goes to a
// new line after two blanks and the column becomes 7. A word is never split.
void StatementWriter::WriteWord(std::u16string_view text, bool trailingBlank)
{
    const int n = static_cast<int>(text.size());
    column_ += n;
    if (column_ > kLastColumn) {
        // A single character, such as the closing semicolon, stays on the full line. The indent
        // waits for the next word, so none is written if the statement ends here.
        if (n <= 1) {
            out_ += text;
            out_ += u'\n';
            lineEnded_ = true;
            indentPending_ = true;
        } else {
            out_ += u"\n  ";
            out_ += text;
            lineEnded_ = false;
            indentPending_ = false;
        }
        column_ = n + 2;
    } else if (n > 0) {
        lineEnded_ = false;
        if (indentPending_) {
            out_ += u"  ";
            indentPending_ = false;
        }
        out_ += text;
    }
    if (trailingBlank) {
        out_ += u' ';
        ++column_;
    }
}

void StatementWriter::EndStatement()
{
    WriteWord(u";", false);
    // WriteWord has already ended the line when the semicolon passed the limit; a second line feed
    // would leave an empty line.
    if (!lineEnded_)
        out_ += u'\n';
    lineEnded_ = true;
    indentPending_ = false;
    column_ = 0;
}

void StatementWriter::WriteLastWord(std::u16string_view text)
{
    WriteWord(text, false);
    EndStatement();
}

// A long comment is cut into pieces, each a COMMENT statement of its own.
void StatementWriter::WriteComment(std::u16string_view text)
{
    WriteWord(u"COMMENT", true);
    if (column_ + static_cast<int>(text.size()) < 80) {
        WriteLastWord(text);
        return;
    }
    while (!text.empty()) {
        // At column 8, after the keyword and its blank, room is 73, so a text of 100 characters
        // becomes pieces of 73 and 27.
        int room = 81 - column_;
        if (room <= 0)
            room = 80;
        const size_t take = std::min<size_t>(text.size(), static_cast<size_t>(std::min(room, 128)));
        const std::u16string_view piece = text.substr(0, take);
        text.remove_prefix(take);
        if (text.empty()) {
            WriteLastWord(piece);
            return;
        }
        WriteWord(piece, false);
        WriteLastWord(u"");
        WriteWord(u"COMMENT", true);
    }
    WriteLastWord(u"");
}

void StatementWriter::FlushCommentsBefore(uint16_t statementNumber)
{
    if (comments_ == nullptr)
        return;
    // Stops at the first comment that is not before the statement, so the list must ascend by
    // statement number.
    while (nextComment_ < comments_->size() && (*comments_)[nextComment_].statementNumber < statementNumber) {
        std::u16string_view text = (*comments_)[nextComment_].text;
        while (!text.empty()) {
            const size_t cut = text.find(u'\n');
            const std::u16string_view line = text.substr(0, cut);
            if (!line.empty())
                WriteComment(line);
            text = cut == std::u16string_view::npos ? std::u16string_view{} : text.substr(cut + 1);
        }
        ++nextComment_;
    }
}

CString QuoteStatementText(std::u16string_view text, char16_t quote, bool doubleBackslashes, bool angleBrackets)
{
    CString out(1, quote);
    if (angleBrackets)
        out += u'<';
    for (const char16_t c : text) {
        // Only the low byte survives: U+00E9 becomes !E9 and U+20AC becomes !AC.
        if (c >= 0x7F || c < 0x20) {
            out += platform::Format(u"!%02X", static_cast<unsigned>(c & 0xFF));
        } else if (c == u'!' || c == u'#' || c == quote) {
            out += c;
            out += c;
        } else if (c == u'\\' && doubleBackslashes) {
            out += u"\\\\";
        } else {
            out += c;
        }
    }
    if (angleBrackets)
        out += u'>';
    out += quote;
    return out;
}

// A text with both kinds of quote also gets the double quote; QuoteStatementText then doubles the
// inner ones.
char16_t QuoteFor(std::u16string_view text)
{
    return HasApostrophe(text) ? u'"' : u'\'';
}

bool NeedsQuotes(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        return c >= 0x80 || !(letter || (c >= u'0' && c <= u'9') || c == u'.');
    });
}

bool HasApostrophe(std::u16string_view text)
{
    return text.find(u'\'') != std::u16string_view::npos;
}

bool HasSpecialCharacter(std::u16string_view text)
{
    return text.find_first_of(kSpecialCharacters) != std::u16string_view::npos;
}

bool HasSpecialOrWideCharacter(std::u16string_view text)
{
    return HasSpecialCharacter(text) || HasNonByteCharacters(0, text.size() - 1, text);
}
