#include <gtest/gtest.h>

#include <fstream>

#include "core/CCrypto.h"
#include "core/CoreFixture.h"
#include "core/FileDigest.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/PassphraseCipher.h"

namespace {

class CipherAndDigest : public CoreFixture {};

TEST_F(CipherAndDigest, StringsRoundTripThroughANewObjectWithTheSamePassphrase)
{
    for (const CString& text : {CString(u"secret \u00E9\u4E2D value"), CString()}) {
        std::vector<uint8_t> bytes;
        {
            CCrypto writer;
            ASSERT_TRUE(writer.DeriveKey(u"pass phrase"));
            ASSERT_TRUE(writer.EncryptString(text, bytes));
        }
        EXPECT_EQ(bytes.size() % 8, 0u);
        CCrypto reader;
        ASSERT_TRUE(reader.DeriveKey(u"pass phrase"));
        CString back = u"unchanged";
        ASSERT_TRUE(reader.DecryptToString(bytes, back));
        EXPECT_EQ(back, text);
    }
}

TEST_F(CipherAndDigest, DecipheringNeedsTheKey)
{
    CCrypto writer;
    writer.DeriveKey(u"one");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.EncryptString(u"abc", bytes));
    CCrypto reader;
    CString text = u"unchanged";
    EXPECT_FALSE(reader.DecryptToString(bytes, text));
    EXPECT_EQ(text, u"unchanged");
    EXPECT_FALSE(reader.EncryptString(u"abc", bytes));
}

// The platform cipher's own vectors pin RC2 and the key derivation against
// an independent implementation; this vector was made with them and pins
// what CCrypto adds: the string in the framework's archive form (wide
// marker FF FE FF, length, UTF-16LE), checked by deciphering it apart.
TEST_F(CipherAndDigest, KnownAnswerOfAStoredString)
{
    CCrypto crypto;
    ASSERT_TRUE(crypto.DeriveKey(u"Torvanis passphrase"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(crypto.EncryptString(u"Secret", bytes));
    EXPECT_EQ(platform::HexLower(bytes), "80a95e1d52db8cb508af7730d2b02aeae08d148fd896b1dd");

    platform::PassphraseCipher cipher;
    cipher.DeriveKey(u"Torvanis passphrase");
    const auto plain = cipher.Decrypt(bytes);
    ASSERT_TRUE(plain);
    EXPECT_EQ(platform::HexLower(*plain), "fffeff06530065006300720065007400");
}

TEST_F(CipherAndDigest, DigestOfAnEmptyAndOfAMissingFile)
{
    std::ofstream(Path("empty.bin"), std::ios::binary).close();
    EXPECT_EQ(FileSha1Hex(WidePath("empty.bin")), CString(u"da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_FALSE(FileSha1Hex(WidePath("missing.bin")));
}

}  // namespace
