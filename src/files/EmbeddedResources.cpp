/*
 * Writes a form's fonts, images and data file into a design file's archive as zip packs, and
 * restores them on reading. The write side sorts the files by kind, zips each set into a temporary
 * pack on disk, copies that into the archive and deletes it; the read side reverses this into the
 * document's folders. The section has no index, so both sides must keep one order: flags, font
 * count and pack, image count and pack, then the data entry, which has no count. Both must also be
 * given the same withDataEntry.
 */
#include "files/EmbeddedResources.h"

#include <algorithm>
#include <memory>
#include <new>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "files/ArchiveZipping.h"
#include "files/EmbeddedFileKinds.h"
#include "files/ProjectArchive.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CFile.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/zip/ZipReader.h"
#include "model/FormFileNames.h"
#include "resources/JobResourceList.h"
#include "resources/ResourceListsForOutput.h"

namespace {

constexpr uint64_t kEmbeddedCopyBuffer = 8u * 1024 * 1024;

// The size is held between 1 byte and 8 MiB and handed back as the limit for one transfer: 20 MiB
// goes in rounds of 8, 8 and 4 when reads are full. An empty file still gets one byte, so a null
// buffer can only mean a failed allocation.
std::unique_ptr<uint8_t[]> EmbeddedBuffer(uint64_t length, size_t& size)
{
    size = static_cast<size_t>(std::clamp<uint64_t>(length, 1, kEmbeddedCopyBuffer));
    return std::unique_ptr<uint8_t[]>(new uint8_t[size]);
}

void EmbeddedOutOfMemory(const char16_t* label)
{
    ShowOkBox(platform::Format(u"Out of memory (%s)", label), u"", platform::MessageIcon::Stop);
}

// Steps over bytes of an entry that is not written anywhere.
void EmbeddedSkipBytes(CArchive& archive, uint64_t left)
{
    uint8_t chunk[4096];
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, sizeof chunk));
        // A short read means the archive ended inside the entry. Nothing after it can be located,
        // so the reading stops with an exception.
        if (archive.Read(chunk, want) != want)
            archive.ThrowArchiveException(CArchiveException::endOfFile);
        left -= want;
    }
}

// A stored name as a plain file name: its last part, when that is usable.
CString EmbeddedPlainName(std::u16string_view stored)
{
    // Separators are unified before the cut, so "fonts/ARIAL.TTF" gives "ARIAL.TTF". An empty
    // result tells the caller to skip the entry.
    CString name = platform::PathFileName(platform::NormalizeSeparators(stored));
    if (name.empty() || name == u"." || name == u".." || name.find(u'\0') != CString::npos)
        return {};
    // A drive prefix ("C:name") names no folder here.
    if (name.size() >= 2 && name[1] == u':')
        name.erase(0, 2);
    return name;
}

// The lister runs twice over one document and may name a file both times, so a path already listed
// is dropped. Case is ignored in that comparison, and the first spelling stays.
void EmbeddedAddExisting(CStringArray& list, const CString& path)
{
    if (path.empty() || !platform::IsExistingFile(path))
        return;
    for (const CString& listed : list)
        if (platform::EqualsNoCase(listed, path))
            return;
    list.push_back(path);
}

// Zips the files into `packPath`; true when the pack was written.
bool EmbeddedZip(const OrvexDoc_struct& doc, const CString& packPath, const CStringArray& files)
{
    std::vector<ArchiveMember> members;
    for (const CString& file : files)
        members.push_back({file, ArchiveLocalForms});
    int code = 0;
    return WriteLocationsInf(doc, packPath, members, false, true, code);
}

// Writes the count and the pack entry, or count 0 when there is nothing or
// the pack could not be made.
bool EmbeddedWritePack(OrvexDoc_struct& doc, CArchive& archive, const CStringArray& files, const CString& folder,
                       const char16_t* packName)
{
    if (files.empty()) {
        // A count of 0 tells the reader that no pack entry follows, so none may be written on this
        // path.
        archive << uint16_t{0};
        return true;
    }
    (void)platform::CreateFolders(folder);
    const CString packPath = platform::JoinPath(folder, packName);
    // The pack is made before its count is written, because a count already in the archive could
    // not be taken back when zipping fails.
    if (!EmbeddedZip(doc, packPath, files)) {
        archive << uint16_t{0};
        return false;
    }
    // The count is capped, not wrapped: 65,536 files would otherwise be stored as 0, and the
    // reader would take the pack entry for the next field. The reader only tests it for nonzero.
    archive << static_cast<uint16_t>(std::min<size_t>(files.size(), 0xFFFF));
    const bool appended = AppendFileToArchive(packPath, packPath, &doc, archive);
    (void)platform::RemoveFile(packPath);
    return appended;
}

