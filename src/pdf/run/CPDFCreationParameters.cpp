/*
 * Carries the settings of a PDF run from the job and the frame into one option set, and back again
 * after the run's choices are made. FillPdfRunOptions turns stored numbers into the texts and
 * switches of the set; StorePdfRunOptions reads them back and writes only values that differ. The
 * two directions mirror each other field by field, so a change to one conversion needs the same
 * change in its partner. The set has to be filled before it is stored, since storing takes its
 * fields as they stand. Whether the job changed is decided by comparing its file bytes before and
 * after.
 */
#include "pdf/run/CPDFCreationParameters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/MeasurementTexts.h"
#include "data/CVplJob.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Typed print sizes are read without the bounds checks of a page size.
constexpr int kRunPrintSizeCheckKind = 27;

// Stores `value` when it differs from `store`; notes the difference.
template <typename T>
void StoreRunOption(T& store, const T& value, bool& changed)
{
    if (store == value)
        return;
    store = value;
    changed = true;
}

void StoreRunSwitch(uint32_t& store, bool value, bool& changed)
{
    // Compares truth, not numbers: a stored 5 stays 5 when the switch is on, and only a real flip
    // writes 1 or 0.
    if ((store != 0) != value) {
        store = value ? 1 : 0;
        changed = true;
    }
}

CString RunOptionDecimal(int64_t value) { return platform::Format(u"%d", static_cast<int>(value)); }

// Reads leading blanks, one sign and then digits up to the first other character: "  -12x" gives
// -12, and text without digits gives 0.
int32_t RunOptionNumber(std::u16string_view text)
{
    int64_t value = 0;
    bool negative = false;
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Stopping once the value reaches INT32_MAX keeps the 64-bit sum from overflowing on long
    // digit strings; the clamp below then turns "99999999999" into 2147483647.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < INT32_MAX; ++i)
        value = value * 10 + (text[i] - u'0');
    value = std::min<int64_t>(value, INT32_MAX);
    return static_cast<int32_t>(negative ? -value : value);
}

CString RunOptionFileNamePart(const CString& path)
{
    const size_t slash = path.find_last_of(u"/\\");
    // A path without a separator is already the name; one that ends in a separator gives an empty
    // name.
    return slash == CString::npos ? path : path.substr(slash + 1);
}

// Hundredths of an hour shown for whole minutes (0-59).
int32_t HundredthsOfMinutes(int32_t minutes) { return (minutes * 100 + 30) / 60; }

// Settles the data file name and whether the run goes without data. Image data comes first, then a
// record count from the job or the run's default, then the data file; the first that applies ends
// the search.
void FillRunDataFile(CPDFCreationParameters& options, const CVplJob& job, const Workspace& frame, RunDataFile& data)
{
    if (job.imageData) {
        options.DataFileName = RunOptionFileNamePart(frame.PdfDataFileName.empty() ? job.dataFileName : frame.PdfDataFileName);
        options.NoData = true;
        // No pages named yet: the run's own count, as for a job without data.
        const bool noPages = job.imageSourceName.empty() && data.noDataDefault >= 1;
        // The document's count is raised to at least 1, so an empty document still makes a record.
        options.NoDataRecordCount =
            RunOptionDecimal(noPages ? data.noDataDefault : std::max(1, data.documentRecordCount));
        return;
    }
    // An open project's file outranks the job's own, and the document's file is used only when
    // neither has a name.
    if (frame.m_ProjectOpen && !frame.ProjectDataFileName.empty())
        options.DataFileName = frame.ProjectDataFileName;
    else if (!job.dataFileName.empty())
        options.DataFileName = job.dataFileName;
    else
        options.DataFileName = data.documentDataFile;
    // Names that differ only in case count as the same file and cause no reopening.
    if (platform::CompareNoCase(options.DataFileName, data.documentDataFile) != 0)
        data.changed = true;

    int count = 0;
    // The run's default steps in only for a job that is not a no-data job and names no data file,
    // so a count the job gives itself is not overridden.
    if (!IsNoDataJob(job, count) && job.dataFileName.empty() && data.noDataDefault >= 1)
        count = data.noDataDefault;
    if (count >= 1) {
        options.NoData = true;
        options.NoDataRecordCount = RunOptionDecimal(count);
        return;
    }
    // An empty name here means that the job's and the document's names are both empty. What can
    // still be found is a project file name held while no project is open; it then becomes the
    // document's name too.
    if (options.DataFileName.empty()) {
        options.DataFileName = !frame.ProjectDataFileName.empty() ? frame.ProjectDataFileName : job.dataFileName;
        if (!options.DataFileName.empty()) {
            data.documentDataFile = options.DataFileName;
            data.documentNameSet = true;
        }
    }
    if (options.DataFileName.empty()) {
        options.NoData = true;
        options.NoDataRecordCount = u"1";
    }
}

