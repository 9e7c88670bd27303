#pragma once

// The embedded-resources section at the end of a design file's header. The
// writer writes an empty section; the reader steps over the font pack, the
// image pack and the data entry without writing anything anywhere.
// TODO(files): packing and unpacking the packs is later work.

#include <cstdint>

class CArchive;

// Flags 0 or 3; bit 0: resources follow.
inline constexpr uint16_t kEmbeddedResources = 0x1;

struct EmbeddedSectionSummary {
    uint16_t flags = 0;
    uint16_t fontCount = 0;
    uint16_t imageCount = 0;
    uint64_t skippedBytes = 0;
};

void WriteEmbeddedResourcesSection(CArchive& archive);
// `withDataEntry`: the document uses a data file with a file of its own.
EmbeddedSectionSummary SkipEmbeddedResourcesSection(CArchive& archive, bool withDataEntry);
