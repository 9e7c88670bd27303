#pragma once

// The job setup file's keywords and the scan that tells a statement line
// from a comment line.

#include <string_view>

// The keyword's index in the keyword table (sorted by code unit, searched
// with an exact comparison: case matters), or -1.
int FindJobFileKeyword(std::u16string_view keyword);

// The line's keyword: after leading blanks and tabs, the characters up to
// the first blank or '=' or the end of the line. A tab does not end it.
std::u16string_view ExtractJobFileKeyword(std::u16string_view line);

// True for a comment line: among its first 512 characters blanks and single
// slashes are passed over, and "//" comes before any other character (a tab
// included), or the line ends first.
bool IsJobFileCommentLine(std::u16string_view line);

// Keywords in the table that the reader does not take.
bool IsUnsupportedJobFileKeyword(std::u16string_view keyword);
