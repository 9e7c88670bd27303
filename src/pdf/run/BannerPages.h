#pragma once

// Banner pages in front of a job's output: the banner forms (optionally
// filled from the first records) and the banner slip sheet.

#include <cstdint>

#include "platform/text/CString.h"

struct _form_record;

// The job's banner settings as the run reads them.
struct BannerSettings {
    CStringArray forms;          // "None", "<None>" and empty names are not composed
    bool printBannerData = false;
    int16_t dataRecords = -1;    // records that belong to the banner; below 0 none
    bool slipSheet = false;
    CString slipSheetForm;
    // Either lets a banner form serve as the slip sheet when none is named.
    bool bannerAsSlipSheet[2] = {};
};

// What the banner pages ask of the run.
class BannerRunSteps {
public:
    virtual ~BannerRunSteps() = default;
    virtual bool IsJobForm(const CString& name) = 0;
    virtual bool JobAdvancesDataOnNextPage() = 0;
    // Starts the form's page; its job-form index, below 0 for none.
    virtual int BeginFormPage(const _form_record& form, bool imposition) = 0;
    virtual bool JobFormHasRecord(int index) = 0;
    // Builds the job form's page order and composes its variable objects.
    virtual void ComposeJobForm(int index) = 0;
    // Builds the output order of the run's first form again.
    virtual void RestoreFirstFormOrder() = 0;
    virtual int StepRecordWithJobActions(bool advance, int forms) = 0;
    // Goes to the record, reading it when it is not the one loaded.
    virtual void GoToRecord(int32_t record) = 0;
};
