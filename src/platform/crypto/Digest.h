#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

using Sha1Digest = std::array<std::uint8_t, 20>;
using Md5Digest = std::array<std::uint8_t, 16>;

Sha1Digest Sha1(std::span<const std::uint8_t> bytes);
Md5Digest Md5(std::span<const std::uint8_t> bytes);

// 40 lower-case hexadecimal digits.
std::string Sha1Hex(std::span<const std::uint8_t> bytes);
std::string Sha1Hex(std::string_view bytes);
// The whole file read in blocks; nothing when it cannot be opened or read.
std::optional<std::string> FileSha1Hex(const std::filesystem::path& path);

// Lower-case hexadecimal digits, two per byte, high digit first.
std::string HexLower(std::span<const std::uint8_t> bytes);

}  // namespace platform