// Reads a pack entry into the folder and, when asked, unpacks it there.
// False when an unpacking was cancelled.
bool EmbeddedReadPack(OrvexDoc_struct& doc, CArchive& archive, bool unpack, const CString& folder,
                      EmbeddedResourcesSection& summary)
{
    (void)platform::CreateFolders(folder);
    CString name;
    CString path;
    // An empty or unusable entry is not a cancellation. Returning true lets the caller go on to
    // the next pack.
    if (!SplitFileFromArchive(&doc, archive, unpack, folder, name, path) || path.empty())
        return true;
    if (!unpack) {
        // Without unpacking, the pack itself is the result and stays in the folder.
        summary.written.push_back(path);
        return true;
    }
    CStringArray names;
    const int code = UnzipFiles(path, platform::Format(u"Unarchiving '%s'", platform::PathFileName(path)), folder,
                                true, true, &names, nullptr);
    (void)platform::RemoveFile(path);
    // The names are reported only after a full success; other codes add nothing to the summary.
    if (code == 0)
        for (const CString& name : names)
            summary.written.push_back(platform::JoinPath(folder, platform::NormalizeSeparators(name)));
    // Code 1 alone stands for a cancelled unpacking. Other failures let the section read on.
    return code != 1;
}

}  // namespace

bool AppendFileToArchive(std::u16string_view source, std::u16string_view nameSource, OrvexDoc_struct* doc,
                         CArchive& archive)
{
    WriteArchiveString(archive, platform::PathFileName(nameSource));
    if (source.empty()) {
        archive << uint32_t{0};
        return true;
    }
    CFile file;
    CFileException error;
    // A file that cannot be opened still gets a complete entry, with length 0, and counts as
    // success.
    if (!file.Open(CString(source), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        archive << uint32_t{0};
        return true;
    }
    const uint64_t length = file.GetLength();
    if (length > 0xFFFFFFFFu) {
        archive << uint32_t{0};
        ShowOkBox(platform::Format(u"File '%s' is too large to be embedded", source), u"", platform::MessageIcon::Stop);
        return false;
    }
    // From here the entry owes the archive exactly this many bytes, so each later path has to
    // supply them.
    archive << static_cast<uint32_t>(length);
    size_t size = 0;
    std::unique_ptr<uint8_t[]> buffer;
    try {
        buffer = EmbeddedBuffer(length, size);
    } catch (const std::bad_alloc&) {
        EmbeddedOutOfMemory(u"File append buffer");
        buffer = nullptr;
    }
    uint64_t left = length;
    // Without a buffer the copy loop is passed over and `left` keeps the full length, so the
    // padding below fills the whole entry with zeros.
    bool complete = buffer != nullptr;
    try {
        while (buffer && left > 0) {
            // Asking for no more than `left` keeps the copy from running past the length already
            // written.
            const size_t got = file.Read(buffer.get(), static_cast<size_t>(std::min<uint64_t>(left, size)));
            if (got == 0)
                break;
            archive.Write(buffer.get(), got);
            left -= got;
        }
    } catch (const CFileException& failure) {
        ShowFileExceptionMessage(doc, failure, source);
        complete = false;
    }
    // The length is written already: pad what could not be copied.
    if (left > 0) {
        // If 4,000 of 10,000 bytes were copied, the other 6,000 follow as zeros in parts of 4,096
        // and 1,904. The entry can be stepped over, but its content is reported as incomplete.
        complete = false;
        const uint8_t zeros[4096] = {};
        while (left > 0) {
            const size_t part = static_cast<size_t>(std::min<uint64_t>(left, sizeof zeros));
            archive.Write(zeros, part);
            left -= part;
        }
    }
    return complete;
}

bool SplitFileFromArchive(OrvexDoc_struct* doc, CArchive& archive, bool forcePackExtension,
                          std::u16string_view targetFolder, CString& name, CString& path)
{
    name = ReadArchiveString(archive);
    path.clear();
    uint32_t length = 0;
    archive >> length;
    // The path stays empty here although the result is true, so callers must test the path to
    // learn whether a file was written.
    if (length == 0)
        return true;
    CString target = EmbeddedPlainName(name);
    if (target.empty()) {
        EmbeddedSkipBytes(archive, length);
        return false;
    }
    // A data entry carries the data file's name but holds a zip. Stored as "SALES.DBF", it lands
    // as "SALES.$ZP", so the pack does not take the name of the file to be unpacked from it.
    if (forcePackExtension)
        target = platform::PathWithoutExtension(target) + u".$ZP";
    target = platform::JoinPath(targetFolder, target);

    CFile file;
    CFileException error;
    if (!file.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        ShowFileExceptionMessage(doc, error, target);
        EmbeddedSkipBytes(archive, length);
        return false;
    }
    size_t size = 0;
    std::unique_ptr<uint8_t[]> buffer;
    try {
        buffer = EmbeddedBuffer(length, size);
    } catch (const std::bad_alloc&) {
        EmbeddedOutOfMemory(u"File split buffer");
        // The file is let go before it is removed, and the entry's bytes are still consumed so
        // that the next entry can be read.
        file.Abort();
        (void)platform::RemoveFile(target);
        EmbeddedSkipBytes(archive, length);
        return false;
    }
    uint64_t left = length;
    try {
        while (left > 0) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(left, size));
            if (archive.Read(buffer.get(), want) != want) {
                // The partial file goes first, because the throw leaves the method: the catch
                // below takes file exceptions only.
                file.Abort();
                (void)platform::RemoveFile(target);
                archive.ThrowArchiveException(CArchiveException::endOfFile);
            }
            file.Write(buffer.get(), want);
            left -= want;
        }
        file.Close();
    } catch (const CFileException& failure) {
        file.Abort();
        (void)platform::RemoveFile(target);
        ShowFileExceptionMessage(doc, failure, target);
        EmbeddedSkipBytes(archive, left);
        return false;
    }
    path = target;
    return true;
}

