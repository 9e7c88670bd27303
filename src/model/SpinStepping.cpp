/*
 * Splits typed measurement text into a number and a unit word, and steps the number shown in a
 * spin field. SplitMeasurementText runs a small state machine over the characters, then looks up
 * the word's unit and parses the value. StepSpinEditValue uses the same split but works on the
 * number text, not on the parsed value, so the step applies to the unit the user sees. The field
 * kind decides between whole numbers and thousandths, and the result is written back with its unit
 * word.
 */
#include "model/SpinStepping.h"

#include <algorithm>
#include <cstdlib>

#include "workspace/Workspace.h"
#include "model/CurrentDocument.h"
#include "model/MeasurementTexts.h"
#include "core/NumberTexts.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "platform/text/Format.h"
#include "platform/ui/CWnd.h"

namespace {

constexpr size_t kPartLimit = 31;

// The values index the columns of kMachine, so their order must match the order within each row.
enum class Char { Digit, Decimal, Sign, Letter, Blank, Other };
// The first seven values index the rows of kMachine in this order. Stop has no row; the scanning
// loop must end on it before the next lookup.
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
    // The inch mark counts as a letter, so that 8.5" splits into the number 8.5 and a unit word of
    // just that mark.
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'"')
        return Char::Letter;
    if (c == u' ')
        return Char::Blank;
    return Char::Other;
}

void AppendBounded(CString& text, char16_t c)
{
    // Characters past the limit are dropped, but the caller's scan goes on, so a unit word after
    // an overlong number is still found.
    if (text.size() < kPartLimit)
        text += c;
}

}  // namespace

SplitMeasurement SplitMeasurementText(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit)
{
    SplitMeasurement split;
    const char16_t decimal = DecimalCharacter();
    State state = Start;
    for (size_t i = 0; i < text.size() && state != Stop; ++i) {
        // For "2.5 mm" the states run Whole, AfterDecimal, Fraction, BlanksAfter, Word, Word,
        // which gives the number 2.5 and the word mm. In "8-5" the sign after a digit leads to
        // Stop, so only the 8 is taken.
        const Transition step = kMachine[state][static_cast<int>(KindOf(text[i], decimal))];
        if (step.action == Action::Number)
            AppendBounded(split.numberText, text[i]);
        else if (step.action == Action::Word)
            AppendBounded(split.unitWord, text[i]);
        state = step.next;
    }
    split.unit = unit;
    if (!split.unitWord.empty()) {
        split.unit = UnitCodeOfSuffix(split.unitWord);
        // An unknown word leaves value unset, but the number text and the word are still returned,
        // so the stepping code can put the word back as typed.
        if (split.unit == UnitDefault) {
            split.unit = UnitGridCell;
            return split;
        }
    }
    // A word beginning with mm can resolve to the centimetre unit too, and only the flag tells the
    // parser the difference. The returned unit does not carry the flag.
    const bool millimetres = split.unit == UnitCentimetre && split.unitWord.starts_with(u"mm");
    split.value = ParseMeasurement(doc, split.numberText, split.unit | (millimetres ? kUnitMillimetreFlag : 0), 27, 0);
    return split;
}

namespace {

bool IsWholeNumberKind(int kind)
{
    return kind == 0 || kind == 1 || kind == 2 || kind == 6 || kind == 7 || kind == 12 || kind == 18;
}

int64_t StepWholeNumber(int64_t value, int kind, int32_t minimum, int32_t maximum)
{
    switch (kind) {
    case 0: return std::max<int64_t>(value, 0);
    case 2: return std::max<int64_t>(value, 1);
    case 6: return std::clamp<int64_t>(value, 0, 10000);
    case 7: return std::clamp<int64_t>(value, 0, 100000);
    case 12:
    // The minimum is applied last, so it wins if the two limits cross; std::clamp would be
    // undefined in that case.
    case 18: return std::max<int64_t>(std::min<int64_t>(value, maximum), minimum);
    default: return value;
    }
}

// Thousandths of the unit from the number text: an optional '-', whole
// digits, at most three fraction digits. `used` receives where reading stopped.
int64_t ReadThousandths(std::u16string_view text, char16_t decimal, size_t& used)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative)
        ++i;
    int64_t whole = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        whole = std::min<int64_t>(whole * 10 + (text[i] - u'0'), int64_t{1} << 40);
    int64_t m = whole * 1000;
    if (i < text.size() && text[i] == decimal) {
        ++i;
        // The scale gives each digit its place, so ".25" adds 200 and then 50. A fourth fraction
        // digit is left unread.
        int64_t scale = 100;
        for (int digits = 0; digits < 3 && i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++digits, ++i) {
            m += (text[i] - u'0') * scale;
            scale /= 10;
        }
    }
    used = i;
    return negative ? -m : m;
}

