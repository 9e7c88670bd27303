#include "WalkFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "data/CVplJob.h"
#include "files/DesignFile.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFileException.h"
#include "platform/archive/CMemFile.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace guitest {
namespace {

std::string WalkFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t WalkFileHash(const std::string& bytes)
{
    // FNV-1a: enough to tell a changed file from an unchanged one.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash ^ bytes.size();
}

std::string WalkLowerExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string ReadBackDesign(const std::filesystem::path& file)
{
    const std::string bytes = WalkFileBytes(file);
    CMemFile memory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    CDravikDoc doc;
    try {
        CArchive archive(&memory, CArchive::load);
        DesignFileContext context;
        context.path = platform::FromOsPath(file.string());
        SerializeDesignFile(doc, archive, context);
    } catch (const CArchiveException& e) {
        return "the design reader refused it (archive error " + std::to_string(e.m_cause) + ")";
    } catch (const CFileException& e) {
        return "the design reader refused it (file error " + std::to_string(e.m_cause) + ")";
    }
    return {};
}

std::string ReadBackJob(const std::filesystem::path& file)
{
    CDravikDoc doc;
    CVplJob job;
    if (!job.ReadJobFile(&doc, platform::FromOsPath(file.string()), CVplJob::kReadQuiet))
        return "the job reader refused it";
    return {};
}

}  // namespace

FolderSnapshot TakeSnapshot(const std::filesystem::path& folder)
{
    FolderSnapshot snapshot;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            snapshot[std::filesystem::relative(it->path(), folder).string()] = WalkFileHash(WalkFileBytes(it->path()));
    }
    return snapshot;
}

SnapshotChanges CompareSnapshots(const FolderSnapshot& before, const FolderSnapshot& after)
{
    SnapshotChanges changes;
    for (const auto& [name, hash] : before) {
        const auto found = after.find(name);
        if (found == after.end())
            changes.removed.push_back(name);
        else if (found->second != hash)
            changes.changed.push_back(name);
    }
    for (const auto& [name, hash] : after)
        if (!before.count(name))
            changes.added.push_back(name);
    return changes;
}

std::string ReadBackWrittenFile(const std::filesystem::path& file, const std::filesystem::path& userFolder)
{
    const std::string extension = WalkLowerExtension(file);
    if (extension != ".dtd" && extension != ".hvj")
        return {};
    // A workspace of the reading's own: the program's open documents, data
    // position and job stay as the walk left them.
    Workspace* const running = GetWorkspace();
    auto reading = std::make_unique<Workspace>();
    reading->UserFolder = platform::FromOsPath(userFolder.string() + "/");
    if (running)
        reading->m_Preferences = running->m_Preferences;
    SetWorkspace(reading.get());
    std::string fault;
    try {
        fault = extension == ".dtd" ? ReadBackDesign(file) : ReadBackJob(file);
    } catch (...) {
        SetWorkspace(running);
        throw;
    }
    SetWorkspace(running);
    return fault;
}

}  // namespace guitest
