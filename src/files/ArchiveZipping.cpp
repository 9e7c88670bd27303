/*
 * Packs and unpacks zip archives, translating the outcome into numeric result codes and the
 * progress into calls on a status window. ZipFiles and UnzipFiles each set up an
 * ArchiveZippingStatus, which picks the window and supplies the callback for the zip routine. That
 * callback goes through ZipProgressCallback, which also carries the user's cancellation back.
 * Running out of memory is reported and gives code 4.
 */
#include "files/ArchiveZipping.h"

#include <algorithm>
#include <memory>
#include <new>

#include "files/ProjectArchive.h"
#include "files/ZipStatusWindow.h"
#include "model/DocumentServices.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/zip/ZipReader.h"
#include "workspace/RunProgress.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kArchiveZippingRange = 100;

// The frame's progress window of long runs in place of a zip status window.
class RunProgressZipStatus : public ZipStatusWindow {
public:
    explicit RunProgressZipStatus(std::unique_ptr<RunProgress> progress) : progress_(std::move(progress)) {}
    void SetTitle(const CString& title) override { progress_->SetTitle(title); }
    void SetShowFileName(bool show) override { showFileName_ = show; }
    // Names are passed on only while they are switched on; the position and the cancel test work
    // either way.
    void ShowZipStatusFileName(const CString& name) override
    {
        if (showFileName_)
            progress_->ShowStatus(name);
    }
    void SetPosition(int position) override { progress_->SetPosition(position); }
    bool Cancelled() override { return progress_->Cancelled(); }

private:
    std::unique_ptr<RunProgress> progress_;
    bool showFileName_ = true;
};

// The window of one call: the one handed down (titled here), else the
// frame's when progress is asked for and there is a frame, else none.
class ArchiveZippingStatus {
public:
    ArchiveZippingStatus(const CString& title, bool showProgress, ZipStatusWindow* current)
    {
        // A window handed down is borrowed: `own_` stays empty and the caller keeps it. It is used
        // even when `showProgress` is false, which then only switches off the file names.
        if (current) {
            current->SetShowFileName(showProgress);
            current->SetTitle(title);
            status_ = current;
            return;
        }
        Workspace* frame = showProgress ? GetWorkspace() : nullptr;
        // When no progress window comes back, `status_` stays null and the run goes on without
        // one.
        if (std::unique_ptr<RunProgress> progress =
                frame ? frame->Windows().OpenRunProgress(title, kArchiveZippingRange) : nullptr) {
            own_ = std::make_unique<RunProgressZipStatus>(std::move(progress));
            status_ = own_.get();
        }
    }

    platform::ZipProgress Callback() const
    {
        if (!status_)
            return {};
        ZipStatusWindow* status = status_;
        // Captures the window's pointer and not this object, but an owned window dies with this
        // object, so the object must live until the zip call has returned.
        return [status](std::string_view member, double fraction) {
            return ZipProgressCallback(*status, member, fraction);
        };
    }

private:
    std::unique_ptr<ZipStatusWindow> own_;
    ZipStatusWindow* status_ = nullptr;
};

}  // namespace

bool ZipProgressCallback(ZipStatusWindow& status, std::string_view member, double fraction)
{
    status.ShowZipStatusFileName(platform::Utf8ToUtf16(member));
    // The clamp keeps the position between 0 and 100: 0.5 gives 50, and 1.2 gives 100.
    status.SetPosition(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kArchiveZippingRange));
    return status.Cancelled();
}

int ZipFiles(std::u16string_view zipPath, const CString& title, const std::vector<platform::ZipMember>& members,
             bool showProgress, ZipStatusWindow* current)
{
    try {
        const ArchiveZippingStatus status(title, showProgress, current);
        return ZipFilesResultCode(platform::WriteZip(platform::ToOsPath(zipPath), members, status.Callback()));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Archiving");
        return 4;
    }
}

// Lists the archive first and extracts only if asked, so with `extract` false the target folder is
// not touched. `detail` first receives the listing's result and then the extraction's. A failed
// listing returns before `names` is cleared, so the caller's list keeps its old content.
int UnzipFiles(std::u16string_view zipPath, const CString& title, std::u16string_view targetFolder, bool showProgress,
               bool extract, CStringArray* names, int* extracted, platform::ZipResult* detail,
               ZipStatusWindow* current)
{
    if (extracted)
        *extracted = 0;
    try {
        const std::string archive = platform::ToOsPath(zipPath);
        const platform::ZipListing listing = platform::ListZip(archive);
        if (detail)
            *detail = listing.result;
        if (!listing.result)
            return UnzipFilesResultCode(listing.result);
        int files = 0;
        if (names)
            names->clear();
        for (const platform::ZipEntryInfo& entry : listing.entries) {
            const CString name = platform::Utf8ToUtf16(entry.name);
            // Folders are not files to count. A name such as "docs/" has no file part and is
            // skipped even if the entry is not marked as a folder.
            if (entry.isFolder || platform::PathFileName(platform::NormalizeSeparators(name)).empty())
                continue;
            ++files;
            if (names)
                names->push_back(name);
        }
        if (!extract)
            return 0;
        const ArchiveZippingStatus status(title, showProgress, current);
        const platform::ZipResult result =
            platform::ExtractZip(archive, platform::ToOsPath(targetFolder), status.Callback());
        if (detail)
            *detail = result;
        // The count comes from the listing, so it is handed out only after a complete extraction;
        // otherwise the caller sees the 0 set at the start.
        if (result && extracted)
            *extracted = files;
        return UnzipFilesResultCode(result);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Un-archiving");
        return 4;
    }
}
