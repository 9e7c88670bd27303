/*
 * Stores the list of installed font families in a file and takes it back when header, checksum and
 * key all agree. ListInstalledFamiliesKept computes the key, tries the file through
 * ReadInstalledFamilies, and on any failure lists afresh and writes a new file. The bytes are a
 * header, the key, a family count and then the families. WriteFamily and ReadFamily must handle
 * the same fields in the same order, since nothing in the body names them.
 */
#include "fonts/KeptInstalledFamilies.h"

#include <cstring>

#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KeptBytes.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/runtime/LoadedObjectIdentity.h"
#include "fonts/installed_families_cache_header.h"
#include "workspace/SettingsSection.h"
#include "platform/runtime/Fnv1a.h"

namespace {

// Far above any real list: a larger file is not taken.
constexpr std::uint64_t kKeptFamiliesMaxBytes = 64u << 20;
// The least a family takes: fourteen numbers and lengths.
constexpr std::uint64_t kKeptFamilyMinBytes = 14 * 8;

std::uint64_t KeptFamiliesChecksum(std::string_view bytes) { return platform::Fnv1aOf(bytes); }

// Any read past the end or out of range fails the whole list.
using FamiliesWriter = platform::KeptBytesWriter;
using FamiliesReader = platform::KeptBytesReader;

// The highest format accepted on reading, so Other must remain the last enumerator: a list holding
// a format placed after it would be refused.
constexpr std::int64_t kLastFontFormat = static_cast<std::int64_t>(platform::FontFormat::Other);

// Writes fourteen fields, the number that kKeptFamilyMinBytes counts. A field added here must be
// added there, and at the same place in ReadFamily.
void WriteFamily(FamiliesWriter& out, const platform::InstalledFontFamily& family)
{
    out.Text(std::u16string_view(family.face));
    out.Text(std::u16string_view(family.fullName));
    out.Text(std::u16string_view(family.style));
    out.Number(static_cast<std::int64_t>(family.format));
    out.Number(family.fontType);
    out.Number(family.fixedPitch ? 1 : 0);
    out.Number(family.charset);
    out.Number(family.pitchAndFamily);
    out.Text(std::string_view(family.file.path));
    out.Number(family.file.faceIndex);
    out.Text(std::string_view(family.file.family));
    out.Text(std::string_view(family.file.style));
    out.Number(static_cast<std::int64_t>(family.file.format));
    out.Number(family.file.exact ? 1 : 0);
}

bool ReadFamily(FamiliesReader& in, platform::InstalledFontFamily& family)
{
    // Numbers are read into 64-bit locals and checked against their ranges first, so the narrowing
    // casts below lose nothing. The || chain runs from left to right, which makes it the reading
    // order. After a failure `family` may be partly filled, and the caller drops the whole list.
    std::int64_t format = 0, fontType = 0, fixed = 0, charset = 0, pitch = 0, index = 0, fileFormat = 0, exact = 0;
    if (!in.Text(family.face) || !in.Text(family.fullName) || !in.Text(family.style) ||
            !in.Bounded(0, kLastFontFormat, format) || !in.Bounded(0, 0xFFFF, fontType) || !in.Bounded(0, 1, fixed) ||
            !in.Bounded(0, 0xFF, charset) || !in.Bounded(0, 0xFF, pitch) || !in.Text(family.file.path) ||
            !in.Bounded(0, 0x7FFFFFFF, index) || !in.Text(family.file.family) || !in.Text(family.file.style) ||
            !in.Bounded(0, kLastFontFormat, fileFormat) || !in.Bounded(0, 1, exact))
        return false;
    family.format = static_cast<platform::FontFormat>(format);
    family.fontType = static_cast<int>(fontType);
    family.fixedPitch = fixed != 0;
    family.charset = static_cast<std::uint8_t>(charset);
    family.pitchAndFamily = static_cast<std::uint8_t>(pitch);
    family.file.faceIndex = static_cast<int>(index);
    family.file.format = static_cast<platform::FontFormat>(fileFormat);
    family.file.exact = exact != 0;
    return true;
}

}  // namespace

CString InstalledFamiliesCachePath()
{
    return platform::JoinPath(platform::JoinPath(platform::CacheFolder(), kProductName), u"installed-families.cache");
}

