/*
 * Holds an optional record through a unique_ptr but gives it value semantics: copying clones the
 * record, while moving hands it over and leaves the source empty.
 */
#pragma once

// An optional record owned by its object: null or one record, copied deeply
// with the object.

#include <memory>

template <typename T>
class OwnedRecord {
public:
    OwnedRecord() = default;
    OwnedRecord(const OwnedRecord& other) : record_(other.record_ ? std::make_unique<T>(*other.record_) : nullptr) {}
    OwnedRecord& operator=(const OwnedRecord& other)
    {
        // Self-assignment keeps the record at its address, so pointers from get() stay good.
        if (this != &other)
            record_ = other.record_ ? std::make_unique<T>(*other.record_) : nullptr;
        return *this;
    }
    OwnedRecord(OwnedRecord&&) noexcept = default;
    OwnedRecord& operator=(OwnedRecord&&) noexcept = default;
    // Takes over the record; a null pointer empties the holder.
    OwnedRecord& operator=(std::unique_ptr<T> record)
    {
        record_ = std::move(record);
        return *this;
    }

    // Replaces any earlier record, whose references then dangle.
    T& emplace() { return *(record_ = std::make_unique<T>()); }
    void reset() { record_.reset(); }
    T* get() const { return record_.get(); }
    T* operator->() const { return record_.get(); }
    // Needs a record to be present; test with operator bool first.
    T& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    std::unique_ptr<T> record_;
};

// Both absent, or both present and equal.
template <typename T>
bool SameRecord(const OwnedRecord<T>& a, const OwnedRecord<T>& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}
