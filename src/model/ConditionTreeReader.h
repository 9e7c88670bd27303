#pragma once

// The reading shared by the parsers of the condition notation: the levels
// of a tree, condition items and the texts and numbers of payload items.
// Each record's parser gives Reader<Node>::ReadPayload for its payload item
// (as an explicit specialization) and runs a parse with RunConditionParse.

#include <new>
#include <string_view>

#include "model/ConditionNode.h"
#include "model/ConditionNotationParser.h"
#include "model/ConditionTrees.h"
#include "model/LongOperatorText.h"
#include "core/ConditionOperators.h"
#include "core/HexDigits.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace condition_notation {



// Error codes of a parse, as the entry points report them.
enum ParseErrorCode : int { kNotWellFormed = 2, kUnknownImage = 3, kOutOfMemory = 4 };
struct ParseError {
    int code;
};


[[noreturn]] inline void Fail(int code = kNotWellFormed)
{
    throw ParseError{code};
}

inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

inline int HexValue(char16_t c)
{
    return HexDigitValue(c, -1);
}

// 4 to 130 units: "$$", a name and ".".
inline bool IsFieldReference(std::u16string_view text)
{
    return text.size() >= 4 && text.size() <= 130 && text.substr(0, 2) == u"$$" && text.back() == u'.';
}

// How a backslash in a payload text is read.
enum class Escapes {
    None,     // kept as any other unit
    Value,    // "\n" "\r" "\f" "\t" "\v" and "\ddd" kept whole; before any other unit dropped
    Literal,  // takes the following unit literally
};

// Steps of the tree notation that every condition record shares.

// The first condition read fills an empty slot and opens an empty first
// child, into which the next level reads.
template <class Node>
void AttachConditionItem(Node& slot, Node&& item)
{
    if (!slot.children) {
        if (slot.node_type == kNodeEmpty) {
            slot = std::move(item);
            item = Node{};
        }
        slot.children.Create();
    }
    slot.children->Add(item);
}

template <class Node>
void AttachPayloadItem(Node& slot, Node&& item)
{
    if (slot.node_type == kNodeEmpty)
        slot = std::move(item);
    else
        slot.children.Create().Add(item);
}

// The next level is read into the child at `childIndex`; a child left empty
// is removed, else the index moves on.
template <class Node, class ParseLevel>
void DescendIntoChild(Node& slot, int& childIndex, ParseLevel&& parseLevel)
{
    OCArray<Node>& children = *slot.children;
    Node buffer = std::move(children[childIndex]);
    parseLevel(buffer);
    if (buffer.node_type == kNodeEmpty) {
        children.RemoveAt(childIndex);
        if (children.IsEmpty())
            slot.children.reset();
    } else {
        children[childIndex] = std::move(buffer);
        ++childIndex;
    }
}

// The comparison letter and the connective digits after a condition's
// second operand, `c` being the unit after that operand's ','. A bit of 0
// in `connectives` reads its digit without setting anything. Returns the
// unit after them.
template <class ReadUnit>
char16_t ReadComparisonTail(char16_t c, uint32_t& flags, const uint32_t (&connectives)[3], ReadUnit&& read)
{
    switch (c) {
    case u'T': flags = (flags | kCondCompareText) & ~kCondCompareLogical; c = read(); break;
    case u't': flags |= kCondCompareText | kCondCompareLogical; c = read(); break;
    case u'F': flags &= ~(kCondCompareText | kCondCompareLogical); c = read(); break;
    case u'f': flags = (flags | kCondCompareLogical) & ~kCondCompareText; c = read(); break;
    default: break;
    }
    for (const uint32_t bit : connectives) {
        if (c != u',')
            break;
        c = read();
        if (c == u'1')
            flags |= bit;
        if (c == u'1' || c == u'0')
            c = read();
    }
    return c;
}

// State of one parse; the levels share it.
template <class Node>
class Reader {
public:
    Reader(OrvexDoc_struct& doc, std::u16string_view text) : doc_(doc), text_(text) {}