std::string InstalledFamiliesKey(const platform::FontResolver& resolver)
{
    // The lister's own address selects the loaded object to identify, so the key follows the
    // binary that contains the listing code.
    const std::optional<std::string> lister = platform::LoadedObjectIdentity(reinterpret_cast<const void*>(&platform::ListInstalledFamilies));
    std::string fonts = resolver.ConfigurationKey();
    // If either half is missing the key is empty, which turns off both reading and writing of the
    // file in ListInstalledFamiliesKept.
    if (!lister || fonts.empty()) return {};
    return *lister + "\n" + fonts;
}

std::string InstalledFamiliesBytes(std::string_view key, const std::vector<platform::InstalledFontFamily>& families)
{
    FamiliesWriter body;
    // The key goes in raw, without a length of its own; `keyBytes` in the header tells where it
    // ends. That is why its size is taken off `bodyBytes` below.
    body.Bytes() = key;
    body.Number(static_cast<std::int64_t>(families.size()));
    for (const platform::InstalledFontFamily& family : families) WriteFamily(body, family);
    installed_families_cache_header head;
    head.keyBytes = key.size();
    head.bodyBytes = body.Bytes().size() - key.size();
    // Covers the key and the families but not the header, whose other fields the reader compares
    // one by one.
    head.checksum = KeptFamiliesChecksum(body.Bytes());
    std::string bytes(sizeof head, '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes + body.Bytes();
}

std::optional<std::vector<platform::InstalledFontFamily>> ReadInstalledFamilies(std::string_view bytes, std::string_view key)
{
    installed_families_cache_header head;
    // A default header carries the magic and version that the file must match.
    const installed_families_cache_header expected;
    if (bytes.size() < sizeof head || bytes.size() > kKeptFamiliesMaxBytes) return std::nullopt;
    std::memcpy(&head, bytes.data(), sizeof head);
    const std::string_view rest = bytes.substr(sizeof head);
    // `keyBytes` is checked against the rest before it is subtracted, as the unsigned difference
    // would otherwise wrap. With 500 bytes after the header and a key of 100, `bodyBytes` must be
    // exactly 400.
    if (std::memcmp(head.magic, expected.magic, sizeof head.magic) != 0 || head.version != expected.version ||
            head.reserved != 0 ||
            head.keyBytes != key.size() || head.keyBytes > rest.size() || head.bodyBytes != rest.size() - head.keyBytes)
        return std::nullopt;
    if (KeptFamiliesChecksum(rest) != head.checksum || rest.substr(0, key.size()) != key) return std::nullopt;
    FamiliesReader in(rest.substr(key.size()));
    // The count is limited by the body's size before the vector is allocated, so a wrong number
    // cannot demand huge memory: a body of 1120 bytes allows at most 1120 / 112 = 10 families.
    std::int64_t count = 0;
    // Each family takes at least its fields' lengths and numbers.
    if (!in.Bounded(0, static_cast<std::int64_t>(head.bodyBytes / kKeptFamilyMinBytes), count)) return std::nullopt;
    std::vector<platform::InstalledFontFamily> families(static_cast<size_t>(count));
    for (platform::InstalledFontFamily& family : families)
        if (!ReadFamily(in, family)) return std::nullopt;
    // Bytes left over after the last family also refuse the file.
    if (!in.AtEnd()) return std::nullopt;
    return families;
}

std::vector<platform::InstalledFontFamily> ListInstalledFamiliesKept(const platform::FontResolver& resolver, std::u16string_view cacheFile)
{
    // Without a cache file the key is not even computed, and the empty key skips both blocks
    // below.
    const std::string key = cacheFile.empty() ? std::string() : InstalledFamiliesKey(resolver);
    if (!key.empty()) {
        if (const auto bytes = platform::ReadFileBytes(cacheFile)) {
            if (auto kept = ReadInstalledFamilies(*bytes, key)) return std::move(*kept);
        }
    }
    std::vector<platform::InstalledFontFamily> families = platform::ListInstalledFamilies(resolver);
    if (!key.empty()) {
        // Failures to create the folder or write the file are ignored on purpose: the list is
        // already complete, and the next run merely has to make it again.
        static_cast<void>(platform::CreateFolders(platform::PathFolderPart(cacheFile)));
        static_cast<void>(platform::WriteFileAtomically(cacheFile, InstalledFamiliesBytes(key, families)));
    }
    return families;
}

