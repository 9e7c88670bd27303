#pragma once

// What the data view window shows of a data file: its first lines (at most
// 1000) and the delimiter made visible when it is a control character.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

inline constexpr size_t kDataViewMaxLines = 1000;

struct DataViewLines {
    CStringArray lines;
    bool truncated = false;
    size_t longest = 0;
};

// Lines end at CR, LF or CR LF; each loses its trailing carriage returns.
DataViewLines SplitDataViewLines(std::u16string_view text);
// A control character as the data views show it: "\t", "\f", "\n", "\r"
// or "\<code>"; other characters as they are.
CString ControlCharacterText(char16_t c);
// Every delimiter below 32 becomes its control character text.
void ShowControlCharacters(CStringArray& lines, char16_t delimiter);

class CDravikDoc;
struct DataFrameState;

// The first lines of the data file (a relative name is looked up in the
// form's data folder); UTF-16 while the frame reads the data as Unicode,
// else the ANSI code page. An empty or unreadable file is reported (10068)
// and gives false.
bool ReadDataBuffer(CDravikDoc& doc, const DataFrameState& frame, const CString& fileName, DataViewLines& view);
