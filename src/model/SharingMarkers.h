#pragma once

// Sharing markers: a small text file beside a design file whose first line
// names the computer that has the design file open, so that another
// computer can tell. Marker errors never report: an unreadable or
// unwritable marker counts as no marker.

#include <string_view>

#include "platform/text/CString.h"

class Workspace;
struct OrvexDoc_struct;

// "<folder>~$<name from its third character>.<ext>" for a name of at least
// three characters (blanks trimmed), else "<path without extension>-<ext>.own".
CString MarkerFileName(std::u16string_view designPath);

// True when another computer's marker stands beside the design file (its
// name, at most 15 characters, goes to `owner`). With `remove`, this
// computer's own marker is removed, and for a job file ("HVJ") the frame
// forgets its remembered job path.
bool IsDesignFileOpenElsewhere(Workspace& frame, OrvexDoc_struct& doc, std::u16string_view designPath,
                               CString* owner, bool remove, CString* markerName = nullptr);
// Writes this computer's marker, replacing any marker there.
void CreateSharingMarker(Workspace& frame, OrvexDoc_struct& doc, std::u16string_view designPath);
