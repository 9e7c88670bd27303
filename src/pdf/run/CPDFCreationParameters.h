#pragma once

// The option set of one PDF output run: filled from the run's job and the
// frame's PDF settings, never shown; the values that belong to the job or
// the frame go back to them when they differ.

#include <cstdint>

#include "data/JobOptions.h"
#include "job/JobNumberForms.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CDravikView;
class CVplJob;
class Workspace;
struct OrvexDoc_struct;

// Split modes and completion actions, in the order of their lists.
enum PdfSplitMode : int32_t { kSplitNever, kSplitPageNumber, kSplitDataRecord, kSplitTimeLimit, kSplitEndOfSet,
                              kSplitCondition };
enum PdfCompletionAction : int32_t { kActionNothing, kActionEmail, kActionLpr, kActionEmailAndLpr, kActionPrint,
                                     kActionEmailAndPrint, kActionConditionally };

struct CPDFCreationParameters {
    CString RecordRangeEnd = u"999999";
    CString RecordRangeStart = u"1";
    CString DataFileName;
    CString NoDataRecordCount = u"1";
    CString OpenPassword;
    CString EmailAddress;
    CString LprPrinter;
    CString LprServer;
    CString PrintToPrinter;
    CString SplitCondition;
    CString CompletionCondition;
    CString SplitEvery = u"1";
    int32_t PageRangeKind = 0;      // 0 all pages, 1 selected pages, 2 selected records
    int32_t UsageReportShow = 0;    // 0 "At end of PDF", 1 "In DEMOGRAPHICS.PDF", 2 "On Screen"
    int32_t SplitMode = kSplitNever;
    int32_t CompletionAction = kActionNothing;
    int32_t PDFQuality = 0;         // 0 "High Quality", 1 "PDF/A-1b", 2 "Monochrome", 3 "Fastest"
    int32_t EmailAttachMode = 0;    // 0 "Do not attach PDF", 1 "Attach PDF to Email", 2 "Do not create PDF"
    int32_t ZSortStack = 0;
    int32_t RotatePage = 0;         // quarter turns
    bool NoData = false;
    bool ReverseDataOrder = false;
    bool ViewPDFAfterCreation = false;
    bool StopIfErrorOccurs = false;
    bool CreateUsageReport = false;
    bool Suppress5th6thColor = false;
    bool CreateLogFile = false;
    bool BookletImposition = false;
    bool AlsoCreateNonSplitPDF = false;
    bool SuppressTemplateInfo = false;
    bool ShowPDFActionDisplay = true;
    bool AsynchronousEmails = false;
    bool CreateThumbnail = false;
    bool BackgroundFirstPageOnly = false;
    // The run's own (not owned).
    OrvexDoc_struct* RunDocument = nullptr;
    CDravikView* RunView = nullptr;
    Workspace* RunFrame = nullptr;
    CVplJob* RunJob = nullptr;
    uint32_t PermissionBits = 255;  // all allowed
    int32_t EncryptionLevel = JobOutputOptions::kDefaultPdfEncryption;  // AES-256
    CStringArray LprQueueList;
    CString EmailFields[5];
    CString PermissionsPassword;
    CString LprExtra;
    CString PrintToTexts[2];
    CString PrintToSizes[2];
    int32_t EmailOption = 0;
    bool PDFAsData = false;
    // PDFPRINT's second to fifth and eighth to eleventh numbers (the second
    // of them the 4-bit set).
    uint32_t PrintToValues[8] = {};
};

// What the run knows of the document's data file when the set is filled,
// and what filling it decided.
struct RunDataFile {
    CString documentDataFile;
    int32_t documentRecordCount = 0;
    // The records of a run whose job has no data file and names no count
    // (0: the run does not default to no data).
    int32_t noDataDefault = 0;
    // Out: the name differs from the document's (the run reopens it), and
    // the document's new data-file name when it changed.
    bool changed = false;
    bool documentNameSet = false;
};

// Fills the set from the job and the frame. A run that ends up without
// data and without a count makes one record; the job's own count stays as
// it is. The print sizes are measurement texts of the document in the
// user's form unit.
void FillPdfRunOptions(CPDFCreationParameters& options, CVplJob& job, const Workspace& frame,
                       RunDataFile& data, OrvexDoc_struct& doc);
// Writes back what belongs to the job and the frame. True (and the job's own
// mark set) when the job's file no longer holds what it stored; the caller
// marks the document's job for Save when the job is the program's.
bool StorePdfRunOptions(const CPDFCreationParameters& options, CVplJob& job, Workspace& frame,
                        OrvexDoc_struct& doc);

// The split time as the set shows it: whole hours, or hours and hundredths
// of an hour ("1.50" for 1 h 30 min, "1.08" for 1 h 5 min).
CString FormatSplitEveryTime(SplitTime time);
// Reads it back; hundredths that the formatting gives for whole minutes read
// back as those minutes, so that a stored time survives a run unchanged.
SplitTime ParseSplitEveryTime(std::u16string_view text);

// The job's LPR queue list ("server;printer" entries joined by '~').
CStringArray SplitLprQueueList(std::u16string_view list);
CString JoinLprQueueList(const CStringArray& entries);
