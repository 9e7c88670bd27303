/*
 * Places a file named by a template on a document. The name is resolved to a path, and its
 * extension decides between a form background, a refusal with a message and a new image object.
 * For an image, the undo snapshot comes first, then the copy into the images folder, the
 * attachment, the graphic's entry in the open records, the positioning and the redraw. Later steps
 * use the path left by the copy, so that order matters.
 */
#include "job/TemplateImages.h"

#include <array>

#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/JobNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/ResourceFolderCopies.h"
#include "data/_form_record.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "resources/GraphicNames.h"
#include "workspace/OrvexDocument.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// Enters the graphic in the document and every other open record of its
// design.
void TemplateImagesEnterGraphic(CDravikDoc& doc, const CFormImage& image, const CString& path)
{
    const std::array<uint16_t, 3> sizes{image.pixelHeight, image.pixelWidth, image.resolution};
    const auto enter = [&](OrvexDoc_struct& record) {
        if (AddGraphicName(record, image.imageName, path, image.imageKind, 0, sizes, 4))
            record.Fonts.resourceSetChanged = true;
    };
    // The document is entered first and skipped in the loop below, so it is not entered twice.
    // Without a workspace it is the only one entered.
    enter(doc);
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    int position = 0;
    while (CDravikDoc* record = workspace->NextOpenDocument(position))
        if (record != &doc && IsSameDocument(record, &doc))
            enter(*record);
}

}  // namespace

CFormImage* PlaceTemplateImage(CDravikDoc& doc, _form_record* form, std::u16string_view imageName,
                               std::u16string_view printImageName, const TemplateImageSnapshot& snapshot)
{
    if (imageName.empty())
        return nullptr;
    CString path = IsAbsolutePath(imageName) ? CString(imageName) : LocateImageFile(doc, imageName).path;
    const CString extension = SplitFileExtension(FileNamePart(path), kUpperExtension).extension;
    // Tested before the image kinds, so a design file takes no snapshot and adds no image. The
    // result is null even when the background name was stored.
    if (IsDtdExtensionWord(extension)) {
        if (form)
            form->secondName = CString(FileNamePart(path));
        return nullptr;
    }
    const int kind = ImageKindFromExtension(extension);
    if (kind == 0) {
        ShowOkBox(platform::FormatRuntime(platform::LoadString(61237), extension), CString(u"Torvanis"),
                  platform::MessageIcon::Stop);
        return nullptr;
    }
    // Runs only after the name and extension have been accepted, so a refused file leaves no undo
    // step, and before AddNewImage, so the snapshot lacks the new image.
    if (snapshot)
        snapshot(doc);
    // The job carries its own copy of the picture.
    if (!IsInImagesFolder(doc, path, false))
        if (const std::optional<CString> copied =
                CopyFileToResourceFolder(&doc, path, FileNamePart(path), KindImages, nullptr, false))
            path = *copied;
    CFormImage* image = doc.AttachImageFile(doc.AddNewImage(0), path, kind, 0, false);
    if (!image)
        return nullptr;
    image->imageName = platform::PathWithoutExtension(platform::PathFileName(path));
    image->fileName = path;
    image->printFileName = CString(printImageName);
    TemplateImagesEnterGraphic(doc, *image, path);
    // The negated offset puts the image at the page's origin: an offset of 300 gives -300. The
    // unit the position already had is kept. Both positions are set before the bounds are
    // calculated, and the redraw below reads the rectangle only after that.
    image->xPos = value_unit::Resolved(-doc.XOriginOffset, image->xPos.Unit());
    image->yPos = value_unit::Resolved(-doc.YOriginOffset, image->yPos.Unit());
    image->CalcBounds(doc);
    image->NormalizeBounds(doc);
    if (Workspace* workspace = GetWorkspace()) {
        // The redraw needs a view and is left out during an output run; the name list is still
        // marked for rebuilding in either case.
        if (CView* view = doc.GetFirstView(); view && !workspace->OutputRunActive) {
            CDC dc;
            workspace->Windows().InvalidateObjectRect(*view, dc, &image->displayRect);
        }
        workspace->m_DocNameListBuilt = false;
    }
    doc.SetModifiedFlag(true);
    return image;
}
