#pragma once

// A job kept as an imposition template: the entry filled from the job's
// page and multiple-up values, placed in the template list (replacing the
// entry of the same type, number and name) and written to the file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "job/ImportTemplateStructure.h"
#include "job/MultiUpJobValues.h"

struct OrvexDoc_struct;

struct JobTemplateSource {
    CString name;
    uint32_t type = kTemplateCards;
    int32_t number = 0;
    // The form's page: orientation code and virtual page (0: the page size).
    uint32_t pageOrientation = 1;
    int32_t virtualWidth = 0, virtualHeight = 0;
    int32_t pageWidth = 0, pageHeight = 0;
    // The job's sheet; 0 sizes take the page's.
    uint32_t sheetOrientation = 1;
    int32_t sheetWidth = 0, sheetHeight = 0;
    // The job's placement switches: ups numbered down the columns, and the
    // back side ordered apart.
    bool columnOrder = false;
    bool backSideOrder = false;
};

void FillTemplateFromJob(ImportTemplateStructure& entry, const MultiUpJobValues& job, const JobTemplateSource& source);

// Places the entry and writes the list to the template file; the message
// that tells it was saved, or nothing when the file could not be written.
std::optional<CString> SaveJobTemplate(OrvexDoc_struct& doc, std::u16string_view fileName, TemplateList& list,
                                       std::unique_ptr<ImportTemplateStructure> entry);