void FillRunDelivery(CPDFCreationParameters& options, const JobOutputOptions& o)
{
    options.EmailAddress = o.email.to;
    options.EmailAttachMode = static_cast<int32_t>(o.email.numbers[0]);
    options.EmailOption = static_cast<int32_t>(o.email.numbers[1]);
    std::copy(std::begin(o.email.texts), std::end(o.email.texts), options.EmailFields);
    options.CreateLogFile = o.email.lastNumbers[0] != 0;
    options.AsynchronousEmails = o.email.lastNumbers[1] != 0;

    options.LprServer = o.lpr.server;
    options.LprPrinter = o.lpr.queue;
    options.LprExtra = o.lpr.extra;
    options.LprQueueList = SplitLprQueueList(o.lpr.printerList);
    // When the server or the printer is missing, both are taken from the first queue entry:
    // "srv;lp1~srv2;lp2" gives srv and lp1. An entry without a semicolon becomes the server and
    // leaves the printer empty.
    if (!options.LprQueueList.empty() && (options.LprServer.empty() || options.LprPrinter.empty())) {
        const CString& first = options.LprQueueList.front();
        const size_t semicolon = first.find(u';');
        options.LprServer = first.substr(0, semicolon);
        options.LprPrinter = semicolon == CString::npos ? CString() : first.substr(semicolon + 1);
    }

    options.PrintToPrinter = o.pdfPrint.printer;
    options.PrintToTexts[0] = o.pdfPrint.texts[0];
    options.PrintToTexts[1] = o.pdfPrint.texts[1];
    // Numbers 4 and 5 are left out because they hold the print width and height, which travel as
    // measurement texts. StoreRunDelivery uses the same table, and the two have to stay alike.
    static constexpr int kValueFields[8] = {0, 1, 2, 3, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i)
        options.PrintToValues[i] = o.pdfPrint.numbers[kValueFields[i]];
}

// The size the print action takes when the job stores none: the job's own
// page size, else the page size of the run (internal units).
struct RunPrintSize {
    int32_t width = 0;
    int32_t height = 0;
};

RunPrintSize DefaultRunPrintSize(const CVplJob& job, OrvexDoc_struct& doc)
{
    // Both sides must be positive; half a size counts as none, and the run's page size is then
    // converted from dots.
    if (job.paperWidth > 0 && job.paperHeight > 0)
        return {job.paperWidth, job.paperHeight};
    int32_t width = 0;
    int32_t height = 0;
    CPDFGenerator::GetPageSizeDots(doc, nullptr, width, height);
    return {Length::FromDots(width).MilliDots(), Length::FromDots(height).MilliDots()};
}

// The size the set shows for a stored size: the default size when none is
// stored, as a measurement text in the user's form unit.
CString ShownPrintSize(OrvexDoc_struct& doc, uint32_t unit, uint32_t stored, int32_t fallback, int axis)
{
    // The clamp comes before the cast, so a stored number above INT32_MAX does not turn negative.
    const int32_t value = stored != 0 ? static_cast<int32_t>(std::min<uint32_t>(stored, INT32_MAX)) : fallback;
    return FormatMeasurement(doc, std::max(0, value), unit, axis, true, false);
}

void FillRunPrintSizes(CPDFCreationParameters& options, const CVplJob& job, uint32_t unit, OrvexDoc_struct& doc)
{
    const uint32_t* numbers = job.options.pdfPrint.numbers;
    RunPrintSize size;
    // Width and height count as stored only as a pair. With 0 and 5000 stored, both texts show the
    // default size, which is worked out only in that case.
    if (numbers[4] == 0 || numbers[5] == 0)
        size = DefaultRunPrintSize(job, doc);
    options.PrintToSizes[0] = ShownPrintSize(doc, unit, numbers[4] != 0 && numbers[5] != 0 ? numbers[4] : 0,
                                             size.width, 0);
    options.PrintToSizes[1] = ShownPrintSize(doc, unit, numbers[4] != 0 && numbers[5] != 0 ? numbers[5] : 0,
                                             size.height, 1);
}

