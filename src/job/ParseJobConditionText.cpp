/*
 * Parses the text of a job condition into a tree of condition and action nodes by recursive
 * descent, and quotes texts so that the same parser can read them back. ParseJobConditionText runs
 * a reader from the caller's position; the reader attaches each "{...}" and "(...)" item to the
 * current level and descends for what follows. Malformed text throws a private exception, which
 * becomes a result code at that entry point. AddBackSideCondition builds its tree by writing
 * condition text and parsing it, so the quoting and reading rules must stay in step.
 */
#include "job/ParseJobConditionText.h"

#include <new>

#include "model/ConditionTreeReader.h"
#include "model/LongOperatorText.h"
#include "core/ConditionOperators.h"
#include "core/TextQuoting.h"
#include "data/_form_record.h"
#include "model/DocumentServices.h"
#include "platform/text/Format.h"

namespace {

// Thrown from any nesting depth to unwind the whole parse; ParseJobConditionText catches it.
struct JobConditionSyntaxError {};

[[noreturn]] void FailJobCondition()
{
    throw JobConditionSyntaxError{};
}

bool IsJobQuote(char16_t c) { return c == u'\'' || c == u'"'; }

// After a backslash inside quotes, these units are taken literally.
bool IsJobEscaped(char16_t next, char16_t quote) { return next == quote || next == u';' || next == u'\\'; }

// All the Read functions share one cursor, so each must leave it just behind the separator it
// returns. The text is only viewed and must outlive the reader; the collector may be null.
class JobConditionReader {
public:
    JobConditionReader(std::u16string_view text, size_t position, CStringArray* collector)
        : text_(text), pos_(position), collector_(collector)
    {
    }

    bool plus = false;
    size_t Position() const { return pos_; }

    // Reads items until a dot, a single quote or the end of the text closes this level. In
    // "{...}(...)..", the first dot closes the level opened after the condition and the second the
    // level around it.
    void ParseLevel(job_condition& slot, int depth)
    {
        // Bounds the recursion, so deeply nested text fails as a syntax error before it can
        // exhaust the stack.
        if (depth > kMaxJobConditionDepth)
            FailJobCondition();
        int childIndex = 0;
        for (;;) {
            const char16_t c = Read();
            if (c == 0 || c == u'.' || c == u'\'')
                return;
            if (c == u' ')
                continue;
            if (c == u'+') {
                plus = true;
                continue;
            }
            if (c == u'{') {
                job_condition item;
                const char16_t end = ReadCondition(item);
                // The item is attached before its end is checked, so after a syntax error the node
                // can hold part of a tree. Callers have to go by the result code.
                condition_notation::AttachConditionItem(slot, std::move(item));
                if (end != u'}')
                    FailJobCondition();
                Descend(slot, childIndex, depth);
            } else if (c == u'(') {
                job_condition item;
                ReadAction(item);
                condition_notation::AttachPayloadItem(slot, std::move(item));
                // An action descends only when the slot already has a child at this index, whereas
                // a condition always does.
                if (slot.children && childIndex < slot.children.Count())
                    Descend(slot, childIndex, depth);
            } else {
                FailJobCondition();
            }
        }
    }

private:
    std::u16string_view text_;
    size_t pos_;
    CStringArray* collector_;

    char16_t Read()
    {
        // A zero unit inside the text counts as its end. The cursor does not move in either case,
        // which is why Unread ignores 0.
        if (pos_ >= text_.size() || text_[pos_] == 0)
            return 0;
        return text_[pos_++];
    }
    char16_t Peek() const { return pos_ < text_.size() ? text_[pos_] : char16_t{0}; }
    // Gives back the unit just read (nothing was read at the end).
    void Unread(char16_t c)
    {
        if (c != 0)
            --pos_;
    }

    // Reads one unit of a quoted run: an escaped unit comes back literal.
    char16_t ReadQuoted(char16_t quote, bool& literal)
    {
        // The literal flag lets callers tell an escaped quote from a closing one. A backslash
        // before any other unit is ordinary text, so "a\b" keeps all three units.
        char16_t c = Read();
        literal = false;
        if (c == u'\\' && IsJobEscaped(Peek(), quote)) {
            c = Read();
            literal = true;
        }
        return c;
    }

    void Descend(job_condition& slot, int& childIndex, int depth)
    {
        condition_notation::DescendIntoChild(slot, childIndex, [&](job_condition& child) { ParseLevel(child, depth + 1); });
    }

