#pragma once

// File-system steps with their reports: length limits of names, removal,
// renaming and moving, modification times and the read-only question.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Resource kinds of file names (also the kinds of the project folders).
enum ResourceKind : int {
    KindUserFolder = 0,
    KindForms = 1,
    KindFonts = 2,
    KindImages = 3,
    KindData = 4,
    KindOutput = 5,
    KindArchive = 10,
    KindController = 14,
};

inline constexpr uint32_t kFileNameLimit = 256;

// True below 256; otherwise shows message 61305 and gives false.
bool CheckFileNameLength(uint32_t length, int kind);
// False below 256; otherwise shows 61305 with 61306 appended and gives true.
bool CheckFileNameLengthOrCancel(uint32_t length, int kind);

// The last modification time in seconds; nothing when unknown.
std::optional<int64_t> GetFileModifiedTime(std::u16string_view path);
// False for an unknown time; else whether the file was modified before it.
bool IsFileOlderThan(std::u16string_view path, std::optional<int64_t> time);

// Bit 0 of RemoveFile's flags: the file is a temporary file (message 10127).
inline constexpr unsigned kRemoveTemporary = 0x1;

// True when the removal failed (a missing file is no failure). The message
// goes into `message` when given, else it is reported as an Error.
bool RemoveFile(OrvexDoc_struct* doc, std::u16string_view path, unsigned flags, CString* message = nullptr);
// True when the renaming failed; reported like RemoveFile.
bool RenameFile(OrvexDoc_struct* doc, std::u16string_view oldPath, std::u16string_view newPath,
                CString* message = nullptr);

// Before a file is rewritten: when it exists, is not empty and "Create
// Backup" is on, it is moved to the base name (else the path without its
// extension) with ".BAK", replacing an older backup. False when a step
// failed; its text is then in `message`.
bool MakeBackupFile(CString* message, std::u16string_view path, std::u16string_view baseName = {});

// True when the file may be written; with `ask`, a read-only file needs the
// user's Yes (or an earlier Yes to All).
bool ConfirmWriteAccess(std::u16string_view path, bool ask);

enum OverwriteAnswer { OverwriteYes, OverwriteYesToAll, OverwriteNo };
OverwriteAnswer AskOverwriteReadOnly(std::u16string_view path);
