#pragma once

// The compiled form of a resource set (".ENB" in the user folder): written
// after a fresh compile, read instead of the source while it is current.

#include <cstdint>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The user folder, the document's resource-set name and the extension.
CString CompiledResourceSetPath(const OrvexDoc_struct& doc);
// True when the compiled file and the source in the user folder both exist
// and the compiled file is not older. `path` receives the compiled file's path.
bool IsCompiledResourceSetCurrent(const OrvexDoc_struct& doc, CString& path);
// Writes the compiled file for the source of that time; false (after the
// report) when it could not be written.
bool WriteCompiledResourceSet(OrvexDoc_struct& doc, int64_t sourceTime);
// Rebuilds the resource set from the compiled file when it is current and
// was made from the source of that time; false when the source must be
// parsed (faults of the file are reported, a time mismatch is not).
bool ReadCompiledResourceSet(OrvexDoc_struct& doc, int64_t sourceTime);
