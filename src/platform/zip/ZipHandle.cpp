#include "platform/zip/ZipHandle.h"

#include <zip.h>

namespace platform {

void ZipDiscard::operator()(zip* archive) const { zip_discard(archive); }

}  // namespace platform
