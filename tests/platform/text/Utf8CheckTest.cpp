#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8Check.h"

namespace platform {
namespace {

TEST(Utf8Check, TellsUtf8FromCodePageText)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"plain ASCII", "Name,City\r\nSmith,Paris\n", false},
        {"accents", "Nom,Ville\nM\xC3\xBCller,Z\xC3\xBCrich\n", true},
        {"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"code page 1252", "M\xFCller,Z\xFCrich\n", false},
        {"1252 pair that looks like a lead", "caf\xE9 \x80", false},
        {"valid then 1252", "\xC3\xA9 \xE9", false},
        {"truncated at the end", "abc\xC3", false},
        {"truncated three-byte", "abc\xE2\x82", false},
        {"lead without continuation", "\xC3" "a", false},
        {"stray continuation", "a\x80z", false},
        {"overlong two-byte", "\xC0\xAF", false},
        {"overlong C1", "\xC1\xBF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"overlong four-byte", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"F5 lead", "\xF5\x80\x80\x80", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.name;
        // Piece by piece, each sequence split across pieces, the verdict holds.
        Utf8Check check;
        for (const char byte : c.bytes)
            check.Add(std::string_view(&byte, 1));
        EXPECT_EQ(check.IsUtf8(), c.utf8) << c.name << " (byte by byte)";
    }
}

// Long ASCII runs are passed over many bytes at a time: a character beyond
// ASCII is still seen at every place in and after such a run.
TEST(Utf8Check, SeesTheFirstByteBeyondAsciiWhereverItStands)
{
    for (size_t at = 0; at <= 80; ++at) {
        std::string utf8(80, 'a');
        utf8.insert(at, "\xC3\xA9");
        EXPECT_TRUE(IsUtf8Text(utf8)) << "UTF-8 at " << at;
        std::string codePage(80, 'a');
        codePage.insert(at, "\xE9");
        EXPECT_FALSE(IsUtf8Text(codePage)) << "code page 1252 at " << at;
    }
}

}  // namespace
}  // namespace platform
