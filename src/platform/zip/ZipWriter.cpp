/*
 * Writes a new zip archive from a list of files and folders. AddMember only registers each member;
 * libzip reads the sources and writes the archive when it is closed, so the source files must stay
 * in place until then. Progress and cancelling also happen during the close, through two callbacks
 * that share one ProgressState.
 */
#include "platform/zip/ZipWriter.h"

#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipHandle.h"

#include "platform/zip/ZipLibrary.h"

#include <cmath>
#include <system_error>

namespace platform {

namespace {

struct ProgressState {
    const std::vector<ZipMember>* members;
    const ZipProgress* progress;
    double fraction = 0;
    bool cancel = false;
};

std::string EntryName(const ZipMember& member) {
    // Without an entry name the file keeps only its last part: docs/a.txt is stored as a.txt.
    return member.entryName.empty() ? member.source.filename().string() : member.entryName;
}

// libzip reports a fraction of the whole write; the member is the one that far
// along the list.
void OnProgress(zip_t*, double fraction, void* data) {
    auto& state = *static_cast<ProgressState*>(data);
    state.fraction = fraction;
    const auto count = state.members->size();
    // An empty list would make count - 1 wrap round to a huge index.
    if (count == 0) return;
    // With four members, 0.5 gives index 2. A fraction of 1 would give 4, one past the end, so it
    // is held at 3.
    const auto index = std::min(count - 1, static_cast<std::size_t>(std::floor(fraction * count)));
    if ((*state.progress)(EntryName((*state.members)[index]), fraction)) state.cancel = true;
}

// Passes on the answer noted by OnProgress; a nonzero return makes libzip abandon the close.
int OnCancel(zip_t*, void* data) { return static_cast<ProgressState*>(data)->cancel ? 1 : 0; }

ZipResult ZipWriteFailure(ZipStatus status, std::string message) { return {status, 0, std::move(message)}; }

ZipResult AddMember(zip_t* archive, const ZipMember& member) {
    const std::string name = EntryName(member);
    if (!IsSafeEntryName(name)) return ZipWriteFailure(ZipStatus::UnsafeName, "unsafe entry name: " + name);
    // A member without a source becomes a folder entry.
    if (member.source.empty()) {
        if (Zip().dirAdd(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
            return ZipResultFromLibrary(Zip().errorCodeZip(Zip().getError(archive)));
        return {};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(member.source, ec))
        return ZipWriteFailure(ZipStatus::NotFound, "no such file: " + member.source.string());
    // Length -1: to the end of the file.
    zip_source_t* source = Zip().sourceFile(archive, member.source.c_str(), 0, -1);
    if (!source) return ZipResultFromLibrary(Zip().errorCodeZip(Zip().getError(archive)));
    // A later file of the same name replaces the earlier one. On success the archive owns the
    // source; only on failure must it be freed here.
    if (Zip().fileAdd(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        Zip().sourceFree(source);
        return ZipResultFromLibrary(Zip().errorCodeZip(Zip().getError(archive)));
    }
    return {};
}

}  // namespace

ZipResult WriteZip(const std::filesystem::path& archivePath, const std::vector<ZipMember>& members,
                   const ZipProgress& progress) {
    if (!SystemZip()) return ZipWriteFailure(ZipStatus::Failed, std::string(kZipLibrary) + " could not be loaded");
    int error = 0;
    ZipHandle archive(Zip().open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) return ZipResultFromLibrary(error);
    for (const auto& member : members)
        if (ZipResult result = AddMember(archive.get(), member); !result) return result;

    // The callbacks keep a pointer to this state, so it has to outlive the close below.
    ProgressState state{&members, &progress};
    if (progress) {
        Zip().registerProgressCallback(archive.get(), 0.01, OnProgress, nullptr, &state);
        Zip().registerCancelCallback(archive.get(), OnCancel, nullptr, &state);
    }
    if (Zip().close(archive.get()) < 0) {
        // libzip writes through a temporary file, so a failed close leaves no archive behind.
        return ZipResultFromLibrary(Zip().errorCodeZip(Zip().getError(archive.get())));
    }
    // A successful close has already freed the archive, so the handle must let go or it would
    // discard it a second time. After a failed close the handle still owns it.
    archive.release();  // closed
    return {};
}

}  // namespace platform
