/*
 * Gives each data test its own temporary folder and the pair of states, a frame's and a
 * document's, that the data functions take. A test sets delimiter or layout options on doc_, lets
 * Open write and open a file, and then reads values back with Record or the field rows with
 * FieldNames. Both states are shared by these helpers, so Record answers for the file opened last.
 * The destructor closes that file before the folder goes.
 */
#pragma once

// Data files written by the test into a fresh folder, opened and read
// through a document's and a main frame's data state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/DataFileOpening.h"
#include "model/DataFileState.h"
#include "data/DataRecordReader.h"
#include "formula/FormulaFixture.h"
#include "platform/files/Path.h"

class DataFixture : public FormulaFixture {
protected:
    DataFixture()
    {
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one process.
        folder_ = std::filesystem::temp_directory_path()
            / ("torvanis-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
        frameData_.dataFolder = platform::FromOsPath(folder_.string() + "/");
    }
    ~DataFixture() override
    {
        CloseDataFile(frameData_, doc_);
        // The overload taking an error code reports a failure there instead of throwing, which
        // would end the program inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before a caller opens it.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    OpenDataFileResult Open(const std::string& name, const std::string& bytes)
    {
        Write(name, bytes);
        doc_.dataFileName = platform::Utf8ToUtf16(name);
        return OpenDataFile(frameData_, doc_, true, true);
    }

    std::vector<std::string> Record(int n)
    {
        const CStringArray values = ReadDataRecord(frameData_, doc_, n, RecordCaching::Bypass);
        std::vector<std::string> out;
        for (const CString& v : values)
            out.push_back(platform::Utf16ToUtf8(v));
        return out;
    }

    // `count` records of `width` bytes each, their line end `end` included:
    // "00007,hhh…", numbered from 0.
    static std::string NumberedRecords(int count, size_t width, const std::string& end = "\n")
    {
        std::string text;
        for (int n = 0; n < count; ++n) {
            std::string number = std::to_string(n);
            // The inner min keeps the unsigned subtraction from wrapping once a number has more
            // than five digits.
            number.insert(0, 5 - std::min<size_t>(5, number.size()), '0');
            // With width 41 and "\n" this is 5 digits, a comma, 34 letters and the line end. A
            // width too small for number, comma and line end would wrap the count.
            text += number + "," + std::string(width - number.size() - 1 - end.size(), static_cast<char>('a' + n % 26))
                + end;
        }
        return text;
    }

    std::vector<std::string> FieldNames() const
    {
        std::vector<std::string> names;
        for (const dataTable& row : doc_.fields.rows) {
            if (row.isDataField)
                names.emplace_back(RowName(row));
        }
        return names;
    }

    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                                 std::filesystem::directory_iterator()));
    }

    std::filesystem::path folder_;
    DataFrameState frameData_;
    DataFileState doc_;

private:
    static inline int counter_ = 0;
};
