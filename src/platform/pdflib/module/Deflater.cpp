#include "platform/pdflib/module/Deflater.h"

#include <libdeflate.h>

namespace pdfmodule {

struct Deflater::State {
    int level = 0;
    bool made = false;
    libdeflate_compressor* compressor = nullptr;
};

namespace {
// libdeflate's lightest level, and its default.
constexpr int kLightestLevel = 1;
constexpr int kDefaultLevel = 6;
}  // namespace

Deflater::Deflater(Effort effort) : state_(std::make_unique<State>())
{
    // A stream is compressed whole, in one call: a whole-buffer compressor
    // writes it in a half to a third of zlib's time, and at its default
    // level a little smaller than zlib's level 5.
    // Made on first use: an instance that only measures text never
    // compresses, and a compressor's tables take a few hundred kilobytes.
    state_->level = effort == Effort::PageContent ? kLightestLevel : kDefaultLevel;
}

Deflater::~Deflater()
{
    if (state_->compressor != nullptr)
        libdeflate_free_compressor(state_->compressor);
}

std::optional<std::string> Deflater::Compress(std::string_view data)
{
    if (!state_->made) {
        state_->made = true;
        state_->compressor = libdeflate_alloc_compressor(state_->level);
    }
    if (state_->compressor == nullptr)
        return std::nullopt;
    std::string out(libdeflate_zlib_compress_bound(state_->compressor, data.size()), '\0');
    const size_t written =
        libdeflate_zlib_compress(state_->compressor, data.data(), data.size(), out.data(), out.size());
    if (written == 0)
        return std::nullopt;
    out.resize(written);
    return out;
}

}  // namespace pdfmodule
