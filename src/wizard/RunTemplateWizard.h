#pragma once

// The New command's template wizard: seeds the sheet, runs it and, after
// Finish, hands back the chosen template with every answer in it.

#include <cstdint>
#include <optional>

#include "job/ImportTemplateStructure.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CImportTemplatePropSheet;
struct OrvexDoc_struct;

// The job name and its forms "%s.dtd" and "%s_back.dtd" on both identify pages.
void SeedTemplateWizardNames(CImportTemplatePropSheet& sheet, const CString& jobName);

// The selected template after Finish (ID_WIZFINISH), with the answers of
// every page transferred and the forms named; nothing after Cancel. A new
// template first asks for the project's job and form names; Cancel there
// makes nothing either.
std::optional<ImportTemplateStructure> FinishedWizardTemplate(CImportTemplatePropSheet& sheet, int result);

// The document's template title, kind and cutter template number.
void StoreTemplateInDocument(CDravikDoc& doc, const ImportTemplateStructure& templ);

// Runs the wizard with "Show Template Preview" from the settings (written
// back when the user changed it), opening on `templateType`; the type the
// user chose comes back in it and goes to the setting "Template Type".
std::optional<ImportTemplateStructure> RunTemplateWizard(CDravikDoc& doc, const CString& jobName,
                                                         uint32_t& templateType);