    // The first operand: quoted, a quote ends the quoting and the operand
    // goes on unquoted unless ',' or '}' follows it.
    char16_t ReadName(job_condition& item)
    {
        char16_t c = Read();
        char16_t quote = 0;
        if (IsJobQuote(c)) {
            quote = c;
        } else {
            // A name without an opening quote is flagged as a field. Its first unit is given back
            // so that the loop reads it as part of the name.
            item.test.flags |= kCondOperand1Field;
            Unread(c);
        }
        CString name;
        for (;;) {
            bool literal = false;
            c = quote ? ReadQuoted(quote, literal) : Read();
            if (c == 0)
                FailJobCondition();
            if (!literal && quote && c == quote) {
                // A doubled quote stands for one: the second is skipped here and the first is
                // appended below, so 'it''s' gives it's.
                if (Peek() == quote) {
                    Read();
                } else {
                    // Quoting is off from here on, so 'AB'C followed by a comma gives ABC.
                    quote = 0;
                    if (Peek() == u',' || Peek() == u'}')
                        return Kept(item.test.operand1, name, Read());
                    continue;
                }
            } else if (!quote && (c == u',' || c == u'}')) {
                return Kept(item.test.operand1, name, c);
            }
            name += c;
            // The name is full at 128 units and the next unit is returned as its end. For an
            // unquoted name that is fine if a comma or brace follows; any further text makes
            // ParseLevel reject the item.
            if (name.size() >= 128)
                return Kept(item.test.operand1, name, Read());
        }
    }

    template <size_t N>
    static char16_t Kept(char16_t (&field)[N], const CString& text, char16_t end)
    {
        platform::CopyToField(field, text);
        return end;
    }

    char16_t ReadValue(job_condition& item)
    {
        char16_t c = Read();
        char16_t quote = 0;
        if (IsJobQuote(c)) {
            quote = c;
            c = Read();
        } else {
            item.test.flags |= kCondOperand2Field;
        }
        // The bracket is looked for behind the opening quote, so '[abc]' gives abc with the
        // ignore-case flag set.
        const bool bracketed = c == u'[';
        if (bracketed) {
            item.test.flags |= kCondIgnoreCase;
            c = Read();
        }
        // Giving the unit back lets the loop see a closing quote of an empty value, or a backslash
        // that starts an escape.
        Unread(c);
        // A full field of a case-blind value comes with its closing bracket.
        const size_t limit = bracketed ? 129 : 128;
        CString value;
        for (;;) {
            bool literal = false;
            c = quote ? ReadQuoted(quote, literal) : Read();
            if (c == 0)
                FailJobCondition();
            if (!literal && quote && c == quote) {
                // Unlike in ReadName, a closing quote ends the value at once, and the unit after
                // it is returned as the separator.
                if (Peek() != quote) {
                    c = Read();
                    break;
                }
                Read();
            } else if (!quote && (c == u',' || c == u'}')) {
                break;
            }
            value += c;
            if (value.size() >= limit) {
                c = Read();
                break;
            }
        }
        // Only a value opened with a bracket loses its closing one. Removing it brings a full
        // value of 129 units back to 128.
        if (bracketed && !value.empty() && value.back() == u']')
            value.pop_back();
        platform::CopyToField(item.test.operand2, value);
        return c;
    }

    // After "{"; returns the unit that ended the item.
    char16_t ReadCondition(job_condition& item)
    {
        item.node_type = kJobNodeCondition;
        uint32_t& flags = item.test.flags;
        char16_t c = ReadName(item);
        // The parts come in the order name, operator, value, tail. The item may stop after any of
        // them, and whatever unit stopped it goes back to ParseLevel, which accepts only a closing
        // brace.
        if (c != u',')
            return c;
        CString op;
        for (c = Read(); c != u',' && c != u'}'; c = Read()) {
            if (c == 0)
                FailJobCondition();
            op += c;
            // Operators have at most 19 units; reaching 20 fails even if a separator comes next.
            if (op.size() >= 20)
                FailJobCondition();
        }
        // An operator the program does not know would test nothing.
        if (!op.empty() && OperatorCodeOf(op).empty())
            FailJobCondition();
        platform::CopyToField(item.test.operator_text, op);
        ToLongOperatorText(item.test.operator_text);
        if (c != u',')
            return c;
        c = ReadValue(item);
        if (c != u',')
            return c;
        constexpr uint32_t kJobConnectives[] = {kCondAndIf, kCondOrIf, kCondNot};
        // The tail is read through a callback to Read, so it advances the same cursor as the rest
        // of the item.
        return condition_notation::ReadComparisonTail(Read(), flags, kJobConnectives, [this] { return Read(); });
    }

