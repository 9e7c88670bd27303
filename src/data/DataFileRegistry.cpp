/*
 * Keeps the frame's lists of open and closed data files and works out which data source name is in
 * force for a form. Both lists hold weak_ptr entries, so being listed does not keep a file alive.
 * Registering a file moves its entry from one list to the other, and DataFileNeedsReopen reads the
 * closed list to tell whether a holder's file was closed by someone else.
 */
#include "data/DataFileRegistry.h"

#include <algorithm>

#include "core/FileNames.h"
#include "model/DataFileState.h"
#include "platform/archive/CFile.h"
#include "platform/text/StringCompare.h"
#include "model/DataFileFormat.h"

namespace {

bool SameIdentity(const std::weak_ptr<CFile>& a, const std::shared_ptr<CFile>& b)
{
    // Compares ownership rather than addresses, which also works for an expired entry and needs no
    // lock.
    return !a.owner_before(b) && !b.owner_before(a);
}

bool Contains(const std::vector<std::weak_ptr<CFile>>& list, const std::shared_ptr<CFile>& file)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return SameIdentity(entry, file); });
}

void RemoveLast(std::vector<std::weak_ptr<CFile>>& list, const std::shared_ptr<CFile>& file)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (SameIdentity(*it, file)) {
            // A reverse iterator's base() points one element further on, so next(it).base() is the
            // element `it` refers to.
            list.erase(std::next(it).base());
            return;
        }
    }
}

void Move(std::vector<std::weak_ptr<CFile>>& from, std::vector<std::weak_ptr<CFile>>& to,
          const std::shared_ptr<CFile>& file)
{
    if (!file)
        return;
    RemoveLast(from, file);
    // Checked first so that registering a file twice does not list it twice.
    if (!Contains(to, file))
        to.emplace_back(file);
}

bool IsNoDataEntry(std::u16string_view name)
{
    return name.size() >= 8 && platform::EqualsNoCase(name.substr(0, 8), u"NO DATA:");
}

}  // namespace

void RegisterOpenDataFile(DataFrameState& frame, const std::shared_ptr<CFile>& file)
{
    Move(frame.closedDataFiles, frame.openDataFiles, file);
}

void RegisterClosedDataFile(DataFrameState& frame, const std::shared_ptr<CFile>& file)
{
    Move(frame.openDataFiles, frame.closedDataFiles, file);
}

bool DataFileNeedsReopen(const DataFrameState& frame, const std::shared_ptr<CFile>& file)
{
    if (!file)
        return false;
    // Being on the closed list is enough, whatever IsOpen says, until RegisterOpenDataFile moves
    // the entry back.
    return Contains(frame.closedDataFiles, file) || !file->IsOpen();
}

void ForgetTemporaryFile(DataFrameState& frame, std::u16string_view name)
{
    auto& names = frame.temporaryFiles;
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const CString& entry) { return platform::EqualsNoCase(entry, name); });
    // Only the list entry goes; the file on disk is not touched here.
    if (it != names.end())
        names.erase(it);
}

CString GetDataFileName(const DataFrameState& frame, const DataFileState& doc, bool fileNameOnly, int selector)
{
    CString name;
    if (frame.jobMode && selector != SelectPdfSource && !TakesPdfPagesAsRecords(doc) && frame.jobPdfSourceName.empty()) {
        // Once Unicode data have a working copy, its name stands in for the job's file, ahead of
        // the "NO DATA:" test. An entry such as "no data:3" leaves the name empty.
        if (frame.unicodeData && !frame.workingCopyName.empty())
            name = frame.workingCopyName;
        else if (!IsNoDataEntry(frame.jobDataFileName))
            name = frame.jobDataFileName;
    } else if (frame.jobMode && !frame.jobPdfSourceName.empty() && selector != SelectDataFile) {
        name = frame.jobPdfSourceName;
    } else if (selector == SelectDataFile) {
        name = doc.dataFileName;
    } else if (selector == SelectPdfSource) {
        name = doc.pdfSourceName;
    } else {
        name = TakesPdfPagesAsRecords(doc) ? doc.pdfSourceName : doc.dataFileName;
    }
    if (fileNameOnly)
        name = CString(FileNamePart(name));
    return name;
}
