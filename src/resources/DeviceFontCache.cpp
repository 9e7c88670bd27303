/*
 * Stores measured font entries as one block of bytes: a header, the key, then the entries as they
 * lie in memory. DeviceFontCacheBytes builds the block and ReadDeviceFontCache takes it apart,
 * refusing it unless header, sizes, checksum, key and entries all fit; the load and save functions
 * add the file access. Writer and reader must use the same key, and an empty key turns both
 * loading and saving off.
 */
#include "resources/DeviceFontCache.h"

#include <cstring>
#include <type_traits>

#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/runtime/LoadedObjectIdentity.h"
#include "resources/device_font_cache_header.h"
#include "workspace/SettingsSection.h"
#include "platform/runtime/Fnv1a.h"

// Entries are copied to and from the file with memcpy, so a member that owns memory would come
// back as a dead pointer.
static_assert(std::is_trivially_copyable_v<device_font_entry>);

namespace {

// Far above any real list (a few hundred families): a larger file is not read.
constexpr uint64_t kDeviceFontCacheMaxBytes = 64u << 20;

uint64_t DeviceFontCacheChecksum(std::string_view bytes) { return platform::Fnv1aOf(bytes); }

// Only what measuring makes: an installed family's record of a listed font type.
bool IsMeasuredEntry(const device_font_entry& entry)
{
    return entry.kind >= 1 && entry.kind <= 6 && entry.record.kind == kDeviceFontRecordKind;
}

}  // namespace

CString DeviceFontCachePath()
{
    return platform::JoinPath(platform::JoinPath(platform::CacheFolder(), kProductName), u"installed-fonts.cache");
}

std::string DeviceFontCacheKey(bool noTrueType)
{
    // The address of the measuring function finds the loaded program or library that holds it,
    // which ties the key to the code that measures.
    const std::optional<std::string> program =
        platform::LoadedObjectIdentity(reinterpret_cast<const void*>(&MeasureDeviceFont));
    std::string fonts = platform::SystemFontResolver().ConfigurationKey();
    if (!program || fonts.empty())
        return {};
    // The option is part of the key because it changes which families are measured.
    return *program + (noTrueType ? "\n1\n" : "\n0\n") + fonts;
}

std::string DeviceFontCacheBytes(std::string_view key, const std::vector<device_font_entry>& entries)
{
    std::string body(key);
    const size_t keyEnd = body.size();
    body.resize(keyEnd + entries.size() * sizeof(device_font_entry));
    if (!entries.empty())
        std::memcpy(body.data() + keyEnd, entries.data(), entries.size() * sizeof(device_font_entry));
    device_font_cache_header head;
    head.entryBytes = sizeof(device_font_entry);
    head.keyBytes = key.size();
    head.entryCount = entries.size();
    // Covers the key and the entries but not the header, whose fields are compared one by one on
    // reading.
    head.checksum = DeviceFontCacheChecksum(body);
    std::string bytes(sizeof head, '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes + body;
}

std::optional<std::vector<device_font_entry>> ReadDeviceFontCache(std::string_view bytes, std::string_view key)
{
    device_font_cache_header head;
    const device_font_cache_header expected;
    if (bytes.size() < sizeof head || bytes.size() > kDeviceFontCacheMaxBytes)
        return std::nullopt;
    std::memcpy(&head, bytes.data(), sizeof head);
    if (std::memcmp(head.magic, expected.magic, sizeof head.magic) != 0 || head.version != expected.version ||
        head.entryBytes != sizeof(device_font_entry))
        return std::nullopt;
    const std::string_view body = bytes.substr(sizeof head);
    // Both counts are bounded by the body's size before they are multiplied.
    if (head.keyBytes != key.size() || head.keyBytes > body.size() ||
        head.entryCount > (body.size() - head.keyBytes) / sizeof(device_font_entry) ||
        head.keyBytes + head.entryCount * sizeof(device_font_entry) != body.size())
        return std::nullopt;
    if (DeviceFontCacheChecksum(body) != head.checksum || body.substr(0, key.size()) != key)
        return std::nullopt;
    std::vector<device_font_entry> entries(static_cast<size_t>(head.entryCount));
    if (!entries.empty())
        std::memcpy(entries.data(), body.data() + key.size(), entries.size() * sizeof(device_font_entry));
    // One unexpected entry discards the whole file, so the caller measures anew instead of working
    // with a partial list.
    for (const device_font_entry& entry : entries)
        if (!IsMeasuredEntry(entry))
            return std::nullopt;
    return entries;
}

std::optional<std::vector<device_font_entry>> LoadDeviceFontCache(std::u16string_view path, std::string_view key)
{
    if (key.empty())
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return ReadDeviceFontCache(*bytes, key);
}

void SaveDeviceFontCache(std::u16string_view path, std::string_view key, const std::vector<device_font_entry>& entries)
{
    // A block without a key could not be read back, as loading refuses an empty key.
    if (key.empty())
        return;
    static_cast<void>(platform::CreateFolders(platform::PathFolderPart(path)));
    // The atomic write lets a run that reads at the same time find the old file or the new one,
    // not a part.
    static_cast<void>(platform::WriteFileAtomically(path, DeviceFontCacheBytes(key, entries)));
}
