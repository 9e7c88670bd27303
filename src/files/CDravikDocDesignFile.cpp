// The document's entry points for design files: open, save, read into a
// document without a view, and the archive routine.

#include <optional>

#include "workspace/Workspace.h"
#include "model/ErrorListing.h"
#include "model/FatalRefusalScope.h"
#include "model/NumberedMessages.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/SharingMarkers.h"
#include "files/FileKinds.h"
#include "files/DesignFile.h"
#include "files/DesignFileIo.h"
#include "files/PageSettingsCopy.h"
#include "files/DesignFileStrings.h"
#include "files/JobOpening.h"
#include "model/CDravikDoc.h"
#include "model/LoadedObjectBounds.h"
#include "platform/archive/CArchive.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/MetricsSurface.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "resources/FileSharingOption.h"

namespace {

// Bit 2 of the first load-flags word: the form was saved through the document.
constexpr uint32_t kSavedThroughDocument = 1u << 2;

CString UpperExtension(std::u16string_view path)
{
    CString extension = platform::PathExtension(path);
    if (!extension.empty() && extension[0] == u'.')
        extension.erase(0, 1);
    for (char16_t& c : extension)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return extension;
}

// Whether a substitution applied while the file was read; outside a job
// file the frame forgets it.
bool TakeSubstitutionNote(Workspace* frame, bool jobFile)
{
    if (!frame || !frame->m_SubstitutionApplied)
        return false;
    if (!jobFile)
        frame->m_SubstitutionApplied = false;
    return true;
}

// The first form of a job opened here carries this computer's sharing
// marker while the resource set asks for sharing checks; a marker of
// another computer stays theirs.
void MarkFirstFormOpened(Workspace* frame, CDravikDoc& doc)
{
    if (!frame || frame->BatchCreation || doc.DocumentPath.empty() || !ChecksFileSharing(doc))
        return;
    const std::optional<CString> form = ResolveResourcePath(doc, doc.DocumentPath, KindForms, false);
    if (!form || !platform::IsExistingFile(*form))
        return;
    if (!IsDesignFileOpenElsewhere(*frame, doc, *form, nullptr, false))
        CreateSharingMarker(*frame, doc, *form);
}

// A name changed while the document loaded leaves it modified, once.
void TakeChangedOnLoad(CDravikDoc& doc)
{
    if (!doc.ChangedOnLoad)
        return;
    doc.SetModifiedFlag(true);
    doc.ChangedOnLoad = 0;
}

// The open itself: a job and its first form, or a design file.
bool OpenDocumentFile(CDravikDoc& doc, const CString& path)
{
    // The sharing question before the read, and the steps after a load that
    // need a view, are the window code's.
    Workspace* frame = GetWorkspace();
    const CString extension = UpperExtension(path);
    bool jobFile = false;
    bool designFile = false;
    // Only the open that follows keeps a changed output language.
    const uint8_t language = doc.OutputLanguage;
    CheckFileKind(doc, FileNamePart(path), extension, jobFile, designFile);
    doc.OutputLanguage = language;
    if (!jobFile && !designFile && extension != u"FSL")
        return false;
    // A second job is refused by OpenJobFile.
    if (frame)
        frame->ResetDataPosition();
    // The read may not change the printer's page set-up.
    SavePageSettings(doc);
    if (jobFile) {
        const bool opened = OpenJobFile(doc, path);
        RestorePageSettings(doc);
        if (!opened)
            return false;
        doc.PrepareAfterLoad(frame, false);
        // The job's first form, as a form read on its own below.
        CDC measuring(std::make_shared<platform::MetricsSurface>(platform::DeviceCaps{}));
        BoundLoadedObjects(measuring, doc);
        MarkFirstFormOpened(frame, doc);
        doc.SetPathName(path);
        doc.SetModifiedFlag(TakeSubstitutionNote(frame, true));
        TakeChangedOnLoad(doc);
        return true;
    }
    const bool read = doc.ReadDesignFile(path, extension);
    RestorePageSettings(doc);
    if (!read)
        return false;
    doc.SetPathName(path);
    doc.DocumentPath = path;
    doc.PrepareAfterLoad(frame, true);
    // The stored sizes came from another machine's fonts: measure again,
    // then place every object by its measurements.
    CDC measuring(std::make_shared<platform::MetricsSurface>(platform::DeviceCaps{}));
    BoundLoadedObjects(measuring, doc);
    // A form whose resources were substituted differs from its file.
    doc.SetModifiedFlag(TakeSubstitutionNote(frame, false));
    TakeChangedOnLoad(doc);
    return true;
}

}  // namespace

bool CDravikDoc::OnOpenDocument(const CString& path)
{
    // A message that would end the program while the file is read, or while
    // what it holds is measured after, refuses the file.
    FatalRefusalScope refusing(*this);
    try {
        return OpenDocumentFile(*this, path);
    } catch (const FatalMessageThrown&) {
        RestorePageSettings(*this);
        RefuseDamagedDesign(*this, path);
        return false;
    }
}

bool CDravikDoc::OnSaveDocument(const CString& path)
{
    LoadFlags[0] |= kSavedThroughDocument;
    if (!SaveDesignFile(*this, path))
        return false;
    SetModifiedFlag(false);
    return true;
}

bool CDravikDoc::ReadDesignFile(const CString& path, const CString& extension)
{
    for (CStringArray& list : StringArrays)
        list.clear();
    if (!platform::EqualsNoCase(extension, u"DTD")) {
        const CString text = platform::FormatRuntime(platform::LoadString(kMsgUnsupportedFormExtension),
                                                     platform::PathFileName(path), extension);
        ShowOkBox(text, u"", platform::MessageIcon::Stop);
        return false;
    }
    DeleteAllObjects(false);
    DeleteErrorFile();
    return LoadDesignFile(*this, path) != DesignLoadResult::Failed;
}

void CDravikDoc::Serialize(CArchive& archive)
{
    DesignFileContext context;
    if (CFile* file = archive.GetFile())
        context.path = file->GetFilePath();
    SerializeDesignFile(*this, archive, context);
}

void CDravikDoc::DeleteErrorFile()
{
    if (!ErrorsListed || DocumentPath.empty())
        return;
    CloseErrorFile(*this);
    RemoveFile(this, ErrorListingPath(*this), 0);
    ErrorsListed = 0;
}
