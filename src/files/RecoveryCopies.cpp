/*
 * Gathers the modified open documents, then writes each one through SaveDesignFile to a name
 * RecoveryCopyPath found free. A save that returns false does not end the loop: its entry is still
 * returned, with the path that was tried.
 */
#include "files/RecoveryCopies.h"

#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "workspace/Workspace.h"

namespace {

CString DocumentPathOf(const CDravikDoc& doc)
{
    return doc.DocumentPath.empty() ? doc.GetPathName() : doc.DocumentPath;
}

}  // namespace

CString RecoveryCopyPath(const CString& documentPath, const CString& fallbackFolder)
{
    const CString folder = documentPath.empty() ? fallbackFolder : platform::PathFolderPart(documentPath);
    const CString stem =
        documentPath.empty() ? CString(u"Untitled") : platform::PathFileName(platform::PathWithoutExtension(documentPath));
    // Beside "Page.dtd" the first try is "Page.recovered.dtd"; if that exists,
    // "Page.recovered-2.dtd" is next. The search has no upper limit, and it creates nothing, so
    // the name stays free until the caller writes it.
    for (int number = 1;; ++number) {
        const CString suffix = number == 1 ? CString(u".recovered") : platform::Format(u".recovered-%d", number);
        const CString path = platform::JoinPath(folder, stem + suffix + u".dtd");
        if (!platform::PathExists(path))
            return path;
    }
}

std::vector<CDravikDoc*> ModifiedDocuments(const Workspace& workspace)
{
    std::vector<CDravikDoc*> modified;
    int position = 0;
    while (CDravikDoc* doc = workspace.NextOpenDocument(position)) {
        if (doc->IsModified())
            modified.push_back(doc);
    }
    return modified;
}

std::vector<RecoveryCopy> SaveRecoveryCopies(const Workspace& workspace)
{
    std::vector<RecoveryCopy> copies;
    for (CDravikDoc* doc : ModifiedDocuments(workspace)) {
        RecoveryCopy copy;
        copy.document = DocumentPathOf(*doc);
        // Worked out after the earlier copies are written, so a second unnamed form finds
        // "Untitled.recovered.dtd" taken and goes to "Untitled.recovered-2.dtd".
        copy.copy = RecoveryCopyPath(copy.document, workspace.UserFolder);
        // The save must leave the document as it was: still modified, still
        // under its own name.
        const bool modified = doc->IsModified();
        copy.written = SaveDesignFile(*doc, copy.copy);
        doc->SetModifiedFlag(modified);
        copies.push_back(std::move(copy));
    }
    return copies;
}
