/*
 * Gives tests a field engine over a small delimited file, with helpers to load a record, add
 * variable rows and merge text. GoTo must run before values are read, since it loads the record
 * into fields_.
 */
#pragma once

// The field engine over a delimited file the test writes.

#include "data/DataFixture.h"
#include "data/MergeDataFields.h"
#include "data/RecordFields.h"
#include "model/dataTable.h"

inline std::string U8(const CString& s) { return platform::Utf16ToUtf8(s); }

// A delimited file opened and its records read into the frame, with the
// field engine over them.
class RecordFieldsFixture : public DataFixture {
protected:
    void OpenNames()
    {
        // A failed assertion leaves only this helper, so GoTo is skipped but the calling test goes
        // on.
        ASSERT_EQ(Open("names.csv", "NAME,CITY\nAnn,Oslo\n,Bergen\nZoe,Rome\n").result, 1);
        GoTo(0);
    }
    void GoTo(int record)
    {
        fields_.currentRecord = record;
        fields_.SetValues(ReadDataRecord(frameData_, doc_, record));
    }
    int AddVariable(const char* name, uint32_t flags, const char* contents = "", int current = 0, int width = 0)
    {
        dataTable row;
        SetRowName(row, name);
        row.isVariable = 1;
        row.flags = flags;
        row.current = current;
        row.width = width;
        SetRowText(row.contents, sizeof row.contents, contents);
        doc_.fields.rows.Add(row);
        // The new row is the last one, so its index is the count less one; callers keep it for
        // Row().
        return doc_.fields.Count() - 1;
    }
    dataTable& Row(int i) { return doc_.fields.rows[i]; }
    std::string Merge(const char16_t* text, size_t capacity = 4096, bool* unresolved = nullptr,
                      bool fileName = false)
    {
        return U8(MergeDataFieldsIntoText(fields_, text, capacity, fileName, unresolved));
    }

    RunVariables runVariables_;
    // Built from runVariables_, which must stay declared before it.
    RecordFields fields_{doc_, frameData_, runVariables_};
};

