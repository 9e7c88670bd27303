/*
 * Computes SHA-1 and MD5 through the function table that Nettle() returns and writes hashes as
 * hexadecimal text. Each hash runs init, update and digest on a context local to the call, so
 * calls share no hash state. FileSha1Hex feeds one context block by block, which gives the same
 * hash as one update over the whole contents.
 */
#include "platform/crypto/Digest.h"

#include "platform/crypto/NettleLibrary.h"

#include <fstream>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kFileBlock = 16000;

}  // namespace

Sha1Digest Sha1(std::span<const std::uint8_t> bytes) {
    sha1_ctx ctx;
    Nettle().sha1Init(&ctx);
    Nettle().sha1Update(&ctx, bytes.size(), bytes.data());
    Sha1Digest digest;
    Nettle().sha1Digest(&ctx, digest.size(), digest.data());
    return digest;
}

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    Nettle().md5Init(&ctx);
    Nettle().md5Update(&ctx, bytes.size(), bytes.data());
    Md5Digest digest;
    Nettle().md5Digest(&ctx, digest.size(), digest.data());
    return digest;
}

std::string HexLower(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // 0xA7 gives 'a' and then '7'.
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::string Sha1Hex(std::span<const std::uint8_t> bytes) { return HexLower(Sha1(bytes)); }

std::string Sha1Hex(std::string_view bytes) {
    return Sha1Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> FileSha1Hex(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    sha1_ctx ctx;
    Nettle().sha1Init(&ctx);
    std::vector<char> block(kFileBlock);
    while (file) {
        file.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = file.gcount();
        // The last read usually comes up short and fails the stream, yet its bytes count: 40000
        // bytes go in as 16000, 16000 and 8000.
        if (got > 0)
            Nettle().sha1Update(&ctx, static_cast<std::size_t>(got), reinterpret_cast<const std::uint8_t*>(block.data()));
    }
    // Reaching the end sets only the eof and fail bits; the bad bit means a real read error.
    if (file.bad()) return std::nullopt;
    Sha1Digest digest;
    Nettle().sha1Digest(&ctx, digest.size(), digest.data());
    return HexLower(digest);
}

}  // namespace platform
