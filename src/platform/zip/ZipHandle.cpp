/*
 * Frees an archive through libzip, which must already be loaded.
 */
#include "platform/zip/ZipHandle.h"

#include "platform/zip/ZipLibrary.h"

namespace platform {

void ZipDiscard::operator()(zip* archive) const { Zip().discard(archive); }

}  // namespace platform
