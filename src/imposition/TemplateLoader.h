#pragma once

// Loads a template list: the built-in templates file, the user's file
// beside it and a drop-in file that is merged into the user's file.

#include <cstdint>
#include <string_view>

#include "job/ImportTemplateStructure.h"

struct OrvexDoc_struct;

struct LoadedTemplates {
    bool ok = false;
    // Count of the list before the user file was read; -1 when neither a
    // user file nor a drop-in file was read.
    int firstUserIndex = -1;
};

// The list is emptied first. Without `userOnly` a missing built-in file is
// reported (23087) and fails. A user file with errors is backed up and
// rewritten from what was accepted; a drop-in file is merged into the user
// file and removed once that file is written.
LoadedTemplates LoadImportTemplates(OrvexDoc_struct& doc, std::u16string_view fileName, TemplateList& list,
                                    int32_t listValue, bool userOnly);

// "<base>_user.bak": the copy of the user file kept before it is rewritten
// on the program's own account.
CString UserTemplateBackupPath(std::u16string_view fileName);

// The first of first..first+99 that no user PrecisionCardPro template uses
// (numbers above `last` count as free); when all are used, the least used.
int32_t FindFreeTemplateNumber(OrvexDoc_struct& doc, int32_t first, int32_t last, bool metric);
