#include "files/ArchiveZipping.h"

#include <algorithm>
#include <memory>
#include <new>

#include "files/ProjectArchive.h"
#include "model/DocumentServices.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/zip/ZipReader.h"
#include "workspace/RunProgress.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kArchiveZippingRange = 100;

// The frame's progress dialog when asked for and there is a frame.
std::unique_ptr<RunProgress> ArchiveZippingOpenStatus(const CString& title, bool showProgress)
{
    Workspace* frame = showProgress ? GetWorkspace() : nullptr;
    return frame ? frame->Windows().OpenRunProgress(title, kArchiveZippingRange) : nullptr;
}

platform::ZipProgress ArchiveZippingCallback(RunProgress* status)
{
    if (!status)
        return {};
    return [status](std::string_view member, double fraction) { return ZipProgressCallback(*status, member, fraction); };
}

}  // namespace

bool ZipProgressCallback(RunProgress& status, std::string_view member, double fraction)
{
    status.ShowStatus(platform::Utf8ToUtf16(member));
    status.SetPosition(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kArchiveZippingRange));
    return status.Cancelled();
}

int ZipFiles(std::u16string_view zipPath, const CString& title, const std::vector<platform::ZipMember>& members,
             bool showProgress)
{
    try {
        const std::unique_ptr<RunProgress> status = ArchiveZippingOpenStatus(title, showProgress);
        return ZipFilesResultCode(
            platform::WriteZip(platform::ToOsPath(zipPath), members, ArchiveZippingCallback(status.get())));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Archiving");
        return 4;
    }
}

int UnzipFiles(std::u16string_view zipPath, const CString& title, std::u16string_view targetFolder, bool showProgress,
               bool extract, CStringArray* names, int* extracted, platform::ZipResult* detail)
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
            if (entry.isFolder || platform::PathFileName(platform::NormalizeSeparators(name)).empty())
                continue;
            ++files;
            if (names)
                names->push_back(name);
        }
        if (!extract)
            return 0;
        const std::unique_ptr<RunProgress> status = ArchiveZippingOpenStatus(title, showProgress);
        const platform::ZipResult result = platform::ExtractZip(archive, platform::ToOsPath(targetFolder),
                                                                ArchiveZippingCallback(status.get()));
        if (detail)
            *detail = result;
        if (result && extracted)
            *extracted = files;
        return UnzipFilesResultCode(result);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Un-archiving");
        return 4;
    }
}
