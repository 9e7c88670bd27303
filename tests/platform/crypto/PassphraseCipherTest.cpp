/*
 * Tests the passphrase cipher from key derivation through encryption to decryption. DeriveKey has
 * to run before Encrypt or Decrypt, since a cipher without a key refuses both. Fixed vectors pin
 * the exact ciphertext, a round trip between two objects shows that the passphrase is all they
 * need to share, and the last test covers the inputs that must be refused.
 */
#include "platform/crypto/PassphraseCipher.h"

#include "platform/crypto/Digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::HexLower;
using platform::PassphraseCipher;

// The span borrows the string's memory. A temporary, as in Bytes("abc"), lasts just to the end of
// the full expression, so the result must not be stored.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // The bound i + 1 drops an odd last digit: "458" gives the single byte 0x45. Text that does
    // not start as a number makes stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(PassphraseCipher, KeyIsFiveHashBytesAndZeroSalt) {
    // MD5 of the UTF-16LE bytes 61 00 62 00 63 00 is ce1473cf80c6b3fd...
    EXPECT_EQ(HexLower(PassphraseCipher::KeyFromPassphrase(u"abc")), "ce1473cf800000000000000000000000");
}

// Vectors checked against an independent RC2 implementation with a 40-bit
// effective key length.
TEST(PassphraseCipher, KnownAnswersHold) {
    // Padding adds 1 to 8 bytes, so plain lengths 8, 0, 9, 3 and 18 give 16, 8, 16, 8 and 24 bytes
    // of ciphertext. The row with an empty passphrase shows that it still yields a usable key.
    const struct {
        std::u16string passphrase;
        std::string plain;
        const char* cipher;
    } cases[] = {
        {u"Torvanis passphrase", "Secret 1", "4a93ddecf35dc7a09a1cfb235eac34e1"},  // a whole block of padding
        {u"Torvanis passphrase", "", "45d6122033237d29"},
        {u"Torvanis passphrase", "password!", "c33ace9ce0669eb2e0e4c26a15091632"},
        {u"", "abc", "7b0a6ba56e069aeb"},
        {u"Pass\u00e9\u20ac", "0123456789abcdef01", "b9874d0ea5ff137092342641e92e0dc0868bce17678ea933"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipher);
        PassphraseCipher cipher;
        cipher.DeriveKey(c.passphrase);
        const auto encrypted = cipher.Encrypt(Bytes(c.plain));
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(HexLower(*encrypted), c.cipher);
        const auto decrypted = cipher.Decrypt(FromHex(c.cipher));
        ASSERT_TRUE(decrypted);
        EXPECT_EQ(std::string(decrypted->begin(), decrypted->end()), c.plain);
    }
}

TEST(PassphraseCipher, RoundTripsInANewCipherWithTheSamePassphrase) {
    std::string plain;
    // As 7 is odd, the low byte of i * 7 takes all 256 values in the first 256 steps, zero
    // included.
    for (int i = 0; i < 1000; ++i) plain += static_cast<char>(i * 7);
    PassphraseCipher writer;
    writer.DeriveKey(u"shared secret");
    const auto encrypted = writer.Encrypt(Bytes(plain));
    ASSERT_TRUE(encrypted);
    // 1000 is a multiple of 8, so a full block of padding follows and the size is 1008.
    EXPECT_EQ(encrypted->size(), 1000u + 8u - 1000u % 8u);
    PassphraseCipher reader;
    reader.DeriveKey(u"shared secret");
    const auto decrypted = reader.Decrypt(*encrypted);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(std::string(decrypted->begin(), decrypted->end()), plain);
}

TEST(PassphraseCipher, RefusesWithoutKeyOrWithDamagedInput) {
    PassphraseCipher none;
    EXPECT_FALSE(none.HasKey());
    EXPECT_FALSE(none.Encrypt(Bytes("abc")));
    EXPECT_FALSE(none.Decrypt(FromHex("45d6122033237d29")));

    PassphraseCipher cipher;
    cipher.DeriveKey(u"Torvanis passphrase");
    // Even an empty text encrypts to one block, so empty input can't be a valid ciphertext.
    EXPECT_FALSE(cipher.Decrypt({}));
    EXPECT_FALSE(cipher.Decrypt(FromHex("458efb007a6ea0")));                    // not a whole block
    EXPECT_FALSE(cipher.Decrypt(FromHex("458efb007a6ea0d9")));                  // padding destroyed
    PassphraseCipher other;
    other.DeriveKey(u"another passphrase");
    EXPECT_FALSE(other.Decrypt(FromHex("4a93ddecf35dc7a09a1cfb235eac34e1")));  // wrong key
}

}  // namespace
