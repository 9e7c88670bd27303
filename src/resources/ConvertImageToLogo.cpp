/*
 * Checks an image and an orientation of 0 to 3, hands them to SaveImageAsPrinterLogo at the
 * image's own size, and passes back the path of the saved logo.
 */
#include "resources/ConvertImageToLogo.h"

#include <optional>

#include "resources/SavePictureAsLogo.h"

bool ConvertImageToLogo(OrvexDoc_struct& doc, std::u16string_view name, CString& outPath,
                        const platform::RasterImage& image, std::string_view inkText, int orientation,
                        int64_t fileTime)
{
    if (image.IsEmpty() || orientation < 0 || orientation > 3)
        return false;
    // Dots are not rescaled: the dialog chooses name and orientation only.
    const std::optional<SavedPrinterLogo> saved =
        SaveImageAsPrinterLogo(doc, name, image, image.Width(), image.Height(), orientation, fileTime, inkText);
    // On a false return outPath is left as it was.
    if (!saved)
        return false;
    outPath = saved->path;
    return true;
}
