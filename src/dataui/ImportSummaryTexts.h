#pragma once

// Texts of the Import Data summary: the names of delimiter texts, the
// break-line options of a break code and the record-break text of line data.

#include <string_view>

#include "platform/text/CString.h"

struct ImportLineDataValues;

// "Tab", "Colon", ... for a delimiter text; empty when it has no name.
CString DelimiterTextName(std::u16string_view text);

// "Last line, Left part, Loop" from the three digits of a break code; a
// shorter code gives only its parts.
CString BreakSettingsText(std::u16string_view digits);

// The "Record Break:" field of line data by its break mode.
CString RecordBreakText(const ImportLineDataValues& values);