void FillRunSplit(CPDFCreationParameters& options, const JobOutputOptions& o)
{
    options.SplitMode = o.splitMode;
    options.SplitCondition = o.splitCondition;
    // Page and record splitting share one stored interval. The modes without an interval leave
    // SplitEvery as it came, which is "1" in a new set.
    if (o.splitMode == kSplitPageNumber || o.splitMode == kSplitDataRecord)
        options.SplitEvery = RunOptionDecimal(o.splitPages);
    else if (o.splitMode == kSplitTimeLimit)
        options.SplitEvery = FormatSplitEveryTime({o.splitHours, o.splitMinutes});
}

// Keeps the value of the chosen mode and resets those of the others: storing a time limit sets the
// pages to 0 and empties the condition. Modes that carry no value return early and touch nothing
// but the mode.
void StoreRunSplit(const CPDFCreationParameters& options, JobOutputOptions& o, bool& changed)
{
    int32_t mode = options.SplitMode;
    int32_t pages = 0;
    SplitTime time;
    CString condition;
    switch (mode) {
    case kSplitPageNumber:
    case kSplitDataRecord:
        pages = RunOptionNumber(options.SplitEvery);
        // An interval such as "0" or "abc" reads as 0 and cannot split anything, so the mode falls
        // back to never.
        if (pages < 1) {
            mode = kSplitNever;
            pages = 0;
        }
        break;
    case kSplitTimeLimit:
        time = ParseSplitEveryTime(options.SplitEvery);
        break;
    case kSplitCondition:
        condition = options.SplitCondition;
        break;
    // kSplitNever arrives here together with numbers outside the list, which are stored as
    // kSplitNever.
    default:
        mode = kSplitNever;
        [[fallthrough]];
    case kSplitEndOfSet:
        // The stored interval stays as it is: the job's file remembers it
        // for the day the user splits again.
        StoreRunOption(o.splitMode, mode, changed);
        return;
    }
    StoreRunOption(o.splitMode, mode, changed);
    StoreRunOption(o.splitPages, pages, changed);
    StoreRunOption(o.splitHours, time.hours, changed);
    StoreRunOption(o.splitMinutes, time.minutes, changed);
    StoreRunOption(o.splitCondition, condition, changed);
}

// A size text the user left as it was shown keeps the stored value (an unset
// size stays unset, and formatting never rounds a stored size away), so
// that the job is not marked changed by every run; a new text is read in the
// user's form unit unless it names its own.
uint32_t StoredPrintSize(uint32_t stored, const CString& text, const CString& shown, uint32_t unit, int axis,
                         OrvexDoc_struct& doc)
{
    if (text == shown)
        return stored;
    // A negative reading becomes 0, the value that marks a size as not stored.
    return static_cast<uint32_t>(std::max(0, ParseMeasurement(doc, text, unit, kRunPrintSizeCheckKind, axis)));
}

void StoreRunDelivery(const CPDFCreationParameters& options, CVplJob& job, uint32_t unit, OrvexDoc_struct& doc,
                      bool& changed)
{
    JobOutputOptions& o = job.options;
    const int32_t action = options.CompletionAction;
    // Has to be taken before the next line overwrites the stored action.
    const bool actionChanged = o.jobActionMode != action;
    StoreRunOption(o.jobActionMode, action, changed);
    // A conditional action stores just its condition; the job's email, LPR and print settings stay
    // as they were.
    if (action == kActionConditionally) {
        StoreRunOption(o.conditionAction, options.CompletionCondition, changed);
        return;
    }
    // Works on a copy, so that the address can still be cleared before it is compared with the
    // stored one.
    JobEmailAction email = o.email;
    email.to = options.EmailAddress;
    email.numbers[0] = static_cast<uint32_t>(options.EmailAttachMode);
    email.numbers[1] = static_cast<uint32_t>(options.EmailOption);
    std::copy(std::begin(options.EmailFields), std::end(options.EmailFields), email.texts);
    // Switching to LPR or print alone drops the recipient. A later run with the same action is no
    // switch and stores the address the set holds.
    if (actionChanged && (action == kActionLpr || action == kActionPrint))
        email.to.clear();
    StoreRunOption(o.email.to, email.to, changed);
    StoreRunOption(o.email.numbers[0], email.numbers[0], changed);
    StoreRunOption(o.email.numbers[1], email.numbers[1], changed);
    for (int i = 0; i < 5; ++i)
        StoreRunOption(o.email.texts[i], email.texts[i], changed);

    StoreRunOption(o.lpr.server, options.LprServer, changed);
    StoreRunOption(o.lpr.queue, options.LprPrinter, changed);
    StoreRunOption(o.lpr.extra, options.LprExtra, changed);
    StoreRunOption(o.lpr.printerList, JoinLprQueueList(options.LprQueueList), changed);

    // The print settings are written only for actions that print, so choosing email for one run
    // does not disturb them.
    if (action != kActionPrint && action != kActionEmailAndPrint)
        return;
    StoreRunOption(o.pdfPrint.printer, options.PrintToPrinter, changed);
    StoreRunOption(o.pdfPrint.texts[0], options.PrintToTexts[0], changed);
    StoreRunOption(o.pdfPrint.texts[1], options.PrintToTexts[1], changed);
    static constexpr int kValueFields[8] = {0, 1, 2, 3, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i)
        StoreRunOption(o.pdfPrint.numbers[kValueFields[i]], options.PrintToValues[i], changed);
    // What the set was filled with, to tell an untouched size from a new one.
    CPDFCreationParameters shown;
    // Has to run before numbers 4 and 5 are stored below, because the shown texts are made from
    // the stored values. It also needs the unit used when the set was filled, or an untouched size
    // would look like a new one.
    FillRunPrintSizes(shown, job, unit, doc);
    const uint32_t width = StoredPrintSize(o.pdfPrint.numbers[4], options.PrintToSizes[0], shown.PrintToSizes[0],
                                           unit, 0, doc);
    const uint32_t height = StoredPrintSize(o.pdfPrint.numbers[5], options.PrintToSizes[1], shown.PrintToSizes[1],
                                            unit, 1, doc);
    StoreRunOption(o.pdfPrint.numbers[4], width, changed);
    StoreRunOption(o.pdfPrint.numbers[5], height, changed);
}

}  // namespace

