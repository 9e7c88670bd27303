#pragma once

// The program's array of records: the framework array's members over a
// std::vector. It serialises as the archive's element count followed by the
// raw bytes of the elements, so only arrays of trivially copyable records
// can be serialised; arrays of other records still hold and copy them.
// GetAt, SetAt, ElementAt, RemoveAt and InsertAt check their index
// (std::out_of_range); operator[] does not.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/archive/CArchive.h"

template <typename T>
class OCArray {
public:
    using value_type = T;

    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return items_.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (zero-filled records). The grow step
    // is a capacity hint only.
    void SetSize(int newSize, int growBy = -1)
    {
        if (newSize < 0)
            throw std::out_of_range("OCArray::SetSize");
        if (growBy > 0 && static_cast<size_t>(newSize) > items_.capacity())
            items_.reserve(static_cast<size_t>(newSize) + static_cast<size_t>(growBy));
        items_.resize(static_cast<size_t>(newSize));
    }

    // The index of the new element.
    int Add(const T& item)
    {
        items_.push_back(item);
        return GetSize() - 1;
    }

    const T& GetAt(int index) const { return items_.at(Checked(index)); }
    void SetAt(int index, const T& item) { items_.at(Checked(index)) = item; }
    T& ElementAt(int index) { return items_.at(Checked(index)); }
    const T& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    T& operator[](int index) { return items_[static_cast<size_t>(index)]; }

    T* GetData() { return items_.data(); }
    const T* GetData() const { return items_.data(); }

    // An index past the end first grows the array to it, as the framework does.
    void InsertAt(int index, const T& item, int count = 1)
    {
        if (index < 0 || count < 0)
            throw std::out_of_range("OCArray::InsertAt");
        if (index > GetSize())
            SetSize(index);
        items_.insert(items_.begin() + index, static_cast<size_t>(count), item);
    }

    void RemoveAt(int index, int count = 1)
    {
        if (index < 0 || count < 0 || count > GetSize() - index)
            throw std::out_of_range("OCArray::RemoveAt");
        items_.erase(items_.begin() + index, items_.begin() + index + count);
    }

    void RemoveAll() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Loading replaces the contents; a count beyond the data throws endOfFile
    // and leaves the array empty.
    void Serialize(CArchive& archive)
    {
        static_assert(std::is_trivially_copyable_v<T>,
                      "only arrays of plain records are stored as raw bytes");
        if (archive.IsStoring()) {
            archive.WriteCount(items_.size());
            archive.Write(items_.data(), items_.size() * sizeof(T));
            return;
        }
        items_.clear();
        try {
            ReadElements(archive, archive.ReadCount());
        } catch (...) {
            items_.clear();
            throw;
        }
    }

private:
    std::vector<T> items_;

    static size_t Checked(int index)
    {
        if (index < 0)
            throw std::out_of_range("OCArray index");
        return static_cast<size_t>(index);
    }

    // In chunks, so that a damaged count costs no more memory than the data
    // really there.
    void ReadElements(CArchive& archive, uint64_t count)
    {
        constexpr uint64_t kChunkBytes = 64 * 1024;
        constexpr uint64_t kChunkItems = std::max<uint64_t>(1, kChunkBytes / sizeof(T));
        while (count > 0) {
            const auto chunk = static_cast<size_t>(std::min(count, kChunkItems));
            const size_t start = items_.size();
            items_.resize(start + chunk);
            const size_t bytes = chunk * sizeof(T);
            if (archive.Read(items_.data() + start, bytes) != bytes)
                archive.ThrowArchiveException(CArchiveException::endOfFile);
            count -= chunk;
        }
    }
};
