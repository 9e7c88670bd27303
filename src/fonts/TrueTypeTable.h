#pragma once

// The TrueType table: per face name, the code page its PDF font is added in
// and whether it may be embedded, subset, or is an 8-bit (ANSI) font; and the
// PDF font map, which names the PDF face of a printer font by style and
// weight. The main frame keeps both for the whole program.
// TODO(fonts): reading "TrueType.tbl" and "PDFFONTMAP.TBL"; until then the
// output run fills the tables it holds.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct TrueTypeTableRow {
    CString faceName;
    uint32_t codePage = 0;
    uint8_t embeddable = 1;
    uint8_t subsettable = 1;
    uint8_t ansi = 0;
};

struct PdfFontMapRow {
    CString sourceName;
    uint16_t style = 0;
    uint16_t weight = 0;
    CString pdfName;
};

// The row of the face in a table sorted by face name, or -1.
int FindTrueTypeTableEntry(const std::vector<TrueTypeTableRow>& table, std::u16string_view faceName);
// The PDF name of the first row with equal source name, style and weight.
std::optional<CString> LookupPdfFontMap(const std::vector<PdfFontMapRow>& map, std::u16string_view sourceName,
                                        uint16_t style, uint16_t weight);
