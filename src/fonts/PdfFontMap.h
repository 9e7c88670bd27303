#pragma once

// The PDF font map ("PDFFONTMAP.TBL" of the user folder): the PDF face that
// draws a six-letter printer font, by its two-letter family, italic flag and
// weight. Read at the start of every PDF output run.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct PdfFontMapRow {
    CString sourceName;   // the family code, at most 2 characters
    uint16_t style = 0;   // italic: 1, upright: 0
    uint16_t weight = 0;  // 10 bold, 4 light, 0 regular
    CString pdfName;      // at most 71 characters
};

constexpr std::u16string_view kPdfFontMapName = u"PDFFONTMAP.TBL";

// The rows of the file's text.
std::vector<PdfFontMapRow> ParsePdfFontMap(std::string_view text);
// Empties the map and reads the file when it exists and is not empty (a name
// without a folder is taken from the user folder). A read error is reported.
bool ReadPdfFontMap(OrvexDoc_struct& doc, std::u16string_view fileName, std::vector<PdfFontMapRow>& map);
// The PDF name of the first row with equal family code (case significant),
// italic flag and weight.
std::optional<CString> LookupPdfFontMap(const std::vector<PdfFontMapRow>& map, std::u16string_view sourceName,
                                        uint16_t style, uint16_t weight);
