#pragma once

// Reports of the framework's file and archive exceptions, by their cause.
// Causes that must stop the current work (no file handles or directory
// entries left, disk full, saving a file opened for reading) set the
// document's FileErrorStop, which the caller clears before its file work
// and tests after it.

#include <string_view>

class CFileException;
struct OrvexDoc_struct;

// True when nothing was reported (no cause, or no main frame). While an
// output run is active the text goes to the run's error list, else to a box
// (some causes ask a question whose Yes to All / Ignore All lasts).
bool ShowFileExceptionMessage(OrvexDoc_struct* doc, const CFileException& exception, std::u16string_view fileName);
// Always a box with the stop icon.
void ShowArchiveExceptionMessage(OrvexDoc_struct* doc, int cause, std::u16string_view fileName);
