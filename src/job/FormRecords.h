#pragma once

// Setting up and emptying the form records of a job.

#include <string_view>

struct _form_record;

// Empties the record's object copies, fonts and colours.
void ResetFormRecordArrays(_form_record& record);

// The record cleared to its defaults with the file-name parts of the two
// paths as its names, and no document.
void InitFormRecord(std::u16string_view path, std::u16string_view secondPath, _form_record& record);
