#pragma once

// A form's field rows, which count the times they are handed out for
// writing: a reader that keeps a copy of what it needs of them (each row's
// counter and flags, a cache line a row apart) copies it again only when
// the count moved. Reading goes through the const members; every way to
// write a row moves the count.

#include <atomic>
#include <cstdint>
#include <utility>

#include "model/dataTable.h"
#include "platform/archive/OCArray.h"

class FieldRows : private OCArray<dataTable> {
    using Base = OCArray<dataTable>;

public:
    FieldRows() = default;
    FieldRows(const FieldRows& other) : Base(other) {}
    FieldRows(FieldRows&& other) noexcept : Base(std::move(other)) {}
    FieldRows& operator=(const FieldRows& other) { return Assign(other); }
    FieldRows& operator=(FieldRows&& other) noexcept
    {
        Edit() = std::move(other.Edit());
        return *this;
    }
    explicit FieldRows(const Base& rows) : Base(rows) {}
    FieldRows& operator=(const Base& rows) { return Assign(rows); }
    FieldRows& operator=(Base&& rows)
    {
        Edit() = std::move(rows);
        return *this;
    }

    using Base::GetAt;
    using Base::GetCount;
    using Base::GetSize;
    using Base::GetUpperBound;
    using Base::IsEmpty;
    const dataTable& operator[](int index) const { return Base::operator[](index); }
    const dataTable* GetData() const { return Base::GetData(); }
    auto begin() const { return Base::begin(); }
    auto end() const { return Base::end(); }
    const Base& Rows() const { return *this; }

    dataTable& operator[](int index) { return Edit()[index]; }
    dataTable& ElementAt(int index) { return Edit().ElementAt(index); }
    dataTable* GetData() { return Edit().GetData(); }
    auto begin() { return Edit().begin(); }
    auto end() { return Base::end(); }
    void SetAt(int index, const dataTable& row) { Edit().SetAt(index, row); }
    void SetSize(int newSize, int growBy = -1) { Edit().SetSize(newSize, growBy); }
    int Add(const dataTable& row) { return Edit().Add(row); }
    void InsertAt(int index, const dataTable& row, int count = 1) { Edit().InsertAt(index, row, count); }
    void RemoveAt(int index, int count = 1) { Edit().RemoveAt(index, count); }
    void RemoveAll() { Edit().RemoveAll(); }
    void Serialize(CArchive& archive) { Edit().Serialize(archive); }

    // The rows to write through; the count moves now, so a reference kept
    // is written before the next reader looks.
    Base& Edit()
    {
        ++changes_;
        return *this;
    }
    // Which rows these are and how often they were handed out for writing:
    // equal stamps, equal rows. A table made or copied takes a stamp no
    // other table has had.
    struct Stamp {
        uint64_t table = 0;
        uint64_t changes = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp CurrentStamp() const { return {table_, changes_}; }

private:
    FieldRows& Assign(const Base& rows)
    {
        if (&rows != static_cast<const Base*>(this))
            Edit() = rows;
        return *this;
    }
    static uint64_t NewTable()
    {
        static std::atomic<uint64_t> tables{0};
        return tables.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    uint64_t table_ = NewTable();
    uint64_t changes_ = 0;
};
