#include "job/JobDataStatement.h"

#include <array>

#include "core/FileNames.h"
#include "core/HexDigits.h"
#include "core/NumberTexts.h"
#include "job/CVplJob.h"
#include "job/JobTextQuoting.h"
#include "job/JobValueStatements.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Trim.h"

namespace {

constexpr std::array<std::u16string_view, 9> kPageRecordOperators = {u"eq", u"ne", u"ge", u"gt", u"le",
                                                                     u"lt", u"EQ", u"NE", u"CH"};

void ResetDataSettings(CVplJob& job)
{
    JobDataSettings& d = job.sheet.data;
    JobDataSettings fresh;
    // Kept from an earlier statement: the page-record operator and text, the
    // page-break character, the record prefix and the sub-records.
    fresh.pageRecordOperator = d.pageRecordOperator;
    fresh.pageRecordText = d.pageRecordText;
    fresh.pageBreakChar = d.pageBreakChar;
    fresh.recordPrefix = d.recordPrefix;
    fresh.prefixStart = d.prefixStart;
    fresh.prefixLength = d.prefixLength;
    fresh.subRecords = d.subRecords;
    d = fresh;
    job.lineData = false;
    job.imageData = false;
    job.imageFitToPage = false;
    job.imageSourceName.clear();
    job.dataFileName.clear();
    job.noDataCount = 0;
}

// "/op:text": a known operator is taken and cut off; the text loses its quotes.
void ReadPageRecordValue(std::u16string_view value, JobDataSettings& d)
{
    if (value.size() > 4 && value[0] == u'/' && value[3] == u':') {
        for (size_t i = 0; i < kPageRecordOperators.size(); ++i) {
            if (value.substr(1, 2) == kPageRecordOperators[i]) {
                d.pageRecordOperator = static_cast<int32_t>(i);
                value = value.substr(4);
                break;
            }
        }
    }
    d.pageRecordText = UnquoteJobValue(value);
}

int32_t BreakDigit(std::u16string_view value, size_t i)
{
    return i < value.size() && value[i] >= u'0' && value[i] <= u'9' ? value[i] - u'0' : 0;
}

void ReadDataKey(std::u16string_view key, const CString& value, CVplJob& job)
{
    JobDataSettings& d = job.sheet.data;
    const int32_t number = TextToInt(value);
    if (key == u"NAME") {
        (job.imageData ? job.imageSourceName : job.dataFileName) = value;
    } else if (key == u"DATATYPE") {
        if (value == u"LINE") {
            job.lineData = true;
            d.xml = false;
        } else if (value == u"XML") {
            d.xml = true;
        } else if (value == u"IMAGEDATA") {
            if (!job.imageData) {
                job.imageSourceName = job.dataFileName;
                job.dataFileName.clear();
            }
            job.imageData = true;
        } else {
            d.xml = false;
            d.charsPerLine = 200;
        }
        if (value != u"LINE") {
            job.lineData = false;
            d.recordLengthMode = false;
        }
    } else if (key == u"CROP") {
        d.imageCrop = d.imageCrop || number != 0;
    } else if (key == u"FIT") {
        job.imageFitToPage = number != 0;
    } else if (key == u"ROTATE") {
        d.imageRotation = static_cast<uint32_t>(number);
    } else if (key == u"REVERSE") {
        d.reverse = number;
    } else if (key == u"UNICODE") {
        d.unicodeValue = number == 1 ? 0 : number;
        d.dataUnicode = d.unicodeValue != 0;
    } else if (key == u"LINELENGTH") {
        d.recordLengthMode = number < 0;
        d.charsPerLine = number < 0 ? (number == INT32_MIN ? INT32_MAX : -number) : number;
    } else if (key == u"TEXTQUAL") {
        d.textQualifier = value == u"SINGLE_QUOTE" ? 2 : value == u"DOUBLE_QUOTE" ? 1 : 0;
    } else if (key == u"STRIP") {
        d.stripSpaces = value == u"ON";
    } else if (key == u"XMLREC") {
        const CString name = UnquoteJobValue(value);
        d.recordBreak = name.empty() || name.front() == u'^' ? name : u"^" + name;
        d.subRecords.clear();
    } else if (key == u"SUBREC") {
        d.subRecords.push_back(UnquoteJobValue(value));
    } else if (key == u"RECORDLENGTH") {
        d.linesPerPage = number;
    } else if (key == u"GROUP") {
        d.recordsPerGroup = static_cast<uint16_t>(number);
    } else if (key == u"DELIM") {
        d.delimiter = static_cast<uint8_t>(number);
    } else if (key == u"PAGEBREAK") {
        if (value.size() > 8 && value.starts_with(u"PAGERCD=")) {
            d.breakType = 5;
            d.pageRecordOperator = 0;
            ReadPageRecordValue(std::u16string_view(value).substr(8), d);
        } else {
            d.breakType = value == u"TEXT" ? 2 : value == u"HEX" ? 1 : value == u"PCC" ? 3 : value == u"FIXED" ? 0 : 4;
        }
    } else if (key == u"PAGERCD") {
        d.breakType = 5;
        ReadPageRecordValue(value, d);
    } else if (key == u"PAGESTRING") {
        if (d.breakType == 1) {
            d.pageBreakChar = static_cast<uint8_t>(HexTextToInt(value));
            d.recordBreak.clear();
        } else {
            d.recordBreak = value;
            d.pageBreakChar = 0;
        }
    } else if (key == u"PREFIX") {
        d.recordPrefix = true;
        const size_t colon = value.find(u':');
        d.prefixStart = colon == CString::npos ? 0 : static_cast<uint16_t>(TextToInt(value.substr(0, colon)));
        d.prefixLength = colon == CString::npos ? 0 : static_cast<uint16_t>(TextToInt(value.substr(colon + 1)));
    } else if (key == u"BREAKCODE") {
        d.breakCodeBits = static_cast<uint32_t>((BreakDigit(value, 0) & 1) | ((BreakDigit(value, 1) & 7) << 1)
                                                | ((BreakDigit(value, 2) & 1) << 4));
    }
}

// Name quoting: text quoting when the name holds a blank, a quote, ',',
// ';', '}' or '='.
CString QuoteDataName(std::u16string_view name)
{
    return name.find_first_of(u" '\",;}=") == std::u16string_view::npos ? CString(name) : QuoteJobText(name);
}

CString DataFileNameAsWritten(const CVplJob& job, const CString& name)
{
    return QuoteDataName(job.sheet.data.remote ? std::u16string_view(name) : FileNamePart(name));
}

CString BreakCode(uint32_t bits)
{
    return platform::Format(u"BREAKCODE=%u%u%u", bits & 1, (bits >> 1) & 7, (bits >> 4) & 1);
}

CString LineDataOptions(const JobDataSettings& d)
{
    CString out = platform::Format(u"LINELENGTH=%d,RECORDLENGTH=%d,PAGEBREAK=",
                                   d.recordLengthMode ? -d.charsPerLine : d.charsPerLine, d.linesPerPage);
    const CString recordBreak = QuoteDataName(d.recordBreak);
    switch (d.breakType) {
    case 0: out += u"FIXED"; break;
    case 1:
        out += u"HEX,";
        if (d.pageBreakChar != 0)
            out += platform::Format(u"PAGESTRING=%02X,", static_cast<uint32_t>(d.pageBreakChar));
        out += BreakCode(d.breakCodeBits);
        break;
    case 2: out += u"TEXT,PAGESTRING=" + recordBreak + u"," + BreakCode(d.breakCodeBits); break;
    case 3: out += u"PCC"; break;
    case 5: {
        const size_t op = static_cast<size_t>(d.pageRecordOperator) < kPageRecordOperators.size()
            ? static_cast<size_t>(d.pageRecordOperator) : 0;
        out += u"PAGERCD=/" + CString(kPageRecordOperators[op]) + u":" + QuoteDataName(d.pageRecordText)
            + u",PAGESTRING=" + recordBreak + u"," + BreakCode(d.breakCodeBits);
        break;
    }
    default: out += u"SKIP,PAGESTRING=" + recordBreak; break;
    }
    if (d.recordPrefix)
        out += platform::Format(u",PREFIX=%d:%d", static_cast<int32_t>(d.prefixStart), static_cast<int32_t>(d.prefixLength));
    if (d.overprint)
        out += u",OVERPRINT";
    return out;
}

CString XmlDataOptions(const JobDataSettings& d)
{
    CString out = u"XMLREC=" + QuoteDataName(d.recordBreak);
    for (const CString& name : d.subRecords)
        out += u",SUBREC=" + QuoteJobText(name);
    if (d.dynamicFields)
        out += u",DYNFIELDS";
    return out;
}

CString DelimitedDataOptions(const JobDataSettings& d)
{
    CString out;
    if (d.charsPerLine >= 201)
        out += platform::Format(u"LINELENGTH=%d,", d.charsPerLine);
    if (d.recordsPerGroup >= 2)
        out += platform::Format(u"GROUP=%u,", static_cast<uint32_t>(d.recordsPerGroup));
    out += platform::Format(u"DELIM=%d,TEXTQUAL=", static_cast<int32_t>(d.delimiter));
    out += d.textQualifier == 1 ? u"DOUBLE_QUOTE" : d.textQualifier == 2 ? u"SINGLE_QUOTE" : u"NONE";
    if (d.stripSpaces)
        out += u",STRIP=ON";
    return out;
}

}  // namespace

