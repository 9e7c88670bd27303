/*
 * Builds the bracketed suffix for a field definition, choosing by kind which numbers of the row to
 * print.
 */
#include "data/ui/FieldRangeText.h"

#include <cstring>

#include "model/DataFieldTable.h"
#include "model/dataTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

CString FormatFieldRange(const dataTable& row, int kind)
{
    switch (kind) {
    // Start 1, increment 10, width 2 and current 3 give " [1-10,2-3]"; the leading blank separates
    // it from the name.
    case FieldKindDataArea:
    case FieldKindAddColumn:
        return platform::FormatRuntime(u" [%d-%d,%d-%d]", row.start, row.increment, row.width, row.current);
    case FieldKindDataBaseField:
        return platform::FormatRuntime(u" [%d-%d,%d]", row.start, row.increment, row.width);
    case FieldKindSearchArea:
    case FieldKindConditionalField:
        return platform::FormatRuntime(u" [%d-%d]", row.start, row.increment);
    case FieldKindIncrementing:
    case FieldKindIncrementingText:
        return platform::FormatRuntime(u" [%dx%d]", row.start, row.increment);
    case FieldKindVariable:
    case FieldKindTextVariable:
        // strnlen stops at the array's size, so a name that fills sourceName without a closing
        // zero is still read within bounds.
        return platform::FormatRuntime(
            u" [$$%s.]", platform::Utf8ToUtf16(std::string_view(row.sourceName, strnlen(row.sourceName, sizeof row.sourceName))));
    // Other kinds add nothing after the name.
    default:
        return {};
    }
}
