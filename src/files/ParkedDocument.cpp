/*
 * Copies a document's page into a pooled record before other pages pass through the document, and
 * on request copies pages that other windows hold open. The constructor takes the first copy and
 * the destructor gives every record back to the frame, so the frame must outlive the object.
 * Without a frame nothing is copied.
 */
#include "files/ParkedDocument.h"

#include "core/FileNames.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/text/StringCompare.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

// The header declares path before ownName, which is needed because ownName is made from it.
ParkedDocument::ParkedDocument(Workspace* f, CDravikDoc& doc)
    : frame(f), path(doc.DocumentPath), ownName(FileNamePart(path))
{
    if (frame && (record = frame->AllocateOrvexDoc()) != nullptr) {
        CopyDocumentToRecord(*record, doc, 0);
        record->DocumentPath = path;
    }
}

ParkedDocument::~ParkedDocument()
{
    if (!frame)
        return;
    if (record)
        frame->ReleaseOrvexDoc(record);
    for (OrvexDoc_struct* copy : openCopies_)
        frame->ReleaseOrvexDoc(copy);
}

OrvexDoc_struct* ParkedDocument::OpenFormCopy(std::u16string_view page)
{
    if (!frame)
        return nullptr;
    int position = 0;
    while (CDravikDoc* open = frame->NextOpenDocument(position)) {
        if (platform::EqualsNoCase(FileNamePart(open->DocumentPath), ownName)
            || !platform::EqualsNoCase(FileNamePart(open->DocumentPath), FileNamePart(page)))
            continue;
        // What is being typed in that window is part of what the user sees
        // (an empty new text goes away, as its edit's end would take it).
        frame->Windows().EndInPlaceEditing(*open);
        OrvexDoc_struct* copy = frame->AllocateOrvexDoc();
        if (!copy)
            return nullptr;
        // Listed before it is filled, so the destructor gives it back in any case.
        openCopies_.push_back(copy);
        CopyDocumentToRecord(*copy, *open, 0);
        copy->DocumentPath = open->DocumentPath;
        return copy;
    }
    return nullptr;
}
