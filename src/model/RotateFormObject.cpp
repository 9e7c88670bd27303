// Quarter turns of the records of logos and images.

#include "model/RotateFormObject.h"

#include <utility>

#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/PageCellImagePlacement.h"

void RotateRecordQuarterTurn(CFormLogo& logo)
{
    logo.orientation = logo.orientation + 1 >= 4 ? 0 : logo.orientation + 1;
    logo.turnToDo = logo.turnToDo + 1 >= 4 ? 0 : logo.turnToDo + 1;
    logo.logoOrientation = (logo.logoOrientation + 1) % 4;
    std::swap(logo.logoWidth, logo.logoHeight);
}

void RotateFormObject(CDravikDoc& doc, int turn, CFormImage& image)
{
    // 4 stands for "as the page".
    if (image.imageWord15 == 4)
        image.imageWord15 = doc.GetFontModeFlags() % 4;
    if (turn == 1 || turn == 3) {
        // A quarter turn moves the orientation word on; the image record
        // keeps no second pair of positions to exchange.
        image.imageWord15 = (image.imageWord15 + (turn == 1 ? 1 : 3)) % 4;
        if (image.placement != 0)
            PlaceImageInBox(doc, image);
    } else if (turn == 2) {
        image.imageWord15 = (image.imageWord15 + 2) % 4;
    }
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
}
