#pragma once

// A job: its forms in job sets and the settings that decide how pages and
// records follow each other.
// Only what the page sequence, the record walk and the jobs in the frame
// read is here; the job file's other settings stay with the job file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/DataDefinition.h"
#include "data/JobFormPlacement.h"
#include "data/JobOptions.h"
#include "data/JobOptionsStatement.h"
#include "data/JobSheetSettings.h"
#include "data/_form_record.h"
#include "model/MultiUpSettings_record.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// A form as the job file lists it ("FORMS="): its design file and its back
// or background.
struct JobFormEntry {
    CString name;
    CString backName;
    // Back-side mode, layout, placement, condition, template, office and set.
    JobFormPlacement placement;
    // The form's condition trees (CONDITIONS), each a list of top-level nodes.
    std::vector<JobConditionTree> conditions;
};

struct JobSet {
    CString name;
    std::vector<_form_record> forms;
};

enum JobDuplexMode : int32_t { kJobSimplexUnset = -1, kJobSimplex = 0, kJobDuplex = 1, kJobTumbleDuplex = 2 };

class CVplJob {
public:
    CString name;
    CString dataFileName;        // "NO DATA:<count>" for a job without data
    int32_t noDataCount = 0;     // NODATACOUNT
    bool advanceEveryPage = false;  // ADVANCE=YES
    int32_t duplex = kJobSimplex;
    bool lineData = false;       // DATATYPE=LINE
    bool imageData = false;      // pages of an image or PDF source are the records
    CString imageSourceName;
    // The pages of that source: they advance on front sides only, turn by
    // quarter turns and may be fitted to the page; the rectangle (dots) the
    // page shown last took on the form.
    bool imageNoAdvance = false;
    int32_t imageQuarterTurns = 0;
    bool imageFitToPage = false;
    RECT imageRect{};
    // The crop rectangle of each page (dots), taken from the form with its
    // data settings; empty for none. With the crop switch (",CROP=1") and
    // no rectangle, the page is cut to the form's size about its centre.
    RECT imageCropRect{};
    int32_t startingRecordOffset = -1;  // line data: added to the first record

    // Multi-up.
    bool multiUp = false;
    int16_t rows = 1;
    int16_t columns = 1;
    bool customPlacement = false;
    int16_t customUps[2] = {0, 0};
    int16_t backSideCycle = 0;   // pages of a duplex cycle; 0 or less none
    uint32_t multiUpOption = 0;
    bool oneRecordPerSheet = false;  // MULTIUP n/1
    // The stack setting: 0 none, a Z-sort stack size, or negative (the
    // run works the size out and keeps it negated).
    int16_t stackSetting = 0;
    // The background form is drawn on the first page only.
    bool backgroundFirstPageOnly = false;
    // PAPERSIZE: the size in internal units, and its numeric form.
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    uint16_t paperNumbers[2] = {0, 0};

    bool hasOrderList = false;   // ORDER
    uint16_t pageCycle = 0;
    // The orientation (0-3) new forms of the job take: the first form's
    // page orientation; 4 (automatic, see ResolveJobOrientation) until a
    // form gives one. Not in the job setup file.
    int32_t defaultOrientation = 4;
    // Where a run stands in the job; a value above 1 means many forms. Kept
    // across a Create PDF command, never written to the job file.
    int16_t runPosition = 0;

    std::vector<JobSet> jobSets;

