// The file that keeps the measured installed families between runs: read
// back whole, and refused (so measured again) when it is cut short, changed,
// of another format or written for other fonts.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/fonts/InstalledFonts.h"
#include "platform/text/FixedField.h"
#include "resources/DeviceFontCache.h"
#include "resources/device_font_cache_header.h"

namespace {

// Makes an entry like a measured one, without a real font. Each code from 32 to 255 gets a width
// of its own, the base plus the code: with base 100, code 65 is 165 wide. A shifted or swapped
// width therefore shows.
device_font_entry MeasuredEntry(std::u16string_view face, uint16_t width)
{
    device_font_entry entry;
    platform::CopyToField(entry.record.faceName, face);
    platform::CopyToField(entry.definition.faceName, face);
    entry.record.kind = kDeviceFontRecordKind;
    entry.kind = platform::kTrueTypeFontType;
    entry.definition.firstChar = 32;
    entry.definition.lastChar = 255;
    for (int c = 32; c < 256; ++c)
        entry.widths[c] = static_cast<uint16_t>(width + c);
    // Copied last, once the definition is filled in, so that both copies in the entry agree.
    entry.record.definition = entry.definition;
    return entry;
}

const std::vector<device_font_entry> kDeviceFontCacheEntries = {MeasuredEntry(u"Liberation Sans", 100),
                                                                 MeasuredEntry(u"Liberation Mono", 200)};

TEST(DeviceFontCache, ReadsBackTheEntriesItWasWrittenWith)
{
    const auto read = ReadDeviceFontCache(DeviceFontCacheBytes("fonts A", kDeviceFontCacheEntries), "fonts A");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), kDeviceFontCacheEntries.size());
    // The sizes are asserted equal first, so the comparison stays inside both arrays.
    EXPECT_EQ(std::memcmp(read->data(), kDeviceFontCacheEntries.data(), sizeof(device_font_entry) * read->size()), 0);
    // A cache without entries is still a valid one. It comes back as a present but empty list,
    // which differs from the missing result of a refusal.
    const auto none = ReadDeviceFontCache(DeviceFontCacheBytes("fonts A", {}), "fonts A");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

struct DamagedCacheCase {
    const char* what;
    // Takes the bytes of a good cache and returns those to be read. Some cases ignore the argument
    // and make their bytes afresh.
    std::function<std::string(std::string)> damage;
};

class DeviceFontCacheDamage : public ::testing::TestWithParam<DamagedCacheCase> {};

TEST_P(DeviceFontCacheDamage, IsNotTrusted)
{
    const std::string bytes = GetParam().damage(DeviceFontCacheBytes("fonts A", kDeviceFontCacheEntries));
    EXPECT_FALSE(ReadDeviceFontCache(bytes, "fonts A"));
}

std::string Flipped(std::string bytes, size_t at)
{
    // Turns over a single bit, so the byte differs from before whatever it was.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

// A head whose counts are changed and whose checksum matches its body.
std::string WithCounts(std::string bytes, uint64_t keyBytes, uint64_t entryCount)
{
    // The head is copied out and back because the bytes of a string need not be aligned for the
    // struct.
    device_font_cache_header head;
    std::memcpy(&head, bytes.data(), sizeof head);
    head.keyBytes = keyBytes;
    head.entryCount = entryCount;
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes;
}

// The key "fonts A" has 7 bytes and two entries are written, so 7 and 2 are the true counts. The
// huge ones are chosen to overflow: 2^61 entries of 8 bytes or more do not fit in 64 bits, and a
// key length of 2^64 - 6 wraps round once 6 or more is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceFontCacheDamage,
    ::testing::Values(
        DamagedCacheCase{"empty", [](std::string) { return std::string(); }},
        DamagedCacheCase{"head only", [](std::string b) { return b.substr(0, sizeof(device_font_cache_header)); }},
        DamagedCacheCase{"last byte cut", [](std::string b) { return b.substr(0, b.size() - 1); }},
        DamagedCacheCase{"half an entry cut", [](std::string b) { return b.substr(0, b.size() - 760); }},
        DamagedCacheCase{"a byte added", [](std::string b) { return b + '\0'; }},
        DamagedCacheCase{"other magic", [](std::string b) { return Flipped(b, 0); }},
        DamagedCacheCase{"other version", [](std::string b) { return Flipped(b, 8); }},
        DamagedCacheCase{"other entry size", [](std::string b) { return Flipped(b, 12); }},
        DamagedCacheCase{"a width changed", [](std::string b) { return Flipped(b, b.size() - 200); }},
        DamagedCacheCase{"a key byte changed", [](std::string b) { return Flipped(b, sizeof(device_font_cache_header)); }},
        DamagedCacheCase{"one entry more counted", [](std::string b) { return WithCounts(b, 7, 3); }},
        DamagedCacheCase{"a huge count", [](std::string b) { return WithCounts(b, 7, uint64_t{1} << 61); }},
        DamagedCacheCase{"a huge key", [](std::string b) { return WithCounts(b, ~uint64_t{0} - 5, 2); }},
        DamagedCacheCase{"written for other fonts",
                         [](std::string) { return DeviceFontCacheBytes("fonts B", kDeviceFontCacheEntries); }},
        DamagedCacheCase{"an entry no measuring makes", [](std::string) {
                             std::vector<device_font_entry> entries = kDeviceFontCacheEntries;
                             // The file is written afresh with this entry in it, so it is complete
                             // and consistent, and the kind of the entry is the one reason left to
                             // refuse it.
                             entries[1].kind = kDeviceFontAlias;
                             return DeviceFontCacheBytes("fonts A", entries);
                         }}),
    [](const ::testing::TestParamInfo<DamagedCacheCase>& info) {
        // GoogleTest does not take spaces in the name of a parameterised test, so just letters and
        // digits are kept: "a width changed" becomes awidthchanged. Labels must still differ after
        // that, since test names have to be unique.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

// The key names this build and these fonts, and the TrueType choice that
// decides which families are measured.
TEST(DeviceFontCache, KeyHoldsTheTrueTypeChoice)
{
    // The same choice must give the same key each time, or a cache just written would be refused
    // on the next read. The other choice must give a different key.
    const std::string key = DeviceFontCacheKey(false);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(DeviceFontCacheKey(false), key);
    EXPECT_NE(DeviceFontCacheKey(true), key);
}

}  // namespace
