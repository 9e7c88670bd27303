#pragma once

// The job's multiple-up values a finished template gives: counts, margins
// and gaps less the bleed, order, stacking, custom positions, the cutter's
// template and feed, and the sheet with its orientation and paper code.

#include "job/ImportTemplateStructure.h"
#include "job/MultiUpJobValues.h"

MultiUpJobValues MultiUpJobValuesFromTemplate(const ImportTemplateStructure& templ);
