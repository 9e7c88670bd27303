#pragma once

// Backups of design files: "<stem>.BAK" holds the previous contents of the
// file, "<stem>_corrupt.BAK" the damaged file after a restore.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CArchive;
struct OrvexDoc_struct;

CString BackupPathOf(std::u16string_view designPath);
CString CorruptCopyPathOf(std::u16string_view designPath);

// The backup of a design file (a relative name is taken in the forms
// folder); nothing for another extension than ".dtd" or a missing backup.
std::optional<CString> LocateBackup(const OrvexDoc_struct& doc, std::u16string_view designName);

// Shows the restore dialog; on Restore the damaged file becomes the
// corrupted copy (replacing an older one) and the backup takes its place.
// `archive`, when given, is the archive over the damaged file; its file is
// closed first. True when the backup is now the design file.
bool OfferBackupRestore(OrvexDoc_struct& doc, CArchive* archive, std::u16string_view designPath,
                        std::u16string_view backupPath);

// Keeps the previous contents of `designPath` as its ".BAK" (replacing an
// older one) while the design file itself stays in place. True when there
// was nothing to keep or it was kept; `message` says why not otherwise.
bool KeepDesignBackup(std::u16string_view designPath, CString* message);
