#pragma once

// Parsers of the job setup file's value statements. Each takes the whole
// statement line ("KEYWORD=value"); the value after the first '=' is trimmed
// unless a parser says otherwise.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/JobOptions.h"
#include "job/JobTextQuoting.h"
#include "platform/text/CString.h"

// The value after the first '=', trimmed; nothing without '='.
std::optional<CString> JobStatementValue(std::u16string_view line);

// A number the writer wrote unsigned: its digits as they stand (capped at
// 32 bits); a negative number as TextToInt reads it.
uint32_t TextToUnsigned(std::u16string_view text);

// "YES" in any case; UNICODE and UNIQUEPDF, which the writer writes with 1,
// take "1" as on too.
bool ParseYesFlag(std::u16string_view line, bool acceptOne = false);
int16_t ParseShortValue(std::u16string_view line);
int32_t ParseIntValue(std::u16string_view line);
CString ParseTextValue(std::u16string_view line);
int32_t ParseStapleDetails(std::u16string_view line);
// 0 to 3, or 4 (automatic) for any other word.
int ParseOrientationWord(std::u16string_view line);
int32_t ParseDuplexWord(std::u16string_view line);
void ParseContainerStatement(std::u16string_view line, bool (&containers)[kContainerCount]);
// `pdfPagesAsData` decides whether a lower-case "no" sets the no-advance switch.
void ParseAdvanceStatement(std::u16string_view line, bool pdfPagesAsData, bool& advance, bool& noAdvance);
CString ParseFifthColourStatement(std::u16string_view line);
std::vector<AccountLogging> ParseAccountLogStatement(std::u16string_view line);
void ParseVoruVodStatement(std::u16string_view line, std::vector<int32_t> (&lists)[2]);
void ParseStampsStatement(std::u16string_view line, JobStamp& stamp);
void ParsePageNumberStatement(std::u16string_view line, JobPageNumbering& numbering);
void ParseMailingOmrStatement(std::u16string_view line, JobMailingOmr& omr);
// False after the first malformed character (what was read before stays).
bool ParsePdfInfoStatement(std::u16string_view line, JobPdfInfo& info);
// The first of `separators` outside a quoted run (a quote opens a run that
// the same quote closes; inside, a backslash takes the next unit); npos
// without one.
size_t FindOutsideJobQuotes(std::u16string_view text, std::u16string_view separators, size_t start = 0);
// The value split at every comma outside quotes.
std::vector<std::u16string_view> SplitJobValueFields(std::u16string_view value);
// "\\r" and "\\n" become a carriage return and a line feed.
CString ExpandLineBreakEscapes(std::u16string_view text);

void ParseEmailStatement(std::u16string_view line, JobEmailAction& email);
void ParseLprStatement(std::u16string_view line, JobLprAction& lpr);
void ParsePdfPrintStatement(std::u16string_view line, JobPdfPrint& print);

// `defaults` gives the length and edge offset a statement does not set.
void ParseCropMarksStatement(std::u16string_view line, const JobCropMarks& defaults, JobCropMarks& marks);
CString FormatCropMarksStatement(const JobCropMarks& marks);
