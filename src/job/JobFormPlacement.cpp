/*
 * Turns the text after a form's background name into a JobFormPlacement and writes such a
 * placement back as text. The reader is a state machine: Read feeds it one character at a time,
 * Step moves from field to field at the separators, and number texts are converted once the input
 * ends. The writer leaves out fields at their defaults, but fields are known by their place
 * between commas, so an empty one is still written when a later one follows. A change to the field
 * order must be made in Step, ConditionGroup and FormatFormPlacement together.
 */
#include "data/JobFormPlacement.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/NumberTexts.h"
#include "job/JobTextQuoting.h"
#include "platform/text/Format.h"

namespace {

// Listed roughly in the order of the fields in the text. The Third states are a side branch: '>'
// leads back to BackName, from where a comma goes on to Orientation.
enum class PlacementState {
    BackName, BackSideMode, Layout, ThirdName, ThirdFirst, ThirdSecond, Orientation, FirstPosition, FirstFactor,
    SecondPosition, SecondFactor, ConditionType, ConditionValue, NameA, NameB, ConditionNumber, TemplateName, Kind,
    TemplateValue, OfficeText, OfficeFirst, OfficeSecond, OfficeByte, SetText, SetFirst, SetSecond, Done
};

// A letter's index is the orientation value: L is 0, P is 1, and N, at 4, also stands for whatever
// the reader does not recognize.
constexpr std::u16string_view kPlacementLetters = u"LPJIN";

bool IsPlacementDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Characters past the limit are dropped silently but still consumed, so an overlong text is cut
// and the field after it is read normally.
void AddBounded(CString& text, char16_t c, size_t limit)
{
    if (text.size() < limit)
        text += c;
}

// Reads the rest of an entry character by character. Texts may stand in
// quotes, with the job file's backslash rule inside them.
class FormPlacementReader {
public:
    // Both texts are held as views and must outlive the reader. Read does not reset the state, so
    // a reader serves for one entry only.
    FormPlacementReader(std::u16string_view rest, std::u16string_view backName) : rest_(rest), backName_(backName) {}

    JobFormPlacement Read()
    {
        for (i_ = 0; i_ < rest_.size() && state_ != PlacementState::Done; ++i_) {
            const char16_t c = rest_[i_];
            // An unquoted '|' jumps to the set text from any field, so an entry may stop early and
            // still carry one.
            if (c == u'|' && !quote_) {
                To(PlacementState::SetText);
                p_.setText = true;
                continue;
            }
            Step(c);
        }
        // A missing factor counts as 1000. For ",P,10:950,20" the position texts are "10" and "20"
        // and the factors 950 and 1000.
        p_.factors[0] = factorTexts_[0].empty() ? 1000 : static_cast<uint16_t>(TextToInt(factorTexts_[0]));
        p_.factors[1] = factorTexts_[1].empty() ? 1000 : static_cast<uint16_t>(TextToInt(factorTexts_[1]));
        p_.positions[0] = static_cast<int16_t>(TextToInt(positionTexts_[0]));
        p_.positions[1] = static_cast<int16_t>(TextToInt(positionTexts_[1]));
        p_.thirdSigned = thirdNegative_ ? -static_cast<int32_t>(thirdSecond_) : static_cast<int32_t>(thirdSecond_);
        p_.setNumbers[0] = TextToInt(setTexts_[0]);
        p_.setNumbers[1] = TextToInt(setTexts_[1]);
        // Worked out again from the texts, because quoted characters are added in Quoting, which
        // does not touch the flag. A condition whose texts are all empty counts as none.
        p_.hasCondition = !p_.conditionType.empty() || !p_.conditionValue.empty() || !p_.conditionNames[0].empty()
            || !p_.conditionNames[1].empty();
        return p_;
    }

private:
    std::u16string_view rest_;
    std::u16string_view backName_;
    // A member and not a loop variable, since Quoting moves it ahead over a run of backslashes.
    size_t i_ = 0;
    PlacementState state_ = PlacementState::BackName;
    // The quote character that is open, or 0 outside quotes; only the same character closes it.
    char16_t quote_ = 0;
    JobFormPlacement p_;
    CString positionTexts_[2];
    CString factorTexts_[2];
    CString setTexts_[2];
    uint32_t thirdSecond_ = 0;
    bool thirdNegative_ = false;
    bool kindMinus_ = false;

    // Changing the field also drops any open quote, so quoting cannot carry over into the next
    // field.
    void To(PlacementState state)
    {
        state_ = state;
        quote_ = 0;
    }

