#pragma once

// Byte-order marks and the routines through which every reader gets a data
// file: its characters (ReadDataBlock), or its own units to find lines in
// before anything is converted (ReadDataUnits). A Unicode file (UTF-16
// either way, or UTF-8 with or without its mark) is converted once into a
// UTF-16LE working copy that all further reading uses; positions stay byte
// offsets into that copy.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/LineEndFinder.h"
#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;
namespace platform {
class CodePageDecoder;
}

// FF FE, FE FF or EF BB BF at the start of the open file, or no mark and
// bytes that are UTF-8 (platform/text/Utf8Check.h): sets the frame's
// unicodeData and the document's utf16Data and bigEndianData.
bool DetectByteOrderMark(DataFrameState& frame, DataFileState& doc);

// Up to `capacity` characters from the byte `offset` of the data file (or
// its working copy) into `out`; the count of characters, 0 at the end.
// The working copy's mark is never returned. An empty file is reported
// (message 18034) when the first block is read.
int ReadDataBlock(DataFrameState& frame, DataFileState& doc, std::u16string& out, size_t capacity,
                  uint64_t offset, bool preview = false);

// Up to `bytes` bytes of the data file from the byte `offset` into `out`,
// unconverted: a Unicode file's working copy (made when missing) gives its
// 16-bit units, whole ones only, and never its mark. The count of bytes.
size_t ReadDataUnits(DataFrameState& frame, DataFileState& doc, void* out, size_t bytes, uint64_t offset);

// The characters of 8-bit data, through the document's converter of the
// ANSI code page (kept open from record to record). A multi-byte code page
// keeps one character per byte, so that positions hold.
void AppendAnsiDataText(DataFileState& doc, const unsigned char* bytes, size_t count, std::u16string& out);
// That converter of the document's 8-bit data.
platform::CodePageDecoder& AnsiDataDecoder(DataFileState& doc);

// The line ends of the document's delimited data, in the units of the file
// as it is read now; `fixedLength`: lines of the record length.
LineEndFinder MakeDataLineFinder(DataFrameState& frame, DataFileState& doc, bool fixedLength);

// "Unicode UTF-16BE", "Unicode UTF-16LE" or "Unicode UTF-8".
CString GetDataEncodingName(const DataFileState& doc);

// Deletes the working copies in `folder` that a program which has ended
// left there ("TemporaryData_XXXXXX.<process id>.tmp"); those of running
// programs stay. Making a copy in a folder clears that folder first.
void RemoveStaleWorkingCopies(std::u16string_view folder);

// Deletes the working copy (when there is one) and forgets its name.
void RemoveWorkingCopy(DataFrameState& frame);
