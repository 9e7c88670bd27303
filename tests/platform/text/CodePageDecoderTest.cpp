#include <gtest/gtest.h>

#include "platform/text/CodePage.h"
#include "platform/text/CodePageDecoder.h"

namespace platform {
namespace {

std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// The converter kept open gives what a conversion of its own gives, text
// after text: undefined bytes stand for themselves on single-byte pages,
// a multi-byte page's lead bytes pair with what follows. ASCII runs of
// any length around other bytes decode alike.
TEST(CodePageDecoder, DecodesAsAConversionOfItsOwnTextAfterText)
{
    const std::string texts[] = {EveryByte(),
                                 "caf\xE9 \x80\x81\x8D",
                                 "\x82\xA0\x82\xA2,x",
                                 "\x82",
                                 "",
                                 "00000, texttextcaf\xE9texttext",
                                 "texttextcaf\xE9texttext",
                                 "ab\xE9" "cdefghijkl",
                                 "abcdefghijklmnopqrstuvw\xFC"};
    for (const int page : {1252, 1251, 1253, 437, 850, 28591, 932, 936, kCodePageUtf8}) {
        CodePageDecoder decoder(page);
        for (const std::string& text : texts) {
            std::u16string decoded = u"<";
            decoder.AppendDecoded(text, decoded);
            EXPECT_EQ(decoded, u"<" + CodePageToUtf16(text, page)) << page << " " << text.size();
        }
    }
}

TEST(CodePageDecoder, FindsTheByteOfACharacter)
{
    const CodePageDecoder cp1252(1252);
    EXPECT_EQ(cp1252.ByteOf(u','), ',');
    EXPECT_EQ(cp1252.ByteOf(u'\u00FE'), 0xFE);
    EXPECT_EQ(cp1252.ByteOf(u'\u20AC'), 0x80);
    EXPECT_EQ(cp1252.ByteOf(u'\u0080'), -1);  // 0x80 is the euro sign there
    const CodePageDecoder cp1251(1251);
    EXPECT_EQ(cp1251.ByteOf(u'\u00FE'), -1);
    EXPECT_EQ(cp1251.ByteOf(u'\u044E'), 0xFE);
    // A multi-byte page's data are read one character a byte.
    EXPECT_EQ(CodePageDecoder(932).ByteOf(u'\u00FE'), 0xFE);
}

// Splitting the undecoded bytes of a line at ASCII marks holds only on
// pages where no other byte stands for an ASCII character.
TEST(CodePageDecoder, KnowsThePagesWhoseAsciiBytesAreTheirOwn)
{
    for (const int page : {1252, 1251, 1253, 28591})
        EXPECT_TRUE(CodePageDecoder(page).KeepsAscii()) << page;
    for (const int page : {932, 936, kCodePageUtf8})
        EXPECT_FALSE(CodePageDecoder(page).KeepsAscii()) << page;
}

}  // namespace
}  // namespace platform
