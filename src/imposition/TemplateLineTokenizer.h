#pragma once

// Cuts one line of an imposition template file into its keyword, its texts,
// its numbers (thousandths of the written value) and its letter (a
// one-character value first on the line or before a comma).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct TemplateLineTokens {
    CString keyword;
    CString valueText;  // everything after the '='
    std::vector<CString> texts;
    std::vector<int32_t> numbers;
    char16_t letter = 0;
    bool error = false;  // a character the grammar does not allow, or a number out of range
};

// The line without its leading white space; trailing white space and line
// ends are ignored.
TemplateLineTokens TokenizeTemplateLine(std::u16string_view line);
