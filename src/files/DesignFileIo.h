#pragma once

// Reading and writing whole design files on disk. A load that meets damage
// reports it, offers the backup when there is one and reads the restored
// file; otherwise the document is left without objects. A save writes the
// new file completely beside the old one before it takes the old one's
// place, keeping the old contents as ".BAK" when backups are on.

#include <cstdint>
#include <string_view>

#include "files/DesignHeader.h"
#include "platform/text/CString.h"

class CDravikDoc;

enum class DesignLoadResult {
    Loaded,
    Restored,   // the backup replaced a damaged file and was read
    Failed,     // reported; the document holds no objects
};

// Reads `path` into the document (view optional).
DesignLoadResult LoadDesignFile(CDravikDoc& doc, const CString& path);

// A file whose opening met a message that would end the program: nothing of
// it is kept, and it is reported as a damaged file.
void RefuseDamagedDesign(CDravikDoc& doc, const CString& path);

// The bytes the document writes as a design file.
std::string DesignFileBytes(CDravikDoc& doc, bool empty = false);

// Writes the document to `path`; false after a reported failure, with the
// previous file untouched.
bool SaveDesignFile(CDravikDoc& doc, const CString& path, bool empty = false);
