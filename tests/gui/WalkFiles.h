#pragma once

// What a walk through the window does to the user's files: a byte-for-byte
// picture of a folder, the differences between two, and a written file read
// back with the program's own readers.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class CDravikDoc;
class CVplJob;

namespace guitest {

// Each file under a folder (its path relative to the folder) and a hash of its bytes.
using FolderSnapshot = std::map<std::string, std::uint64_t>;

FolderSnapshot TakeSnapshot(const std::filesystem::path& folder);

struct SnapshotChanges {
    std::vector<std::string> changed;
    std::vector<std::string> added;
    std::vector<std::string> removed;

    bool Empty() const { return changed.empty() && added.empty() && removed.empty(); }
};

SnapshotChanges CompareSnapshots(const FolderSnapshot& before, const FolderSnapshot& after);

// Reads a design (".dtd") or job (".hvj") file with the program's readers
// into a document of a workspace of its own, so that the running program's
// state is left alone; "" when it reads (or is of another kind), else what
// went wrong.
std::string ReadBackWrittenFile(const std::filesystem::path& file, const std::filesystem::path& userFolder);

// Reads the design file `file` as ReadBackWrittenFile does, and the objects
// of `shown` (a form the window holds) as the writer writes and the reader
// reads them over the file's header; then compares them section by section:
// the same bytes, so every object's kind, place and look (of texts and data
// boxes what the user set, not the measures of their layout). "" when they
// are the same, else which kinds differ.
std::string CompareWithDesignFile(CDravikDoc& shown, const std::filesystem::path& file,
                                  const std::filesystem::path& userFolder);

// Writes `job` as the program writes its job file, to `scratch` (a file of
// the walk's own), and compares that with the job file `file` line by line;
// "" when they are the same, else the first line that differs.
std::string CompareWithJobFile(const CVplJob& job, const std::filesystem::path& file,
                               const std::filesystem::path& scratch);

}  // namespace guitest
