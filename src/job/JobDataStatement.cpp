/*
 * Turns the text of a DATA statement into job settings, and job settings back into that text.
 * Reading first resets the job's data settings, then takes the items in their written order; each
 * takes effect at once, so some depend on those before them. Writing picks one of three option
 * builders by the kind of data, while image data is written by a short branch of its own. Both
 * directions share the key words, number codes and defaults, so a change on one side needs its
 * match on the other.
 */
#include "job/JobDataStatement.h"

#include <array>

#include "core/FileNames.h"
#include "core/HexDigits.h"
#include "core/NumberTexts.h"
#include "model/DataDefinition.h"
#include "data/CVplJob.h"
#include "job/JobTextQuoting.h"
#include "job/JobValueStatements.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Trim.h"
#include "data/JobDataFormat.h"
#include "model/DataFileFormat.h"

namespace {

// The position in this table is the number kept in breakOperator, so the order must stay as it is.
// Matching is by case: "eq" gives 0 and "EQ" gives 6.
constexpr std::array<std::u16string_view, 9> kPageRecordOperators = {u"eq", u"ne", u"ge", u"gt", u"le",
                                                                     u"lt", u"EQ", u"NE", u"CH"};

// Runs before any item is read, so that a setting the statement leaves out takes its default and
// not the job's earlier value.
void ResetDataSettings(CVplJob& job)
{
    job.sheet.data = JobDataSettings{};
    // Not reset: the page-record operator and text, the page-break
    // character, the record prefix and the sub-records.
    DataDefinition& d = job.dataDefinition;
    d.xmlDynamicFields = d.overprint = d.stripSpaces = d.fixedRecordLength = 0;
    ClearDataFileFormat(d);
    SetPdfAsData(d, false);
    d.textQualifier = 0;
    d.breakMode = kBreakFixed;
    d.linesPerPage = d.lineLength = 0;
    d.noDataCount = 0;
    d.recordsPerGroup = 1;
    d.delimiter = 0;
    d.breakCode = 0;
    d.xmlRecordName.clear();
    d.breakText.clear();
    SetJobLineData(job, false);
    job.imageData = false;
    job.imageFitToPage = false;
    job.imageSourceName.clear();
    job.imageCropRect = RECT{};
    job.dataFileName.clear();
    job.noDataCount = 0;
}

// "/op:text": a known operator is taken and cut off; the text loses its quotes.
void ReadPageRecordValue(std::u16string_view value, DataDefinition& d)
{
    // At least one character must follow the colon. "/ge:100" sets operator 2 and leaves "100";
    // with an unknown operator the whole value, slash included, becomes the text and breakOperator
    // keeps what it had.
    if (value.size() > 4 && value[0] == u'/' && value[3] == u':') {
        for (size_t i = 0; i < kPageRecordOperators.size(); ++i) {
            if (value.substr(1, 2) == kPageRecordOperators[i]) {
                d.breakOperator = static_cast<int32_t>(i);
                value = value.substr(4);
                break;
            }
        }
    }
    d.breakValue = UnquoteJobValue(value);
}

// A missing place or one that is no digit counts as 0, so "12" gives 1, 2 and 0.
unsigned BreakDigit(std::u16string_view value, size_t i)
{
    return i < value.size() && value[i] >= u'0' && value[i] <= u'9' ? static_cast<unsigned>(value[i] - u'0') : 0u;
}

// A word other than LINE, XML and IMAGEDATA is taken as delimited data with a line length of 200,
// which a LINELENGTH item replaces only when it comes later.
void ReadDataType(const CString& value, CVplJob& job)
{
    DataDefinition& d = job.dataDefinition;
    if (value == u"LINE") {
        SetJobLineData(job, true);
        SetXmlData(d, false);
    } else if (value == u"XML") {
        SetXmlData(d, true);
    } else if (value == u"IMAGEDATA") {
        // A NAME read before the type was known went to dataFileName and moves over here; one read
        // later goes straight to imageSourceName. The test keeps a repeated IMAGEDATA from
        // replacing the moved name with the emptied one.
        if (!job.imageData) {
            job.imageSourceName = job.dataFileName;
            job.dataFileName.clear();
        }
        job.imageData = true;
    } else {
        SetXmlData(d, false);
        d.lineLength = 200;
    }
    if (value != u"LINE") {
        SetJobLineData(job, false);
        d.fixedRecordLength = 0;
    }
    // Asks the job, so it has to follow the SetJobLineData calls above.
    SetLineData(d, JobTakesLineData(job));
    SetPdfAsData(d, job.imageData);
}

// Applies one item, its value already trimmed and unquoted. A key that matches no branch changes
// nothing.
void ReadDataKey(std::u16string_view key, const CString& value, CVplJob& job)
{
    DataDefinition& d = job.dataDefinition;
    JobDataSettings& s = job.sheet.data;
    const int32_t number = TextToInt(value);
    if (key == u"NAME") {
        (job.imageData ? job.imageSourceName : job.dataFileName) = value;
    } else if (key == u"DATATYPE") {
        ReadDataType(value, job);
    } else if (key == u"CROP") {
        // Once on, cropping stays on for the rest of the statement, even if CROP=0 follows.
        s.imageCrop = s.imageCrop || number != 0;
    } else if (key == u"FIT") {
        job.imageFitToPage = number != 0;
    } else if (key == u"ROTATE") {
        s.imageRotation = static_cast<uint32_t>(number);
    } else if (key == u"REVERSE") {
        s.reverse = number;
    } else if (key == u"UNICODE") {
        // 1 is stored as 0 and leaves dataUnicode off, just as 0 does; any other number is kept
        // and turns it on.
        s.unicodeValue = number == 1 ? 0 : number;
        s.dataUnicode = s.unicodeValue != 0;
    } else if (key == u"LINELENGTH") {
        // The sign carries the fixed-length flag: -80 gives length 80 with fixedRecordLength 1,
        // and 80 gives the same length without it. INT32_MIN has no positive counterpart in 32
        // bits, so it becomes INT32_MAX.
        d.fixedRecordLength = number < 0 ? 1 : 0;
        d.lineLength = number < 0 ? (number == INT32_MIN ? INT32_MAX : -number) : number;
    } else if (key == u"TEXTQUAL") {
        d.textQualifier = value == u"SINGLE_QUOTE" ? 2 : value == u"DOUBLE_QUOTE" ? 1 : 0;
    } else if (key == u"STRIP") {
        d.stripSpaces = value == u"ON" ? 1 : 0;
    } else if (key == u"XMLREC") {
        // The value lost its quotes with the item: a second unquoting would
        // take a name's own quotes.
        d.breakText = value.empty() || value.front() == u'^' ? value : u"^" + value;
        d.xmlRecordName = d.breakText;
        // A record name starts a new list, so SUBREC items count only after XMLREC, which is the
        // order XmlDataOptions writes.
        d.xmlSubRecords.clear();
    } else if (key == u"SUBREC") {
        d.xmlSubRecords.push_back(value);
    } else if (key == u"RECORDLENGTH") {
        d.linesPerPage = number;
    } else if (key == u"GROUP") {
        d.recordsPerGroup = static_cast<int16_t>(number);
    } else if (key == u"DELIM") {
        d.delimiter = static_cast<uint8_t>(number);
    } else if (key == u"PAGEBREAK") {
        // The item was split at its first '=', so "PAGEBREAK=PAGERCD=/ge:100" arrives here as
        // "PAGERCD=/ge:100" and the condition starts after 8 characters.
        if (value.size() > 8 && value.starts_with(u"PAGERCD=")) {
            d.breakMode = kBreakCondition;
            // ReadPageRecordValue sets an operator only when it finds a known one, and the reset
            // keeps the old one. Without this line a value with no operator would inherit it
            // instead of meaning "eq".
            d.breakOperator = 0;
            ReadPageRecordValue(std::u16string_view(value).substr(8), d);
        } else {
            // A word not listed, SKIP included, means kBreakChannel1.
            d.breakMode = value == u"TEXT" ? kBreakText : value == u"HEX" ? kBreakAsciiValue
                : value == u"PCC" ? kBreakPcc : value == u"FIXED" ? kBreakFixed : kBreakChannel1;
            // A PAGESTRING read before the mode was known holds the character's code.
            if (d.breakMode == kBreakAsciiValue && !d.breakText.empty()) {
                d.breakChar = static_cast<uint8_t>(HexTextToInt(d.breakText));
                d.breakText.clear();
            }
        }
    } else if (key == u"PAGERCD") {
        // As an item of its own, PAGERCD sets the mode itself and needs no PAGEBREAK before it.
        d.breakMode = kBreakCondition;
        ReadPageRecordValue(value, d);
    } else if (key == u"PAGESTRING") {
        // Under HEX the string is the hexadecimal code of one character, so "0C" gives 12; in the
        // other modes it is the text itself. Filling breakChar or breakText clears the other.
        if (d.breakMode == kBreakAsciiValue) {
            d.breakChar = static_cast<uint8_t>(HexTextToInt(value));
            d.breakText.clear();
        } else {
            d.breakText = value;
            d.breakChar = 0;
        }
    } else if (key == u"PREFIX") {
        // "5:3" means start 5 and length 3. Without a colon both become 0, though the prefix still
        // counts as on.
        d.prefixOn = 1;
        const size_t colon = value.find(u':');
        d.prefixStart = colon == CString::npos ? 0 : static_cast<int16_t>(TextToInt(value.substr(0, colon)));
        d.prefixLength = colon == CString::npos ? 0 : static_cast<int16_t>(TextToInt(value.substr(colon + 1)));
    } else if (key == u"BREAKCODE") {
        d.breakCode = EncodeBreakCode({BreakDigit(value, 0), BreakDigit(value, 1), BreakDigit(value, 2)});
    }
}

// Name quoting: text quoting when the name holds a blank, a quote, ',',
// ';', '}' or '='.
CString QuoteDataName(std::u16string_view name)
{
    // The reader trims each item before it unquotes it, so white space at either end survives only
    // inside quotes.
    const bool plain = name.find_first_of(u" '\",;}=") == std::u16string_view::npos && !HasEdgeWhiteSpace(name);
    return plain ? CString(name) : QuoteJobText(name);
}

// A remote name is written whole, any other without its folder. A name that is only a folder comes
// out empty and unquoted, which FormatDataStatement tests for.
CString DataFileNameAsWritten(const CVplJob& job, const CString& name)
{
    return QuoteDataName(job.sheet.data.remote ? std::u16string_view(name) : WholeFileNamePart(name));
}

CString LineDataOptions(const DataDefinition& d)
{
    // A fixed length goes out negative, the form ReadDataKey turns back into the flag and a
    // positive length.
    CString out = platform::Format(u"LINELENGTH=%d,RECORDLENGTH=%d,PAGEBREAK=",
                                   d.fixedRecordLength ? -d.lineLength : d.lineLength, d.linesPerPage);
    const CString recordBreak = QuoteDataName(d.breakText);
    const CString breakCode = u"BREAKCODE=" + BreakCodeText(d.breakCode);
    switch (d.breakMode) {
    case kBreakFixed:
    case kBreakPcc: out += BreakModeJobWord(d.breakMode); break;
    case kBreakAsciiValue: out += u"HEX," + BreakCharJobText(d) + breakCode; break;
    case kBreakText: out += u"TEXT,PAGESTRING=" + recordBreak + u"," + breakCode; break;
    case kBreakCondition: {
        // A negative operator turns into a huge unsigned number, so this one comparison catches
        // both ends of the range and falls back to "eq".
        const size_t op = static_cast<size_t>(d.breakOperator) < kPageRecordOperators.size()
            ? static_cast<size_t>(d.breakOperator) : 0;
        out += u"PAGERCD=/" + CString(kPageRecordOperators[op]) + u":" + QuoteDataName(d.breakValue)
            + u",PAGESTRING=" + recordBreak + u"," + breakCode;
        break;
    }
    default: out += u"SKIP,PAGESTRING=" + recordBreak; break;
    }
    if (d.prefixOn)
        out += platform::Format(u",PREFIX=%d:%d", static_cast<int32_t>(d.prefixStart), static_cast<int32_t>(d.prefixLength));
    if (d.overprint)
        out += u",OVERPRINT";
    return out;
}

CString XmlDataOptions(const DataDefinition& d)
{
    // The reader puts "^" before a record name.
    const CString record = d.breakText.empty() || d.breakText.front() == u'^' ? d.breakText : u"^" + d.breakText;
    CString out = u"XMLREC=" + QuoteDataName(record);
    // Each name gets an item of its own, after XMLREC because reading XMLREC empties the list.
    for (const CString& name : d.xmlSubRecords)
        out += u",SUBREC=" + QuoteJobText(name);
    if (d.xmlDynamicFields)
        out += u",DYNFIELDS";
    return out;
}

CString DelimitedDataOptions(const DataDefinition& d)
{
    CString out;
    // Reading the DELIMITED type already sets 200, so only a greater length is written.
    if (d.lineLength >= 201)
        out += platform::Format(u"LINELENGTH=%d,", d.lineLength);
    // The reset sets one record per group, so 1 needs no item.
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
    DataDefinition& d = job.dataDefinition;
    for (const std::u16string_view item : SplitJobValueFields(text)) {
        const size_t equals = item.find(u'=');
        // Items without '=' are switches that can only turn a setting on; an unknown word is
        // passed over.
        if (equals == std::u16string_view::npos) {
            const CString word = platform::Trim(item);
            if (word == u"OVERPRINT")
                d.overprint = 1;
            else if (word == u"REMOTE")
                job.sheet.data.remote = true;
            else if (word == u"DYNFIELDS")
                d.xmlDynamicFields = 1;
            continue;
        }
        // Only the first '=' splits the item, so a value may hold more of them.
        const CString key = platform::Trim(item.substr(0, equals));
        ReadDataKey(key, UnquoteJobValue(platform::Trim(item.substr(equals + 1))), job);
    }
    // Checked after the last item, since DATATYPE and XMLREC may come in either order.
    return GroupsFieldNames(d) && d.breakText.empty() ? 18048u : 0u;
}

CString FormatDataStatement(const CVplJob& job)
{
    const JobDataSettings& d = job.sheet.data;
    const DataDefinition& definition = job.dataDefinition;
    // Pages as data stay so without a file named yet (or with a name that is
    // only a folder): the statement then names none, and ADVANCE=no keeps its meaning.
    if (job.imageData) {
        const CString name =
            job.imageSourceName.empty() ? CString() : DataFileNameAsWritten(job, job.imageSourceName);
        CString out = name.empty() ? CString(u"DATA={DATATYPE=IMAGEDATA") : u"DATA={NAME=" + name + u",DATATYPE=IMAGEDATA";
        // CROP and FIT are never written together; cropping wins.
        if (job.CropsDataPages())
            out += u",CROP=1";
        else if (job.imageFitToPage)
            out += u",FIT=1";
        if (d.imageRotation != 0)
            out += platform::Format(u",ROTATE=%d", static_cast<int32_t>(d.imageRotation));
        if (d.reverse != 0)
            out += u",REVERSE=1";
        if (d.remote)
            out += u",REMOTE";
        return out + u"}";
    }
    int count = 0;
    const CString name = DataFileNameAsWritten(job, job.dataFileName);
    // An empty result means that the job has no DATA statement to write.
    if (name.empty() || IsNoDataJob(job, count))
        return CString();
    // The type word and the option builder below are chosen by the same tests in the same order,
    // and must stay so, or the options would not fit the type. Each builder starts with an item of
    // its own, so the comma here is never left hanging.
    CString out = u"DATA={NAME=" + name + u",DATATYPE="
        + (GroupsFieldNames(definition) ? u"XML" : JobTakesLineData(job) ? u"LINE" : u"DELIMITED") + u",";
    if (d.reverse != 0)
        out += u"REVERSE=1,";
    if (d.dataUnicode && d.unicodeValue != 0)
        out += platform::Format(u"UNICODE=%d,", d.unicodeValue);
    out += GroupsFieldNames(definition)  ? XmlDataOptions(definition)
        : JobTakesLineData(job)           ? LineDataOptions(definition)
                                          : DelimitedDataOptions(definition);
    if (d.remote)
        out += u",REMOTE";
    return out + u"}";
}
