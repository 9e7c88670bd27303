/*
 * Reads a design file from disk into a document and writes one back, turning failures into
 * messages and results. Loading repeats single readings until one succeeds or fails for good: a
 * restart asks for another, and a damaged file may first be replaced by its backup. Saving builds
 * the whole file in memory, then keeps the backup if wanted, then replaces the file, so that a
 * failed serialisation leaves the design file untouched.
 */
#include "files/DesignFileIo.h"

#include <new>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "model/DocumentServices.h"
#include "model/FileExceptionMessages.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "files/DesignBackups.h"
#include "files/DesignFile.h"
#include "files/DesignFileStrings.h"
#include "files/DesignFormSettings.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CFile.h"
#include "platform/archive/CMemFile.h"
#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <cstring>

namespace {

enum class ReadOutcome { Read, Again, Declined, ArchiveFailure, FileFailure };

struct ReadAttempt {
    ReadOutcome outcome = ReadOutcome::Read;
    int cause = 0;
};

// File errors are shown here, whereas an archive error is only handed back, since LoadDesignFile
// may still cure it by restoring the backup. The file is closed when the call returns, before a
// backup takes its place.
ReadAttempt ReadOnce(CDravikDoc& doc, const CString& path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, GetDesignFileOpenMode(path), &error)) {
        error.m_strFileName = path;
        ShowFileExceptionMessage(&doc, error, path);
        return {ReadOutcome::FileFailure, error.m_cause};
    }
    try {
        CArchive archive(&file, CArchive::load, 4096);
        DesignFileContext context;
        context.path = path;
        SerializeDesignFile(doc, archive, context);
        archive.Close();
        if (context.restart)
            return {ReadOutcome::Again};
        if (context.declined)
            return {ReadOutcome::Declined};
        return {};
    } catch (const CArchiveException& e) {
        return {ReadOutcome::ArchiveFailure, e.m_cause};
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(&doc, e, path);
        return {ReadOutcome::FileFailure, e.m_cause};
    }
}

constexpr int kMaxReadings = 8;

// Nothing of a damaged file is kept.
void DropPartialLoad(CDravikDoc& doc)
{
    doc.DeleteAllObjects(false);
    doc.DataBoxTexts.clear();
}

}  // namespace

DesignLoadResult LoadDesignFile(CDravikDoc& doc, const CString& path)
{
    bool restored = false;
    // The missing-resources pass asks for at most a few readings: after a
    // change, and once more leaving out what is still missing.
    int readings = 0;
    for (;;) {
        const ReadAttempt attempt = ReadOnce(doc, path);
        if (attempt.outcome == ReadOutcome::Read) {
            // The next form gets its own missing-resources pass.
            if (Workspace* frame = GetWorkspace())
                frame->m_MissingResourcesChecked = false;
            return restored ? DesignLoadResult::Restored : DesignLoadResult::Loaded;
        }
        // The first seven restarts lead to another reading; the eighth brings readings to 8 and
        // falls through to a failed load.
        if (attempt.outcome == ReadOutcome::Again && ++readings < kMaxReadings) {
            doc.DeleteAllObjects(false);
            continue;
        }
        // Also clears the document for the reading after a restore, which must not add to the
        // objects of the damaged file.
        DropPartialLoad(doc);
        // The user chose not to load the form with resources missing.
        if (attempt.outcome == ReadOutcome::Declined || attempt.outcome == ReadOutcome::Again)
            return DesignLoadResult::Failed;
        if (attempt.outcome == ReadOutcome::FileFailure)
            return DesignLoadResult::Failed;
        // A damaged file: its backup is offered once.
        if (!restored) {
            // A relative name was resolved in the forms folder; the file
            // restored is the one beside the backup found.
            if (const std::optional<CString> backup = LocateBackup(doc, path);
                backup
                && OfferBackupRestore(doc, nullptr,
                                      platform::PathWithoutExtension(*backup) + platform::PathExtension(path),
                                      *backup)) {
                // A second archive error then skips the offer and is reported with the cause of
                // the latest reading.
                restored = true;
                continue;
            }
        }
        ShowArchiveExceptionMessage(&doc, attempt.cause, path);
        return DesignLoadResult::Failed;
    }
}

// Gives the clean-up and message of a damaged load without offering the backup.
void RefuseDamagedDesign(CDravikDoc& doc, const CString& path)
{
    DropPartialLoad(doc);
    ShowArchiveExceptionMessage(&doc, CArchiveException::badIndex, path);
}

namespace {

// A box whose branch is being edited is written with its design and goes
// on holding the branch (a recovery copy may be written mid-edit).
class DesignRunsWhileSaved {
public:
    // The box counts only while the document still lists it; otherwise both pointers are null and
    // neither swap happens.
    explicit DesignRunsWhileSaved(CDravikDoc& doc)
        : box_(doc.BranchEdit && doc.ListOf<CFormDataBox>().Contains(doc.BranchEdit->box) ? doc.BranchEdit->box
                                                                                          : nullptr),
          design_(box_ ? &doc.BranchEdit->designRuns : nullptr)
    {
        if (box_)
            std::swap(box_->runs, *design_);
    }
    // The second swap undoes the first, also when serialising throws.
    ~DesignRunsWhileSaved()
    {
        if (box_)
            std::swap(box_->runs, *design_);
    }
    // A copy would swap the runs once more when destroyed.
    DesignRunsWhileSaved(const DesignRunsWhileSaved&) = delete;
    DesignRunsWhileSaved& operator=(const DesignRunsWhileSaved&) = delete;

private:
    // Declared before design_, whose initialiser tests it.
    CFormDataBox* box_;
    OCArray<text_data_record>* design_;
};

}  // namespace

// Archive, file and memory exceptions pass through to the caller, with the edited branch already
// swapped back.
std::string DesignFileBytes(CDravikDoc& doc, bool empty)
{
    const DesignRunsWhileSaved design(doc);
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store, 4096);
        DesignFileContext context;
        SerializeDesignFile(doc, archive, context, empty);
        // Writes out what the archive still buffers, so that the file is complete when its bytes
        // are taken.
        archive.Close();
    }
    const auto bytes = file.Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool SaveDesignFile(CDravikDoc& doc, const CString& path, bool empty)
{
    std::string bytes;
    try {
        bytes = DesignFileBytes(doc, empty);
    } catch (const CArchiveException& e) {
        ShowArchiveExceptionMessage(&doc, e.m_cause, path);
        return false;
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(&doc, e, path);
        return false;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"design file");
        return false;
    }
    CString message;
    // With backups turned on, a backup that cannot be kept stops the save before the design file
    // is rewritten.
    if (GetWorkspace()->m_Preferences.CreateBackup() && !KeepDesignBackup(path, &message)) {
        ReportError(doc, kMsgSaveFailed, path, message);
        return false;
    }
    // If this write fails, the backup step has already run, so the ".BAK" may hold the same
    // contents as the design file.
    if (const platform::OsResult written = platform::WriteFileAtomically(path, bytes); !written) {
        ReportError(doc, kMsgSaveFailed, path, platform::Utf8ToUtf16(std::strerror(written.error)));
        return false;
    }
    return true;
}
