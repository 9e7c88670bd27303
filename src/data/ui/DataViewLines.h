#pragma once

// What the data view window shows of a data file: its first lines (at most
// 1000), the delimiter made visible when it is a control character, and the
// crop rectangle of a picture larger than the page.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"
#include "platform/gdi/Geometry.h"

inline constexpr size_t kDataViewMaxLines = 1000;

struct DataViewLines {
    CStringArray lines;
    bool truncated = false;
    size_t longest = 0;
};

// Lines end at CR, LF or CR LF; each loses its trailing carriage returns.
DataViewLines SplitDataViewLines(std::u16string_view text);
// Every delimiter below 32 becomes "\t", "\f", "\n", "\r" or "\<code>".
void ShowControlCharacters(CStringArray& lines, char16_t delimiter);
// The page centred on a picture larger than it (sizes in dots); nothing
// when the picture is not larger.
std::optional<RECT> CentredCropRect(int32_t pictureWidth, int32_t pictureHeight, int32_t pageWidth,
                                    int32_t pageHeight);
