#include "WalkFiles.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "data/CVplJob.h"
#include "files/DesignFile.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/DesignFileSections.h"
#include "model/FormObjectKind.h"
#include "model/TextParagraphRecords.h"
#include "model/text_data_record.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFileException.h"
#include "platform/archive/CMemFile.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"
#include "resources/PrinterFamilies.h"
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

std::string ReadBackDesign(const std::filesystem::path& file, CDravikDoc& doc)
{
    const std::string bytes = WalkFileBytes(file);
    CMemFile memory({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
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

std::string ReadBackDesign(const std::filesystem::path& file)
{
    CDravikDoc doc;
    return ReadBackDesign(file, doc);
}

std::string ReadBackJob(const std::filesystem::path& file)
{
    CDravikDoc doc;
    CVplJob job;
    if (!job.ReadJobFile(&doc, platform::FromOsPath(file.string()), CVplJob::kReadQuiet))
        return "the job reader refused it";
    return {};
}

// Runs `read` in a workspace of its own: the program's open documents, data
// position and job stay as the walk left them.
template <typename Read>
std::string WalkReadApart(const std::filesystem::path& userFolder, Read read)
{
    Workspace* const running = GetWorkspace();
    auto reading = std::make_unique<Workspace>();
    reading->UserFolder = platform::FromOsPath(userFolder.string() + "/");
    if (running)
        reading->m_Preferences = running->m_Preferences;
    SetWorkspace(reading.get());
    std::string fault;
    try {
        fault = read();
    } catch (...) {
        SetWorkspace(running);
        throw;
    }
    SetWorkspace(running);
    return fault;
}

// What the user set of a text: its place, frame, direction, runs and name.
// The measures of its layout (lines counted, extents) are left out: the
// window lays its texts out, a file read apart from it does not.
void WalkStoreTextDesign(CArchive& ar, CFormText& text)
{
    ar << text.unitCode1 << text.unitCode2 << text.direction << text.alignment << text.rotation << text.frameKind
       << text.fontOrientation;
    for (const value_unit* value : {&text.x, &text.y, &text.frameX, &text.frameY, &text.lineSpacing,
                                    &text.horizontalSpacing})
        StoreValueUnit(ar, *value);
    ar << static_cast<int16_t>(text.runs.GetSize());
    // A run's second length is a count the editor writes afresh (its text's
    // length and one) where a file may hold 0; nothing draws from it.
    for (text_data_record run : text.runs) {
        run.lengthPlus1 = 0;
        StoreTextDataRecord(ar, run);
    }
    WriteArchiveString(ar, text.name);
}

void WalkStoreDataBoxDesign(CArchive& ar, CFormDataBox& box)
{
    WalkStoreTextDesign(ar, box);
    WriteArchiveString(ar, box.fieldReference);
    // Its extent follows the record shown: only how it repeats.
    ar << box.repeatCount << box.repeatAxis << box.repeatMode << box.unitCode;
    for (const value_unit* value : {&box.stepAcross, &box.stepDown})
        StoreValueUnit(ar, *value);
}

// The bytes the design file's writer makes of one object section; of texts
// and data boxes what the user set of them.
std::vector<uint8_t> WalkSectionBytes(CDravikDoc& doc, const DesignSection& section)
{
    CMemFile memory;
    {
        CArchive archive(&memory, CArchive::store);
        if (section.kind == KindText)
            StoreSection(archive, doc.ListOf<CFormText>(), [&](CFormText& text) { WalkStoreTextDesign(archive, text); });
        else if (section.kind == KindDataBox)
            StoreSection(archive, doc.ListOf<CFormDataBox>(),
                         [&](CFormDataBox& box) { WalkStoreDataBoxDesign(archive, box); });
        else
            section.store(doc, archive);
        archive.Close();
    }
    return memory.Detach();
}

uint32_t WalkSectionCount(const std::vector<uint8_t>& bytes)
{
    uint32_t count = 0;
    if (bytes.size() >= sizeof count)
        std::memcpy(&count, bytes.data(), sizeof count);
    return count;
}

std::string WalkKindName(int kind)
{
    static const std::map<int, const char*> names = {
        {KindLine, "lines"}, {KindBox, "boxes"}, {KindCircle, "circles"}, {KindPath, "paths"},
        {KindDataBox, "data boxes"}, {KindText, "texts"}, {KindLogo, "logos"}, {KindImage, "images"},
        {KindDDGraph, "graphs"}, {KindOmr, "OMR fields"}};
    const auto found = names.find(kind);
    return found != names.end() ? found->second : "objects of kind " + std::to_string(kind);
}

// Every object section as the writer makes them, in the file's order.
std::vector<uint8_t> WalkWrittenSections(CDravikDoc& doc)
{
    CMemFile memory;
    {
        CArchive archive(&memory, CArchive::store);
        for (const DesignSection* section : DesignSectionsInFileOrder())
            section->store(doc, archive);
        archive.Close();
    }
    return memory.Detach();
}

// Puts the objects of `sections` (WalkWrittenSections) in place of the
// document's own, as the design file's reader reads them.
std::string WalkReadSections(CDravikDoc& doc, const std::vector<uint8_t>& sections)
{
    doc.DeleteAllObjects(false);
    CMemFile memory(sections);
    bool dropped = false;
    doc.LoadFlags[1] |= kLoadLoading;
    try {
        CArchive archive(&memory, CArchive::load);
        DesignSectionLoad load{doc, archive,
                               [&doc](int sizeIndex, int style) {
                                   const std::optional<CString> font = GetMicroTextFontName(sizeIndex, style);
                                   return font ? DefineFontSlot(doc, *font, true, false, true) : -1;
                               },
                               dropped};
        for (const DesignSection* section : DesignSectionsInFileOrder())
            section->load(load);
    } catch (const CArchiveException& e) {
        doc.LoadFlags[1] &= ~kLoadLoading;
        return "archive error " + std::to_string(e.m_cause);
    }
    doc.LoadFlags[1] &= ~kLoadLoading;
    return {};
}

using WalkSections = std::vector<std::pair<int, std::vector<uint8_t>>>;

// Each object section of the document by kind, as the writer makes it.
WalkSections WalkStoredSections(CDravikDoc& doc)
{
    WalkSections sections;
    for (const DesignSection* section : DesignSectionsInFileOrder())
        sections.emplace_back(section->kind, WalkSectionBytes(doc, *section));
    return sections;
}

// Sixteen bytes from the eight-byte boundary before a difference, to tell
// which field of a record it lies in.
std::string WalkHexAround(const std::vector<uint8_t>& bytes, size_t at)
{
    std::string hex;
    char digits[4];
    for (size_t i = at & ~size_t{7}; i < bytes.size() && i < (at & ~size_t{7}) + 16; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        hex += digits;
    }
    return hex;
}

std::string WalkCompareSections(const WalkSections& held, const WalkSections& written)
{
    std::string differences;
    for (size_t i = 0; i < held.size() && i < written.size(); ++i) {
        const std::vector<uint8_t>& a = held[i].second;
        const std::vector<uint8_t>& b = written[i].second;
        if (a == b)
            continue;
        const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
        differences += (differences.empty() ? "" : "; ") + WalkKindName(held[i].first) + ": the window holds "
                       + std::to_string(WalkSectionCount(a)) + ", the file " + std::to_string(WalkSectionCount(b))
                       + " (first different byte " + std::to_string(at) + " of " + std::to_string(a.size())
                       + " and " + std::to_string(b.size()) + ", from byte " + std::to_string(at & ~size_t{7})
                       + ": " + WalkHexAround(a, at) + " against " + WalkHexAround(b, at) + ")";
    }
    return differences;
}

// A job file's text as UTF-8 lines: the writer writes 8-bit text, or
// UTF-16 after a byte-order mark when the job holds a character beyond it.
std::vector<std::string> WalkJobFileLines(const std::string& bytes)
{
    std::string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string wide;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                                 | static_cast<unsigned char>(bytes[i + 1]) << 8));
        text = platform::Utf16ToUtf8(wide);
    } else {
        text = platform::Utf16ToUtf8(platform::AnsiToUtf16(bytes));
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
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
    return WalkReadApart(userFolder, [&] { return extension == ".dtd" ? ReadBackDesign(file) : ReadBackJob(file); });
}

std::string CompareWithDesignFile(CDravikDoc& shown, const std::filesystem::path& file,
                                  const std::filesystem::path& userFolder)
{
    const std::vector<uint8_t> held = WalkWrittenSections(shown);
    return WalkReadApart(userFolder, [&] {
        CDravikDoc saved;
        if (std::string fault = ReadBackDesign(file, saved); !fault.empty())
            return fault;
        // The window's objects go through the reader too, over the file's
        // header: what the reader leaves out (a box off the page, a path of
        // one point) it leaves out of both.
        CDravikDoc shownRead;
        if (std::string fault = ReadBackDesign(file, shownRead); !fault.empty())
            return fault;
        if (std::string fault = WalkReadSections(shownRead, held); !fault.empty())
            return "the window's objects do not read back: " + fault;
        return WalkCompareSections(WalkStoredSections(shownRead), WalkStoredSections(saved));
    });
}

std::string CompareWithJobFile(const CVplJob& job, const std::filesystem::path& file,
                               const std::filesystem::path& scratch)
{
    const std::string held = job.JobFileBytes();
    std::error_code error;
    std::filesystem::create_directories(scratch.parent_path(), error);
    std::ofstream(scratch, std::ios::binary | std::ios::trunc) << held;
    const std::vector<std::string> a = WalkJobFileLines(held);
    const std::vector<std::string> b = WalkJobFileLines(WalkFileBytes(file));
    const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ai == a.end() && bi == b.end())
        return {};
    const auto shown = [](const std::vector<std::string>& lines, std::vector<std::string>::const_iterator at) {
        return at == lines.end() ? std::string("(its end)") : "\"" + *at + "\"";
    };
    return "line " + std::to_string(ai - a.begin() + 1) + ": the window holds " + shown(a, ai) + ", the file "
           + shown(b, bi);
}

}  // namespace guitest
