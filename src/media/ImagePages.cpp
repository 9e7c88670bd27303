/*
 * Reloads one page of an image object's file into an existing holder, then repeats the object's
 * rotation and adjustments on the fresh picture.
 */
#include "media/ImagePages.h"

#include <algorithm>

#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "model/ImageAdjustments.h"
#include "model/CFormImage.h"
#include "core/FileNames.h"

bool ReloadImagePage(OrvexDoc_struct& doc, CFormImage& image, CImageSuper& holder, const CString& fileName,
                     uint16_t page)
{
    const CString path = IsAbsolutePath(fileName) ? fileName : GetImagesFolder(doc, false) + fileName;
    bool couldNotLoad = false;
    // A password typed for this page serves this load only: it is not kept
    // in the image object.
    CString password = image.filePassword;
    const bool loaded = holder.LoadFromFile(path, &password, couldNotLoad, image.loadOption != 0, 0, page);
    // Wiped before the result is tested, so the local copy is cleared on failure too.
    std::fill(password.begin(), password.end(), u'\0');
    if (!loaded)
        return false;
    switch (image.orientation) {
    case 1: holder.Rotate90(true); break;
    // Angles are in hundredths of a degree: 18000 is two quarter turns.
    case 2: holder.RotateByAngle(18000); break;
    case 3: holder.RotateByAngle(27000); break;
    default: break;
    }
    ApplyImageAdjustments(&image, &holder);
    return true;
}