    // A quoted text: true when the character was taken by the quoting
    // (an opening or closing quote, or an escape).
    bool Quoting(char16_t c, CString& text, size_t limit, bool opensOnlyFirst)
    {
        if (quote_) {
            if (c == quote_) {
                quote_ = 0;
            } else if (c == u'\\') {
                // Backslashes count as escapes only in front of a quote character. Two before a
                // quote give one backslash and leave the quote to be read next; three give one
                // backslash and a literal quote. A run before anything else is kept whole.
                size_t run = 1;
                while (i_ + run < rest_.size() && rest_[i_ + run] == u'\\')
                    ++run;
                const size_t next = i_ + run;
                const bool beforeQuote = next < rest_.size() && (rest_[next] == u'\'' || rest_[next] == u'"');
                for (size_t k = 0; k < (beforeQuote ? run / 2 : run); ++k)
                    AddBounded(text, u'\\', limit);
                // Read's own increment follows, so this stops one short of the character to be
                // read next.
                i_ = next - 1;
                if (beforeQuote && run % 2 == 1) {
                    AddBounded(text, rest_[next], limit);
                    i_ = next;
                }
            } else {
                AddBounded(text, c, limit);
            }
            return true;
        }
        // With opensOnlyFirst a quote opens only at the start of the text, so the apostrophe in
        // O'Clock stays a letter. Without it a quote may open midway: ab"c,d" reads as abc,d.
        if ((c == u'\'' || c == u'"') && (!opensOnlyFirst || text.empty())) {
            quote_ = c;
            return true;
        }
        return false;
    }

