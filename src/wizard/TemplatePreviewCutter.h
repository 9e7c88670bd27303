#pragma once

// The cutter part of the template preview's values, read from the cutter
// background form's name.

#include "imposition/TemplatePreview.h"

struct OrvexDoc_struct;

// Reads the cut-mark distance from `cutterBackground`, whether its strip
// reaches the first up, and the barcode text once.
void ResolveTemplatePreviewCutter(OrvexDoc_struct& doc, TemplatePreviewValues& values);
