#pragma once

// What every condition-tree record shares: the node kinds, the option bits
// of a condition, the condition fields, and the owning handle of a node's
// child array. Nodes are plain values: copying one copies its whole subtree
// (and any run or colour array it owns), so a copy never shares arrays with
// its source and a tree is freed with its owner.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/text/FixedField.h"

enum ConditionNodeKind : int32_t {
    kNodeEmpty = 0,          // only while a tree is being parsed
    kNodeCondition = 1,
    kNodeTextRuns = 2,
    kNodeImage = 3,
    kNodeFontFormat = 4,
    kNodeElementFormat = 6,
    kNodeSetVariable = 7,
    kNodeJobAction = 8,
};

// Option bits of `condition_flags`.
inline constexpr uint32_t kCondCompareText = 0x01;
inline constexpr uint32_t kCondIgnoreCase = 0x02;
inline constexpr uint32_t kCondOperand1Field = 0x04;
inline constexpr uint32_t kCondOperand2Field = 0x08;
inline constexpr uint32_t kCondAndIf = 0x10;
inline constexpr uint32_t kCondOrIf = 0x20;
inline constexpr uint32_t kCondCompareLogical = 0x40;
inline constexpr uint32_t kCondNot = 0x80;

inline constexpr int kOperandChars = 128;
inline constexpr int kOperatorChars = 20;

// An owned array with value semantics: copies are deep, a null handle
// means "no array".
template <class T>
class OwnedArray {
public:
    OwnedArray() = default;
    OwnedArray(const OwnedArray& other)
        : array_(other.array_ ? std::make_unique<OCArray<T>>(*other.array_) : nullptr)
    {
    }
    OwnedArray(OwnedArray&&) noexcept = default;
    OwnedArray& operator=(const OwnedArray& other)
    {
        if (this != &other)
            array_ = other.array_ ? std::make_unique<OCArray<T>>(*other.array_) : nullptr;
        return *this;
    }
    OwnedArray& operator=(OwnedArray&&) noexcept = default;
    ~OwnedArray() = default;

    explicit operator bool() const { return array_ != nullptr; }
    OCArray<T>* get() const { return array_.get(); }
    OCArray<T>* operator->() const { return array_.get(); }
    OCArray<T>& operator*() const { return *array_; }

    // The array, created empty when there was none.
    OCArray<T>& Create()
    {
        if (!array_)
            array_ = std::make_unique<OCArray<T>>();
        return *array_;
    }
    void reset() { array_.reset(); }
    int Count() const { return array_ ? array_->GetSize() : 0; }

private:
    std::unique_ptr<OCArray<T>> array_;
};

// The condition part of a node (kind 1), the same in every record.
struct condition_fields {
    int32_t node_type = kNodeEmpty;
    char16_t operand1[kOperandChars] = {};
    char16_t operator_text[kOperatorChars] = {};
    char16_t operand2[kOperandChars] = {};
    uint32_t condition_flags = 0;

    bool IsCondition() const { return node_type == kNodeCondition; }
    // A condition without an operator is the final Else of its level.
    bool IsElse() const { return node_type == kNodeCondition && operator_text[0] == u'\0'; }
    bool HasAndOr() const { return (condition_flags & (kCondAndIf | kCondOrIf)) != 0; }

    CString Operand1() const { return platform::FieldText(operand1); }
    CString OperatorText() const { return platform::FieldText(operator_text); }
    CString Operand2() const { return platform::FieldText(operand2); }

    void SetCondition(std::u16string_view left, std::u16string_view op, std::u16string_view right,
                      uint32_t flags)
    {
        node_type = kNodeCondition;
        platform::CopyToField(operand1, left);
        platform::CopyToField(operator_text, op);
        platform::CopyToField(operand2, right);
        condition_flags = flags;
    }
};

// Fields of the condition part compared as values (the children are not).
inline bool SameConditionFields(const condition_fields& a, const condition_fields& b)
{
    return a.node_type == b.node_type && a.Operand1() == b.Operand1() && a.OperatorText() == b.OperatorText()
        && a.Operand2() == b.Operand2() && a.condition_flags == b.condition_flags;
}
