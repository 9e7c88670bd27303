// A picture file inserted into a design as a new image object (a dropped
// file, for one).

#include <array>
#include <optional>

#include "app/CMainFrame.h"
#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "model/ResourceFolderCopies.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "resources/GraphicNames.h"
#include "workspace/OrvexDocument.h"

namespace {

constexpr int kInsertImageFileLogoKind = 11;
// The logo kind of a logo resource read from its own file.
constexpr uint32_t kInsertImageFileLogoResource = 1;

}  // namespace

bool CMainFrame::PlaceImportedImage(CDravikDoc& doc, CDravikView*, const CString& path, inserted_image_record& result)
{
    result = {};
    CString extension = platform::PathExtension(path);
    if (!extension.empty())
        extension.erase(0, 1);
    const int kind = ImageKindFromExtension(extension);
    if (kind == 0)
        return false;
    // The design keeps its own copy in its images folder when it can; a
    // logo's information file goes along so that the copy reads whole.
    CString file = path;
    if (!IsInImagesFolder(doc, path)) {
        if (kind == kInsertImageFileLogoKind)
            (void)CopyLogoAuxFile(&doc, path);
        if (const std::optional<CString> copied =
                CopyFileToResourceFolder(&doc, path, platform::PathFileName(path), 3, nullptr, false))
            file = *copied;
    }
    if (kind == kInsertImageFileLogoKind) {
        // A file the logo code cannot read is refused there (with its message)
        // and leaves no object behind.
        CFormLogo* logo = doc.AttachLogoFile(doc.AddNewLogo(0), CString(), file, kInsertImageFileLogoResource, 0,
                                             false);
        if (!logo)
            return false;
        doc.SetModifiedFlag(true);
        result.kind = kind;
        result.logo = logo;
        return false;
    }
    // A page document read again from its new file must not show the old pages.
    if (kind == 16 || kind == 17)
        DeletePageCacheFile(file);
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
    // Every open record of the design names the picture as a graphic.
    const std::array<uint16_t, 3> sizes{image->pixelHeight, image->pixelWidth, image->resolution};
    int position = 0;
    while (CDravikDoc* record = m_Workspace.NextOpenDocument(position)) {
        if (!IsSameDocument(record, &doc))
            continue;
        AddGraphicName(*record, image->imageName, file, kind, 0, sizes, 4);
        record->SetModifiedFlag(true);
    }
    result.kind = kind;
    result.image = image;
    return false;
}
