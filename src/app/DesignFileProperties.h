#pragma once

// Properties of a file of the design-file list: the file-properties dialog
// filled from a job or a design file.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CMainFrame;

// The template's name, then " [", its kind's name, " #n" for a number above
// 0 (cutter templates: " ManuSet #n", " FlexMode #n" or " Preset #n") and "]".
CString DesignFileTemplateText(std::u16string_view name, uint32_t kind, uint32_t number);

// The data kind of the properties by the data file's extension: 0 CSV; 1
// DAT, TXT, DBF, PRN; 2 XML; 3 no data; 4 any other.
int32_t DesignFileDataType(std::u16string_view dataFile);

// Shows the properties of the list's file `name` (in the Forms folder); a
// job's description typed there is written back to the job file.
bool ShowFileProperties(CMainFrame& frame, CDravikDoc& document, std::u16string_view name);
