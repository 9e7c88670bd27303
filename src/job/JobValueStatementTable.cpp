/*
 * Turns single job statements such as BLEED or EMAIL into settings of a CVplJob and back into
 * text. A table pairs each keyword with a reader, which stores the line's value in the job's
 * options and returns 0 or a nonzero code, and a writer, which gives the statement or nothing when
 * the setting is not to be written. Split and delivery settings have an upper-case keyword that
 * also chooses the mode and a lower-case one that only keeps the value. The delivery readers build
 * on the mode and settings already in the job, so the order in which statements are read matters.
 * FindJobValueStatement is the way into the table.
 */
#include "job/JobValueStatementTable.h"

#include <algorithm>

#include "core/NumberTexts.h"
#include "data/CVplJob.h"
#include "job/JobListStatements.h"
#include "job/JobNumberForms.h"
#include "job/JobPasswords.h"
#include "job/JobTextQuoting.h"
#include "job/JobValueStatements.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "workspace/Workspace.h"

#include <climits>

namespace {

using Out = std::optional<CString>;
using platform::Format;

CString SingleQuotedJobText(std::u16string_view text)
{
    return QuotedJobText(text, u'\'');
}

Out Yes(bool on, std::u16string_view statement)
{
    return on ? Out(CString(statement)) : std::nullopt;
}

// An empty text gives no statement at all, so a text option set to empty and one never set look
// the same in the written job.
Out Text(std::u16string_view keyword, const CString& text)
{
    if (text.empty())
        return std::nullopt;
    return CString(keyword) + u"=" + QuoteJobText(text);
}

// The caller decides through `written`, because the thresholds differ by statement: BLEED is
// written for any value but 0, MAXCOPY only from 2 upwards.
Out Number(std::u16string_view keyword, int32_t value, bool written)
{
    if (!written)
        return std::nullopt;
    return CString(keyword) + Format(u"=%d", value);
}

// One table row for a yes/no option. WRITTEN is the whole statement, not just its value, since
// some are written with YES, some with Yes and some with 1; ONE goes to ParseYesFlag and is true
// for the options that also take 1 as on.
#define JOB_FLAG(KEY, MEMBER, WRITTEN, ONE)                                                              \
    {KEY, [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.MEMBER = ParseYesFlag(l, ONE); return 0; }, \
     [](const CVplJob& j) { return Yes(j.options.MEMBER, WRITTEN); }}
// One table row for a plain text option. KEY serves both for the lookup and as the keyword written
// back, so the two cannot drift apart.
#define JOB_TEXT(KEY, MEMBER)                                                                            \
    {KEY, [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.MEMBER = ParseTextValue(l); return 0; }, \
     [](const CVplJob& j) { return Text(KEY, j.options.MEMBER); }}

// Indexed by the STAPLEDETAILS writer: details 1 and 2 take the first two words, any other nonzero
// value the third.
constexpr std::u16string_view kStapleDetailWords[] = {u"SINGLELANDSCAPE", u"SINGLEPORTRAIT", u"DUALLANDSCAPE"};
// Runs parallel to options.containers: the writer uses the index of a set flag here, so the order
// and the number of entries must match that array.
constexpr std::u16string_view kContainerStatements[] = {
    u"CONTAINER=OFFICE", u"CONTAINER=THIN", u"CONTAINER=BOTH", u"CONTAINER=YES", u"CONTAINER=DISTILLER",
    u"CONTAINER=VPLIDE", u"CONTAINER=VIEWER", u"CONTAINER=PRINTSP"};

// Gives nothing when a PCC name other than ANSI is set, the same test that holds back
// DEMOGRAPHICS. Otherwise the entries follow as name:value pairs parted by commas, in the shape
// ACCLOG=a:1,b:2, with each half quoted separately.
Out WriteAccountLog(const CVplJob& job)
{
    const JobOutputOptions& o = job.options;
    const bool pcc = !o.pccName.empty() && !platform::EqualsNoCase(o.pccName, u"ANSI");
    if (pcc || o.accountLog.empty())
        return std::nullopt;
    CString out(u"ACCLOG=");
    for (size_t i = 0; i < o.accountLog.size(); ++i) {
        if (i > 0)
            out += u",";
        out += QuoteJobStatementValue(o.accountLog[i].name, 255) + u":" + QuoteJobStatementValue(o.accountLog[i].value, 255);
    }
    return out;
}

// Writes the two cutter lists in brackets, leaving out values below 1. Lists of 10, 0, 25 and
// nothing give VORUVOD=[10,25].
Out WriteVoruVod(const CVplJob& job)
{
    CString lists[2];
    for (int i = 0; i < 2; ++i) {
        CString values;
        for (const int32_t value : job.options.cutterLists[i])
            if (value >= 1)
                values += (values.empty() ? u"" : u",") + Format(u"%d", value);
        if (!values.empty())
            lists[i] = u"[" + values + u"]";
    }
    if (lists[0].empty() && lists[1].empty())
        return std::nullopt;
    if (lists[1].empty())
        return u"VORUVOD=" + lists[0];
    // With only the second list filled, lists[0] is empty and the comma still goes out, as in
    // VORUVOD=,[5]; that keeps the 5 in second place.
    return u"VORUVOD=" + lists[0] + u"," + lists[1];
}

// Stamp texts are read with doubled quotes inside their quotes.
CString QuoteStampText(std::u16string_view text)
{
    CString out(u"'");
    for (const char16_t c : text) {
        // The quote is put out once here and once more below, so it's becomes 'it''s'.
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    return out + u"'";
}

// The fields stand by position: place, size, the virtual flag as 0 or 1, type, two quoted texts,
// colour. A stamp at 10,20 of size 100 by 50, not virtual, type 0, with texts A and B and colour 0
// gives STAMPS=10,20,100,50,0,0,'A','B',0.
Out WriteStamps(const CVplJob& job)
{
    const JobStamp& s = job.options.stamp;
    if (!s.present)
        return std::nullopt;
    return Format(u"STAMPS=%d,%d,%u,%u,%u,%u,", s.x, s.y, s.width, s.height, static_cast<uint32_t>(s.isVirtual), s.type)
        + QuoteStampText(s.title) + u"," + QuoteStampText(s.contents) + Format(u",%u", s.colour);
}

Out WritePageNumber(const CVplJob& job)
{
    const JobPageNumbering& p = job.options.pageNumber;
    if (!p.on)
        return std::nullopt;
    CString out = Format(u"PAGENUMBER=%u,", p.value) + QuoteJobStatementValue(p.text1);
    // The last four fields are left out only when all of them hold their plain values: next 1, no
    // second text, third 0 or 100, fourth 0. One that differs brings all four, as they are told
    // apart by position; next 2 with third 100 adds 2, an empty quoted text, 100 and 0.
    if (!(p.next == 1 && p.text2.empty() && (p.third == 0 || p.third == 100) && p.fourth == 0))
        out += Format(u",%d,", p.next) + SingleQuotedJobText(p.text2) + Format(u",%u,%u", p.third, p.fourth);
    return out;
}

// The second and third values are printed as signed numbers, so a negative setting keeps its minus
// sign; the other fields are printed unsigned.
Out WriteMailingOmr(const CVplJob& job)
{
    const JobMailingOmr& m = job.options.mailingOmr;
    if (!m.on)
        return std::nullopt;
    return Format(u"MAILINGOMR=%u,%d,%d,%u,%u,%u,%u", m.values[0], static_cast<int32_t>(m.values[1]),
                  static_cast<int32_t>(m.values[2]), static_cast<uint32_t>(m.fourth), static_cast<uint32_t>(m.bytes[0]),
                  static_cast<uint32_t>(m.bytes[1]), m.seventh);
}

// One password of PDFPWD: bracketed cipher text, a quoted text, or as it is.
CString ReadJobPassword(std::u16string_view field, bool& undecipherable)
{
    // The size is tested first because front() and back() must not be called on an empty field,
    // and an empty one does come here: PDFPWD=abc,,4,1 has an empty second field.
    if (field.size() >= 2 && field.front() == u'[' && field.back() == u']') {
        if (const std::optional<CString> password = DecipherJobPassword(field.substr(1, field.size() - 2)))
            return *password;
        // The flag is only ever set here, never cleared, so one flag can gather the outcome for
        // both passwords.
        undecipherable = true;
        return CString();
    }
    return UnquoteJobValue(field);
}

// Everything PDFPWD governs is reset before the line is looked at, so a second statement replaces
// the first completely and one without a value leaves no passwords, 255 and the default
// encryption.
uint32_t ParsePdfPasswordStatement(CVplJob& job, std::u16string_view line)
{
    JobOutputOptions& o = job.options;
    o.pdfOwnerPassword.clear();
    o.pdfUserPassword.clear();
    o.pdfPermissions[0] = 255;
    o.pdfPermissions[1] = JobOutputOptions::kDefaultPdfEncryption;
    const auto value = JobStatementValue(line);
    if (!value)
        return 0;
    std::vector<std::u16string_view> fields;
    std::u16string_view rest = *value;
    // Splits at commas and keeps empty fields, so positions hold: [ab],,4 gives [ab], an empty
    // field and 4. The piece is stored before the test for the last comma, which means at least
    // one field exists and fields[0] below can be read without a check.
    for (;;) {
        const size_t comma = rest.find(u',');
        fields.push_back(rest.substr(0, comma));
        if (comma == std::u16string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    bool undecipherable = false;
    o.pdfOwnerPassword = ReadJobPassword(fields[0], undecipherable);
    if (fields.size() > 1)
        o.pdfUserPassword = ReadJobPassword(fields[1], undecipherable);
    // The two numbers are taken only as a pair: with three fields or fewer both keep the values
    // set above. An empty fourth field takes the third but leaves the default encryption in place.
    if (fields.size() > 3) {
        o.pdfPermissions[0] = TextToUnsigned(fields[2]);
        if (!fields[3].empty())
            o.pdfPermissions[1] = TextToUnsigned(fields[3]);
    }
    // A password that does not decipher is not taken as the password.
    return undecipherable ? 17628u : 0u;
}

Out WritePdfPasswords(const CVplJob& job)
{
    const JobOutputOptions& o = job.options;
    // Without the user's passphrase nothing is written: never in the clear.
    const CString owner = EncipherJobPassword(o.pdfOwnerPassword);
    const CString user = EncipherJobPassword(o.pdfUserPassword);
    // One enciphered password is enough for the statement; the other field then stays empty
    // between its commas. With neither, the permissions are not written either.
    if (owner.empty() && user.empty())
        return std::nullopt;
    return u"PDFPWD=" + owner + u"," + user + Format(u",%u,%u", o.pdfPermissions[0], o.pdfPermissions[1]);
}

// A line that does not parse gives 17629. This and the PDFPWD reader are the ones in the table
// that can return something other than 0.
uint32_t ReadPdfInfo(CVplJob& job, std::u16string_view line)
{
    return ParsePdfInfoStatement(line, job.options.pdfInfo) ? 0u : 17629u;
}

// Each text in the quote it does not hold (the reader knows no escapes).
CString QuotePdfInfoText(const CString& text)
{
    if (text.find(u'\'') == CString::npos)
        return u"'" + text + u"'";
    // A text with an apostrophe goes into double quotes, and its own double quotes must be dropped
    // or the first would end the text early: Bob's "A" is written as "Bob's A". A text without an
    // apostrophe keeps its double quotes.
    CString kept;
    for (const char16_t c : text)
        if (c != u'"')
            kept += c;
    return u"\"" + kept + u"\"";
}

Out WritePdfInfo(const CVplJob& job)
{
    const JobPdfInfo& info = job.options.pdfInfo;
    // The number alone does not bring a statement; at least one text must be there. Once written,
    // all three texts are, the empty ones as '', so that each keeps its place.
    if (!info.on || (info.texts[0].empty() && info.texts[1].empty() && info.texts[2].empty()))
        return std::nullopt;
    return Format(u"PDFINFO=%u,", info.value) + QuotePdfInfoText(info.texts[0]) + u"," + QuotePdfInfoText(info.texts[1])
        + u"," + QuotePdfInfoText(info.texts[2]);
}

// The condition action in double quotes.
CString DoubleQuotedJobText(std::u16string_view text)
{
    return QuotedJobText(text, u'"');
}

CString SplitTimeText(const JobOutputOptions& o)
{
    return FormatSplitHours({o.splitHours, o.splitMinutes});
}

bool HasSplitTime(const JobOutputOptions& o)
{
    return o.splitHours >= 1 || o.splitMinutes > 0;
}

// The sign of the number chooses the mode for PDFSPLITPAGES: 20 gives mode 1 with 20 pages, -20
// gives mode 2 with 20. For pdfsplitpages the number is stored with its sign and the mode is left
// alone.
uint32_t ReadSplitPages(CVplJob& job, std::u16string_view line, bool setsMode)
{
    JobOutputOptions& o = job.options;
    o.splitPages = ParseIntValue(line);
    if (!setsMode)
        return 0;
    o.splitMode = o.splitPages >= 0 ? 1 : 2;
    // The mode is taken from the sign above before the sign is removed here. INT32_MIN has no
    // positive counterpart in 32 bits and negating it would overflow, so it becomes INT32_MAX.
    if (o.splitPages < 0)
        o.splitPages = o.splitPages == INT32_MIN ? INT32_MAX : -o.splitPages;
    return 0;
}

uint32_t ReadSplitTime(CVplJob& job, std::u16string_view line, bool setsMode)
{
    // Starts at 0 so that the value is defined even if the parser stores nothing in it.
    double hours = 0;
    ParseDecimalValue(line, hours);
    const SplitTime time = SplitHoursOf(hours);
    job.options.splitHours = time.hours;
    job.options.splitMinutes = time.minutes;
    if (setsMode)
        job.options.splitMode = 3;
    return 0;
}

uint32_t ReadSplitCondition(CVplJob& job, std::u16string_view line, bool setsMode)
{
    job.options.splitCondition = ParseTextValue(line);
    // Mode 5 is set even for an empty condition; WriteSplit then finds mode 5 without a text and
    // writes nothing.
    if (setsMode)
        job.options.splitMode = 5;
    return 0;
}

// Called once for each split row, with a mode that stands for the row. Modes 1 to 5 are the
// upper-case statements and write only when the job is in that mode; -1 to -3 are the lower-case
// ones and write only when the job has no split mode. So at most one split statement comes out of
// a job.
Out WriteSplit(const CVplJob& job, int mode)
{
    const JobOutputOptions& o = job.options;
    if (o.splitMode != mode && !(mode < 0 && o.splitMode == 0))
        return std::nullopt;
    switch (mode) {
    case 1: return o.splitPages != 0 ? Out(Format(u"PDFSPLITPAGES=%d", o.splitPages)) : std::nullopt;
    // Puts back the minus sign that ReadSplitPages removed: 20 pages in mode 2 are written as -20,
    // which reads as mode 2 again.
    case 2: return o.splitPages != 0 ? Out(Format(u"PDFSPLITPAGES=%d", -o.splitPages)) : std::nullopt;
    case 3: return HasSplitTime(o) ? Out(u"PDFSPLITTIME=" + SplitTimeText(o)) : std::nullopt;
    case 4: return CString(u"PDFSPLITEOS");
    case 5: return !o.splitCondition.empty() ? Out(u"PDFCONDITION=" + QuoteJobText(o.splitCondition)) : std::nullopt;
    // Without a split mode the first setting that is there, in lower case.
    case -1: return o.splitPages != 0 ? Out(Format(u"pdfsplitpages=%d", o.splitPages)) : std::nullopt;
    // The lower-case cases exclude one another in the order pages, time, condition. With no pages,
    // a time and a condition, only pdfsplittime is written and the condition is left out.
    case -2:
        return o.splitPages == 0 && HasSplitTime(o) ? Out(u"pdfsplittime=" + SplitTimeText(o)) : std::nullopt;
    // Reached with -3, the pdfcondition row.
    default:
        return o.splitPages == 0 && !HasSplitTime(o) && !o.splitCondition.empty()
            ? Out(u"pdfcondition=" + QuoteJobText(o.splitCondition)) : std::nullopt;
    }
}

// Which delivery statement makes its action active: EMAIL for modes 1, 3
// and 5, LPR for 2 and 3, PDFPRINT for 4 and 5; the other is written in
// lower case, so that the mode reads back as it was.
bool DeliveryActive(int32_t mode, int action)
{
    switch (action) {
    case 1: return mode == 1 || mode == 3 || mode == 5;
    case 2: return mode == 2 || mode == 3;
    default: return mode == 4 || mode == 5;
    }
}

// A line break of the fifth e-mail text is written as its escape.
CString EscapedLineBreaks(std::u16string_view text)
{
    CString out;
    for (const char16_t c : text) {
        // Each character is treated by itself, so a carriage return followed by a line feed
        // becomes both escapes in that order.
        if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
    return out;
}

// Both the EMAIL and the email row come here, and the test lets just one of them through: in mode
// 2 the upper-case row gives nothing and the lower-case row writes email=. In mode 6, the
// condition action, neither writes, and a blank recipient gives nothing in any mode.
Out WriteEmail(const CVplJob& job, bool upper)
{
    const JobOutputOptions& o = job.options;
    if (upper != DeliveryActive(o.jobActionMode, 1) || o.jobActionMode == 6)
        return std::nullopt;
    const JobEmailAction& e = o.email;
    const CString to = platform::Trim(e.to);
    if (to.empty())
        return std::nullopt;
    CString out = CString(upper ? u"EMAIL=" : u"email=") + QuoteJobStatementValue(to)
        + Format(u",%u.%u", e.numbers[0], e.numbers[1]);
    // The five texts and two last numbers are optional as a group. If any of them is set, all are
    // written, empty ones included, because the fields are told apart by position.
    const bool more = std::any_of(std::begin(e.texts), std::end(e.texts), [](const CString& t) { return !t.empty(); })
        || e.lastNumbers[0] != 0 || e.lastNumbers[1] != 0;
    if (more) {
        for (int t = 0; t < 4; ++t)
            out += u"," + QuoteJobStatementValue(e.texts[t]);
        out += u"," + QuoteJobStatementValue(EscapedLineBreaks(e.texts[4]))
            + Format(u",%u,%u", e.lastNumbers[0], e.lastNumbers[1]);
    }
    return out;
}

// Takes one of two shapes: a bracketed list of printers when printerList is filled, which then
// wins over server and queue, or a single server and queue. The trimmed extra text, when there is
// one, ends either shape.
Out WriteLpr(const CVplJob& job, bool upper)
{
    const JobOutputOptions& o = job.options;
    if (upper != DeliveryActive(o.jobActionMode, 2) || o.jobActionMode == 6)
        return std::nullopt;
    const JobLprAction& l = o.lpr;
    const CString keyword = upper ? u"LPR=" : u"lpr=";
    const CString extra = platform::Trim(l.extra);
    const CString tail = extra.empty() ? CString() : u"," + SingleQuotedJobText(extra);
    // The stored list parts printers with ~ and the halves of each with a semicolon; the statement
    // uses a semicolon and a comma instead. The list s1;q1~s2;q2 gives LPR=('s1','q1';'s2','q2').
    if (!l.printerList.empty()) {
        CString out = keyword + u"(";
        size_t start = 0;
        for (bool first = true;; first = false) {
            const size_t end = l.printerList.find(u'~', start);
            // For the last entry `end` is npos and is passed on as the length, which takes the
            // rest of the list.
            const std::u16string_view entry = std::u16string_view(l.printerList).substr(start, end == CString::npos ? end : end - start);
            const size_t semi = entry.find(u';');
            if (!first)
                out += u";";
            // An entry without a semicolon is taken whole as the first half, and the second half
            // is written as an empty text.
            out += SingleQuotedJobText(entry.substr(0, semi)) + u","
                + SingleQuotedJobText(semi == std::u16string_view::npos ? std::u16string_view() : entry.substr(semi + 1));
            if (end == CString::npos)
                break;
            start = end + 1;
        }
        return out + u")" + tail;
    }
    const CString server = platform::Trim(l.server);
    const CString queue = platform::Trim(l.queue);
    // The extra text alone is enough for a statement; server and queue are then written as empty
    // quoted texts so that it stays third.
    if (server.empty() && queue.empty() && extra.empty())
        return std::nullopt;
    return keyword + SingleQuotedJobText(server) + u"," + SingleQuotedJobText(queue) + tail;
}

// Active in modes 4 and 5. Unlike WriteEmail, it writes its numbers and both texts every time,
// even when they are 0 or empty.
Out WritePdfPrint(const CVplJob& job, bool upper)
{
    const JobOutputOptions& o = job.options;
    if (upper != DeliveryActive(o.jobActionMode, 3) || o.jobActionMode == 6)
        return std::nullopt;
    const JobPdfPrint& p = o.pdfPrint;
    const CString printer = platform::Trim(p.printer);
    if (printer.empty())
        return std::nullopt;
    CString out = CString(upper ? u"PDFPRINT=" : u"pdfprint=") + QuoteJobStatementValue(printer);
    for (const uint32_t number : p.numbers)
        out += Format(u",%u", number);
    return out + u"," + QuoteJobStatementValue(p.texts[0]) + u"," + QuoteJobStatementValue(p.texts[1]);
}

uint32_t ReadEmail(CVplJob& job, std::u16string_view line, bool upper)
{
    ParseEmailStatement(line, job.options.email);
    // An LPR server already stored makes this mode 3, e-mail and LPR together; otherwise it is
    // mode 1. This is what lets LPR followed by EMAIL arrive at 3.
    if (upper)
        job.options.jobActionMode = job.options.lpr.server.empty() ? 1 : 3;
    return 0;
}

uint32_t ReadLpr(CVplJob& job, std::u16string_view line, bool upper)
{
    ParseLprStatement(line, job.options.lpr);
    // The other order: EMAIL has set mode 1, and LPR raises it to 3. From any other mode the
    // result is 2.
    if (upper)
        job.options.jobActionMode = job.options.jobActionMode == 1 ? 3 : 2;
    return 0;
}

uint32_t ReadPdfPrint(CVplJob& job, std::u16string_view line, bool upper)
{
    ParsePdfPrintStatement(line, job.options.pdfPrint);
    // After EMAIL the mode goes from 1 or 3 to 5, e-mail with PDFPRINT; otherwise it becomes 4.
    // ReadEmail does not look for a printer, so mode 5 comes about only when PDFPRINT is read
    // after EMAIL. In mode 5 LPR counts as inactive and is written in lower case.
    if (upper)
        job.options.jobActionMode = job.options.jobActionMode == 1 || job.options.jobActionMode == 3 ? 5 : 4;
    return 0;
}

// The text of a block statement, as the reader hands it over.
std::u16string_view BlockText(std::u16string_view line)
{
    // Cuts at the first equals sign, so further ones stay in the text. A line without one gives an
    // empty text.
    const size_t equals = line.find(u'=');
    return equals == std::u16string_view::npos ? std::u16string_view() : line.substr(equals + 1);
}

// The list formatters give an empty string when they have nothing to write; this turns it into the
// missing value that the table's writers use for no statement.
Out Written(const CString& statement)
{
    return statement.empty() ? std::nullopt : Out(statement);
}

// Each row holds keyword, reader and writer. Keywords are compared with their case, which is why
// EMAIL and email can be separate rows with different effects on the mode; changing the case of a
// keyword here changes what it means.
const JobValueStatementRow kJobValueStatementRows[] = {
    {u"ACCLOG", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.accountLog = ParseAccountLogStatement(l); return 0; },
     WriteAccountLog},
    JOB_FLAG(u"BIND", bind, u"BIND=YES", false),
    {u"BLEED", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.bleed = ParseIntValue(l); return 0; },
     [](const CVplJob& j) { return Number(u"BLEED", j.options.bleed, j.options.bleed != 0); }},
    JOB_FLAG(u"BOOKLET", booklet, u"BOOKLET=YES", false),
    {u"BOOKMARK", [](CVplJob& j, std::u16string_view l) -> uint32_t {
         ParseBookmarkList(BlockText(l), j.options.lists.bookmarkValue, j.options.lists.bookmarks);
         return 0;
     },
     [](const CVplJob& j) { return Written(FormatBookmarkStatement(j.options.lists.bookmarkValue, j.options.lists.bookmarks)); }},
    JOB_TEXT(u"BINDDETAILS", bindDetails),
    JOB_TEXT(u"BOOKLETDETAILS", bookletDetails),
    JOB_FLAG(u"COLLATE", collate, u"COLLATE=YES", false),
    {u"CONDACTION", [](CVplJob& j, std::u16string_view l) -> uint32_t {
         j.options.conditionAction = ParseTextValue(l);
         // Only a text that is not empty switches to mode 6, and in that mode EMAIL, LPR and
         // PDFPRINT are not written in either case. A delivery statement read afterwards replaces
         // the mode again.
         if (!j.options.conditionAction.empty())
             j.options.jobActionMode = 6;
         return 0;
     },
     [](const CVplJob& j) -> Out {
         const CString text = platform::Trim(j.options.conditionAction);
         if (j.options.jobActionMode != 6)
             return std::nullopt;
         return u"CONDACTION=" + DoubleQuotedJobText(text);
     }},
    {u"CONTAINER", [](CVplJob& j, std::u16string_view l) -> uint32_t { ParseContainerStatement(l, j.options.containers); return 0; },
     [](const CVplJob& j) -> Out {
         // Several flags may be set, but one statement is written: that of the lowest index.
         for (int i = 0; i < kContainerCount; ++i)
             if (j.options.containers[i])
                 return CString(kContainerStatements[i]);
         return std::nullopt;
     }},
    {u"CROPMARKS", [](CVplJob& j, std::u16string_view l) -> uint32_t {
         // The length and edge offset a statement leaves out are the user's.
         JobCropMarks defaults;
         if (const Workspace* workspace = GetWorkspace()) {
             defaults.length = workspace->m_CropMarks.length;
             defaults.edgeOffset = workspace->m_CropMarks.edgeOffset;
         }
         // Set before the parse, so whatever the parser stores in it afterwards stands.
         j.options.cropMarks.on = true;
         ParseCropMarksStatement(l, defaults, j.options.cropMarks);
         return 0;
     },
     [](const CVplJob& j) { return Written(FormatCropMarksStatement(j.options.cropMarks)); }},
    {u"DEFAULTS", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.lists.defaults = ParseDefaultsList(BlockText(l)); return 0; },
     [](const CVplJob& j) { return Written(FormatDefaultsStatement(j.options.lists.defaults)); }},
    {u"DEMOGRAPHICS", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.demographics = ParseIntValue(l); return 0; },
     [](const CVplJob& j) -> Out {
         // As for ACCLOG, a PCC name other than ANSI, in whatever case it is spelled, keeps the
         // statement from being written.
         const bool pcc = !j.options.pccName.empty() && !platform::EqualsNoCase(j.options.pccName, u"ANSI");
         return Number(u"DEMOGRAPHICS", j.options.demographics, !pcc && j.options.demographics != 0);
     }},
    {u"DESIGNROTATE", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.designRotate = ParseIntValue(l); return 0; },
     [](const CVplJob& j) { return Yes(j.options.designRotate != 0, u"DESIGNROTATE=1"); }},
    {u"DOCUMENTS", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.lists.documents = ParseDocumentsList(BlockText(l)); return 0; },
     [](const CVplJob& j) { return Written(FormatDocumentsStatement(j.options.lists.documents)); }},
    {u"EMAIL", [](CVplJob& j, std::u16string_view l) { return ReadEmail(j, l, true); },
     [](const CVplJob& j) { return WriteEmail(j, true); }},
    JOB_TEXT(u"EXTFINISHER", extFinisher),
    JOB_TEXT(u"FOLDDETAILS", foldDetails),
    JOB_FLAG(u"GOMISSING", goMissing, u"GOMISSING=YES", false),
    {u"IMAGES", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.lists.images = ParseImagesList(BlockText(l)); return 0; },
     [](const CVplJob& j) { return Written(FormatImagesStatement(j.options.lists.images)); }},
    {u"LPR", [](CVplJob& j, std::u16string_view l) { return ReadLpr(j, l, true); },
     [](const CVplJob& j) { return WriteLpr(j, true); }},
    {u"MAILINGOMR", [](CVplJob& j, std::u16string_view l) -> uint32_t {
         ParseMailingOmrStatement(l, j.options.mailingOmr);
         // Set after the parse, so that the statement turns the marks on whatever the parser has
         // left in the flag.
         j.options.mailingOmr.on = true;
         return 0;
     },
     WriteMailingOmr},
    {u"MAXCOPY", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.maxCopies = ParseShortValue(l); return 0; },
     [](const CVplJob& j) { return Number(u"MAXCOPY", static_cast<uint16_t>(j.options.maxCopies), j.options.maxCopies >= 2); }},
    {u"OFFICE", [](CVplJob& j, std::u16string_view l) -> uint32_t {
         std::u16string_view text = BlockText(l);
         const size_t open = text.find(u'{');
         // Hands over what follows the opening brace, a closing brace included: from OFFICE={x}
         // the parser gets x}. Without an opening brace it gets an empty text.
         j.options.office = ParseOfficeStatement(open == std::u16string_view::npos ? std::u16string_view() : text.substr(open + 1));
         return 0;
     },
     [](const CVplJob& j) { return Written(FormatOfficeStatement(j.options.office)); }},
    JOB_FLAG(u"OFFSET", offset, u"OFFSET=YES", false),
    JOB_TEXT(u"OUTPUTBIN", outputBin),
    {u"PAGENUMBER", [](CVplJob& j, std::u16string_view l) -> uint32_t { ParsePageNumberStatement(l, j.options.pageNumber); return 0; },
     WritePageNumber},
    {u"PCC", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.pccName = ParseTextValue(l); return 0; },
     [](const CVplJob& j) -> Out {
         // ANSI counts as having no PCC name, so it is not written and ACCLOG and DEMOGRAPHICS
         // remain possible.
         if (j.options.pccName.empty() || platform::EqualsNoCase(j.options.pccName, u"ANSI"))
             return std::nullopt;
         return u"PCC=" + QuoteJobStatementValue(j.options.pccName, 127);
     }},
    {u"PDF5TH", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.fifthColour = ParseFifthColourStatement(l); return 0; },
     [](const CVplJob& j) -> Out {
         if (j.options.fifthColour.empty())
             return std::nullopt;
         // Read up to its first comma, with quotes removed but no escapes.
         const CString& name = j.options.fifthColour;
         if (name.find_first_of(u",'\"") == CString::npos)
             return u"PDF5TH=" + QuoteJobStatementValue(name);
         // A name with a comma or a quote goes out bare and ends before its first comma: Gold,2
         // gives PDF5TH=Gold. With a quote but no comma, find gives npos and the whole name is
         // written.
         return u"PDF5TH=" + name.substr(0, name.find(u','));
     }},
    JOB_FLAG(u"PDFIMPOSITION", pdfImposition, u"PDFIMPOSITION=Yes", false),
    {u"PDFINFO", ReadPdfInfo, WritePdfInfo},
    JOB_FLAG(u"PDFNONSPLIT", pdfNonSplit, u"PDFNONSPLIT=Yes", false),
    {u"PDFCONDITION", [](CVplJob& j, std::u16string_view l) { return ReadSplitCondition(j, l, true); },
     [](const CVplJob& j) { return WriteSplit(j, 5); }},
    {u"PDFPRINT", [](CVplJob& j, std::u16string_view l) { return ReadPdfPrint(j, l, true); },
     [](const CVplJob& j) { return WritePdfPrint(j, true); }},
    {u"PDFPWD", ParsePdfPasswordStatement, WritePdfPasswords},
    {u"PDFSPLITEOS", [](CVplJob& j, std::u16string_view) -> uint32_t { j.options.splitMode = 4; return 0; },
     [](const CVplJob& j) { return WriteSplit(j, 4); }},
    {u"PDFSPLITPAGES", [](CVplJob& j, std::u16string_view l) { return ReadSplitPages(j, l, true); },
     [](const CVplJob& j) { return j.options.splitMode == 2 ? WriteSplit(j, 2) : WriteSplit(j, 1); }},
    {u"PDFSPLITTIME", [](CVplJob& j, std::u16string_view l) { return ReadSplitTime(j, l, true); },
     [](const CVplJob& j) { return WriteSplit(j, 3); }},
    JOB_FLAG(u"PDFSUPPRESSNAME", pdfSuppressName, u"PDFSUPPRESSNAME=Yes", false),
    JOB_FLAG(u"PDFTHUMBNAIL", pdfThumbnail, u"PDFTHUMBNAIL=Yes", false),
    {u"PLEXTOLERANCE", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.plexTolerance = ParseShortValue(l); return 0; },
     [](const CVplJob& j) { return Number(u"PLEXTOLERANCE", static_cast<uint16_t>(j.options.plexTolerance), j.options.plexTolerance >= 1); }},
    JOB_FLAG(u"PRECACHE", preCache, u"PRECACHE=YES", false),
    JOB_TEXT(u"PUNCHDETAILS", punchDetails),
    {u"ROTATEDESIGN", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.rotateDesign = ParseIntValue(l); return 0; },
     [](const CVplJob& j) { return Number(u"ROTATEDESIGN", j.options.rotateDesign, j.options.rotateDesign != 0); }},
    JOB_FLAG(u"SETDELIMITING", setDelimiting, u"SETDELIMITING=YES", false),
    {u"STAMPS", [](CVplJob& j, std::u16string_view l) -> uint32_t { ParseStampsStatement(l, j.options.stamp); return 0; },
     WriteStamps},
    JOB_FLAG(u"STAPLE", staple, u"STAPLE=YES", false),
    {u"STAPLEDETAILS", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.stapleDetails = ParseStapleDetails(l); return 0; },
     [](const CVplJob& j) -> Out {
         // The details depend on STAPLE: with stapling off they are not written, though the job
         // still holds them.
         if (!j.options.staple || j.options.stapleDetails == 0)
             return std::nullopt;
         const int i = j.options.stapleDetails == 1 ? 0 : j.options.stapleDetails == 2 ? 1 : 2;
         return u"STAPLEDETAILS=" + CString(kStapleDetailWords[i]);
     }},
    {u"TABS", [](CVplJob& j, std::u16string_view l) -> uint32_t { j.options.tabCount = ParseShortValue(l); return 0; },
     [](const CVplJob& j) { return Number(u"TABS", static_cast<uint16_t>(j.options.tabCount), j.options.tabCount != 0); }},
    // Written with 1; read as on with 1 as well as YES.
    JOB_FLAG(u"UNICODE", unicodeOutput, u"UNICODE=1", true),
    JOB_FLAG(u"UNIQUEPDF", uniquePdf, u"UNIQUEPDF=1", true),
    {u"email", [](CVplJob& j, std::u16string_view l) { return ReadEmail(j, l, false); },
     [](const CVplJob& j) { return WriteEmail(j, false); }},
    {u"lpr", [](CVplJob& j, std::u16string_view l) { return ReadLpr(j, l, false); },
     [](const CVplJob& j) { return WriteLpr(j, false); }},
    {u"pdfcondition", [](CVplJob& j, std::u16string_view l) { return ReadSplitCondition(j, l, false); },
     [](const CVplJob& j) { return WriteSplit(j, -3); }},
    {u"pdfprint", [](CVplJob& j, std::u16string_view l) { return ReadPdfPrint(j, l, false); },
     [](const CVplJob& j) { return WritePdfPrint(j, false); }},
    {u"pdfsplitpages", [](CVplJob& j, std::u16string_view l) { return ReadSplitPages(j, l, false); },
     [](const CVplJob& j) { return WriteSplit(j, -1); }},
    {u"pdfsplittime", [](CVplJob& j, std::u16string_view l) { return ReadSplitTime(j, l, false); },
     [](const CVplJob& j) { return WriteSplit(j, -2); }},
    {u"VORUVOD", [](CVplJob& j, std::u16string_view l) -> uint32_t { ParseVoruVodStatement(l, j.options.cutterLists); return 0; },
     WriteVoruVod},
};

#undef JOB_FLAG
#undef JOB_TEXT

}  // namespace

// Finds the row by exact match, case included, and gives null for an unknown keyword, which
// callers must check for. The pointer leads into the constant table, so it stays valid and must
// not be freed.
const JobValueStatementRow* FindJobValueStatement(std::u16string_view keyword)
{
    for (const JobValueStatementRow& row : kJobValueStatementRows)
        if (row.keyword == keyword)
            return &row;
    return nullptr;
}
