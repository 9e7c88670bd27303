#pragma once

// A whole design file (".dtd"): the header, then ten object sections, each a
// u32 count and the records of its objects as their classes write them.
// One routine writes and reads, by the archive's mode. A damaged file ends
// the load with an archive exception before anything past the damage is
// used; the caller reports it and offers the backup.

#include <cstdint>

#include "files/DesignHeader.h"

class CArchive;
class CDravikDoc;

// Most objects per section.
inline constexpr uint32_t kMaxSectionObjects = 4096;
inline constexpr uint32_t kMaxLogoObjects = 256;
inline constexpr uint32_t kMaxImageObjects = 512;
inline constexpr uint32_t kMaxOmrObjects = 256;
inline constexpr uint32_t kMaxGraphObjects = 256;

// `empty` on store writes the header and ten zero counts.
void SerializeDesignFile(CDravikDoc& doc, CArchive& archive, DesignFileContext& context, bool empty = false);
