#pragma once
// Compresses page content and pictures' samples as they are written. One
// compressor serves every stream of a kind: setting one up per stream (as
// writing a file does) costs more than compressing a business card's
// content.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pdfmodule {

class Deflater {
public:
    // How hard a compressor looks for repeats. Page content, written for
    // every card, takes the lightest level: on a sheet of cards it compresses
    // in under half the time of the default level for 7 to 10% more bytes
    // (the levels between saved a fifth of the time at most). Pictures,
    // compressed once a run, take the default level.
    enum class Effort { PageContent, Picture };

    explicit Deflater(Effort effort);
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
