/*
 * Splits a template line with a state machine that sees one character at a time.
 * TokenizeTemplateLine strips the end of the line, keeps the raw value text, passes the characters
 * to Feed and calls Finish once to store the value still in hand. Texts and numbers go into
 * separate lists, so their order relative to each other is lost. The first error ends the work,
 * and what was collected up to then stays in the result.
 */
#include "imposition/TemplateLineTokenizer.h"

#include <limits>

#include "imposition/TemplateFileTexts.h"

namespace {

// Value starts a field and AfterLetter the field behind a one-character word. Once a number or an
// item word has ended, fields start in Item. The two quoted states differ only in where they go
// on: AfterQuote or ItemWord.
enum class TplState { Keyword, KeywordWord, Value, Quoted, AfterQuote, Word, AfterLetter, ItemWord, Item, Number, ItemQuoted };

// Digits beyond this cannot give a 32-bit value after scaling.
constexpr int64_t kTplNumberCeiling = int64_t{1} << 40;

bool TplIsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool TplIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool TplIsQuote(char16_t c)
{
    return c == u'\'' || c == u'"';
}

// Applies to the Word state. Blanks, quotes, brackets, '=' and characters above 127 are not
// accepted, so a text with these has to be quoted.
bool TplIsWordCharacter(char16_t c)
{
    static constexpr std::u16string_view kExtra = u".!@#$%^&*-_<>?~`|";
    return TplIsLetter(c) || TplIsDigit(c) || kExtra.find(c) != std::u16string_view::npos;
}

// Serves a single line: nothing resets the state. Fail only sets the error flag, so the caller
// must stop feeding when it sees it.
class TplTokenizer {
public:
    explicit TplTokenizer(TemplateLineTokens& out) : out_(out) {}

    void Feed(char16_t c);
    void Finish();

private:
    void StartNumber(char16_t c, TplState origin);
    void AddNumber();
    void AddToken()
    {
        out_.texts.push_back(token_);
        token_.clear();
        quoted_ = false;
    }
    // A word of one character (or none) also becomes the letter.
    void AddShortWord()
    {
        out_.letter = token_.empty() ? u'\0' : token_.front();
        AddToken();
    }
    void EndQuoted(char16_t c, TplState next);
    void Fail() { out_.error = true; }

