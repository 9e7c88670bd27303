/*
 * Writes an empty embedded-resources section, or steps over a full one so that what follows it in
 * the archive can be read. Nothing is unpacked; the reader returns only the flags, the counts and
 * the number of bytes passed.
 */
#include "files/EmbeddedResourcesFraming.h"

#include <algorithm>
#include <array>

#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"

namespace {

// A file entry: its name, a u32 length and that many bytes, stepped over.
uint64_t SkipFileEntry(CArchive& archive)
{
    (void)ReadArchiveString(archive);
    uint32_t length = 0;
    archive >> length;
    std::array<uint8_t, 4096> chunk{};
    uint64_t left = length;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
        // The archive ended inside the entry, so no later position can be trusted.
        if (archive.Read(chunk.data(), want) != want)
            archive.ThrowArchiveException(CArchiveException::endOfFile);
        left -= want;
    }
    return length;
}

}  // namespace

void WriteEmbeddedResourcesSection(CArchive& archive)
{
    archive << uint16_t{0};
}

EmbeddedSectionSummary SkipEmbeddedResourcesSection(CArchive& archive, bool withDataEntry)
{
    EmbeddedSectionSummary summary;
    archive >> summary.flags;
    if (!(summary.flags & kEmbeddedResources))
        return summary;
    archive >> summary.fontCount;
    // The total covers entry contents only, not names or length fields: packs of 300 and 200 bytes
    // add up to 500.
    if (summary.fontCount != 0)
        summary.skippedBytes += SkipFileEntry(archive);
    archive >> summary.imageCount;
    if (summary.imageCount != 0)
        summary.skippedBytes += SkipFileEntry(archive);
    if (withDataEntry)
        summary.skippedBytes += SkipFileEntry(archive);
    return summary;
}
