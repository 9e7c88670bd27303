#pragma once

// FORMAT_DATE's picture: '%' codes filled from a date text and a time text,
// other characters copied; at most 255 characters. Empty when the picture
// is empty or neither the date nor the time is valid.

#include <string_view>

#include "platform/text/CString.h"

CString FormatDatePicture(std::u16string_view date, std::u16string_view time, std::u16string_view picture);