    // Digits of at most `limit` units up to ',' or ')' (other units
    // skipped); a value past `max` is malformed.
    uint32_t ReadNumber(char16_t& c, size_t limit, uint64_t max, std::u16string_view ends = u",)")
    {
        // Skipped units count towards the limit but the separator does not: "1x2," uses three and
        // gives 12, and an empty field gives 0. Checking the maximum after each digit keeps the
        // 64-bit value far from overflow.
        uint64_t value = 0;
        size_t count = 0;
        for (c = Read(); ends.find(c) == std::u16string_view::npos; c = Read()) {
            if (c == 0 || ++count > limit)
                FailJobCondition();
            if (c >= u'0' && c <= u'9') {
                value = value * 10 + static_cast<uint64_t>(c - u'0');
                if (value > max)
                    FailJobCondition();
            }
        }
        return static_cast<uint32_t>(value);
    }
    int16_t ReadShort(char16_t& c, std::u16string_view ends = u",)")
    {
        // The full unsigned 16-bit range is accepted and reinterpreted as signed, so 65535 is
        // stored as -1.
        return static_cast<int16_t>(static_cast<uint16_t>(ReadNumber(c, 8, 0xFFFF, ends)));
    }

    // An unquoted text up to ',' or ')'.
    template <size_t N>
    void ReadPlain(char16_t& c, char16_t (&field)[N])
    {
        CString text;
        for (c = Read(); c != u',' && c != u')'; c = Read()) {
            // One unit of the field stays free for the terminator. A text that does not fit fails
            // the parse instead of being cut.
            if (c == 0 || text.size() + 1 >= N)
                FailJobCondition();
            text += c;
        }
        platform::CopyToField(field, text);
    }

    // Quotes switch quoting on and off and are not stored; with
    // `insideOnly` only what stands inside quotes is kept.
    template <size_t N>
    void ReadSwitching(char16_t& c, char16_t (&field)[N], bool insideOnly)
    {
        // For a'b,c'd the stored text is ab,cd, or just b,c with insideOnly; the quoted comma does
        // not end the field. A doubled quote closes and reopens the quoting and stores nothing,
        // unlike in ReadName.
        CString text;
        char16_t quote = 0;
        for (;;) {
            bool literal = false;
            c = quote ? ReadQuoted(quote, literal) : Read();
            if (c == 0)
                FailJobCondition();
            if (!literal && quote && c == quote) {
                quote = 0;
                continue;
            }
            if (!literal && !quote && IsJobQuote(c)) {
                quote = c;
                continue;
            }
            if (!quote && (c == u',' || c == u')'))
                break;
            if (quote || !insideOnly) {
                if (text.size() + 1 >= N)
                    FailJobCondition();
                text += c;
            }
        }
        platform::CopyToField(field, text);
    }

    // An optional opening quote; quoted, the text ends at its closing quote
    // and the unit after it is the separator.
    template <size_t N>
    void ReadOpening(char16_t& c, char16_t (&field)[N])
    {
        c = Read();
        // Only the first unit can open quoting; a quote later in an unquoted text is stored as it
        // stands.
        const char16_t quote = IsJobQuote(c) ? c : 0;
        if (!quote)
            Unread(c);
        CString text;
        for (;;) {
            bool literal = false;
            c = quote ? ReadQuoted(quote, literal) : Read();
            if (c == 0)
                FailJobCondition();
            if (!literal && quote && c == quote) {
                c = Read();
                break;
            }
            if (!quote && (c == u',' || c == u')'))
                break;
            if (text.size() + 1 >= N)
                FailJobCondition();
            text += c;
        }
        platform::CopyToField(field, text);
    }

