#pragma once

// Project archives: one zip with the files a job needs and the index
// "Locations.inf" that says into which resource folder each member goes.
//
// Members are stored under their file names alone. A name that cannot be
// stored as it is (characters beyond ASCII, a double quote, or a name that
// an earlier member already took) is stored under a substitute and its
// index line carries the real name as its second name, so that opening the
// archive gives every file back under its own name.
//
// Opening unpacks into a private folder under the archive folder and moves
// only what the index (or the extension table) names; an archive whose
// members or index lines name a place outside their folders is refused whole
// before anything is moved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"
#include "platform/zip/ZipResult.h"

struct OrvexDoc_struct;
class ZipStatusWindow;

// The kind of an archive member: the folder it goes to when opened.
enum ArchiveEntryKind : uint32_t {
    ArchiveLocalForms = 0,
    ArchiveLocalFonts = 1,
    ArchiveLocalImages = 2,
    ArchiveLocalData = 3,
    ArchiveSkipped = 4,
    ArchiveGlobalForms = 5,
    ArchiveGlobalImages = 6,
    ArchiveOutput = 7,
    ArchiveGlobalFonts = 9,
};

inline constexpr char16_t kLocationsInfName[] = u"Locations.inf";

struct ArchiveMember {
    CString path;
    uint32_t kind = ArchiveLocalForms;
};

// Adds the file unless it is listed already (compared ignoring case).
// With `mustExist` a missing or unreadable path is not added. True when added.
bool AddArchiveMember(std::vector<ArchiveMember>& members, std::u16string_view path, uint32_t kind,
                      bool mustExist = true);

// The name through the ANSI code page read back as UTF-8 (at most 260
// characters): ASCII names stay as they are.
CString MakeAnsiSafeName(std::u16string_view name);

// The index and the name each member is stored under.
struct LocationsIndex {
    std::string bytes;                // the contents of "Locations.inf"
    bool unicode = false;             // UTF-16 with FF FE, else 8-bit text
    std::vector<CString> entryNames;  // parallel to the members
};
LocationsIndex BuildLocationsInf(const std::vector<ArchiveMember>& members);

// The archive result codes shown in "Archive failed with code %u".
int ZipFilesResultCode(const platform::ZipResult& result);
int UnzipFilesResultCode(const platform::ZipResult& result);

// Zips the members into the archive; with `withIndex` "Locations.inf" is
// written and zipped as the last member. The archive is replaced only when
// the zip succeeded. `result` receives the archive result code; true on 0.
// `status`: the progress window the windows opened for the run, if any.
bool WriteLocationsInf(const OrvexDoc_struct& doc, std::u16string_view zipPath,
                       const std::vector<ArchiveMember>& members, bool withIndex, bool showProgress, int& result,
                       ZipStatusWindow* status = nullptr);

// One line of "Locations.inf": the kind, the stored name and, when the file
// goes by another name, that name.
struct LocationLine {
    uint32_t kind = 0;
    CString name;
    CString secondName;
};
std::optional<LocationLine> ParseLocationLine(std::u16string_view line);
// The lines of the file in either form.
std::vector<CString> SplitLocationsInf(std::string_view bytes);
// Index of "Locations.inf" among the names, from the end; -1 when absent.
int FindLocationsInf(const CStringArray& names);

// The target folder of a kind (empty: the line is ignored) and whether an
// existing newer file there stays (the global folders).
struct LocationTarget {
    CString folder;
    bool keepNewer = false;
};
LocationTarget TargetOfLocationKind(const OrvexDoc_struct& doc, uint32_t kind);
// The folder a member goes to in an archive without an index, by its
// extension; empty when none.
CString TargetOfExtension(const OrvexDoc_struct& doc, std::u16string_view name);

struct ArchiveOpenResult {
    int code = 0;             // the archive result code, 0 when unpacked
    bool refused = false;     // a member or a line named a place outside its folder
    CString jobName;          // the job file the index names (kind 0, ".hvj")
    CStringArray names;       // the members listed
    CStringArray leftOver;    // members without a folder, left in the archive folder
    CStringArray notMoved;    // index lines whose file could not be moved
};
// Unpacks one archive into the resource folders. Messages: the refusal and
// the list of files left over.
ArchiveOpenResult OpenArchive(OrvexDoc_struct& doc, std::u16string_view archivePath, bool showProgress = false,
                              ZipStatusWindow* status = nullptr);

// Removes the extraction folder of one opening with what it still holds
// (resource-set sources among it); files of the archive folder that this
// opening did not extract stay. "Couldn't remove file '%s'; %s" when it
// cannot be removed.
void RemoveArchivedResourceSets(std::u16string_view runFolder);

// A path as this system takes it: '\' becomes '/', a drive letter (which
// names nothing here) is dropped, and a path that does not start at the
// root gets the one root there is in front.
CString MakeDrivePath(std::u16string_view path);
