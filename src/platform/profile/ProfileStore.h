#pragma once

// The application's settings store, kept where the registry kept them on
// Windows: a company key, the application's name, sections (such as
// "Version 2.0") and named integer, string and binary values.
//
// The store is one UTF-8 text file, <folder>/<company>/<application>.ini
// (ProfileText.h), where the folder is the user's configuration folder
// unless set. It is read on first use; a missing or unreadable file is an
// empty store. Every write that changes a value rewrites the file atomically
// at once, so each Write... tells whether the value reached the disk; writing
// a value the store already holds costs nothing. Several programs may share
// one file: a write is merged into the file as it stands on the disk (under
// a lock beside it), so what another program wrote meanwhile is kept.
//
// Reading a value of another type: an integer asked for as a string gives its
// decimal text; a string asked for as an integer gives its number when it is
// a decimal number (ParseProfileInt: sign, digits and white space around
// them), else the default; a binary value
// gives the default to both, and only binary values are read as binary.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/profile/ProfileData.h"
#include "platform/text/CString.h"

namespace platform {

class ProfileStore {
public:
    explicit ProfileStore(CString applicationName);

    // The company key; an empty company puts the file straight in the folder.
    void SetRegistryKey(std::u16string_view company);
    // The folder that holds the company folders (tests use a temporary one).
    void SetFolder(std::u16string_view folder);
    CString FilePath() const;

    int GetProfileInt(std::u16string_view section, std::u16string_view entry, int defaultValue) const;
    CString GetProfileString(std::u16string_view section, std::u16string_view entry,
                             std::u16string_view defaultValue = {}) const;
    std::optional<std::vector<uint8_t>> GetProfileBinary(std::u16string_view section,
                                                         std::u16string_view entry) const;

    bool WriteProfileInt(std::u16string_view section, std::u16string_view entry, int value);
    bool WriteProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view value);
    bool WriteProfileBinary(std::u16string_view section, std::u16string_view entry,
                            std::span<const uint8_t> value);

    // Removing what is not there is success.
    bool DeleteEntry(std::u16string_view section, std::u16string_view entry);
    bool DeleteSection(std::u16string_view section);

    // Names of the entries of a section, in the order they were added.
    CStringArray EntryNames(std::u16string_view section) const;

    // Drops what was read, so that the next use reads the file again.
    void Reload();

    // Writes made while a batch is open are seen at once and reach the disk
    // together when the outermost batch ends: one rewrite for a whole set of
    // settings. EndBatch tells whether they reached it.
    void BeginBatch() { ++batchDepth_; }
    bool EndBatch();
    // Puts the writes made so far on the disk now, inside a batch too: for a
    // value that must outlive a crash of the run. True when they reached it.
    bool Flush() { return pending_.empty() || Save(); }

private:
    using Edit = std::function<bool(ProfileData&)>;
    ProfileData& Data() const;
    bool Apply(Edit edit);
    bool Save();

    CString application_;
    CString company_;
    std::optional<CString> folder_;
    mutable std::optional<ProfileData> data_;
    // The edits not yet on the disk, replayed over the file when it is saved.
    std::vector<Edit> pending_;
    int batchDepth_ = 0;
};

// A batch of the store's writes for as long as it lives.
class ProfileBatch {
public:
    explicit ProfileBatch(ProfileStore& store) : store_(store) { store_.BeginBatch(); }
    ~ProfileBatch() { store_.EndBatch(); }
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

private:
    ProfileStore& store_;
};

}  // namespace platform
