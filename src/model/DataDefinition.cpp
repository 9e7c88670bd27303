/*
 * Classifies a data definition's source, converts its break settings to digits and job text, and
 * copies job settings between definitions. KindOf tests in a fixed order and the first match wins.
 * DecodeBreakCode and EncodeBreakCode share one layout in the low five bits, so a change to one
 * needs the same change in the other.
 */
#include "model/DataDefinition.h"

#include <iterator>

#include "model/DataFileFormat.h"
#include "platform/text/Format.h"

namespace {

// Indexed by the break mode, from 0 for FIXED to 5 for PAGERCD, so the order must not change.
constexpr std::u16string_view kBreakModeWords[] = {u"FIXED", u"HEX", u"TEXT", u"PCC", u"SKIP", u"PAGERCD"};

}  // namespace

// The leading :: reaches the free function; without it the name would find this member, which
// takes no arguments.
void DataDefinition::SetPdfAsData()
{
    ::SetPdfAsData(*this, true);
    ClearDataFileFormat(*this);
    noDataCount = 0;
}

DataSourceKind KindOf(const DataDefinition& definition, std::u16string_view dataFileName)
{
    if (TakesPdfPagesAsRecords(definition))
        return DataSourceKind::PdfPages;
    // A file name overrides the no-data mode, and the later tests then decide.
    if (definition.noDataMode && dataFileName.empty())
        return DataSourceKind::NoData;
    // An XML flag left beside line data reads the file as XML here.
    if (GroupsFieldNames(definition))
        return DataSourceKind::Xml;
    if (PlacesFieldsByColumn(definition))
        return DataSourceKind::LineData;
    return DataSourceKind::Delimited;
}

// Bit 0 is breakLine, bits 1 to 3 portion, bit 4 loop. Code 23 is binary 10111 and gives 1, 3, 1,
// which BreakCodeText writes as "131".
BreakCodeDigits DecodeBreakCode(int32_t breakCode)
{
    const auto bits = static_cast<uint32_t>(breakCode);
    return BreakCodeDigits{bits & 1u, (bits >> 1) & 7u, (bits >> 4) & 1u};
}

// Each digit is masked to its width, so a portion of 9 is stored as 1 and cannot spill into the
// loop bit.
int32_t EncodeBreakCode(const BreakCodeDigits& digits)
{
    return static_cast<int32_t>((digits.breakLine & 1u) | ((digits.portion & 7u) << 1) | ((digits.loop & 1u) << 4));
}

CString BreakCodeText(int32_t breakCode)
{
    const BreakCodeDigits digits = DecodeBreakCode(breakCode);
    return platform::Format(u"%u%u%u", digits.breakLine, digits.portion, digits.loop);
}

CString BreakModeJobWord(int32_t breakMode)
{
    // Checked before indexing; a mode outside the table gives an empty word.
    if (breakMode < 0 || breakMode >= static_cast<int32_t>(std::size(kBreakModeWords)))
        return CString();
    return CString(kBreakModeWords[breakMode]);
}

CString BreakCharJobText(const DataDefinition& definition)
{
    // Written for every value, 0 too: without it the reader takes a form feed.
    if (definition.breakMode != kBreakAsciiValue)
        return CString();
    // At least two hex digits and a closing comma: a value of 12 gives "PAGESTRING=0C,".
    return platform::Format(u"PAGESTRING=%02X,", static_cast<unsigned>(definition.breakChar));
}

void CopyJobDataSettings(const DataDefinition& from, DataDefinition& to, bool withEncoding)
{
    to.noDataCount = from.noDataCount;
    to.textQualifier = from.textQualifier;
    to.stripSpaces = from.stripSpaces;
    to.prefixStart = from.prefixStart;
    to.prefixLength = from.prefixLength;
    to.recordsPerGroup = from.recordsPerGroup;
    to.tabSpacing = from.tabSpacing;
    to.lineLength = from.lineLength;
    to.linesPerPage = from.linesPerPage;
    to.pccTable = from.pccTable;
    to.pccTableName = from.pccTableName;
    to.breakText = from.breakText;
    to.breakValue = from.breakValue;
    to.breakOperator = from.breakOperator;
    to.vfuTable = from.vfuTable;
    to.breakMode = from.breakMode;
    to.delimiter = from.delimiter;
    to.breakChar = from.breakChar;
    CopyDataFileFormat(from, to);
    to.prefixOn = from.prefixOn;
    to.joinLines = from.joinLines;
    to.overprint = from.overprint;
    to.fixedRecordLength = from.fixedRecordLength;
    to.breakCode = from.breakCode;
    // Without this flag the target keeps its own code page and dynamic-field setting.
    if (withEncoding) {
        to.xmlDynamicFields = from.xmlDynamicFields;
        to.codePage = from.codePage;
    }
}