    // The forms as the job file lists them, and the form records built from
    // their design files (one per design file).
    std::vector<JobFormEntry> formEntries;
    std::vector<std::shared_ptr<_form_record>> formRecords;
    // The pages the forms' conditions and the banner name outside the job
    // sets, as the job window's tree lists them.
    std::vector<_form_record> additionalPages;
    CString filePath;            // the job setup file read last
    CString title;               // TITLE
    CString resourceSetName;     // RESOURCESET
    // The data settings every form of the job takes over.
    DataDefinition dataDefinition;
    CString pageBreakTexts[2];
    uint32_t dataOptions = 0;
    bool dataSource = false;     // the job's data source is attached
    // The job's page and imposition record (ORIENTATION, PAPERSIZE).
    MultiUpSettings_record pageSetup;
    // Finishing, counts, texts and PDF security of the output.
    JobOutputOptions options;
    // Data, order, vertical format, multiple-up, banner, template and
    // profile, as the job setup file holds them.
    JobSheetSettings sheet;
    bool changed = false;        // the job file needs writing
    // The cutter template's feed: 1 or 2 (0 none), long-edge feed, FlexMode
    // numbering (101-150) and the crease direction of its sheet.
    uint32_t feedCode = 0;
    bool longEdgeFeed = false;
    bool flexMode = false;
    bool creaseDirection = false;
    // Statements that did not read into the job (a form condition whose
    // node does not parse), each as the file wrote it from its keyword on
    // (a block that spans lines keeps its line feeds), in the order read;
    // the writer puts them back so that a save loses nothing of the file.
    std::vector<CString> keptStatements;

    // --- What the job setup file's reader takes beyond the statements: the
    // creator named by the file's "// Created by " line (31 characters).
    CString creatorText;
    // OPTIONS.
    JobOptionSwitches optionSwitches;

    // Data repeat: the first number of MULTIUP (1 for none); with "/1"
    // after it the whole record list follows itself (1,2,1,2), else each
    // record is repeated in place (1,1,2,2).
    int16_t DataRepeat() const { return sheet.multiUp.numberUp; }
    bool DataRepeatWholeList() const { return sheet.multiUp.gang != 0; }
    void SetDataRepeat(int16_t count) { sheet.multiUp.numberUp = count < 1 ? int16_t{1} : count; }
    // PDF pages as data: an empty back after each page in duplex output
    // ("Place on front side only", ADVANCE=no).
    bool DataPagesHaveBlankBacks() const { return imageData && imageNoAdvance; }
    // Whether the data pages are cut: a crop rectangle or the crop switch.
    bool CropsDataPages() const
    {
        return sheet.data.imageCrop || imageCropRect.left != 0 || imageCropRect.top != 0 ||
               imageCropRect.right != 0 || imageCropRect.bottom != 0;
    }

    // The output settings back to their defaults: the OPTIONS switches and
    // the yes-or-no switches of the output (staple, bind, offset, collate,
    // pre-cache, booklet, set delimiting, go missing, Unicode and unique
    // PDF output, imposition, thumbnails). The forms, the crop marks, the
    // PDF document information and security and the PDF split stay.
    void SetDefaultSettings();

    bool IsDuplex() const { return duplex != kJobSimplex && duplex != kJobSimplexUnset; }
    bool HasFormNames() const;
    // The form record at a 0-based form index of a 0-based job set; none
    // outside the job.
    _form_record* LookupFormRecord(int formIndex, int jobIndex);
    // The built record of a design file (ignoring case), or null.
    _form_record* FindFormRecord(std::u16string_view name) const;
    // True when another form record of the job has the same background
    // file (ignoring case) with the same page sizes (job/CVplJobBackgroundShared.cpp).
    bool IsBackgroundShared(const _form_record& record) const;

    // Reads a job setup file into the job (job/JobFile.cpp). Flags: bit 0
    // quiet (no messages), bit 1 no report of a failed open. False when the
    // file could not be read or a block statement is not closed; what was
    // read before stays.
    static constexpr int kReadQuiet = 0x1;
    static constexpr int kReadSilentOpen = 0x2;
    bool ReadJobFile(OrvexDoc_struct* doc, const CString& path, int flags);
    // Writes the job setup file at `path` (the old file stays until the new
    // one is complete); false after a reported failure.
    bool WriteJobFile(OrvexDoc_struct* doc, const CString& path) const;
    // The bytes WriteJobFile writes, made without touching any file: no
    // backup, no copy of a multiple-up file, no recent-file entry.
    std::string JobFileBytes() const;
};

// True when the job runs without data: its data-file name reads "NO DATA:"
// and a count of at least 1 (the count out), or is empty while a no-data
// count is set.
bool IsNoDataJob(const CVplJob& job, int& count);
