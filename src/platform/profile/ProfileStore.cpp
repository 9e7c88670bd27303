#include "platform/profile/ProfileStore.h"

#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileText.h"
#include "platform/text/Numbers.h"

namespace platform {
namespace {

// A company or application name as one path component: no separator, no
// "." or "..", never empty.
CString FolderComponent(std::u16string_view name)
{
    CString component(name);
    for (char16_t& c : component) {
        if (c == u'/' || c == u'\\' || c == u'\0')
            c = u'_';
    }
    if (component.empty() || component == u"." || component == u"..")
        component = u"_";
    return component;
}

}  // namespace

ProfileStore::ProfileStore(CString applicationName) : application_(std::move(applicationName)) {}

void ProfileStore::SetRegistryKey(std::u16string_view company)
{
    company_ = company;
    Reload();
}

void ProfileStore::SetFolder(std::u16string_view folder)
{
    folder_ = CString(folder);
    Reload();
}

CString ProfileStore::FilePath() const
{
    CString folder = folder_.value_or(ConfigFolder());
    if (!company_.empty())
        folder = JoinPath(folder, FolderComponent(company_));
    return JoinPath(folder, FolderComponent(application_) + u".ini");
}

void ProfileStore::Reload()
{
    data_.reset();
    unsaved_ = false;
}

ProfileData& ProfileStore::Data() const
{
    if (!data_) {
        const auto text = ReadFileBytes(FilePath());
        data_ = text ? ParseProfileText(*text) : ProfileData();
    }
    return *data_;
}

int ProfileStore::GetProfileInt(std::u16string_view section, std::u16string_view entry, int defaultValue) const
{
    const auto value = Data().Find(section, entry);
    if (!value)
        return defaultValue;
    if (const auto* number = std::get_if<int32_t>(&*value))
        return *number;
    if (const auto* text = std::get_if<CString>(&*value))
        return ParseProfileInt(*text).value_or(defaultValue);
    return defaultValue;
}

CString ProfileStore::GetProfileString(std::u16string_view section, std::u16string_view entry,
                                       std::u16string_view defaultValue) const
{
    const auto value = Data().Find(section, entry);
    if (!value)
        return CString(defaultValue);
    if (const auto* text = std::get_if<CString>(&*value))
        return *text;
    if (const auto* number = std::get_if<int32_t>(&*value))
        return FormatInteger(*number);
    return CString(defaultValue);
}

std::optional<std::vector<uint8_t>> ProfileStore::GetProfileBinary(std::u16string_view section,
                                                                   std::u16string_view entry) const
{
    const auto value = Data().Find(section, entry);
    if (!value)
        return std::nullopt;
    if (const auto* bytes = std::get_if<ProfileBytes>(&*value))
        return *bytes;
    return std::nullopt;
}

bool ProfileStore::WriteProfileInt(std::u16string_view section, std::u16string_view entry, int value)
{
    return Change(Data().Set(section, entry, static_cast<int32_t>(value)));
}

bool ProfileStore::WriteProfileString(std::u16string_view section, std::u16string_view entry,
                                      std::u16string_view value)
{
    return Change(Data().Set(section, entry, CString(value)));
}

bool ProfileStore::WriteProfileBinary(std::u16string_view section, std::u16string_view entry,
                                      std::span<const uint8_t> value)
{
    return Change(Data().Set(section, entry, ProfileBytes(value.begin(), value.end())));
}

bool ProfileStore::DeleteEntry(std::u16string_view section, std::u16string_view entry)
{
    return Change(Data().Erase(section, entry));
}

bool ProfileStore::DeleteSection(std::u16string_view section)
{
    return Change(Data().EraseSection(section));
}

CStringArray ProfileStore::EntryNames(std::u16string_view section) const
{
    return Data().EntryNames(section);
}

// An unchanged store is saved only when an earlier save failed.
bool ProfileStore::Change(bool changed)
{
    if (!changed && !unsaved_)
        return true;
    return Save();
}

bool ProfileStore::Save()
{
    const CString path = FilePath();
    const bool saved = CreateFolders(PathFolderPart(path)) && WriteFileAtomically(path, FormatProfileText(Data()));
    unsaved_ = !saved;
    return saved;
}

}  // namespace platform
