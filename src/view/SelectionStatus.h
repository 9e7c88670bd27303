#pragma once

// What the status panes say about the selection: its position and size in
// internal units, which of them may be edited, and the names of kinds,
// image kinds and text directions.

#include <cstdint>
#include <optional>

#include "platform/text/CString.h"
#include "workspace/WindowRequests.h"

class CDravikDoc;
class CObject;

// "Line" ... "Group" by selection kind 0..13; empty outside.
CString SelectionKindName(int kind);
// "Static Image" ... "Logo" by image kind code 1..10; empty for 0 and above 10.
CString ImageKindStatusName(int code);
// "Horizontal text" ... "Undefined direction" by direction 0..3.
CString TextDirectionName(int direction);
// The kind pane: "Cond. %s" for a conditional line, box, circle, path or
// graph, "Rounded Box", "Formula", and "%s of %u" for a group.
CString SelectionKindText(int kind, bool conditional, bool rounded, bool formula, unsigned members);
// The image pane's flip suffix: ", H-Flip" for code 0, ", V-Flip" for 1.
CString FlipCodeText(int flipCode);

// The status of a line, box, circle, path, graph or OMR field; none for the
// kinds that show their own panes.
std::optional<SelectionStatus> SelectionStatusOf(CDravikDoc& doc, CObject* object, int kind);
// Writes the selection's status into the panes: cleared without an object;
// the kinds with panes of their own (texts, data boxes, images, logos) leave
// them to their own displays.
void ShowSelectionStatus(CDravikDoc& doc, CObject* object, int kind);
