/*
 * Turns the text notation of a condition tree into nodes: "{...}" items become conditions and
 * "(...)" items become payloads, whose fields depend on the node type. One Reader template walks
 * the text recursively for five node types, and a ReadPayload specialisation for each reads the
 * part that differs. The levels share a single read position, so a level goes on exactly where the
 * one inside it stopped. Errors travel as a thrown ParseError up to Parse, which makes them a
 * code, and Reported turns that code into a message and a bool.
 */
#include "conditions/ConditionNotationParser.h"

#include <new>

#include "conditions/LongOperatorText.h"
#include "core/NumberedMessages.h"
#include "fonts/FontTableBits.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

using platform::CopyToField;

// Error codes of a parse, as the entry points report them.
enum ParseErrorCode : int { kNotWellFormed = 2, kUnknownImage = 3, kOutOfMemory = 4 };
// Thrown by Fail at any depth and caught in Parse, so the reading methods need no error returns.
struct ParseError {
    int code;
};

constexpr uint32_t kConditionDefinedIncorrectly = 18029;
constexpr uint32_t kConditionInformationNotAccurate = 18095;

[[noreturn]] void Fail(int code = kNotWellFormed)
{
    throw ParseError{code};
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// -1 marks a unit that is no hex digit, which is what ends the colour loops; the 0 at the end of
// the text gives -1 too, so those loops also stop there.
int HexValue(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// 4 to 130 units: "$$", a name and ".".
bool IsFieldReference(std::u16string_view text)
{
    // The shortest match is "$$A.", so cutting the two leading units and the last one, as
    // ReadOperand does, leaves between 1 and 127 units.
    return text.size() >= 4 && text.size() <= 130 && text.substr(0, 2) == u"$$" && text.back() == u'.';
}

// How a backslash in a payload text is read.
enum class Escapes {
    None,     // kept as any other unit
    Value,    // "\n" "\r" "\f" "\t" "\v" and "\ddd" kept whole; before any other unit dropped
    Literal,  // takes the following unit literally
};

// State of one parse; the levels share it.
template <class Node>
class Reader {
public:
    // The document is held by reference and the text as a view, so both must outlive the reader.
    Reader(OrvexDoc_struct& doc, std::u16string_view text) : doc_(doc), text_(text) {}

    // Lets ParseLevel skip a "+" between items at every level; while it is false, such a "+" fails
    // the parse.
    bool plusAllowed = false;
    // Set once a "+" is met at any level; the reader does not clear it again.
    bool plus = false;
    bool markFonts = false;
    const TextRunsLookup* runsAt = nullptr;

    // Reads items into `slot` until ".", an apostrophe or the end of the text, which closes all
    // levels still open. In "{A,=,'1'}(X,2).{B,=,'2'}(Y,3)" the first condition fills the slot and
    // its payload is read one level down, up to the "."; the second condition then becomes child
    // 1, with its own payload below it.
    void ParseLevel(Node& slot, int depth)
    {
        // The top level is 0, so kMaxConditionDepth + 1 levels can be open at once; this bounds
        // the recursion.
        if (depth > kMaxConditionDepth)
            Fail();
        int childIndex = 0;
        for (;;) {
            const char16_t c = Read();
            if (c == 0 || c == u'.' || c == u'\'')
                return;
            if (c == u' ')
                continue;
            if (c == u'+' && plusAllowed) {
                plus = true;
                continue;
            }
            if (c == u'{') {
                Node item{};
                const char16_t terminator = ReadConditionItem(item, depth, childIndex);
                AttachCondition(slot, std::move(item));
                // Checked after the item is attached, so a failed parse can leave part of the tree
                // in the node.
                if (terminator != u'}')
                    Fail();
                Descend(slot, childIndex, depth);
            } else if (c == u'(') {
                Node item{};
                ReadPayload(item);
                AttachPayload(slot, std::move(item));
                // A payload that filled the empty slot has no child to open; one that was added as
                // a child is entered, so items after it can hang below it.
                if (slot.children && childIndex < slot.children.Count())
                    Descend(slot, childIndex, depth);
            } else {
                Fail();
            }
        }
    }

    char16_t Read()
    {
        // The position does not move past the end or a zero unit, so further calls give 0 again;
        // nested levels rely on this to end together.
        if (pos_ >= text_.size() || text_[pos_] == 0)
            return 0;
        return text_[pos_++];
    }
    char16_t Peek(size_t ahead) const
    {
        // Peek(0) is the next unread unit, not the one Read returned last.
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : char16_t{0};
    }

    OrvexDoc_struct& Doc() { return doc_; }

    // A run of at most `limit` digits starting at `c`; `c` becomes the unit
    // after them.
    uint32_t ReadDigits(char16_t& c, int limit)
    {
        uint32_t value = 0;
        int count = 0;
        while (IsDigit(c)) {
            // One digit too many fails the parse rather than being left for the next field. With
            // no digit at `c` the result is 0 and nothing is consumed.
            if (++count > limit)
                Fail();
            value = value * 10 + static_cast<uint32_t>(c - u'0');
            c = Read();
        }
        return value;
    }

    // A payload text starting at `c`, optionally quoted; `c` becomes the
    // unit after it (after the closing quote).
    CString ReadPayloadText(char16_t& c, size_t capacity, Escapes escapes, std::u16string_view ends = u",)")
    {
        char16_t quote = 0;
        if (c == u'\'' || c == u'"') {
            quote = c;
            c = Read();
        }
        CString text;
        for (;;) {
            // Running out of text inside a payload is an error, unlike between the items of a
            // level.
            if (c == 0)
                Fail();
            if (quote != 0 && c == quote) {
                c = Read();
                break;
            }
            // The end units count only without a quote, so a quoted text may hold "," and ")".
            if (quote == 0 && ends.find(c) != std::u16string_view::npos)
                break;
            // With Value, "\n" stays two units while "\," becomes ","; with Literal, an escaped
            // quote does not close the text.
            if (c == u'\\' && escapes != Escapes::None) {
                const char16_t next = Read();
                if (next == 0)
                    Fail();
                if (escapes == Escapes::Value && KeepsBackslash(next))
                    text += u'\\';
                text += next;
            } else {
                text += c;
            }
            // At most `capacity` - 1 units are accepted; a longer text fails instead of being cut.
            if (text.size() >= capacity)
                Fail();
            c = Read();
        }
        return text;
    }

private:
    OrvexDoc_struct& doc_;
    std::u16string_view text_;
    size_t pos_ = 0;

    // The unit just read after a backslash is one of the escapes the engine
    // reads itself.
    bool KeepsBackslash(char16_t next) const
    {
        if (std::u16string_view(u"nrftv").find(next) != std::u16string_view::npos)
            return true;
        // `next` is already consumed, so the two peeks see the units after it: "\065" keeps its
        // backslash, while "\65)" loses it.
        return IsDigit(next) && IsDigit(Peek(0)) && IsDigit(Peek(1));
    }

    // Reads the next level into child `childIndex`, which is moved to a local buffer and back. A
    // child that is still empty afterwards is removed and the index stays, so the next child takes
    // its place; otherwise the index moves on.
    void Descend(Node& slot, int& childIndex, int depth)
    {
        if (!slot.children || childIndex >= slot.children.Count())
            Fail();
        OCArray<Node>& children = *slot.children;
        Node buffer = std::move(children[childIndex]);
        ParseLevel(buffer, depth + 1);
        if (buffer.node_type == kNodeEmpty) {
            children.RemoveAt(childIndex);
            // An emptied list is dropped too, so a condition with nothing below it has no list at
            // all, which is the state AttachCondition tests for.
            if (children.IsEmpty())
                slot.children.reset();
        } else {
            children[childIndex] = std::move(buffer);
            ++childIndex;
        }
    }

    // The first condition read fills an empty slot and opens an empty first
    // child, into which the next level reads.
    static void AttachCondition(Node& slot, Node&& item)
    {
        if (!slot.children) {
            if (slot.node_type == kNodeEmpty) {
                slot = std::move(item);
                // The moved-from item is made empty again, since it is added below as the open
                // first child.
                item = Node{};
            }
            slot.children.Create();
        }
        // Adds either that empty child or, when the slot was already filled, the condition itself.
        slot.children->Add(item);
    }

    static void AttachPayload(Node& slot, Node&& item)
    {
        if (slot.node_type == kNodeEmpty)
            slot = std::move(item);
        else
            slot.children.Create().Add(item);
    }

    // Reads an operand starting at the next unit; returns the unit after it.
    char16_t ReadOperand(char16_t (&field)[kOperandChars], uint32_t& flags, uint32_t fieldBit, bool second)
    {
        char16_t c = Read();
        char16_t quote = 0;
        if (c == u'\'' || c == u'"') {
            quote = c;
            c = Read();
        } else {
            // An operand without quotes counts as a field; a quoted one is a literal unless it has
            // the "$$name." form tested below.
            flags |= fieldBit;
        }
        bool ignoreCase = false;
        // Only the second operand can carry brackets: "'[abc]'" stores "abc" and sets
        // kCondIgnoreCase.
        if (second) {
            ignoreCase = c == u'[';
            if (ignoreCase) {
                flags |= kCondIgnoreCase;
                c = Read();
            } else {
                flags &= ~kCondIgnoreCase;
            }
        }
        CString value;
        for (;;) {
            if (c == 0)
                break;
            // The unit after a backslash is added as it is, so a quote, "," or "}" can be part of
            // the operand without ending it.
            if (c == u'\\') {
                c = Read();
                if (c == 0)
                    break;
            } else if (quote != 0 && c == quote) {
                // A doubled quote adds one quote to the value; a single one ends it, with `c`
                // already at the unit after.
                c = Read();
                if (c != quote)
                    break;
            } else if (quote == 0 && (c == u',' || c == u'}')) {
                break;
            }
            value += c;
            if (value.size() >= kOperandChars)
                Fail();
            c = Read();
        }
        if (ignoreCase && !value.empty() && value.back() == u']')
            value.pop_back();
        // "$$Total." is stored as "Total" and counts as a field even when it was quoted.
        if (IsFieldReference(value)) {
            value = value.substr(2, value.size() - 3);
            flags |= fieldBit;
        }
        CopyToField(field, value);
        return c;
    }

    // After "{"; returns the unit that ends the item (it must be "}").
    char16_t ReadConditionItem(Node& item, int depth, int childIndex)
    {
        // The item may stop after any field: the early returns hand back the unit that ended it,
        // and ParseLevel accepts only "}". Text cut off inside the item yields 0 and is refused
        // the same way.
        item.node_type = kNodeCondition;
        uint32_t& flags = item.condition_flags;
        char16_t c = ReadOperand(item.operand1, flags, kCondOperand1Field, false);
        if (c != u',')
            return c;
        CString op;
        for (c = Read(); c != 0 && c != u',' && c != u'}'; c = Read()) {
            op += c;
            if (op.size() >= kOperatorChars)
                Fail();
        }
        // The operator is stored in the form LongOperatorTextOf returns, not as written.
        CopyToField(item.operator_text, LongOperatorTextOf(op));
        if (c != u',')
            return c;
        c = ReadOperand(item.operand2, flags, kCondOperand2Field, true);
        if (c != u',')
            return c;
        c = Read();
        // The letter decides both compare bits: T gives text only, t text and logical, F neither,
        // f logical only. Without a letter the bits stay as they are, and `c` may already be the
        // next ",".
        switch (c) {
        case u'T': flags = (flags | kCondCompareText) & ~kCondCompareLogical; c = Read(); break;
        case u't': flags |= kCondCompareText | kCondCompareLogical; c = Read(); break;
        case u'F': flags &= ~(kCondCompareText | kCondCompareLogical); c = Read(); break;
        case u'f': flags = (flags | kCondCompareLogical) & ~kCondCompareText; c = Read(); break;
        default: break;
        }
        // The And and Or bits are never set on the item that fills the top-level slot.
        const bool topLevel = depth == 0 && childIndex == 0;
        // The fields come in the order And, Or, Not. A mask of 0 still consumes its field, so Not
        // is found at the same place on a top-level item. On a child, ",1,0,1" sets kCondAndIf and
        // kCondNot.
        const uint32_t bits[] = {topLevel ? 0u : kCondAndIf, topLevel ? 0u : kCondOrIf, kCondNot};
        for (const uint32_t bit : bits) {
            if (c != u',')
                break;
            c = Read();
            if (c == u'1')
                flags |= bit;
            // An empty field is allowed: in ",,1" the second "," is left as the separator of the
            // next field.
            if (c == u'1' || c == u'0')
                c = Read();
        }
        return c;
    }

    void ReadPayload(Node& item);
};

// ---- Payload items, per record

template <>
void Reader<var_condition>::ReadPayload(var_condition& item)
{
    // The order is fixed: name, value, bookmark field, style, colour. Fields after the name may be
    // left off from the end, as in "(Total,'5')", and then keep their initial values.
    item.node_type = kNodeSetVariable;
    char16_t c = Read();
    CopyToField(item.variable_name, ReadPayloadText(c, 128, Escapes::None));
    if (c == u',') {
        c = Read();
        CopyToField(item.variable_value, ReadPayloadText(c, 512, Escapes::Value));
    }
    if (c == u',') {
        c = Read();
        // Written quoted like the value: its escapes are read back.
        CopyToField(item.bookmark_field, ReadPayloadText(c, 128, Escapes::Literal));
    }
    if (c == u',') {
        c = Read();
        uint32_t style = 0;
        for (; IsDigit(c); c = Read())
            style = style * 10 + static_cast<uint32_t>(c - u'0');
        item.bookmark_style = static_cast<int32_t>(style);
    }
    if (c == u',') {
        c = Read();
        uint32_t colour = 0;
        for (; HexValue(c) >= 0; c = Read())
            colour = colour * 16 + static_cast<uint32_t>(HexValue(c));
        item.bookmark_color = colour;
    }
    if (c != u')')
        Fail();
    // Derived from the stored field, so it has to follow the copy above.
    item.bookmark_defined = item.bookmark_field[0] != u'\0' ? 1 : 0;
}

template <>
void Reader<text_condition>::ReadPayload(text_condition& item)
{
    item.node_type = kNodeTextRuns;
    char16_t c = Read();
    const uint32_t index = ReadDigits(c, 7);
    if (c != u')')
        Fail();
    // A null pointer and an empty lookup are both accepted: the node keeps its type but gets no
    // runs, just as when the index finds no record.
    if (runsAt == nullptr || !*runsAt)
        return;
    if (const OCArray<text_data_record>* runs = (*runsAt)(index))
        item.text_runs.Create() = *runs;
}

// Reads up to nine comma-separated numbers; those left out stay 0. A "-" before the first one
// marks a special value: followed by 2 it sets end_data_area, otherwise use_current_font. The
// digits after it are still stored, so "-2" also gives font_number 2.
template <>
void Reader<rcd_condition_tree>::ReadPayload(rcd_condition_tree& item)
{
    item.node_type = kNodeFontFormat;
    uint32_t values[9] = {};
    for (int i = 0; i < 9; ++i) {
        char16_t c = Read();
        if (i == 0 && c == u'-') {
            c = Read();
            if (c == u'2')
                item.end_data_area = 1;
            else
                item.use_current_font = 1;
        }
        for (; IsDigit(c); c = Read())
            values[i] = values[i] * 10 + static_cast<uint32_t>(c - u'0');
        if (c == 0)
            Fail();  // the string ends inside the item
        if (c != u',')
            break;
    }
    item.font_number = static_cast<int16_t>(values[0]);
    // A first value of 0 survives only as the do_not_print flag, because font_number becomes 1.
    if (values[0] == 0) {
        item.do_not_print = 1;
        item.font_number = 1;
    }
    item.format_value2 = static_cast<int16_t>(values[1]);
    item.format_value3 = static_cast<uint8_t>(values[2]);
    item.format_value4 = static_cast<uint8_t>(values[3]);
    item.format_value5 = static_cast<int32_t>(values[4]);
    item.format_value6 = static_cast<int32_t>(values[5]);
    item.format_value7 = static_cast<int32_t>(values[6]);
    item.format_value8 = static_cast<int16_t>(values[7]);
    item.format_value9 = static_cast<int16_t>(values[8]);
    // The special first values name no font of the table.
    if (markFonts && item.RefersToFont() && !item.use_current_font)
        MarkFontUsed(Doc(), item.font_number);
}

// Takes an index, two numbers that are checked for form and dropped, and an optional text. The
// index counts from 0 in the document's first image list: "(2,0,0)" takes the third name.
template <>
void Reader<image_condition>::ReadPayload(image_condition& item)
{
    item.node_type = kNodeImage;
    const auto expectFieldEnd = [](char16_t c) {
        if (c != u',' && c != u')')
            Fail();
    };
    char16_t c = Read();
    const uint32_t index = ReadDigits(c, 7);
    expectFieldEnd(c);
    for (int ignored = 0; ignored < 2 && c == u','; ++ignored) {
        c = Read();
        ReadDigits(c, 7);
        expectFieldEnd(c);
    }
    if (c == u',') {
        c = Read();
        CopyToField(item.image_extra, ReadPayloadText(c, 128, Escapes::None));
    }
    if (c != u')')
        Fail();
    const CStringArray& names = Doc().RuleImageLists[0];
    const CStringArray& companions = Doc().RuleImageLists[1];
    // A well-formed index past the list gets its own code, so that Reported can choose a different
    // message from the one for bad notation.
    if (index >= names.size())
        Fail(kUnknownImage);
    CopyToField(item.image_name, names[index]);
    // The second list may be shorter than the first; the companion is then not filled in.
    if (index < companions.size())
        CopyToField(item.image_companion, companions[index]);
}

// The first unit picks one of three forms: an apostrophe starts a font name with text values, "-"
// a graph style with segment colours, and anything else is read as line and fill values. Each form
// decides element_visible itself, and all must end at ")".
template <>
void Reader<cfe_condition>::ReadPayload(cfe_condition& item)
{
    item.node_type = kNodeElementFormat;
    // One more field of at most `limit` digits, when the item goes on.
    const auto nextField = [this](char16_t& c, int limit, bool& present) -> uint32_t {
        present = false;
        // Once the item has ended, `c` stays at ")" and further calls return 0 without reading, so
        // trailing fields can be left out.
        if (c != u',')
            return 0;
        c = Read();
        const uint32_t value = ReadDigits(c, limit);
        if (c != u',' && c != u')')
            Fail();
        present = true;
        return value;
    };
    bool present = false;
    char16_t c = Read();
    if (c == u'\'') {
        // The name ends at an apostrophe followed by "," or ")".
        CString name;
        for (c = Read();; c = Read()) {
            if (c == 0)
                Fail();
            // "'It's',12" gives the name "It's": the inner apostrophe is followed by "s", so only
            // the later one ends the name.
            if (c == u'\'' && (Peek(0) == u',' || Peek(0) == u')')) {
                c = Read();
                break;
            }
            name += c;
            if (name.size() >= 1024)
                Fail();
        }
        CopyToField(item.font_face, name);
        item.element_visible = 1;
        item.text_form_value1 = static_cast<int32_t>(nextField(c, 7, present));
        item.text_form_value2 = static_cast<uint8_t>(nextField(c, 7, present));
        if (c == u',') {
            c = Read();
            // Read here rather than through nextField, which takes no sign: "-40" gives -40.
            const bool negative = c == u'-';
            if (negative)
                c = Read();
            const auto value = static_cast<int32_t>(ReadDigits(c, 7));
            if (c != u',' && c != u')')
                Fail();
            item.text_form_value3 = static_cast<int16_t>(negative ? -value : value);
        }
        item.text_form_value4 = static_cast<uint8_t>(nextField(c, 11, present));
        item.text_form_value5 = static_cast<uint8_t>(nextField(c, 7, present));
    } else if (c == u'-') {
        c = Read();
        item.graph_style = static_cast<uint8_t>(ReadDigits(c, 7));
        // Styles 0 to 2 are visible, so "-3" hides the element.
        item.element_visible = item.graph_style < 3 ? 1 : 0;
        OCArray<uint32_t>& colours = item.segment_colors.Create();
        // Each "," adds one colour: "-1,FF,0" gives the two colours 255 and 0, and a comma without
        // hex digits adds 0.
        while (c == u',') {
            uint32_t colour = 0;
            for (c = Read(); HexValue(c) >= 0; c = Read())
                colour = colour * 16 + static_cast<uint32_t>(HexValue(c));
            colours.Add(colour);
        }
    } else {
        item.line_style = static_cast<int32_t>(ReadDigits(c, 7));
        if (c != u',' && c != u')')
            Fail();
        item.line_thickness = static_cast<int16_t>(nextField(c, 7, present));
        item.line_colour = static_cast<uint8_t>(nextField(c, 7, present));
        item.fill_type = static_cast<int32_t>(nextField(c, 7, present));
        item.shading = static_cast<int16_t>(nextField(c, 7, present));
        if (c == u',') {
            c = Read();
            // Tells a written 0 from a missing number, as both give fill_colour 0.
            const bool hasDigit = IsDigit(c);
            item.fill_colour = static_cast<uint8_t>(ReadDigits(c, 7));
            item.fill_flag = hasDigit ? 1 : 0;
        }
        item.element_visible = item.line_style < 3 ? 1 : 0;
        // Cleared only now because the fields still had to be read to reach the closing ")".
        if (!item.element_visible) {
            item.line_style = 0;
            item.line_thickness = 0;
            item.line_colour = 0;
            item.fill_type = 0;
            item.shading = 0;
            item.fill_colour = 0;
            item.fill_flag = 0;
        }
    }
    if (c != u')')
        Fail();
}

// ---- Entry points

// Labels of the out-of-memory report, by tree.
constexpr uint32_t OutOfMemoryLabel(const var_condition*) { return 27507; }
constexpr uint32_t OutOfMemoryLabel(const text_condition*) { return 27505; }
constexpr uint32_t OutOfMemoryLabel(const rcd_condition_tree*) { return 27503; }
constexpr uint32_t OutOfMemoryLabel(const image_condition*) { return 27504; }
constexpr uint32_t OutOfMemoryLabel(const cfe_condition*) { return 27506; }

// Turns ParseError and std::bad_alloc into codes, so the entry points deal only with a number, 0
// meaning success. After a failure `node` can be partly filled.
template <class Node>
int Parse(Reader<Node>& reader, Node& node)
{
    try {
        reader.ParseLevel(node, 0);
        return 0;
    } catch (const ParseError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        // The null pointer serves only for its type, which selects the overload. Reporting happens
        // here, so Reported adds no message for this code.
        ReportOutOfMemoryId(OutOfMemoryLabel(static_cast<const Node*>(nullptr)));
        return kOutOfMemory;
    }
}

// Reports a parse error the entry point reports; false after any error.
bool Reported(OrvexDoc_struct& doc, int code, bool reportUnknownImage = true)
{
    if (code == kNotWellFormed)
        ReportError(doc, kConditionDefinedIncorrectly);
    else if (code == kUnknownImage && reportUnknownImage)
        ReportError(doc, kConditionInformationNotAccurate);
    return code == 0;
}

}  // namespace

bool ParseVarConditions(OrvexDoc_struct* doc, std::u16string_view text, std::unique_ptr<VarConditionTree>& tree,
                        bool& plus)
{
    // Without a document the tree is left null and `plus` keeps the caller's value.
    tree.reset();
    if (doc == nullptr)
        return false;
    plus = false;
    // Made before parsing, so after a failed parse the tree exists without a node; after success
    // it holds one, even for an empty text.
    tree = std::make_unique<VarConditionTree>();
    var_condition node{};
    Reader<var_condition> reader(*doc, text);
    reader.plusAllowed = true;
    const int code = Parse(reader, node);
    // Copied before the code is tested, so a "+" seen ahead of an error still shows.
    plus = reader.plus;
    if (code != 0)
        return Reported(*doc, code);
    tree->Add(node);
    return true;
}

bool ParseVarConditionText(OrvexDoc_struct* doc, std::u16string_view text, var_condition& node)
{
    node = var_condition{};
    if (doc == nullptr)
        return false;
    Reader<var_condition> reader(*doc, text);
    reader.plusAllowed = true;
    return Reported(*doc, Parse(reader, node));
}

bool ParseFormatConditionText(OrvexDoc_struct* doc, std::u16string_view text, rcd_condition_tree& node)
{
    node = rcd_condition_tree{};
    if (doc == nullptr)
        return false;
    Reader<rcd_condition_tree> reader(*doc, text);
    // Gives the parse a side effect on the document: fonts are marked as their items are read, and
    // stay marked if a later item fails.
    reader.markFonts = true;
    return Reported(*doc, Parse(reader, node));
}

bool ParseImageConditionText(OrvexDoc_struct* doc, std::u16string_view text, image_condition& node)
{
    node = image_condition{};
    if (doc == nullptr)
        return false;
    Reader<image_condition> reader(*doc, text);
    return Reported(*doc, Parse(reader, node));
}

bool ParseTextConditionText(OrvexDoc_struct* doc, std::u16string_view text, text_condition& node,
                            const TextRunsLookup& runsAt)
{
    node = text_condition{};
    if (doc == nullptr)
        return false;
    Reader<text_condition> reader(*doc, text);
    // Only the address is kept, so the lookup must live until Parse returns.
    reader.runsAt = &runsAt;
    return Reported(*doc, Parse(reader, node), false);
}

bool ParseElementConditionText(OrvexDoc_struct* doc, std::u16string_view text, cfe_condition& node)
{
    node = cfe_condition{};
    if (doc == nullptr)
        return false;
    Reader<cfe_condition> reader(*doc, text);
    return Reported(*doc, Parse(reader, node));
}