    // The variable c carries the separator from field to field, and each field is read only if the
    // one before ended in a comma. A short list such as "(8)" is therefore complete, and the
    // fields not reached keep their initial values. The order of the reads is the text format
    // itself.
    void ReadAction(job_condition& item)
    {
        item.node_type = kJobNodeAction;
        auto& a = item.action;
        char16_t c = 0;
        a.actionFlags = ReadNumber(c, 12, 0xFFFFFFFFu);
        if (c == u',')
            ReadSwitching(c, a.formName, false);
        if (c == u',')
            a.actionNumber1 = ReadShort(c);
        if (c == u',')
            a.formAction = static_cast<int32_t>(ReadNumber(c, 8, 99999999));
        if (c == u',')
            ReadPlain(c, a.actionText);
        if (c == u',') {
            a.actionNumber2 = ReadShort(c, u",):");
            // The third number is optional and follows the second after a colon, so "5:7" fills
            // both and "5" only the second.
            if (c == u':')
                a.actionNumber3 = ReadShort(c);
        }
        if (c == u',')
            a.actionNumber4 = ReadShort(c);
        if (c == u',')
            ReadPlain(c, a.extraText1);
        if (c == u',')
            ReadPlain(c, a.extraText2);
        if (c == u',')
            ReadOpening(c, a.extraText3);
        if (c == u',')
            ReadPlain(c, a.extraText4);
        if (c == u',')
            ReadPlain(c, a.extraText5);
        if (c == u',')
            ReadSwitching(c, a.extraText6, true);
        if (c == u',')
            ReadPlain(c, a.extraText7);
        if (c == u',')
            ReadOpening(c, a.extraText8);
        if (c == u',')
            ReadOpening(c, a.extraText9);
        if (c == u',')
            ReadOpening(c, a.extraText10);
        if (c != u')')
            FailJobCondition();
        const CString name = platform::FieldText(a.formName);
        // Names are collected as soon as their action is complete, repeats included, so the
        // collector can hold entries even if later text fails.
        if (collector_ && !name.empty() && a.formAction >= kJobReplaceForm && a.formAction <= kJobInsertForm)
            collector_->push_back(name);
    }
};

}  // namespace

// The node is emptied first, so an earlier tree is not merged with the new one. The position is
// both input and output, and it is updated after a syntax error too, showing how far reading got.
JobConditionParse ParseJobConditionText(job_condition& node, CStringArray* collector, std::u16string_view text,
                                        size_t& position)
{
    node = job_condition{};
    JobConditionReader reader(text, position, collector);
    JobConditionParse result;
    try {
        reader.ParseLevel(node, 0);
    } catch (const JobConditionSyntaxError&) {
        result.code = kJobConditionSyntaxError;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"job condition");
    }
    position = reader.Position();
    result.plus = reader.plus;
    return result;
}

void FreeFormConditionTrees(_form_record* record)
{
    // A null record is accepted; otherwise all condition trees of the record are dropped.
    if (record)
        record->jobConditions.clear();
}

// Adds to what the destination already holds. The two arrays must be different ones, because the
// source's size is read again on each pass.
void CopyJobConditionTree(OCArray<job_condition>& destination, const OCArray<job_condition>& source)
{
    for (int i = 0; i < source.GetSize(); ++i)
        destination.Add(source[i]);
}

CString QuoteConditionText(std::u16string_view text, bool escapeSemicolons)
{
    // Double quotes are chosen only if the text contains a single quote, so it's becomes "it's"
    // without an escape.
    const char16_t quote = text.find(u'\'') != std::u16string_view::npos ? u'"' : u'\'';
    CString out(1, quote);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // For the last unit the next one is the closing quote. A trailing backslash is therefore
        // doubled, as it would otherwise escape that quote when read back; one before an ordinary
        // letter stays single.
        const char16_t next = i + 1 < text.size() ? text[i + 1] : quote;
        const bool escaped = c == quote || (escapeSemicolons && c == u';')
            || (c == u'\\' && IsJobEscaped(next, quote));
        if (escaped)
            out += u'\\';
        out += c;
    }
    out += quote;
    return out;
}

CString QuoteConditionName(std::u16string_view name)
{
    // The cut to 262 units is made before quoting, so quotes and escapes can make the result
    // longer.
    if (NeedsQuoting(name))
        return QuoteConditionText(name.substr(0, 262), false);
    return CString(name.substr(0, 262));
}

void AddBackSideCondition(_form_record& record, std::u16string_view backName, int treeIndex)
{
    // Read back, this gives a condition with the field BACK, the operator "=" and the value true,
    // then an action with flags 8, the back's name and form action 1. The two dots close the inner
    // and the outer level.
    const CString text = u"{BACK,=,'true',f}(8," + QuoteConditionName(backName) + u",0,1,,0,0)..";
    job_condition node;
    size_t position = 0;
    ParseJobConditionText(node, nullptr, text, position);
    // A tree index of 0 appends two empty trees. The target is counted from the start of the
    // record's list, not from the trees just added, so on an empty list the node goes into the
    // second one.
    for (int i = 0; i < treeIndex + 2; ++i)
        record.jobConditions.emplace_back();
    const size_t target = static_cast<size_t>(treeIndex + 1);
    if (target < record.jobConditions.size())
        record.jobConditions[target].Add(node);
}
