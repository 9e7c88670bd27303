/*
 * Serves typed settings from a copy in memory that is read from an ini file at first use. Each
 * change is a small function: Apply runs it on the copy, keeps it as pending if it changed
 * something, and outside a batch saves at once. Save does not write the copy out; it reads the
 * file again under a lock, replays the pending edits over it and writes the result, so that
 * changes saved by other programs survive. Pending edits are cleared only by a successful save or
 * by a change of the file's location.
 */
#include "platform/profile/ProfileStore.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/files/UniqueFd.h"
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
    // Checked after the replacement: "A/B" has become "A_B" by now, while a bare ".." becomes "_"
    // and so cannot lead out of the parent folder.
    if (component.empty() || component == u"." || component == u"..")
        component = u"_";
    return component;
}

// Another program saving the same file holds the lock for a moment; one that
// hangs does not keep this one from saving.
constexpr auto kProfileLockPatience = std::chrono::seconds(5);
// A blocking flock has no time limit, so the lock is tried without blocking at this interval,
// about 500 times at most within the patience above.
constexpr auto kProfileLockPoll = std::chrono::milliseconds(10);

// The lock is taken on the file's folder, which the atomic rewrite leaves
// in place, so no lock file lies beside the settings.
UniqueFd LockProfileFolder(const CString& folder)
{
    // The lock belongs to this open descriptor and ends when it is closed, so the caller must keep
    // the result for as long as it needs the lock.
    UniqueFd fd(::open(ToOsPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen())
        return fd;
    const auto until = std::chrono::steady_clock::now() + kProfileLockPatience;
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere or an interrupted call is tried again until the time is up;
        // another error ends the wait at once. In both cases the open descriptor is returned
        // without the lock, and saving goes on.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(kProfileLockPoll);
    }
    return fd;
}

ProfileData ReadProfileFile(const CString& path)
{
    // A file that gives no bytes, as before the first save, counts as empty settings.
    const auto text = ReadFileBytes(path);
    return text ? ParseProfileText(*text) : ProfileData();
}

}  // namespace

ProfileStore::ProfileStore(CString applicationName) : application_(std::move(applicationName)) {}

void ProfileStore::SetRegistryKey(std::u16string_view company)
{
    // The company is part of the file's path, so the data read from the former path must be
    // dropped.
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
    // A folder set by SetFolder takes the place of the configuration folder. Company "A/B" and
    // application "C" give A_B/C.ini below it; without a company the file lies directly in the
    // folder.
    CString folder = folder_.value_or(ConfigFolder());
    if (!company_.empty())
        folder = JoinPath(folder, FolderComponent(company_));
    return JoinPath(folder, FolderComponent(application_) + u".ini");
}

void ProfileStore::Reload()
{
    data_.reset();
    // Edits not yet saved were meant for the former file and are dropped with its data, so they
    // cannot end up in the new one.
    pending_.clear();
}

ProfileData& ProfileStore::Data() const
{
    // Read at first use and then kept, so what another program writes later is seen only after a
    // Reload or a successful save.
    if (!data_)
        data_ = ReadProfileFile(FilePath());
    return *data_;
}

int ProfileStore::GetProfileInt(std::u16string_view section, std::u16string_view entry, int defaultValue) const
{
    const auto value = Data().Find(section, entry);
    if (!value)
        return defaultValue;
    if (const auto* number = std::get_if<int32_t>(&*value))
        return *number;
    // A string such as "12" is read as a number; text that does not parse, and a block of bytes,
    // give the default.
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
    // The reverse of GetProfileInt: a stored integer is returned as text, while bytes give the
    // default.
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
    // Unlike the other two readers, this one converts nothing: an integer or a string counts as no
    // value.
    if (const auto* bytes = std::get_if<ProfileBytes>(&*value))
        return *bytes;
    return std::nullopt;
}

bool ProfileStore::WriteProfileInt(std::u16string_view section, std::u16string_view entry, int value)
{
    // The edit can stay pending long after this call, so it holds its own copies of the names
    // instead of views into the caller's text.
    return Apply([section = CString(section), entry = CString(entry), value](ProfileData& data) {
        return data.Set(section, entry, static_cast<int32_t>(value));
    });
}

bool ProfileStore::WriteProfileString(std::u16string_view section, std::u16string_view entry,
                                      std::u16string_view value)
{
    return Apply([section = CString(section), entry = CString(entry), value = CString(value)](ProfileData& data) {
        // The value is copied, not moved, because the same edit runs first on the memory copy and
        // again in each attempt to save.
        return data.Set(section, entry, value);
    });
}

bool ProfileStore::WriteProfileBinary(std::u16string_view section, std::u16string_view entry,
                                      std::span<const uint8_t> value)
{
    return Apply([section = CString(section), entry = CString(entry),
                  value = ProfileBytes(value.begin(), value.end())](ProfileData& data) {
        return data.Set(section, entry, value);
    });
}

bool ProfileStore::DeleteEntry(std::u16string_view section, std::u16string_view entry)
{
    return Apply([section = CString(section), entry = CString(entry)](ProfileData& data) {
        // Erasing an entry the memory copy does not have is no change, so nothing becomes pending
        // and the call still succeeds.
        return data.Erase(section, entry);
    });
}

bool ProfileStore::DeleteSection(std::u16string_view section)
{
    return Apply([section = CString(section)](ProfileData& data) { return data.EraseSection(section); });
}

CStringArray ProfileStore::EntryNames(std::u16string_view section) const
{
    return Data().EntryNames(section);
}

// An unchanged store is saved only when an earlier save failed.
bool ProfileStore::Apply(Edit edit)
{
    // The memory copy changes at once, even in a batch or when the save then fails, so readers see
    // the new value straight away.
    if (edit(Data()))
        pending_.push_back(std::move(edit));
    if (pending_.empty() || batchDepth_ > 0)
        return true;
    return Save();
}

bool ProfileStore::EndBatch()
{
    // Batches nest, and only the end of the outermost one saves: at depth 2 the first call lowers
    // it to 1 and writes nothing. A call at depth 0 does not go below zero, but still saves what
    // is pending.
    if (batchDepth_ > 0)
        --batchDepth_;
    if (batchDepth_ > 0 || pending_.empty())
        return true;
    return Save();
}

// The file as it stands now, with this store's edits over it.
bool ProfileStore::Save()
{
    const CString path = FilePath();
    const CString folder = PathFolderPart(path);
    // The folder has to exist before it can be locked. This and a failed write leave the pending
    // edits in place, so the next save tries them again.
    if (!CreateFolders(folder))
        return false;
    // Taken before the read and held until the return. If the file were read first, another
    // program could save between the read and the write, and its change would be lost.
    const UniqueFd lock = LockProfileFolder(folder);
    ProfileData merged = ReadProfileFile(path);
    // Replayed in the order they were made, so the last write to an entry wins. If another program
    // has meanwhile stored B=2 and the edit here sets A=1, the file ends up with both.
    for (const Edit& edit : pending_)
        edit(merged);
    // The settings hold the passphrase of the user's job-file passwords.
    if (!WriteFileAtomically(path, FormatProfileText(merged), NewFileAccess::Private))
        return false;
    // Reached only after a successful write; the memory copy now also holds what other programs
    // had saved.
    data_ = std::move(merged);
    pending_.clear();
    return true;
}

}  // namespace platform
