#pragma once
// Compresses page content as it is written. One compressor serves every
// stream of a document: setting one up per stream (as writing a file does)
// costs more than compressing a business card's content.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pdfmodule {

class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The data in zlib format; nothing when compression failed.
    std::optional<std::string> Compress(std::string_view data);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pdfmodule
