#pragma once

// One form of a job: its names, the page sequence's marks, and, once built
// from the form's design file, copies of its objects, fonts and colours
// together with the stand-alone document the page was read into.
// Only what the job's runs and windows read is kept here.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/FormRecordDataSettings.h"
#include "data/JobFormPlacement.h"
#include "data/job_condition.h"
#include "model/MultiUpSettings_record.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormBox;
class CFormCircle;
class CFormDataBox;
class CFormImage;
class CFormLine;
class CFormPath;
class CFormText;

struct _form_record {
    CString name;                                 // the form's design-file name (file-name part)
    CString secondName;                           // its back or background (file-name part)
    CString furtherNames[3];
    bool newRecord = false;                       // the form starts a new record
    std::vector<JobConditionTree> jobConditions;  // its job-condition trees, in order
    JobFormPlacement placement;                   // as the job's FORMS entry gives it

    // Defaults of a reset record.
    int32_t selectionIndex[2] = {-1, -1};
    int32_t thirdIndex = -1;
    uint32_t scalePair = 0x40001;                 // two 16-bit values, 1 and 1
    uint16_t positionFactors[2] = {1000, 1000};
    int32_t limit = 32768000;
    int32_t secondLimit = 60;
    int32_t kind = 2;
    uint16_t officeCounts[2] = {3, 3};
    int32_t pageWidthDots = 2550;
    int32_t pageHeightDots = 3300;
    int32_t counters[4] = {};
    int16_t positions[2] = {};

    // The form's own page and imposition record, used instead of the job's
    // when `ownPageSetup` is set.
    bool ownPageSetup = false;
    MultiUpSettings_record pageSetup;

    // Copies of the page's objects (the record shares them with its copies).
    std::vector<std::shared_ptr<CFormLine>> lines;
    std::vector<std::shared_ptr<CFormBox>> boxes;
    std::vector<std::shared_ptr<CFormCircle>> circles;
    std::vector<std::shared_ptr<CFormPath>> paths;
    std::vector<std::shared_ptr<CFormText>> texts;
    std::vector<std::shared_ptr<CFormImage>> images;
    std::vector<std::shared_ptr<CFormDataBox>> dataBoxes;
    CStringArray fontNames;
    std::vector<uint32_t> colours;
    bool inUse[2] = {};
    // The stand-alone document the page's design file was read into.
    std::shared_ptr<CDravikDoc> document;

    // --- The data settings taken from the form's document
    // (FillFormRecordFromDocument).
    FormRecordDataSettings data;
    // Its place in the job window's tree: the running number its entry took
    // and its job set (-1 both until placed); a page the job's conditions or
    // banner name outside the job sets; a record the tree leaves out.
    int16_t formNumber = -1;
    int16_t jobSetIndex = -1;
    bool additionalPage = false;
    bool skip = false;
};
