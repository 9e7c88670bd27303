#pragma once
// The bytes of face files, read once for the whole process: every library
// instance of a run (the writer's, the walk's and each worker's for text
// widths) makes its faces from the same files, and each reading cost a copy
// and its pages faulted in. The bytes are kept until the process ends, as
// faces made from them point into them; a file changed since it was read is
// read again.
#include <optional>
#include <string_view>

namespace pdfmodule {

// The whole file at `path` as it stands now; nothing when it cannot be read,
// is empty, or the bytes kept already reach their bound (the caller reads a
// copy of its own).
std::optional<std::string_view> SharedFaceFileBytes(const char* path);

}  // namespace pdfmodule