uint32_t ParseDataStatement(std::u16string_view text, CVplJob& job)
{
    ResetDataSettings(job);
    JobDataSettings& d = job.sheet.data;
    for (const std::u16string_view item : SplitJobValueFields(text)) {
        const size_t equals = item.find(u'=');
        if (equals == std::u16string_view::npos) {
            const CString word = platform::Trim(item);
            if (word == u"OVERPRINT")
                d.overprint = true;
            else if (word == u"REMOTE")
                d.remote = true;
            else if (word == u"DYNFIELDS")
                d.dynamicFields = true;
            continue;
        }
        const CString key = platform::Trim(item.substr(0, equals));
        ReadDataKey(key, UnquoteJobValue(platform::Trim(item.substr(equals + 1))), job);
    }
    return d.xml && d.recordBreak.empty() ? 18048u : 0u;
}

CString FormatDataStatement(const CVplJob& job)
{
    const JobDataSettings& d = job.sheet.data;
    if (job.imageData && !job.imageSourceName.empty()) {
        CString out = u"DATA={NAME=" + DataFileNameAsWritten(job, job.imageSourceName) + u",DATATYPE=IMAGEDATA";
        if (d.imageCrop)
            out += u",CROP=1";
        else if (job.imageFitToPage)
            out += u",FIT=1";
        if (d.imageRotation != 0)
            out += platform::Format(u",ROTATE=%u", d.imageRotation);
        if (d.reverse != 0)
            out += u",REVERSE=1";
        if (d.remote)
            out += u",REMOTE";
        return out + u"}";
    }
    int count = 0;
    if (job.dataFileName.empty() || IsNoDataJob(job, count))
        return CString();
    CString out = u"DATA={NAME=" + DataFileNameAsWritten(job, job.dataFileName) + u",DATATYPE="
        + (d.xml ? u"XML" : job.lineData ? u"LINE" : u"DELIMITED") + u",";
    if (d.reverse != 0)
        out += u"REVERSE=1,";
    if (d.dataUnicode && d.unicodeValue != 0)
        out += platform::Format(u"UNICODE=%d,", d.unicodeValue);
    out += d.xml ? XmlDataOptions(d) : job.lineData ? LineDataOptions(d) : DelimitedDataOptions(d);
    if (d.remote)
        out += u",REMOTE";
    return out + u"}";
}
