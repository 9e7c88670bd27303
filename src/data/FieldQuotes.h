#pragma once

// The text qualifier of delimited data, one rule for every reader of a
// line: a ' or " opens a quoted field only where the field starts (at the
// line's start, after the delimiter, or after the leading spaces that
// trimming drops). Inside, the same quote closes the field where the field
// or the line ends, a doubled quote stands for one, and any other quote is
// text. A quote elsewhere is text too (O'Brien). The line readers, the
// record index and the field splitter feed it the same characters, so they
// agree where a record ends.

class FieldQuotes {
public:
    FieldQuotes(char16_t delimiter, bool qualifier, bool trimLeadingSpaces)
        : delimiter_(delimiter), qualifier_(qualifier), trim_(trimLeadingSpaces)
    {
    }

    enum class Role {
        Text,       // part of the field's value
        Dropped,    // a leading space trimmed, or a quote held back
        Opened,     // the quote that opened the field, dropped
        Delimiter,  // ends the field
    };
    struct Step {
        char16_t heldQuote = 0;  // a quote held back that proved to be text: it comes first
        Role role = Role::Text;
    };

    Step Take(char16_t c);
    // The line ends: a quote held back closes its field. Quotes still open
    // stay open (the field splitter carries them to the next line of a group).
    void EndLine();
    // A line feed here lies inside quotes: it is kept as a space, not a line end.
    bool InQuotes() const { return state_ == State::Quoted; }
    // Inside an unquoted field only the delimiter, inside quotes only the
    // quote can change what follows: a scan may pass over every other
    // character. 0 when the next character counts whatever it is.
    char16_t Awaited() const
    {
        return state_ == State::Unquoted ? delimiter_ : state_ == State::Quoted ? quote_ : char16_t{0};
    }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteHeld };
    bool IsQuote(char16_t c) const { return qualifier_ && (c == u'\'' || c == u'"'); }

    char16_t delimiter_;
    bool qualifier_;
    bool trim_;
    State state_ = State::FieldStart;
    char16_t quote_ = 0;
};
