#pragma once

// Small routines that keep a design consistent as it is read and written:
// the field-string list, the open mode of a form file, the macro text and
// date carried in the page record's note, font names, and the page's width
// and height ordered by its orientation.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
class CDravikDoc;
class Workspace;
struct MultiUpSettings_record;
struct dataTable;

// The 512-byte 8-bit note of the page record (at record offset 120).
inline constexpr size_t kPageNoteOffset = 120;
inline constexpr size_t kPageNoteBytes = 512;
char* PageRecordNote(MultiUpSettings_record& record);
const char* PageRecordNote(const MultiUpSettings_record& record);

// Drops the field strings that no row of kind 3 or 4 refers to and renumbers
// the references; true when strings remain.
bool PruneFieldStrings(OrvexDoc_struct& doc);

// Read, deny-write, binary for a design file; read, deny-write, text otherwise.
unsigned GetDesignFileOpenMode(std::u16string_view fileName);

// The note as stored: the note, "~", the macro text when it fits and
// "~%m/%d/%Y" of the macro date when that fits too.
void AppendMacroToNote(const OrvexDoc_struct& doc, MultiUpSettings_record& record);
// Takes the macro text and date out of the record's note; the note keeps
// the part before the first "~". A date that is not a real date, or one
// before 1970, leaves the document's macro date unchanged.
void ParseMacroDate(OrvexDoc_struct& doc, MultiUpSettings_record& record, CString& macroText);
// Local midnight of a month/day/year text; nullopt when it is not a date after 1969.
std::optional<int64_t> ParseMonthDayYear(std::u16string_view text);

// Removes one of " Bold Italic", " Bold", " Black", " Italic" (case-sensitive,
// with something before it); returns the length the name had before.
size_t RemoveFontStyleSuffix(CString& name);

// "Courier" or "Arial" followed by "10-8U" and the orientation letter.
CString MakeDefaultPrinterFontName(const OrvexDoc_struct& doc);

// A stored font description as the reader takes it: "micro_f..." becomes
// "MICROTEXT...", an empty one the 10-point Helvetica of the orientation.
CString NormaliseStoredFontName(std::u16string_view name, bool portrait);

// Copies the data file, found in the data folders, into the document's own
// data folder (an existing copy is kept); false when it cannot be found.
bool CopyDataFileToDataFolder(OrvexDoc_struct& doc, std::u16string_view name);

// The job's data file (the data file name in force, file-name part) copied
// from the "Data" folder beside the opened job's file into the document's
// data folder (an existing copy is kept). Nothing without an opened job.
void CopyJobDataToDataFolder(CDravikDoc& doc, Workspace& frame);

// Orders width and height by the orientation flag, refreshes the paper code
// and the sizes in dots; returns the height in dots.
int32_t NormalisePageOrientation(OrvexDoc_struct& doc, MultiUpSettings_record& record);
