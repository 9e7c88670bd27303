#include <gtest/gtest.h>

#include <fstream>

#include "core/CCrypto.h"
#include "core/CoreFixture.h"
#include "core/FileDigest.h"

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

TEST_F(CipherAndDigest, DigestOfAnEmptyAndOfAMissingFile)
{
    std::ofstream(Path("empty.bin"), std::ios::binary).close();
    EXPECT_EQ(FileSha1Hex(WidePath("empty.bin")), CString(u"da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_FALSE(FileSha1Hex(WidePath("missing.bin")));
}

}  // namespace
