#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The cipher for stored strings: RC2 in CBC mode with a key derived from a
// passphrase, as the exportable 40-bit RC2 keys of the base cryptographic
// provider were derived:
//   1. MD5 over the passphrase's UTF-16 code units, little-endian, no terminator;
//   2. the key is the first 5 bytes of that hash followed by 11 zero bytes of
//      salt (16 key bytes), expanded with an effective key length of 40 bits;
//   3. CBC with an all-zero initial vector, PKCS#5 padding (1-8 bytes, so a
//      whole block of padding follows a plain text of whole blocks).
class PassphraseCipher {
public:
    static constexpr std::size_t kKeyBytes = 16;
    static constexpr unsigned kEffectiveKeyBits = 40;
    using Key = std::array<std::uint8_t, kKeyBytes>;

    static Key KeyFromPassphrase(std::u16string_view passphrase);

    void DeriveKey(std::u16string_view passphrase) { key_ = KeyFromPassphrase(passphrase); }
    bool HasKey() const { return key_.has_value(); }

    // Nothing without a key; Decrypt also gives nothing for a length that is not
    // a whole number of blocks or for padding that is not valid.
    std::optional<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> plain) const;
    std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    std::optional<Key> key_;
};

}  // namespace platform
