// The installed families kept in the user's cache folder: the next run
// takes the list listing gives, field for field; a file cut short, changed,
// with a field out of range or written for other fonts is listed over and
// replaced.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fonts/KeptInstalledFamilies.h"
#include "fonts/installed_families_cache_header.h"
#include "platform/files/FileContents.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/Utf.h"

namespace {

// Every field of every family, in order.
std::string FamiliesText(const std::vector<platform::InstalledFontFamily>& families)
{
    // One line per family, with '|' between the fields and '#' before the face index, so a failed
    // comparison shows where two lists part. Flags print as 1 or 0: the "|1|0|1|" looked for below
    // reads as fixedPitch 1, charset 0 and pitchAndFamily 1.
    std::string text;
    for (const platform::InstalledFontFamily& f : families)
        text += platform::Utf16ToUtf8(f.face) + "|" + platform::Utf16ToUtf8(f.fullName) + "|" +
                platform::Utf16ToUtf8(f.style) + "|" + std::to_string(static_cast<int>(f.format)) + "|" +
                std::to_string(f.fontType) + "|" + std::to_string(f.fixedPitch) + "|" + std::to_string(f.charset) +
                "|" + std::to_string(f.pitchAndFamily) + "|" + f.file.path + "#" + std::to_string(f.file.faceIndex) +
                "|" + f.file.family + "|" + f.file.style + "|" + std::to_string(static_cast<int>(f.file.format)) +
                "|" + std::to_string(f.file.exact) + "\n";
    return text;
}

// Takes one cache file through its life: the first call finds none, lists the fonts and writes it;
// the second finds it sound; the third meets a shortened file, lists again and writes it anew. The
// lists must agree each time, so the checks on the file itself are what show that it was written
// and repaired.
TEST(KeptInstalledFamilies, TheNextRunTakesTheListListingGivesAndADamagedFileIsListedOver)
{
    // The process id keeps runs at the same time apart, and remove_all clears what an earlier run
    // with the same id left, so the first call starts without a file. The folder is not made here:
    // the call under test has to create it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvanis-kept-families-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const CString file = platform::FromOsPath((folder / "installed-families.cache").string());
    const platform::FontResolver& resolver = platform::SystemFontResolver();
    const std::string listed = FamiliesText(platform::ListInstalledFamilies(resolver));
    ASSERT_FALSE(listed.empty());
    // A family of fixed pitch, so that the fields read from the faces are shown kept.
    EXPECT_NE(listed.find("|1|0|1|"), std::string::npos);

    EXPECT_EQ(FamiliesText(ListInstalledFamiliesKept(resolver, file)), listed);
    const auto written = platform::ReadFileBytes(file);
    ASSERT_TRUE(written);
    // Equal lists cannot tell a kept list from a fresh one, so the file is also read directly,
    // with the key of these fonts.
    ASSERT_TRUE(ReadInstalledFamilies(*written, InstalledFamiliesKey(resolver)));
    EXPECT_EQ(FamiliesText(ListInstalledFamiliesKept(resolver, file)), listed);

    // Cuts three bytes off the end. The temporary stream closes with this statement, so the next
    // call sees the shortened file.
    std::ofstream(folder / "installed-families.cache", std::ios::binary | std::ios::trunc)
        << written->substr(0, written->size() - 3);
    EXPECT_EQ(FamiliesText(ListInstalledFamiliesKept(resolver, file)), listed);
    // Writing the same families must give the same bytes, so the repaired file equals the first
    // one exactly.
    EXPECT_EQ(platform::ReadFileBytes(file), written);
    std::filesystem::remove_all(folder);
}

// The text in what also becomes the test's name. damage receives the sound file and returns the
// bytes to be refused; it may ignore its input and build a file of its own.
struct DamagedFamiliesCase {
    const char* what;
    std::function<std::string(std::string)> damage;
};

class KeptInstalledFamiliesDamage : public ::testing::TestWithParam<DamagedFamiliesCase> {};

// One family has its file fields filled and the other stays mostly at its defaults, so both set
// and empty fields pass through the format.
std::vector<platform::InstalledFontFamily> TwoFamilies()
{
    std::vector<platform::InstalledFontFamily> families(2);
    families[0].face = families[0].fullName = u"Liberation Sans";
    families[0].file = {"/fonts/LiberationSans-Regular.ttf", 0, "Liberation Sans", "Regular",
                        platform::FontFormat::TrueType, true};
    families[1].face = u"Nimbus Mono PS";
    families[1].fixedPitch = true;
    return families;
}

TEST_P(KeptInstalledFamiliesDamage, IsNotTrusted)
{
    // The undamaged bytes must read back first; otherwise a reader that refused everything would
    // pass each case.
    const std::string sound = InstalledFamiliesBytes("fonts A", TwoFamilies());
    ASSERT_EQ(FamiliesText(*ReadInstalledFamilies(sound, "fonts A")), FamiliesText(TwoFamilies()));
    EXPECT_FALSE(ReadInstalledFamilies(GetParam().damage(sound), "fonts A"));
}

std::string FlippedFamiliesByte(std::string bytes, size_t at)
{
    // XOR flips one bit, so the byte is sure to differ whatever it held: 'a' (0x61) becomes 'e'
    // (0x65).
    bytes[at] = static_cast<char>(bytes[at] ^ 0x04);
    return bytes;
}

// A sound file (head and checksum) around the families changed by `edit`.
std::string Rewritten(const std::function<void(std::vector<platform::InstalledFontFamily>&)>& edit)
{
    // The checksum is worked out over the changed families, so it cannot be what refuses the file;
    // the check on the field itself has to.
    std::vector<platform::InstalledFontFamily> families = TwoFamilies();
    edit(families);
    return InstalledFamiliesBytes("fonts A", families);
}

// The earlier cases change the length or a single byte of a sound file. The last four carry a
// matching checksum, so they reach the other checks: the key, the ranges of the fields and the
// count.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptInstalledFamiliesDamage,
    ::testing::Values(
        DamagedFamiliesCase{"empty", [](std::string) { return std::string(); }},
        DamagedFamiliesCase{"head only", [](std::string b) { return b.substr(0, sizeof(installed_families_cache_header)); }},
        DamagedFamiliesCase{"last byte cut", [](std::string b) { return b.substr(0, b.size() - 1); }},
        DamagedFamiliesCase{"a byte added", [](std::string b) { return b + 'x'; }},
        DamagedFamiliesCase{"other magic", [](std::string b) { return FlippedFamiliesByte(b, 1); }},
        DamagedFamiliesCase{"other version", [](std::string b) { return FlippedFamiliesByte(b, 8); }},
        DamagedFamiliesCase{"a reserved byte set", [](std::string b) { return FlippedFamiliesByte(b, 13); }},
        DamagedFamiliesCase{"a name changed", [](std::string b) { return FlippedFamiliesByte(b, b.size() - 40); }},
        DamagedFamiliesCase{"written for other fonts",
                            [](std::string) { return InstalledFamiliesBytes("fonts B", TwoFamilies()); }},
        DamagedFamiliesCase{"a format out of range", [](std::string) {
                                return Rewritten([](auto& f) { f[1].format = static_cast<platform::FontFormat>(9); });
                            }},
        DamagedFamiliesCase{"a negative face index",
                            [](std::string) { return Rewritten([](auto& f) { f[0].file.faceIndex = -1; }); }},
        DamagedFamiliesCase{"a count beyond the file", [](std::string) {
                                std::string b = InstalledFamiliesBytes("fonts A", TwoFamilies());
                                // The count follows the key; the checksum is set again over it.
                                const size_t count = sizeof(installed_families_cache_header) + 7;
                                // Claims nine families where only two follow.
                                b[count] = 9;
                                installed_families_cache_header head;
                                // Copied out and back with memcpy, as the string's bytes need not
                                // be aligned for the header struct.
                                std::memcpy(&head, b.data(), sizeof head);
                                // Repeats the writer's checksum, 64-bit FNV-1a: XOR first, then
                                // multiply, wrapping at 64 bits. It has to agree with the
                                // writer's, or this case would be refused for its checksum and the
                                // count would go untested.
                                uint64_t hash = 0xcbf29ce484222325ull;
                                // Starts behind the header, which holds the checksum itself.
                                for (size_t i = sizeof head; i < b.size(); ++i) {
                                    // Without the cast a byte of 0x80 or more could be
                                    // sign-extended and change the upper 56 bits of the hash as
                                    // well.
                                    hash ^= static_cast<unsigned char>(b[i]);
                                    hash *= 0x100000001b3ull;
                                }
                                head.checksum = hash;
                                std::memcpy(b.data(), &head, sizeof head);
                                return b;
                            }}),
    [](const ::testing::TestParamInfo<DamagedFamiliesCase>& info) {
        // Test names cannot hold blanks, so only letters and digits are kept: "last byte cut"
        // becomes lastbytecut. Names have to be unique, so two cases must not differ in blanks
        // alone.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

}  // namespace