    void Step(char16_t c)
    {
        using S = PlacementState;
        switch (state_) {
        case S::BackName:
            // The text starts after the background name, so a separator is expected here; other
            // characters are skipped.
            if (c == u'/') To(S::BackSideMode);
            else if (c == u',') To(S::Orientation);
            else if (c == u':') To(S::Layout);
            break;
        case S::BackSideMode:
            if (c >= u'0' && c <= u'3') p_.backSideMode = c - u'0';
            else if (c == u',') To(S::Orientation);
            else if (c == u':') To(S::Layout);
            break;
        case S::Layout:
            if (IsPlacementDigit(c)) {
                p_.layoutValue = static_cast<uint16_t>(p_.layoutValue * 10 + (c - u'0'));
                p_.layout = true;
            } else if (c == u'*') {
                // The '*' sets the layout flag only after a PDF background and leaves the value
                // alone; a flag already set by digits stays set.
                p_.layout = p_.layout || HasExtension3(backName_, u"PDF");
            } else if (c == u'<') {
                To(S::ThirdName);
            } else {
                // The character that ends the layout is used up here, normally the comma: in
                // ":12,P" the comma leads to Orientation and P is read there.
                To(S::Orientation);
            }
            break;
        case S::ThirdName:
            if (Quoting(c, p_.thirdName, 260, false)) break;
            if (c == u',') To(S::ThirdFirst);
            else if (c == u'>') To(S::BackName);
            else AddBounded(p_.thirdName, c, 260);
            break;
        case S::ThirdFirst:
            // The cap also prevents overflow: 99999999 * 10 + 9 still fits in 32 bits.
            if (IsPlacementDigit(c)) p_.thirdNumbers[0] = std::min(p_.thirdNumbers[0] * 10 + (c - u'0'), 99999999u);
            else if (c == u',') To(S::ThirdSecond);
            else if (c == u'>') To(S::BackName);
            break;
        case S::ThirdSecond:
            // The sign is only noted here and applied in Read, so "-5" is gathered as 5 and
            // becomes -5 at the end.
            if (c == u'-') thirdNegative_ = true;
            else if (IsPlacementDigit(c)) thirdSecond_ = std::min(thirdSecond_ * 10 + (c - u'0'), 99999999u);
            else if (c == u'>') To(S::BackName);
            break;
        case S::Orientation:
            if (c == u',') {
                To(S::FirstPosition);
            } else {
                const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
                // N is left out of the search because a failed search gives 4 anyway. Each
                // character overwrites the one before, so the last before the comma decides.
                const size_t index = kPlacementLetters.substr(0, 4).find(upper);
                p_.orientation = static_cast<int16_t>(index == std::u16string_view::npos ? 4 : index);
            }
            break;
        case S::FirstPosition:
        case S::SecondPosition: {
            const int k = state_ == S::FirstPosition ? 0 : 1;
            if (c == u',') To(k == 0 ? S::SecondPosition : S::ConditionType);
            else if (c == u':') To(k == 0 ? S::FirstFactor : S::SecondFactor);
            else if (c != u' ') AddBounded(positionTexts_[k], c, 31);
            break;
        }
        case S::FirstFactor:
        case S::SecondFactor: {
            const int k = state_ == S::FirstFactor ? 0 : 1;
            if (c == u',') To(k == 0 ? S::SecondPosition : S::ConditionType);
            else AddBounded(factorTexts_[k], c, 31);
            break;
        }
        case S::ConditionType:
            if (Quoting(c, p_.conditionType, 31, false)) break;
            if (c == u',') To(S::NameA);
            else if (c == u':') To(S::ConditionValue);
            else if (c != u' ') { AddBounded(p_.conditionType, c, 31); p_.hasCondition = true; }
            break;
        case S::ConditionValue:
            if (Quoting(c, p_.conditionValue, 127, false)) break;
            if (c == u',') To(S::NameA);
            else if (c != u' ') { AddBounded(p_.conditionValue, c, 127); p_.hasCondition = true; }
            break;
        case S::NameA:
        case S::NameB: {
            CString& name = p_.conditionNames[state_ == S::NameA ? 0 : 1];
            if (Quoting(c, name, 127, false)) break;
            if (c == u',') To(state_ == S::NameA ? S::NameB : S::ConditionNumber);
            else { AddBounded(name, c, 127); p_.hasCondition = true; }
            break;
        }
        case S::ConditionNumber:
            if (c == u',') To(S::TemplateName);
            else if (c != u' ') p_.conditionNumber = c != u'0';
            break;
        case S::TemplateName:
            if (Quoting(c, p_.templateName, 126, false)) break;
            if (c == u',') To(S::Kind);
            else AddBounded(p_.templateName, c, 126);
            break;
        case S::Kind:
            if (c == u'-') {
                kindMinus_ = true;
            } else if (c == u'0' || c == u'1') {
                // After a minus either digit gives -1; the mark is then cleared so that it does
                // not affect a later digit.
                p_.kind = kindMinus_ ? -1 : c - u'0';
                kindMinus_ = false;
            } else if (c == u'2') {
                p_.kind = 1;
            } else if (c == u',') {
                To(S::TemplateValue);
            }
            break;
        case S::TemplateValue:
            if (c == u',') {
                // The comma alone marks the office group as present, even when nothing follows, so
                // its fields are emptied first.
                p_.office = true;
                p_.officeText.clear();
                p_.officeNumbers[0] = p_.officeNumbers[1] = 0;
                p_.officeByte = false;
                To(S::OfficeText);
            } else if (c != u' ') {
                p_.templateValue = c != u'0';
            }
            break;
        case S::OfficeText:
            if (Quoting(c, p_.officeText, 33, true)) break;
            if (c == u',') To(S::OfficeFirst);
            else AddBounded(p_.officeText, c, 33);
            break;
        case S::OfficeFirst:
        case S::OfficeSecond: {
            uint16_t& number = p_.officeNumbers[state_ == S::OfficeFirst ? 0 : 1];
            if (IsPlacementDigit(c)) number = static_cast<uint16_t>(number * 10 + (c - u'0'));
            else if (c == u',') To(state_ == S::OfficeFirst ? S::OfficeSecond : S::OfficeByte);
            break;
        }
        case S::OfficeByte:
            if (IsPlacementDigit(c)) p_.officeByte = c != u'0';
            else if (c == u',') To(S::SetText);
            break;
        case S::SetText:
            // No quoting applies in the set text: a quote is an ordinary character and a comma
            // always ends the name.
            p_.setText = true;
            if (c == u',') To(S::SetFirst);
            else AddBounded(p_.setName, c, 127);
            break;
        case S::SetFirst:
            if (c == u',') To(S::SetSecond);
            else AddBounded(setTexts_[0], c, 31);
            break;
        case S::SetSecond:
            if (c == u',') To(S::Done);
            else AddBounded(setTexts_[1], c, 31);
            break;
        case S::Done:
            break;
        }
    }
};

// Name quoting of the texts inside an entry: quoted when they hold a blank,
// a quote, ',', ';', '}', '|', '<', '>' or ':' (all mean something here).
CString QuotePlacementText(std::u16string_view text)
{
    // An empty text stays empty and gets no quotes, which keeps the place of an unused field down
    // to its comma.
    if (!text.empty() && text.find_first_of(u" '\",;}|<>:/") == std::u16string_view::npos)
        return CString(text);
    return text.empty() ? CString() : QuoteJobText(text);
}

// True when one of the four fields differs from its default; for the kind that default is -1.
bool HasTemplateGroup(const JobFormPlacement& p)
{
    return p.conditionNumber || !p.templateName.empty() || p.kind != -1 || p.templateValue;
}

// Writes the shortest form that still puts each field in the place Step expects. Type T, value 5
// and first name n, with no template or office group, give ",T:5,n".
CString ConditionGroup(const JobFormPlacement& p)
{
    using platform::Format;
    // A value of "0" is left out like an empty one, so it reads back as empty.
    const CString type = p.conditionValue.empty() || p.conditionValue == u"0"
        ? QuotePlacementText(p.conditionType)
        : QuotePlacementText(p.conditionType) + u":" + QuotePlacementText(p.conditionValue);
    const CString names = QuotePlacementText(p.conditionNames[0]) + u"," + QuotePlacementText(p.conditionNames[1]);
    const CString templ = Format(u",%u,", p.conditionNumber ? 1u : 0u) + QuoteJobText(p.templateName)
        + Format(u",%d,%u", p.kind, p.templateValue ? 1u : 0u);
    // The short forms only without the office group, which needs every
    // field before it.
    const bool tail = p.office;
    if (p.hasCondition && (HasTemplateGroup(p) || tail))
        return u"," + type + u"," + names + templ;
    if (p.hasCondition) {
        // The second name is tested first, because it needs the first name's place before it even
        // when that is empty.
        if (!p.conditionNames[1].empty())
            return u"," + type + u"," + names;
        if (!p.conditionNames[0].empty())
            return u"," + type + u"," + QuotePlacementText(p.conditionNames[0]);
        return u"," + type;
    }
    if (HasTemplateGroup(p) || tail)
        return u",,," + templ;
    return CString();
}

bool IsDefaultPlacement(const JobFormPlacement& p)
{
    // The back-side mode has its own part, written only after a background.
    return p.positions[0] == 0 && p.positions[1] == 0
        && !p.hasCondition && !HasTemplateGroup(p) && !p.office && p.factors[0] == 1000 && p.factors[1] == 1000
        && p.orientation == 1;
}

}  // namespace

