#pragma once

// How image loading tells the user: in an output run the text goes to the
// run's error listing, otherwise to a message box.

#include "platform/text/CString.h"

class Workspace;
struct OrvexDoc_struct;

void ShowOrReportMessage(const CString& text, Workspace* frame, unsigned style);

// "Image '%s' not found" once per file name for the program's run; 1 when
// it was listed already or went to the run's listing, else the box's answer.
int ReportMissingImageOnce(Workspace* frame, const OrvexDoc_struct* doc, const CString& path, CString* message);
