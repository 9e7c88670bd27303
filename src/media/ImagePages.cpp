#include "media/ImagePages.h"

#include "core/ProjectFolders.h"
#include "media/CImageSuper.h"
#include "media/ImageAdjustments.h"
#include "model/CFormImage.h"
#include "core/FileNames.h"

bool ReloadImagePage(OrvexDoc_struct& doc, CFormImage& image, CImageSuper& holder, const CString& fileName,
                     uint16_t page)
{
    const CString path = IsAbsolutePath(fileName) ? fileName : GetImagesFolder(doc, false) + fileName;
    bool couldNotLoad = false;
    if (!holder.LoadFromFile(path, &image.filePassword, couldNotLoad, image.loadOption != 0, 0, page))
        return false;
    switch (image.orientation) {
    case 1: holder.Rotate90(true); break;
    case 2: holder.RotateByAngle(18000); break;
    case 3: holder.RotateByAngle(27000); break;
    default: break;
    }
    ApplyImageAdjustments(&image, &holder);
    return true;
}