CString FormatSplitEveryTime(SplitTime time)
{
    if (time.minutes == 0)
        return RunOptionDecimal(time.hours);
    // Minutes of 60 or more carry into the hours: 1 h 90 min becomes 2 h 30 min and shows as
    // "2.50".
    const int32_t hours = time.hours + time.minutes / 60;
    const int32_t minutes = time.minutes % 60;
    return platform::Format(u"%d.%02d", hours, HundredthsOfMinutes(minutes));
}

SplitTime ParseSplitEveryTime(std::u16string_view text)
{
    SplitTime time;
    const size_t point = text.find(u'.');
    // Negative hours become 0. Without a point the whole text is the hours, and the minutes keep
    // their initial value.
    time.hours = std::max(0, RunOptionNumber(text.substr(0, point)));
    if (point == std::u16string_view::npos)
        return time;
    // The fraction as hundredths: "5" is 50, "08" is 8, further digits cut.
    int32_t hundredths = 0;
    int digits = 0;
    for (size_t i = point + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 2; ++i, ++digits)
        hundredths = hundredths * 10 + (text[i] - u'0');
    if (digits == 1)
        hundredths *= 10;
    // Undoes HundredthsOfMinutes by trying each minute: 8 matches 5 minutes, since (500 + 30) / 60
    // is 8. Each minute has its own hundredths, so the first match is the only one.
    for (int32_t minutes = 0; minutes < 60; ++minutes)
        if (HundredthsOfMinutes(minutes) == hundredths) {
            time.minutes = minutes;
            return time;
        }
    // Hundredths that no whole minute produces are rounded to the nearest minute: "1.99" gives
    // 59.4 and so 1 h 59 min.
    time.minutes = static_cast<int32_t>(std::lround(hundredths * 60 / 100.0));
    if (time.minutes >= 60) {
        ++time.hours;
        time.minutes -= 60;
    }
    return time;
}

// Empty entries between two tildes are kept, but a tilde at the end adds none: "a~~b" gives three
// entries, "a~" one, and an empty list none.
CStringArray SplitLprQueueList(std::u16string_view list)
{
    CStringArray entries;
    while (!list.empty()) {
        const size_t tilde = list.find(u'~');
        entries.emplace_back(list.substr(0, tilde));
        if (tilde == std::u16string_view::npos)
            break;
        list.remove_prefix(tilde + 1);
    }
    return entries;
}

CString JoinLprQueueList(const CStringArray& entries)
{
    CString list;
    for (const CString& entry : entries) {
        // The test looks at the text so far, not at the position, so an empty first entry leaves
        // no leading tilde.
        if (!list.empty())
            list += u'~';
        list += entry;
    }
    return list;
}

