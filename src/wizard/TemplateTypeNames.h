#pragma once

// The template types of the wizard: their display names and the built-in
// template file of each.

#include <cstdint>

#include "job/ImportTemplateStructure.h"
#include "platform/text/CString.h"

// "Cards", "Labels", ... "PrecisionCardPro"; any other type reads as Labels.
CString TemplateTypeName(uint32_t type);

// "Cards.tpl", or "Cards-Intl.tpl" with the metric flag; any other type
// gives the Labels file.
CString GetBuiltInTemplateFileName(uint32_t type, bool metric);

// A VoruVod or Triumph template whose number is 0 or a PreSet number.
bool IsPreSetTemplate(const ImportTemplateStructure& templ);

// A VoruVod or Triumph template: the cutter's rules and forms apply.
inline bool IsCutterTemplateType(uint32_t type)
{
    return type == kTemplateVoruVod || type == kTemplateTriumph;
}

// Sheets cut by a card cutter, whose size limits the size page applies;
// labels, letters, PDF documents and envelopes come cut or are not cut.
inline bool UsesCardCutterLimits(uint32_t type)
{
    return type != kTemplateLabels && type != kTemplateLetter1 && type != kTemplateLetter2 && type != kTemplatePdf &&
           type != kTemplateEnvelope;
}
