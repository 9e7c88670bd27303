#pragma once

// The TrueType table ("TrueType.tbl" of the user folder): per face name, the
// code page its PDF font is added in and whether it may be embedded, subset,
// left out of project archives, or is an 8-bit (ANSI) font. The main frame
// keeps it for the whole program; the PDF output looks faces up in it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The output run holds both tables together.
#include "fonts/PdfFontMap.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct TrueTypeTableRow {
    CString faceName;            // at most 71 characters
    uint32_t codePage = 0;       // 0: none
    uint8_t embeddable = 1;
    uint8_t subsettable = 1;
    uint8_t ansi = 0;
    uint8_t noArchive = 0;       // the project archive leaves the file out
};

constexpr std::u16string_view kTrueTypeTableName = u"TrueType.tbl";

// The rows of the file's text, in file order.
std::vector<TrueTypeTableRow> ParseTrueTypeTable(std::string_view text);
// The header and one line per row, as the program writes the file.
std::string FormatTrueTypeTable(const std::vector<TrueTypeTableRow>& table);
// One row as written (without its line end).
CString FormatTrueTypeTableRow(const TrueTypeTableRow& row);

// Empties the table and reads the file (a name without a folder is taken from
// the user folder). A missing file shows "File '%s' not found" and gives true
// with an empty table; a read error is reported and gives false.
bool ReadTrueTypeTable(OrvexDoc_struct& doc, std::u16string_view fileName, std::vector<TrueTypeTableRow>& table);
// Creates or truncates the file and writes the header and every row; false
// after a reported failure.
bool WriteTrueTypeTable(OrvexDoc_struct& doc, std::u16string_view fileName, const std::vector<TrueTypeTableRow>& table);

// The row of the face, or -1; searched by bisection on code units, so the
// table must be in ascending order of face names (an empty name gives -1).
int FindTrueTypeTableEntry(const std::vector<TrueTypeTableRow>& table, std::u16string_view faceName);