    TemplateLineTokens& out_;
    TplState state_ = TplState::Keyword;
    // The state in which the number began; it decides how to go on if the number turns out to be a
    // word.
    TplState origin_ = TplState::Value;
    CString token_;
    int64_t number_ = 0;
    // 0 before the point, 1 after it, then one more for each digit taken, up to 4.
    int decimals_ = 0;
    // Kept apart from the number because -0.5 has the value 0 when its sign and first digit are
    // read.
    bool negative_ = false;
    char16_t quote_ = 0;
    bool quoted_ = false;  // the token in hand was quoted: kept even when empty
};

void TplTokenizer::StartNumber(char16_t c, TplState origin)
{
    // The characters are kept beside the value, so that 2Up can still become a text once the U
    // arrives.
    token_.assign(1, c);
    negative_ = c == u'-';
    number_ = TplIsDigit(c) ? c - u'0' : 0;
    decimals_ = c == u'.' ? 1 : 0;
    origin_ = origin;
    state_ = TplState::Number;
}

void TplTokenizer::AddNumber()
{
    const int64_t scaled = ScaleToThousandths(negative_ ? -number_ : number_, decimals_);
    // The test must precede the cast. The largest value that passes is 2147483.647; 2147483.648
    // sets the error and is not stored.
    if (scaled < std::numeric_limits<int32_t>::min() || scaled > std::numeric_limits<int32_t>::max()) {
        Fail();
        return;
    }
    out_.numbers.push_back(static_cast<int32_t>(scaled));
    number_ = 0;
    decimals_ = 0;
}

void TplTokenizer::EndQuoted(char16_t c, TplState next)
{
    // The backslash is already in the token when the quote arrives and is replaced by it: 'it\'s'
    // gives it's. A backslash before another character stays, and the other kind of quote is plain
    // text.
    if (c == quote_ && !token_.empty() && token_.back() == u'\\') {
        token_.back() = c;
        return;
    }
    if (c == quote_) {
        quoted_ = true;
        state_ = next;
        return;
    }
    token_ += c;
}

void TplTokenizer::Feed(char16_t c)
{
    switch (state_) {
    case TplState::Keyword:
        if (TplIsLetter(c)) {
            out_.keyword.assign(1, c);
            state_ = TplState::KeywordWord;
        } else if (c != u' ') {
            Fail();
        }
        return;
    // Blanks are skipped here, so the '=' may stand apart from the keyword. Letters keep the case
    // they were written in.
    case TplState::KeywordWord:
        if (TplIsLetter(c) || TplIsDigit(c))
            out_.keyword += c;
        else if (c == u'=')
            state_ = TplState::Value;
        else if (c != u' ')
            Fail();
        return;
    case TplState::Value:
        if (TplIsQuote(c)) {
            quote_ = c;
            token_.clear();
            state_ = TplState::Quoted;
        } else if (TplIsDigit(c) || c == u'-' || c == u'.') {
            out_.letter = c;
            out_.numbers.clear();
            StartNumber(c, TplState::Value);
        } else if (c == u',') {
            // An empty field at this point is stored as an empty text, whereas in Item it counts
            // as the number 0.
            AddToken();
        } else {
            token_.assign(1, c);
            // Set from the first character before the length of the word is known: NAME=Front
            // leaves F here.
            out_.letter = c;
            state_ = TplState::Word;
        }
        return;
    case TplState::Quoted:
        EndQuoted(c, TplState::AfterQuote);
        return;
    case TplState::AfterQuote:
        if (c == u',') {
            AddToken();
            state_ = TplState::Value;
        } else {
            Fail();
        }
        return;
    case TplState::Word:
        if (c == u',') {
            if (token_.size() >= 2) {
                AddToken();
                state_ = TplState::Value;
            } else {
                AddShortWord();
                // Going to AfterLetter rather than Value keeps the letter, which a number starting
                // in Value would overwrite. VSIZE=P,210,297 gives the letter P, the text P and the
                // numbers 210000 and 297000.
                state_ = TplState::AfterLetter;
            }
        } else if (TplIsWordCharacter(c)) {
            token_ += c;
        } else {
            Fail();
        }
        return;
    case TplState::AfterLetter:
        if (TplIsLetter(c)) {
            token_.assign(1, c);
            state_ = TplState::ItemWord;
        } else if (TplIsDigit(c) || c == u'-' || c == u'.') {
            out_.numbers.clear();
            StartNumber(c, TplState::AfterLetter);
        } else if (TplIsQuote(c)) {
            // A quoted name after a one-letter one, as the writer's lists give.
            quote_ = c;
            token_.clear();
            state_ = TplState::ItemQuoted;
        } else if (c != u' ') {
            Fail();
        }
        return;
    case TplState::ItemWord:
        if (c == u',') {
            if (token_.size() >= 2)
                AddToken();
            else
                AddShortWord();
            state_ = TplState::Item;
        } else if (TplIsLetter(c) || (c < 0x80 && c != u' ' && !token_.empty())) {
            token_ += c;
        } else {
            Fail();
        }
        return;
    case TplState::Item:
        if (TplIsDigit(c) || c == u'-' || c == u'.') {
            StartNumber(c, TplState::Item);
        } else if (TplIsLetter(c)) {
            token_.assign(1, c);
            state_ = TplState::ItemWord;
        } else if (TplIsQuote(c)) {
            quote_ = c;
            token_.clear();
            state_ = TplState::ItemQuoted;
        } else if (c == u',') {
            // MARGIN=1,,2 gives 1000, 0 and 2000. A comma at the very end adds nothing.
            out_.numbers.push_back(0);
        } else if (c != u' ') {
            Fail();
        }
        return;
    case TplState::Number:
        if (TplIsDigit(c)) {
            // Digits after the third decimal are dropped, not rounded: 1.23456 gives 1234.
            if (decimals_ < 4) {
                number_ = number_ * 10 + (c - u'0');
                if (decimals_ != 0)
                    ++decimals_;
                // Checked at each digit so that a long row of them is stopped before the 64-bit
                // value can overflow.
                if (number_ > kTplNumberCeiling)
                    Fail();
            }
            token_ += c;
        } else if (c == u'.' && decimals_ == 0) {
            decimals_ = 1;
            token_ += c;
        } else if (TplIsLetter(c)) {
            token_ += c;
            state_ = TplState::Word;
        } else if (c == u',') {
            AddNumber();
            state_ = TplState::Item;
        } else if (c == u' ') {
        } else {
            // A second point or a sign inside makes the value a word.
            token_ += c;
            // The word goes on by the rules of the place where it began: after the next comma a
            // Word leads to Value or AfterLetter, an ItemWord to Item.
            state_ = origin_ == TplState::Value ? TplState::Word : TplState::ItemWord;
        }
        return;
    case TplState::ItemQuoted:
        EndQuoted(c, TplState::ItemWord);
        return;
    }
}

// Needed because the last field has no comma to close it. A last word goes through AddToken and
// leaves the letter alone: VSIZE=P,210,297,R adds the text R but keeps the letter P. The states
// not named here have nothing in hand and end without an error, also for an empty line.
void TplTokenizer::Finish()
{
    switch (state_) {
    case TplState::Number:
        AddNumber();
        break;
    case TplState::AfterQuote:
    case TplState::Word:
    case TplState::ItemWord:
        if (!token_.empty() || quoted_)
            AddToken();
        break;
    case TplState::Quoted:
    case TplState::ItemQuoted:
        Fail();  // the closing quote is missing
        break;
    default:
        break;
    }
}

}  // namespace

TemplateLineTokens TokenizeTemplateLine(std::u16string_view line)
{
    // The strip has to come before the loop, since a tab or line end would be an error in states
    // such as Word and AfterQuote.
    while (!line.empty() && (line.back() == u' ' || line.back() == u'\t' || line.back() == u'\r' || line.back() == u'\n'))
        line.remove_suffix(1);
    TemplateLineTokens tokens;
    const size_t equals = line.find(u'=');
    // Split at the first '=', so later ones stay in the text, as do quotes and backslashes. It is
    // set before the loop and therefore present even when the line has an error.
    if (equals != std::u16string_view::npos)
        tokens.valueText = CString(line.substr(equals + 1));
    TplTokenizer tokenizer(tokens);
    for (const char16_t c : line) {
        tokenizer.Feed(c);
        if (tokens.error)
            return tokens;
    }
    tokenizer.Finish();
    return tokens;
}
