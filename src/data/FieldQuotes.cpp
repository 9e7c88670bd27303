/*
 * Takes the characters of a line one at a time and tells for each whether it is text, dropped, an
 * opening quote or the delimiter; state_ and quote_ carry what earlier characters decided, so a
 * line is fed in order and closed with EndLine.
 */
#include "data/FieldQuotes.h"

FieldQuotes::Step FieldQuotes::Take(char16_t c)
{
    Step step;
    switch (state_) {
    case State::FieldStart:
        if (c == delimiter_) {
            step.role = Role::Delimiter;
        } else if (IsQuote(c)) {
            state_ = State::Quoted;
            quote_ = c;
            step.role = Role::Opened;
        } else if (trim_ && c == u' ') {
            step.role = Role::Dropped;
        } else {
            state_ = State::Unquoted;
        }
        break;
    case State::Unquoted:
        if (c == delimiter_) {
            state_ = State::FieldStart;
            step.role = Role::Delimiter;
        }
        break;
    case State::Quoted:
        if (c == quote_) {
            // Closing, doubled or text: the next character tells.
            state_ = State::QuoteHeld;
            step.role = Role::Dropped;
        }
        break;
    case State::QuoteHeld:
        if (c == delimiter_) {
            state_ = State::FieldStart;
            step.role = Role::Delimiter;
        } else if (c == quote_) {
            state_ = State::Quoted;  // the pair stands for one quote
        } else {
            state_ = State::Quoted;
            // For 'a'b' the second quote is held back; b proves it to be text, so the step hands
            // it over to go before b.
            step.heldQuote = quote_;
        }
        break;
    }
    return step;
}

void FieldQuotes::EndLine()
{
    if (state_ != State::Quoted)
        state_ = State::FieldStart;
}
