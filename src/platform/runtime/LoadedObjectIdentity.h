#pragma once

// Which build of a loaded program or library holds a piece of code: what a
// file computed by that code and kept between runs is only valid for.

#include <optional>
#include <string>

namespace platform {

// The file of the loaded object that holds `address` (the program or a
// shared library), its size and modification time, and its build id when
// the linker gave it one; nullopt when the address is in no loaded file.
std::optional<std::string> LoadedObjectIdentity(const void* address);

// The file alone: what two builds of one object share.
std::optional<std::string> LoadedObjectFile(const void* address);

}  // namespace platform
