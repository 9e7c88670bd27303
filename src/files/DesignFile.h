#pragma once

// A whole design file (".dtd"): the header, then the object sections, each a
// u32 count and the records of its objects as their classes write them, in
// the order of their places (model/DesignFileSections.h).
// One routine writes and reads, by the archive's mode. A damaged file ends
// the load with an archive exception before anything past the damage is
// used; the caller reports it and offers the backup.

#include <cstdint>

#include "files/DesignHeader.h"
#include "model/DesignFileSections.h"

class CArchive;
class CDravikDoc;

// `empty` on store writes the header and a zero count for each section.
void SerializeDesignFile(CDravikDoc& doc, CArchive& archive, DesignFileContext& context, bool empty = false);
