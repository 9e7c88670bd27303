#pragma once

// After the template wizard: the new form takes the data settings of the
// template's design (or runs without data, one record per copy on the
// sheet), the stacking rules apply, the job is named (asking for a name
// for a PDF template without one) and New Job runs with the template.
// A single-image letter template places its image and starts its job; the
// kinds that read data and found no settings in a design ask for a file.

#include <cstdint>

class CDravikDoc;
class CVplJob;
class Workspace;
struct ImportTemplateStructure;

// Takes the data settings of the template's front design (or, for kinds
// other than the letters, its back design) into the document; false when
// no such design exists. `frontNamed` tells whether the template names a
// front design.
bool AdoptTemplateDataSettings(CDravikDoc& doc, const ImportTemplateStructure& templ, bool& frontNamed);

// The records a template without data runs: one per copy on the sheet (or
// per placed page), 1 without multiple-up or with a data repeat.
int32_t TemplateNoDataRecordCount(const ImportTemplateStructure& templ);

// Turns the template into the document's job; 0 when nothing was made,
// else 1. The job is the document's afterwards.
int FinishTemplateProcessing(ImportTemplateStructure& templ, CDravikDoc& doc, Workspace& frame);

// The data-repeat question of a template whose repeat differs from its
// copies on the sheet: Yes keeps it, No asks for another (1 offered).
int32_t ConfirmTemplateDataRepeat(int32_t templateRepeat);