// The tables are asked in a fixed order and the first match wins, so an extension found in two of
// them takes the earlier kind.
EmbeddedKind ClassifyEmbeddedResource(std::u16string_view path)
{
    CString extension = platform::PathExtension(path);
    if (!extension.empty())
        extension.erase(0, 1);
    if (IsCompiledFormFile(extension))
        return EmbeddedKind::None;
    if (IsDataOrJobFile(extension))
        return EmbeddedKind::Data;
    if (IsFontFile(extension))
        return EmbeddedKind::Font;
    if (IsImageFile(extension))
        return EmbeddedKind::Image;
    return EmbeddedKind::None;
}

// Each count is the list index at which a stage ends. With afterData 1, afterDesign 2,
// afterBarcodes 2 and afterFonts 5, entry 0 is data, entry 1 the form itself and entries 2 to 4
// fonts. The stage decides for files whose extension is in no table.
void EmbeddedSortListed(const std::vector<resource_name>& list, const ResourceStageCounts& counts,
                         EmbeddedResourceLists& lists)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const CString& file = list[i].file;
        // The form's own entry is the design file being written.
        if (file.empty() || (i >= counts.afterData && i < counts.afterDesign))
            continue;
        CString extension = platform::PathExtension(file);
        if (!extension.empty())
            extension.erase(0, 1);
        if (IsCompiledFormFile(extension))
            continue;
        // The data stage outranks the font and image tables: any file listed there other than a
        // compiled form is taken as data. There is one slot, so the last existing file wins.
        if (IsDataOrJobFile(extension) || i < counts.afterData) {
            if (platform::IsExistingFile(file))
                lists.dataFile = file;
        } else if (IsFontFile(extension) || (i >= counts.afterBarcodes && i < counts.afterFonts)) {
            EmbeddedAddExisting(lists.fonts, file);
        } else if (IsImageFile(extension) || (i >= counts.afterFonts && i < counts.afterImages)) {
            EmbeddedAddExisting(lists.images, file);
        }
    }
}

EmbeddedResourceLists CollectEmbeddedResources(OrvexDoc_struct& doc)
{
    EmbeddedResourceLists lists;
    int value = 0;
    const int mode = GetResourceKindZero(value);
    // The slots' own files (printer fonts among them), then what the output
    // uses (TrueType stand-ins, logos with their metrics, image variants).
    for (const uint32_t flags : {kListResourceFiles, kListOutputResources | kListImageNames}) {
        std::vector<resource_name> list;
        ResourceStageCounts counts;
        CStringArray extra;
        ListJobResources(list, doc, counts, extra, mode, value != 0, flags | kListNoDefinitions);
        EmbeddedSortListed(list, counts, lists);
    }
    // The document's own setting is only a fallback for when neither pass found a data file.
    if (lists.dataFile.empty() && !doc.DataSettings.dataFileName.empty())
        if (auto data = ResolveResourcePath(doc, doc.DataSettings.dataFileName, KindData, false))
            lists.dataFile = *data;
    return lists;
}

