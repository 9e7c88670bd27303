#pragma once

// The template flow of File New: the template wizard on the new form, the
// chosen template made the form's page and its job's sheet.

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class CMainFrame;

// The new form is proposed the next job name (its title, short name and
// "<name>.dtd"), the wizard runs for the template type, and the chosen
// template becomes the form's and its new job's. `rotate` tells whether
// the template turns the design a quarter; `name` is the job's name. False
// when the wizard was cancelled or no job could be made of the template.
bool CreateFormFromTemplate(CDravikDoc& document, CMainFrame& frame, uint32_t& templateType, bool& rotate,
                            CString& name);
