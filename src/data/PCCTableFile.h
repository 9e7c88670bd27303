#pragma once

// Carriage-control table files: "<user folder>/<NAME>.PCC", 8-bit text in
// the ANSI code page with CR LF line ends:
//
//   ; PCC Table: name.pcc
//   ;
//   ; Code,Pre-Skip,Print,Post-Skip
//   65,1,T,-2
//
// Codes 128 to 255 are written sign-extended as 32-bit unsigned numbers
// (4294967168 to 4294967295); the reader takes every code modulo 256.

#include <optional>
#include <string>
#include <string_view>

#include "model/PCC_table.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// One line of a table file; nothing for a blank or comment line and for a
// line that ends before its post-skip field.
std::optional<PCC_table> ParsePCCLine(std::string_view line);
// "%u,%d,%c,%d": code, pre-skip, T or F, post-skip.
std::string FormatPCCLine(const PCC_table& row);
// The whole file: the three header lines for `fileName` (lower-cased) and
// one line per row.
std::string FormatPCCFile(std::u16string_view fileName, const OCArray<PCC_table>& rows);

// A table name that can be a file name in the user folder: not empty, no
// folder separators, no drive, not "." or "..".
bool IsPlainPCCTableName(std::u16string_view name);
// The table file of a name: user folder + name + ".PCC".
CString PCCTablePath(std::u16string_view name);

// Reads the user table `name` (upper-cased in place) into `rows`. A
// built-in name gives false and leaves `rows` alone. A missing file is
// offered to the user to locate (copied into the user folder; a file of
// another name becomes the table's name and marks the owner changed on
// load). On a failed read the error is reported and `rows` keep what they
// held.
bool ReadPCCFile(CString& name, OrvexDoc_struct* owner, OCArray<PCC_table>& rows);
// Writes the table file after asking about a read-only file; nothing
// without rows. Failures are reported.
void WritePCCFile(OrvexDoc_struct* owner, std::u16string_view path, const OCArray<PCC_table>* rows);
