#pragma once

// Parsers of the job setup file's list statements; each takes the text
// between the statement's braces.

#include <string_view>

#include "data/JobOptions.h"

CStringArray ParseImagesList(std::u16string_view text);
CStringArray ParseDocumentsList(std::u16string_view text);
// The entries lose the single quotes the writer puts around them.
void ParseBookmarkList(std::u16string_view text, uint16_t& value, CStringArray& entries);
std::vector<VPLDefaultData> ParseDefaultsList(std::u16string_view text);

// The statements as written ("IMAGES={...}"); a line ends after the ';'
// at which a line reaches 81 characters.
CString FormatImagesStatement(const CStringArray& images);
CString FormatBookmarkStatement(uint16_t value, const CStringArray& entries);
CString FormatDocumentsStatement(const CStringArray& documents);
CString FormatDefaultsStatement(const std::vector<VPLDefaultData>& defaults);

// The text after OFFICE's '{' to the end of its line.
JobOfficePrinter ParseOfficeStatement(std::u16string_view text);
// Nothing while the block holds its defaults.
CString FormatOfficeStatement(const JobOfficePrinter& office);