    bool plusAllowed = false;
    bool plus = false;
    bool markFonts = false;
    const TextRunsLookup* runsAt = nullptr;

    void ParseLevel(Node& slot, int depth)
    {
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
                AttachConditionItem(slot, std::move(item));
                if (terminator != u'}')
                    Fail();
                Descend(slot, childIndex, depth);
            } else if (c == u'(') {
                Node item{};
                ReadPayload(item);
                AttachPayloadItem(slot, std::move(item));
                if (slot.children && childIndex < slot.children.Count())
                    Descend(slot, childIndex, depth);
            } else {
                Fail();
            }
        }
    }

    char16_t Read()
    {
        if (pos_ >= text_.size() || text_[pos_] == 0)
            return 0;
        return text_[pos_++];
    }
    char16_t Peek(size_t ahead) const
    {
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
            if (c == 0)
                Fail();
            if (quote != 0 && c == quote) {
                c = Read();
                break;
            }
            if (quote == 0 && ends.find(c) != std::u16string_view::npos)
                break;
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
        return IsDigit(next) && IsDigit(Peek(0)) && IsDigit(Peek(1));
    }

    void Descend(Node& slot, int& childIndex, int depth)
    {
        if (!slot.children || childIndex >= slot.children.Count())
            Fail();
        DescendIntoChild(slot, childIndex, [&](Node& child) { ParseLevel(child, depth + 1); });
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
            flags |= fieldBit;
        }
        bool ignoreCase = false;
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
            if (c == u'\\') {
                c = Read();
                if (c == 0)
                    break;
            } else if (quote != 0 && c == quote) {
                c = Read();
                if (c != quote)
                    break;
            } else if (quote == 0 && (c == u',' || c == u'}')) {
                break;
            }
            value += c;
            // The dollar form of a name the field holds whole is 3 units
            // longer, and 4 with the closing mark of the ignore-case form.
            if (value.size() >= kOperandChars + (ignoreCase ? 4 : 3))
                Fail();
            c = Read();
        }
        if (ignoreCase && !value.empty() && value.back() == u']')
            value.pop_back();
        // A name in the dollar form twice over is the same field: a node
        // never holds a name the writers would read back shorter.
        while (IsFieldReference(value)) {
            ExtractFieldName(value);
            flags |= fieldBit;
        }
        if (value.size() >= kOperandChars)
            Fail();
        platform::CopyToField(field, value);
        return c;
    }

    // After "{"; returns the unit that ends the item (it must be "}").
    char16_t ReadConditionItem(Node& item, int depth, int childIndex)
    {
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
        // An operator the program does not know would test nothing; refused,
        // so that a condition never turns into an Else through a file.
        if (!op.empty() && OperatorCodeOf(op).empty())
            Fail();
        platform::CopyToField(item.operator_text, op);
        ToLongOperatorText(item.operator_text);
        if (c != u',')
            return c;
        c = ReadOperand(item.operand2, flags, kCondOperand2Field, true);
        if (c != u',')
            return c;
        // The And and Or bits are never set on the item that fills the top-level slot.
        const bool topLevel = depth == 0 && childIndex == 0;
        const uint32_t bits[] = {topLevel ? 0u : kCondAndIf, topLevel ? 0u : kCondOrIf, kCondNot};
        return ReadComparisonTail(Read(), flags, bits, [this] { return Read(); });
    }

    void ReadPayload(Node& item);
};

// Runs a parse of the top level into `node`: 0, or the error code (after
// an out-of-memory report with the string-table label `memoryLabel`).
template <class Node>
int RunConditionParse(Reader<Node>& reader, Node& node, uint32_t memoryLabel)
{
    try {
        reader.ParseLevel(node, 0);
        return 0;
    } catch (const ParseError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemoryId(memoryLabel);
        return kOutOfMemory;
    }
}

}  // namespace condition_notation
