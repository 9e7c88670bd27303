/*
 * Turns a passphrase into a key and uses it to encrypt and decrypt byte buffers in memory. Both
 * directions build a fresh key schedule and let nettle's CBC routine work in place on a copy of
 * the input, which calls back into EncryptBlocks or DecryptBlocks for the block cipher. The key is
 * the object's only state and has to be derived before either direction gives a result.
 */
#include "platform/crypto/PassphraseCipher.h"

#include "platform/crypto/Digest.h"

#include "platform/crypto/NettleLibrary.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kBlock = ARCTWO_BLOCK_SIZE;
constexpr std::size_t kHashKeyBytes = PassphraseCipher::kEffectiveKeyBits / 8;

arctwo_ctx Schedule(const PassphraseCipher::Key& key) {
    arctwo_ctx ctx;
    Nettle().arctwoSetKeyEkb(&ctx, key.size(), key.data(), PassphraseCipher::kEffectiveKeyBits);
    return ctx;
}

// CBC calls the block cipher through nettle's generic function type.
void EncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    // The cast back is valid only because Encrypt hands CBC the address of an arctwo_ctx.
    Nettle().arctwoEncrypt(const_cast<arctwo_ctx*>(static_cast<const arctwo_ctx*>(ctx)), length, dst, src);
}

void DecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    Nettle().arctwoDecrypt(const_cast<arctwo_ctx*>(static_cast<const arctwo_ctx*>(ctx)), length, dst, src);
}

}  // namespace

PassphraseCipher::Key PassphraseCipher::KeyFromPassphrase(std::u16string_view passphrase) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(passphrase.size() * 2);
    for (const char16_t unit : passphrase) {
        // Splitting by value gives the same bytes on any machine: 'A' (0x0041) becomes 41 00.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const Md5Digest hash = Md5(bytes);
    Key key{};  // the salt bytes stay zero
    std::copy_n(hash.begin(), kHashKeyBytes, key.begin());
    return key;
}

std::optional<std::vector<std::uint8_t>> PassphraseCipher::Encrypt(std::span<const std::uint8_t> plain) const {
    if (!key_) return std::nullopt;
    // Never 0: 5 bytes get three bytes of value 3, and 16 bytes get eight of value 8.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    std::vector<std::uint8_t> data(plain.size() + pad, static_cast<std::uint8_t>(pad));
    std::copy(plain.begin(), plain.end(), data.begin());
    arctwo_ctx ctx = Schedule(*key_);
    // CBC writes the last cipher block back into the vector, so each call starts with its own.
    std::uint8_t iv[kBlock] = {};
    Nettle().cbcEncrypt(&ctx, EncryptBlocks, kBlock, iv, data.size(), data.data(),
                data.data());
    return data;
}

std::optional<std::vector<std::uint8_t>> PassphraseCipher::Decrypt(std::span<const std::uint8_t> cipher) const {
    // Ruling out empty input is also what makes data.back() valid below.
    if (!key_ || cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    std::vector<std::uint8_t> data(cipher.begin(), cipher.end());
    arctwo_ctx ctx = Schedule(*key_);
    std::uint8_t iv[kBlock] = {};
    Nettle().cbcDecrypt(&ctx, DecryptBlocks, kBlock, iv, data.size(), data.data(),
                data.data());
    const std::uint8_t pad = data.back();
    // The range is tested first: the data holds at least one block, so a pad of at most 8 keeps
    // the iterator inside it. A final byte of 3 requires the last three bytes to be 3.
    if (pad == 0 || pad > kBlock ||
        !std::all_of(data.end() - pad, data.end(), [pad](std::uint8_t b) { return b == pad; }))
        return std::nullopt;
    data.erase(data.end() - pad, data.end());
    return data;
}

}  // namespace platform
