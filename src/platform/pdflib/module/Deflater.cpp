#include "platform/pdflib/module/Deflater.h"

#include <zlib.h>

namespace pdfmodule {

struct Deflater::State {
    z_stream stream{};
    bool ready = false;
};

Deflater::Deflater() : state_(std::make_unique<State>())
{
    // A sheet of symbols repeats itself across tens of kilobytes: the whole
    // window with a lighter search than the default level writes less in
    // about two thirds of the time, and short content loses nothing.
    state_->ready = deflateInit2(&state_->stream, 5, Z_DEFLATED, 15, 7, Z_DEFAULT_STRATEGY) == Z_OK;
}

Deflater::~Deflater()
{
    if (state_->ready)
        deflateEnd(&state_->stream);
}

std::optional<std::string> Deflater::Compress(std::string_view data)
{
    if (!state_->ready || deflateReset(&state_->stream) != Z_OK)
        return std::nullopt;
    z_stream& stream = state_->stream;
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        return std::nullopt;
    out.resize(stream.total_out);
    return out;
}

}  // namespace pdfmodule
