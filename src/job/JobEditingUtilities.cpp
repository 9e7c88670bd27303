/*
 * Gives back undo slots and snapshots, fills a text object from a text file, and recognises page
 * documents and JPEG images by extension. The three routines do not call one another and keep
 * nothing between calls; each works on the document it is handed. The two that take a file name
 * look it up through that document, and both finish normally when the file is not there.
 */
#include "job/JobEditingUtilities.h"

#include <array>
#include <filesystem>
#include <memory>

#include "core/CStdioFileEx.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/ReportFileException.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ImageLoading.h"
#include "platform/archive/CFileException.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "model/ApplyTextTabStops.h"

namespace {

// A run's text holds at most this many characters.
constexpr size_t kImportedTextCapacity = 4095;

constexpr std::array<std::u16string_view, 4> kPageDocumentExtensions = {u"PDF", u"TIF", u"TIFF", u"EPS"};
constexpr int kEpsImageKind = 16;
constexpr int kPdfImageKind = 17;

// The error_code form reports a failed lookup as false instead of throwing.
bool FileIsThere(const CString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(platform::ToOsPath(path), error);
}

bool IsAnyOf(std::u16string_view extension, const auto& list)
{
    for (const std::u16string_view entry : list)
        if (platform::EqualsNoCase(extension, entry))
            return true;
    return false;
}

// The inner minimum keeps the subtraction from wrapping below zero once the text is full. With
// 4090 characters held, 10 more add only the first 5.
void AppendCapped(CString& text, std::u16string_view more)
{
    text += more.substr(0, kImportedTextCapacity - std::min(text.size(), kImportedTextCapacity));
}

// An absolute name is used as it stands. EPS and PDF files may also lie where forms are kept, so
// these two kinds get a second lookup; if that finds nothing, the image path is returned even
// though no file may be there.
CString PageDocumentPath(CDravikDoc& doc, std::u16string_view name, int kind)
{
    if (IsAbsolutePath(name))
        return CString(name);
    const LocatedFile image = LocateImageFile(doc, name);
    if ((kind == kEpsImageKind || kind == kPdfImageKind) && (image.Missing() || !FileIsThere(image.path))) {
        const LocatedFile form = LocateFormFile(doc, name);
        if (!form.Missing())
            return form.path;
    }
    return image.path;
}

}  // namespace

// undoLevel is changed in the caller's variable, while snapshotIndex is a copy that follows what
// the callback returns. An empty callback leaves the snapshots alone.
void RollBackUndoLevels(CDravikDoc& doc, int16_t& undoLevel, int16_t savedLevel, int snapshotIndex,
                        int savedSnapshotIndex, const std::function<int()>& dropNewestSnapshot)
{
    if (undoLevel < savedLevel) {
        // The ring wrapped past its end since the dialog opened.
        while (undoLevel > 0)
            doc.FreeUndoSlot(--undoLevel);
        undoLevel = kUndoRingSlots - 1;
    }
    // The level stands one past the newest slot, so it is lowered before the slot is freed: going
    // from 7 back to 5 frees 6, then 5.
    while (savedLevel < undoLevel)
        doc.FreeUndoSlot(--undoLevel);
    // Each drop lowers the index by one; the ring bounds how many there are.
    for (int dropped = 0; savedSnapshotIndex < snapshotIndex && dropped < kJobSnapshotRing && dropNewestSnapshot;
         ++dropped)
        snapshotIndex = dropNewestSnapshot();
}

void ImportTextFileIntoTextObject(CDravikDoc& doc, CFormText& text, const MergeFieldsForRecord& merge)
{
    if (text.runs.IsEmpty())
        return;
    const CString fileName = platform::Trim(text.runs[0].text);
    if (fileName.empty())
        return;
    const LocatedFile located = LocateDataFile(doc, fileName);
    if (located.Missing() || !FileIsThere(located.path))
        return;

    // Copied before the runs are removed, because its attributes serve for every run built below.
    text_data_record run = text.runs[0];
    text.runs.RemoveAll();
    run.text.clear();
    // A text with a tab record takes each line as a run of its own.
    const bool lineRuns = static_cast<bool>(text.tabs);
    CStdioFileEx file;
    CFileException error;
    if (file.Open(located.path, CFile::modeRead | CFile::shareDenyNone, &error)) {
        CString line;
        while (file.ReadString(line)) {
            AppendCapped(run.text, merge ? merge(line) : line);
            if (lineRuns) {
                run.flags |= text_data_record::kSoftLineEnd;
                text.runs.Add(run);
                run.text.clear();
                // Only the first line's run can carry the font flag; the runs after it go without.
                run.flags &= ~text_data_record::kSetsFont;
            }
        }
        file.Close();
    } else if (error.m_cause != CFileException::fileNotFound) {
        // A file that vanished after the check above is passed over silently; other open errors
        // are reported.
        bool retry = false;
        ReportFileException(&doc, error, retry, true);
    }
    // Without tabs this run holds all the collected lines. With tabs it is one more, empty run
    // after the last line, so the object has at least one run even if the file was empty.
    text.runs.Add(run);
    if (text.tabs && (text.tabs->mode != 0 || !text.tabs->stops.IsEmpty()))
        ApplyTextTabStops(doc, text, false);
}

// The answer rests on the extension alone: a document that fails to load still gives true.
// pageCount is then left untouched, so the caller should set it beforehand.
bool IsImageOrPageDocument(CDravikDoc& doc, std::u16string_view name, int32_t& pageCount)
{
    // Only the first four characters count, so "TIFFX" passes as "TIFF".
    const CString extension = SplitFileExtension(name).extension.substr(0, 4);
    if (!IsAnyOf(extension, kPageDocumentExtensions))
        return platform::EqualsNoCase(extension, u"JPG") || platform::EqualsNoCase(extension, u"JPEG");
    int32_t kind = ImageKindFromExtension(extension);
    if (kind == 0)
        return true;
    const CString path = PageDocumentPath(doc, name, kind);
    std::unique_ptr<CImageSuper> holder;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t word = 0;
    // The image is loaded just to learn its page count, and released once that is read.
    if (LoadImageForKind(doc, ImageHandle{kind, holder}, path, 0, width, height, 0, 0, word) && holder) {
        pageCount = holder->pageCount;
        ReleaseImageHandle(ImageHandle{kind, holder});
    }
    return true;
}