int64_t StepMeasurement(int64_t m, int n, int kind)
{
    const int64_t steps = n;
    switch (kind) {
    case 3:
    case 5:
    case 19: {
        const int64_t v = std::max<int64_t>(m - 1000 * steps, 0);
        // Steps are whole units, but half units next to zero. Going down from 2000, single steps
        // give 1000, then 500, because a whole step would reach 0, and then 0. Going up with n =
        // -1, 0 becomes 500, and the test for 500 turns that into 1000 instead of 1500.
        if (v != 0 && m != 0 && m != std::abs(500 * steps)) {
            if (kind == 5)
                return std::min<int64_t>(v, 2000);
            if (kind == 19)
                return std::min<int64_t>(v, 14000);
            // Kind 3 refuses a step past its limit instead of stopping on it: 55500 stepped up by
            // one stays 55500, while kinds 5 and 19 settle on their maximum.
            return v > 56000 ? m : v;
        }
        return std::max<int64_t>(m - 500 * steps, 0);
    }
    case 4:
        return m - 1000 * steps < 0 ? 0 : m - 250 * steps;
    case 8:
    case 13: return m - 1000 * steps;
    case 9: return m - 250 * steps;
    case 10:
    case 14: return m - 100 * steps;
    case 15:
    case 16: return m - 10 * steps;
    case 17: return std::max<int64_t>(m - 250 * steps, 1000);
    default: return std::max<int64_t>(m - 100 * steps, 0);  // 11 and above 19
    }
}

CString ThousandthsText(int64_t value, char16_t decimal)
{
    const uint64_t magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
    CString text = value < 0 ? CString(u"-") : CString();
    text += platform::Format(u"%llu", static_cast<unsigned long long>(magnitude / 1000));
    if (const uint64_t fraction = magnitude % 1000; fraction != 0) {
        // The zero padding keeps the place value: 2050 leaves 50, written as 050 and trimmed to
        // 05, which gives 2.05. Without it the text would read 2.5.
        CString digits = platform::Format(u"%03llu", static_cast<unsigned long long>(fraction));
        while (digits.size() > 1 && digits.back() == u'0')
            digits.pop_back();
        text += decimal;
        text += digits;
    }
    return text;
}

}  // namespace

void StepSpinEditValue(CWnd& control, int n, int kind, int32_t minimum, int32_t maximum)
{
    CDravikDoc* doc = GetCurrentDocument();
    if (doc == nullptr || doc->MessageBoxOpen)
        return;
    const CString current = control.GetWindowText();
    // An empty field steps from zero and gets no unit word.
    CString numberText = u"0";
    CString unitWord;
    if (!current.empty()) {
        SplitMeasurement split = SplitMeasurementText(*doc, current, GetWorkspace()->m_Preferences.FormUnit());
        numberText = std::move(split.numberText);
        unitWord = std::move(split.unitWord);
    }
    CString text;
    if (IsWholeNumberKind(kind)) {
        // The value is widened to 64 bits before n is taken off, so a number at the edge of the
        // 32-bit range cannot overflow before the limits apply.
        text = platform::Format(u"%lld", static_cast<long long>(
                                             StepWholeNumber(int64_t{TextToInt(numberText)} - n, kind, minimum, maximum)));
    } else {
        const char16_t decimal = DecimalCharacter();
        size_t used = 0;
        const int64_t m = ReadThousandths(numberText, decimal, used);
        text = ThousandthsText(StepMeasurement(m, n, kind), decimal);
        if (kind == 13 || kind == 14 || kind == 16) {
            const std::u16string_view rest = std::u16string_view(numberText).substr(used);
            text += rest.substr(0, kPartLimit > text.size() ? kPartLimit - text.size() : 0);
        }
    }
    // The word comes back after exactly one blank, however it was typed: with a step of 100
    // thousandths, 2.5mm becomes 2.4 mm.
    if (!unitWord.empty())
        text += u" " + unitWord;
    control.SetWindowText(text);
}