void FillPdfRunOptions(CPDFCreationParameters& options, CVplJob& job, const Workspace& frame, RunDataFile& data,
                       OrvexDoc_struct& doc)
{
    const JobOutputOptions& o = job.options;
    options.RecordRangeStart = RunOptionDecimal(frame.RecordRangeStart);
    options.RecordRangeEnd = RunOptionDecimal(frame.RecordRangeEnd);
    options.PageRangeKind = frame.PageRangeKind;
    FillRunDataFile(options, job, frame, data);

    options.PermissionsPassword = o.pdfOwnerPassword;
    options.OpenPassword = o.pdfUserPassword;
    options.PermissionBits = o.pdfPermissions[0];
    options.EncryptionLevel = static_cast<int32_t>(o.pdfPermissions[1]);
    FillRunDelivery(options, o);
    // Uses the same form unit as StorePdfRunOptions, which compares these texts to find out
    // whether a size was edited.
    FillRunPrintSizes(options, job, frame.m_Preferences.FormUnit(), doc);
    options.CompletionAction = o.jobActionMode;
    options.CompletionCondition = o.conditionAction;
    FillRunSplit(options, o);

    options.CreateUsageReport = o.demographics != 0;
    // The stored number holds switch and choice in one: 0 is off, and 2 means on with choice 1.
    // Storing adds the 1 back.
    options.UsageReportShow = o.demographics != 0 ? o.demographics - 1 : 0;
    options.PDFQuality = frame.m_PdfOptions.levelC;
    options.ViewPDFAfterCreation = frame.m_PdfOptions.optionA;
    options.StopIfErrorOccurs = frame.m_PdfOptions.optionB;
    options.Suppress5th6thColor = frame.m_PdfOptions.optionD;
    options.SuppressTemplateInfo = frame.SuppressTemplateInfo || o.pdfSuppressName;
    // Anything below 1 becomes 0.
    options.ZSortStack = job.stackSetting >= 1 ? job.stackSetting : 0;
    options.ReverseDataOrder = job.sheet.data.reverse != 0;
    options.BookletImposition = o.pdfImposition;
    options.AlsoCreateNonSplitPDF = o.pdfNonSplit;
    options.CreateThumbnail = o.pdfThumbnail;
    options.BackgroundFirstPageOnly = job.backgroundFirstPageOnly;
    options.PDFAsData = job.imageData;
}

bool StorePdfRunOptions(const CPDFCreationParameters& options, CVplJob& job, Workspace& frame, OrvexDoc_struct& doc)
{
    JobOutputOptions& o = job.options;
    // The snapshot has to precede the first store, as it is what the job is compared with at the
    // end.
    const std::string before = job.JobFileBytes();
    bool changed = false;
    StoreRunOption(o.pdfOwnerPassword, options.PermissionsPassword, changed);
    StoreRunOption(o.pdfUserPassword, options.OpenPassword, changed);
    StoreRunOption(o.pdfPermissions[0], options.PermissionBits, changed);
    StoreRunOption(o.pdfPermissions[1], static_cast<uint32_t>(options.EncryptionLevel), changed);
    StoreRunDelivery(options, job, frame.m_Preferences.FormUnit(), doc, changed);
    // Stored here and not in StoreRunDelivery, which returns early for a conditional action and
    // would lose the log switch.
    StoreRunSwitch(o.email.lastNumbers[0], options.CreateLogFile, changed);
    StoreRunSplit(options, o, changed);
    StoreRunOption(o.demographics, options.CreateUsageReport ? options.UsageReportShow + 1 : 0, changed);
    StoreRunOption(o.pdfImposition, options.BookletImposition, changed);
    StoreRunOption(o.pdfNonSplit, options.AlsoCreateNonSplitPDF, changed);
    // The run's switch is the frame's or the job's: the job keeps its own,
    // which the save dialog sets when the user changes it.
    StoreRunOption(job.backgroundFirstPageOnly, options.BackgroundFirstPageOnly, changed);
    // Values stored again as they were, or kept outside the job's file, leave
    // the file as it is: nothing for Save to write.
    changed = job.JobFileBytes() != before;
    // The mark is only raised, never cleared, so a job already changed before the run stays
    // marked.
    if (changed)
        job.changed = true;

    // The frame's settings are written whether or not the job changed, and they do not affect the
    // result.
    PdfOptions& flags = frame.m_PdfOptions;
    flags.optionA = options.ViewPDFAfterCreation;
    flags.optionB = options.StopIfErrorOccurs;
    // Only the low three bits are kept, so 9 would be stored as 1.
    flags.levelC = static_cast<uint8_t>(options.PDFQuality & 7);
    flags.optionD = options.Suppress5th6thColor;
    // The run's suppress switch is the frame's or the job's: each keeps its
    // own, and a job's switch never turns the program's on.
    frame.RunDataFileName = options.DataFileName;
    return changed;
}
