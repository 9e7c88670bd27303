#pragma once

#include <memory>

struct zip;

namespace platform {

// An open archive, discarded (no changes written) unless closed on purpose.
struct ZipDiscard {
    void operator()(zip* archive) const;
};
using ZipHandle = std::unique_ptr<zip, ZipDiscard>;

}  // namespace platform
