#pragma once

// What the Import Data wizard proposes from a sample of a delimited file:
// the delimiter, the text qualifier, the maximum record length, whether to
// remove spaces and the field count. The delimiter page, the delimited
// parameters page and the summary share these values.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct DataFileState;
struct data_sample_buffer;

// The delimiter choices 0-5 stand for these; 6 is "Other".
inline constexpr char16_t kImportChoiceCharacters[6] = {u'\t', u':', u';', u',', u'^', u'~'};
inline constexpr int kImportChoiceOther = 6;
// The text each choice writes into the "Other" edit.
constexpr const char16_t* kImportChoiceTexts[6] = {u"\\9", u":", u";", u",", u"^", u"~"};

int ImportDelimiterChoiceOf(char16_t delimiter);

// Quote marks and delimiters of one line, and the fields they make.
struct ImportLineCounts {
    int singleQuotes = 0;
    int doubleQuotes = 0;
    int delimiters = 0;
    uint32_t fieldCount = 0;
};
ImportLineCounts CountImportLine(std::u16string_view line, char16_t delimiter);

// 0 none, 1 double, 2 single; the field count of the line counted. With a
// fallback, an inconclusive line gives way to it.
struct ImportQualifier {
    int16_t qualifier = 0;
    uint32_t fieldCount = 0;
};
ImportQualifier ChooseImportQualifier(std::u16string_view line, std::optional<std::u16string_view> fallback,
                                      char16_t delimiter);

// The values the analysis reads and proposes.
struct ImportAnalysis {
    // In: the "Other" text (empty: detect), records per group.
    CString otherText;
    int recordsPerGroup = 1;
    // Out.
    int delimiterChoice = 3;
    char16_t delimiter = 0;  // the analysed delimiter; 0 when none was found
    int16_t textQualifier = 0;
    int32_t maxRecordLength = 500;
    bool removeSpaces = false;
    uint32_t fieldCount = 0;
};

// Runs over the whole sample from its start; false (and nothing changed)
// when it has fewer than two lines or a print-stream prologue without its
// marker.
bool AnalyseImportSample(const DataFileState& doc, const data_sample_buffer& sample, ImportAnalysis& values);

// The first two lines that name fields: after a "%!" prologue the two lines
// after the "STARTDBM" or "STARTLM" line. False when there are none;
// `prologue` tells whether a prologue was passed.
bool ReadImportHeadLines(const DataFileState& doc, data_sample_buffer& sample, std::u16string& first,
                         std::u16string& second, bool& prologue);

// The delimiter the pages propose from those two lines (their first 4,096
// characters); 0 when none.
char16_t DetectImportDelimiter(const DataFileState& doc, std::u16string_view first, std::u16string_view second);
