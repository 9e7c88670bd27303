// A picture file inserted into a design as a new image object (a dropped
// file, for one).

#include <optional>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "files/ResourceFolderCopies.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"

namespace {

constexpr int kInsertImageFileLogoKind = 11;

}  // namespace

bool CMainFrame::InsertImageFile(CDravikDoc& doc, CDravikView*, const CString& path, inserted_image_record& result)
{
    result = {};
    CString extension = platform::PathExtension(path);
    if (!extension.empty())
        extension.erase(0, 1);
    const int kind = ImageKindFromExtension(extension);
    // TODO(resources): a logo file (kind 11) is entered as a logo resource
    // and becomes a logo object; until then it is not inserted.
    if (kind == 0 || kind == kInsertImageFileLogoKind)
        return false;
    // The design keeps its own copy in its images folder when it can.
    CString file = path;
    if (!IsInImagesFolder(doc, path))
        if (const std::optional<CString> copied =
                CopyFileToResourceFolder(&doc, path, platform::PathFileName(path), 3, nullptr, false))
            file = *copied;
    CFormImage* image = doc.AttachImageFile(doc.AddNewImage(0), file, kind, 0, false);
    if (!image)
        return false;
    image->imageName = platform::PathWithoutExtension(platform::PathFileName(file));
    image->fileName = file;
    // At the page's corner until it is placed.
    image->xPos = value_unit::Resolved(-doc.XOriginOffset, image->xPos.Unit());
    image->yPos = value_unit::Resolved(-doc.YOriginOffset, image->yPos.Unit());
    image->CalcBounds(doc);
    image->NormalizeBounds(doc);
    doc.SetModifiedFlag(true);
    result.kind = kind;
    result.image = image;
    return false;
}