// The background name is needed only to decide what a '*' in the layout means.
JobFormPlacement ParseFormPlacement(std::u16string_view rest, std::u16string_view backName)
{
    return FormPlacementReader(rest, backName).Read();
}

CString FormatFormPlacement(const JobFormPlacement& p, bool backWritten)
{
    using platform::Format;
    CString out;
    // Mode 0 is not written, and neither is a mode outside 1 to 3, which the reader would not
    // take.
    if (backWritten && p.backSideMode >= 1 && p.backSideMode <= 3)
        out += Format(u"/%d", p.backSideMode);
    if (!p.thirdName.empty() || p.layout) {
        out += u":";
        // A layout of 0 as "0": a '*' reads back only after a PDF background.
        if (p.layout)
            out += Format(u"%u", static_cast<uint32_t>(p.layoutValue));
        // The third name sits inside the ':' part, so the colon is written even without a layout
        // number, as in ":<name,12,-5>".
        if (!p.thirdName.empty())
            out += u"<" + QuotePlacementText(p.thirdName) + Format(u",%u,%d>", p.thirdNumbers[0], p.thirdSigned);
    }
    if (IsDefaultPlacement(p))
        return out;
    // Clamping keeps the index within the five letters: 7 is written as N and -1 as L.
    const size_t letter = static_cast<size_t>(std::clamp<int16_t>(p.orientation, 0, 4));
    // Both positions are written even when 0, since the fields after them are found by counting
    // commas. Orientation 1, positions 10 and 20 and a first factor of 950 give ",P,10:950,20".
    out += u"," + CString(1, kPlacementLetters[letter]) + Format(u",%d", static_cast<int32_t>(p.positions[0]));
    if (p.factors[0] != 1000)
        out += Format(u":%u", static_cast<uint32_t>(p.factors[0]));
    out += Format(u",%d", static_cast<int32_t>(p.positions[1]));
    if (p.factors[1] != 1000)
        out += Format(u":%u", static_cast<uint32_t>(p.factors[1]));
    out += ConditionGroup(p);
    // ConditionGroup has written the condition and template fields in full when office is set, so
    // this text falls in the place after the template value.
    if (p.office)
        out += u"," + QuotedJobText(p.officeText, u'\'')
            + Format(u",%u,%u,%u", static_cast<uint32_t>(p.officeNumbers[0]), static_cast<uint32_t>(p.officeNumbers[1]),
                     p.officeByte ? 1u : 0u);
    if (p.setText) {
        // The set text is raw: what would end it, or the entry, is left out.
        CString name;
        for (const char16_t c : p.setName)
            if (c != u',' && c != u';' && c != u'}' && c != u'|')
                name += c;
        // The '|' takes the reader straight to the set text, so no empty fields are needed in
        // front of it.
        out += u"|" + name + Format(u",%d,%d", p.setNumbers[0], p.setNumbers[1]);
    }
    return out;
}