// Every field the reader expects is written even when a pack fails; failures are gathered in `ok`
// and reported once at the end. An empty DocumentPath is filled from the form's name on the way
// and stays set afterwards.
void WriteEmbeddedResourcesSection(OrvexDoc_struct& doc, CArchive& archive, bool withDataEntry,
                                   const EmbeddedResourceLists* lists)
{
    if (!(doc.CopyOptions & kEmbedResourcesOption)) {
        archive << uint16_t{0};
        return;
    }
    archive << static_cast<uint16_t>(kEmbeddedResources | kEmbeddedUnpack);
    // The lister names the form's entries after the design file.
    if (doc.DocumentPath.empty() && doc.FormName[0] != 0)
        doc.DocumentPath = platform::JoinPath(
            GetFormsFolder(doc, false),
            CString(SplitFileExtension(platform::AnsiToUtf16(platform::FieldText(doc.FormName))).name) + u".DTD");
    const EmbeddedResourceLists collected = lists ? EmbeddedResourceLists{} : CollectEmbeddedResources(doc);
    const EmbeddedResourceLists& use = lists ? *lists : collected;
    bool ok = EmbeddedWritePack(doc, archive, use.fonts, GetFontsFolder(doc, false), kFontPackName);
    // The call stands before `&& ok` on purpose. The other way round, a failed font pack would
    // skip the image count and shift all that follows.
    ok = EmbeddedWritePack(doc, archive, use.images, GetImagesFolder(doc, false), kImagePackName) && ok;
    if (withDataEntry) {
        const CString& data = use.dataFile;
        const CString packPath = platform::PathWithoutExtension(data) + u".$ZP";
        if (!data.empty() && platform::IsExistingFile(data) && EmbeddedZip(doc, packPath, {data})) {
            // The bytes come from the pack but the name from the data file, which is why the
            // reader changes the extension before unpacking.
            ok = AppendFileToArchive(packPath, data, &doc, archive) && ok;
            (void)platform::RemoveFile(packPath);
        } else {
            // The data entry has no count to mark it absent, so a name and a zero length must
            // still be written.
            WriteArchiveString(archive, platform::PathFileName(data));
            archive << uint32_t{0};
            ok = false;
        }
    }
    if (!ok)
        ShowOkBox(u"Some resources could not be embedded into DTD file", u"", platform::MessageIcon::Information);
}

EmbeddedResourcesSection ReadEmbeddedResourcesSection(OrvexDoc_struct& doc, CArchive& archive, bool withDataEntry)
{
    EmbeddedResourcesSection summary;
    archive >> summary.flags;
    // The option follows the file while its packs are read, then comes back.
    struct KeptOption {
        OrvexDoc_struct& doc;
        uint32_t kept;
        // Only the option bit is put back, so changes made to the other bits during the read
        // survive. As a destructor it also runs on the early returns and on exceptions.
        ~KeptOption() { doc.CopyOptions = (doc.CopyOptions & ~kEmbedResourcesOption) | kept; }
    } option{doc, doc.CopyOptions & kEmbedResourcesOption};
    doc.CopyOptions = (doc.CopyOptions & ~kEmbedResourcesOption)
                      | ((summary.flags & kEmbeddedResources) ? kEmbedResourcesOption : 0);
    if (!(summary.flags & kEmbeddedResources))
        return summary;
    const bool unpack = (summary.flags & kEmbeddedUnpack) != 0;
    archive >> summary.fontCount;
    // After a cancelled font pack the archive stands at the image count, not at the section's end.
    // Callers must check `interrupted` before reading further.
    if (summary.fontCount != 0 && !EmbeddedReadPack(doc, archive, unpack, GetFontsFolder(doc, false), summary)) {
        summary.interrupted = true;
        return summary;
    }
    archive >> summary.imageCount;
    if (summary.imageCount != 0 && !EmbeddedReadPack(doc, archive, unpack, GetImagesFolder(doc, false), summary)) {
        summary.interrupted = true;
        return summary;
    }
    if (withDataEntry && !EmbeddedReadPack(doc, archive, unpack, GetDataFolder(doc, false), summary))
        summary.interrupted = true;
    return summary;
}

EmbeddedResourcesSection SerializeEmbeddedResources(OrvexDoc_struct& doc, CArchive& archive, bool withDataEntry)
{
    if (!archive.IsStoring())
        return ReadEmbeddedResourcesSection(doc, archive, withDataEntry);
    WriteEmbeddedResourcesSection(doc, archive, withDataEntry);
    return {};
}
