/*
 * Reads one bit of the resource set's first option word; a document with no settings loaded counts
 * as not sharing.
 */
#include "resources/FileSharingOption.h"

#include <cstdint>

#include "model/OrvexDoc_struct.h"
#include "model/ResourceSetHeader.h"
#include "model/ResourceSetState.h"

bool ChecksFileSharing(const OrvexDoc_struct& doc)
{
    constexpr uint32_t kSharedOption = 1u << 23;  // first option word
    const ResourceSetHeader* settings = doc.ResourceNames.set.settings.get();
    return settings && (settings->options & kSharedOption) != 0;
}
