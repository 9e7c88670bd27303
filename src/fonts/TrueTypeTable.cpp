#include "fonts/TrueTypeTable.h"

#include <algorithm>

int FindTrueTypeTableEntry(const std::vector<TrueTypeTableRow>& table, std::u16string_view faceName)
{
    const auto found = std::lower_bound(table.begin(), table.end(), faceName,
                                        [](const TrueTypeTableRow& row, std::u16string_view name) {
                                            return std::u16string_view(row.faceName) < name;
                                        });
    if (found == table.end() || found->faceName != faceName)
        return -1;
    return static_cast<int>(found - table.begin());
}

std::optional<CString> LookupPdfFontMap(const std::vector<PdfFontMapRow>& map, std::u16string_view sourceName,
                                        uint16_t style, uint16_t weight)
{
    for (const PdfFontMapRow& row : map)
        if (row.sourceName == sourceName && row.style == style && row.weight == weight)
            return row.pdfName;
    return std::nullopt;
}
