/*
 * Splits a typed measurement into number and unit word with a table-driven state machine, then has
 * ParseMeasurement turn the number into internal units. Each character is classed by KindOf, and
 * the table entry for the current state and that class says where the character goes and which
 * state follows. For "2.5 mm" the states run Whole, AfterDecimal, Fraction, BlanksAfter, Word,
 * Word.
 */
#include "core/SpinStepping.h"

#include "core/MeasurementTexts.h"
#include "files/LocaleSwitches.h"

namespace {

constexpr size_t kPartLimit = 31;

// The enumerators index the columns of kMachine, so their order must match it.
enum class Char { Digit, Decimal, Sign, Letter, Blank, Other };
// The order must match the rows of kMachine. Stop comes last and has no row.
enum State { Start, Whole, AfterDecimal, Fraction, BlanksAfter, Word, AfterSign, Stop };
enum class Action { Number, Word, Skip, Stop };

struct Transition {
    Action action;
    State next;
};

// One row per state, one column per kind of character.
constexpr Transition kMachine[7][6] = {
    /* Start */        {{Action::Number, Whole}, {Action::Number, AfterDecimal}, {Action::Number, AfterSign}, {Action::Word, Word}, {Action::Skip, Start}, {Action::Stop, Stop}},
    /* Whole */        {{Action::Number, Whole}, {Action::Number, AfterDecimal}, {Action::Stop, Stop}, {Action::Word, Word}, {Action::Skip, BlanksAfter}, {Action::Stop, Stop}},
    /* AfterDecimal */ {{Action::Number, Fraction}, {Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Word, Word}, {Action::Skip, BlanksAfter}, {Action::Stop, Stop}},
    /* Fraction */     {{Action::Number, Fraction}, {Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Word, Word}, {Action::Skip, BlanksAfter}, {Action::Stop, Stop}},
    /* BlanksAfter */  {{Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Word, Word}, {Action::Skip, BlanksAfter}, {Action::Stop, Stop}},
    /* Word */         {{Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Word, Word}, {Action::Stop, Stop}, {Action::Stop, Stop}},
    /* AfterSign */    {{Action::Number, Whole}, {Action::Number, AfterDecimal}, {Action::Stop, Stop}, {Action::Stop, Stop}, {Action::Skip, AfterSign}, {Action::Stop, Stop}},
};

Char KindOf(char16_t c, char16_t decimal)
{
    if (c >= u'0' && c <= u'9')
        return Char::Digit;
    if (c == decimal)
        return Char::Decimal;
    if (c == u'-' || c == u'+')
        return Char::Sign;
    // The inch mark counts as a letter, so 8" splits into "8" and a unit word.
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'"')
        return Char::Letter;
    if (c == u' ')
        return Char::Blank;
    return Char::Other;
}

// Characters beyond the limit are dropped without an error, and the scan goes on.
void AppendBounded(CString& text, char16_t c)
{
    if (text.size() < kPartLimit)
        text += c;
}

}  // namespace

SplitMeasurement SplitMeasurementText(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit)
{
    SplitMeasurement split;
    const char16_t decimal = DecimalCharacter();
    State state = Start;
    // Testing for Stop before the lookup keeps the index inside the seven rows. Stopping is no
    // failure: what was collected so far is still used, so "5*2" reads as 5.
    for (size_t i = 0; i < text.size() && state != Stop; ++i) {
        const Transition step = kMachine[state][static_cast<int>(KindOf(text[i], decimal))];
        if (step.action == Action::Number)
            AppendBounded(split.numberText, text[i]);
        else if (step.action == Action::Word)
            AppendBounded(split.unitWord, text[i]);
        state = step.next;
    }
    split.unit = unit;
    // A typed word overrides the caller's unit. An unknown one returns early, leaving the value
    // empty while the number text stays filled in.
    if (!split.unitWord.empty()) {
        split.unit = UnitCodeOfSuffix(split.unitWord);
        if (split.unit == UnitDefault) {
            split.unit = UnitGridCell;
            return split;
        }
    }
    // Millimetres have no unit code of their own here; they travel as the centimetre code with a
    // flag added.
    const bool millimetres = split.unit == UnitCentimetre && split.unitWord.starts_with(u"mm");
    split.value = ParseMeasurement(doc, split.numberText, split.unit | (millimetres ? kUnitMillimetreFlag : 0), 27, 0);
    return split;
}
