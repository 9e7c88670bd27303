#pragma once

// Recognising a new data file from a sample of its beginning: delimited or
// line data, and the field delimiter of delimited data.

#include <array>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct binary_text_record;

struct DataFileState;

// The beginning of a data file held in memory, read line by line.
struct data_sample_buffer {
    std::u16string text;
    size_t position = 0;
};

// The delimiter candidates, in their order.
inline constexpr std::array<char16_t, 7> kDelimiterCandidates{u',', u';', u':', u'\t', u'^', u'~', u'|'};

// The next line of the sample (a first byte-order mark passed over); with
// fixed-length records every recordLength characters make a line.
bool ReadSampleLine(const DataFileState& doc, data_sample_buffer& sample, std::u16string& line);

struct DelimiterCounts {
    int total = 0;
    int unquoted = 0;
    std::array<int, 7> candidates{};  // the other candidates, quoted or not
};
DelimiterCounts CountDelimiters(std::u16string_view text, char16_t delimiter);
DelimiterCounts CountDelimitersInRecord(const binary_text_record& line, char16_t delimiter);

// The next line of the sample into a record line: characters past 4,096 are
// read and dropped; at the end of the sample, whether anything was stored.
bool ReadSampleRecord(const DataFileState& doc, data_sample_buffer& sample, binary_text_record& line);

// The delimiter of two lines, or 0 when the first line cannot name fields
// (or the user declines message 15645).
char16_t DetectFieldDelimiter(const DataFileState& doc, std::u16string_view first, std::u16string_view second);

// The same over two record lines (the Import Data pages); a blank or other
// punctuation of the second line is the candidate when nothing else is.
char16_t DetectFieldDelimiterInRecords(const DataFileState& doc, const binary_text_record& first,
                                       const binary_text_record& second);

// False for line data with print-stream markers or fewer than two lines;
// otherwise sets the line data flag (a ".csv" file is always delimited).
bool DetectDataFileKind(std::u16string_view fileName, DataFileState& doc, data_sample_buffer& sample);
