#include "platform/zip/ZipWriter.h"

#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipHandle.h"

#include <zip.h>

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
    return member.entryName.empty() ? member.source.filename().string() : member.entryName;
}

// libzip reports a fraction of the whole write; the member is the one that far
// along the list.
void OnProgress(zip_t*, double fraction, void* data) {
    auto& state = *static_cast<ProgressState*>(data);
    state.fraction = fraction;
    const auto count = state.members->size();
    if (count == 0) return;
    const auto index = std::min(count - 1, static_cast<std::size_t>(std::floor(fraction * count)));
    if ((*state.progress)(EntryName((*state.members)[index]), fraction)) state.cancel = true;
}

int OnCancel(zip_t*, void* data) { return static_cast<ProgressState*>(data)->cancel ? 1 : 0; }

ZipResult ZipWriteFailure(ZipStatus status, std::string message) { return {status, 0, std::move(message)}; }

ZipResult AddMember(zip_t* archive, const ZipMember& member) {
    const std::string name = EntryName(member);
    if (!IsSafeEntryName(name)) return ZipWriteFailure(ZipStatus::UnsafeName, "unsafe entry name: " + name);
    if (member.source.empty()) {
        if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
            return ZipResultFromLibrary(zip_error_code_zip(zip_get_error(archive)));
        return {};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(member.source, ec))
        return ZipWriteFailure(ZipStatus::NotFound, "no such file: " + member.source.string());
    // Length -1: to the end of the file.
    zip_source_t* source = zip_source_file(archive, member.source.c_str(), 0, -1);
    if (!source) return ZipResultFromLibrary(zip_error_code_zip(zip_get_error(archive)));
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        return ZipResultFromLibrary(zip_error_code_zip(zip_get_error(archive)));
    }
    return {};
}

}  // namespace

ZipResult WriteZip(const std::filesystem::path& archivePath, const std::vector<ZipMember>& members,
                   const ZipProgress& progress) {
    int error = 0;
    ZipHandle archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) return ZipResultFromLibrary(error);
    for (const auto& member : members)
        if (ZipResult result = AddMember(archive.get(), member); !result) return result;

    ProgressState state{&members, &progress};
    if (progress) {
        zip_register_progress_callback_with_state(archive.get(), 0.01, OnProgress, nullptr, &state);
        zip_register_cancel_callback_with_state(archive.get(), OnCancel, nullptr, &state);
    }
    if (zip_close(archive.get()) < 0) {
        // libzip writes through a temporary file, so a failed close leaves no archive behind.
        return ZipResultFromLibrary(zip_error_code_zip(zip_get_error(archive.get())));
    }
    archive.release();  // closed
    return {};
}

}  // namespace platform
