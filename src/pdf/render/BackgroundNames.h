#pragma once
// Background files named with a page: "card$2.pdf" is page 2 of card.pdf.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct BackgroundPageName {
    CString file;
    uint16_t page = 0;
};

// The file and page of a name whose part before the extension ends in "$"
// and 1 to 15 digits; nothing for other names and for pages beyond 65535.
std::optional<BackgroundPageName> SplitBackgroundPageName(std::u16string_view name);
