#pragma once

// The New command's template wizard: seeds the sheet, runs it and, after
// Finish, hands back the chosen template with every answer in it.

#include <cstdint>
#include <optional>

#include "imposition/ImportTemplateStructure.h"
#include "platform/text/CString.h"

class CImportTemplatePropSheet;
struct OrvexDoc_struct;

// The job name and its forms "%s.dtd" and "%s_back.dtd" on both identify pages.
void SeedTemplateWizardNames(CImportTemplatePropSheet& sheet, const CString& jobName);

// The selected template after Finish (ID_WIZFINISH), with the answers of
// every page transferred and the forms named; nothing after Cancel.
std::optional<ImportTemplateStructure> FinishedWizardTemplate(CImportTemplatePropSheet& sheet, int result);

std::optional<ImportTemplateStructure> RunTemplateWizard(OrvexDoc_struct& doc, const CString& jobName,
                                                         uint32_t templateType);
