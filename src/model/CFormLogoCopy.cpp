// Copying a logo onto another and comparing two logos.

#include <algorithm>
#include <cstring>
#include <tuple>

#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"
#include "model/PictureCopy.h"
#include "model/ShapeComparison.h"

namespace {

// The tuple holds references into the logo, so it must not outlive it. groupNumber takes part, so
// logos that differ only in their group are not the same. A new member takes part in the
// comparison only once it is listed here or in LogoFlags.
auto LogoSettings(const CFormLogo& l)
{
    return std::tie(l.groupNumber, l.logoName, l.logoPath, l.placedFileName, l.logoText1, l.logoText2, l.logoText3,
                    l.logoWord1, l.logoWidth, l.logoHeight, l.logoOrientation, l.xUnit, l.yUnit,
                    l.logoWord2, l.logoWord3, l.logoNumber, l.logoWord4, l.logoWord5, l.logoWord6, l.gridNumber,
                    l.logoWord11, l.xScale, l.yScale, l.logoWord12);
}

auto LogoFlags(const CFormLogo& l)
{
    return std::tie(l.logoByte1, l.logoByte2, l.logoByte3, l.inkColoured, l.logoByte4, l.logoByte5, l.inBackground,
                    l.logoFlag1, l.logoByte6, l.logoFlag2, l.turnToDo, l.logoWord13, l.logoWord14, l.logoWord15,
                    l.logoWord16, l.logoWord17, l.orientation, l.logoKind, l.logoWord18);
}

}  // namespace

void CFormLogo::AssignFrom(const CFormLogo& source)
{
    // Unlike operator=, which replaces the bitmap holder with a clone, this hands the helper the
    // holder member so that it can be treated apart from the other fields.
    AssignPictureFrom(*this, source, &CFormLogo::logoImage);
}

bool CFormLogo::IsSameAs(const CFormLogo& other, CDravikDoc& doc) const
{
    if (LogoSettings(*this) != LogoSettings(other) || LogoFlags(*this) != LogoFlags(other))
        return false;
    if (!std::ranges::equal(logoWords, other.logoWords))
        return false;
    // The rectangles go through the shape comparison, while the attachment block has to match byte
    // for byte.
    if (!SameShapeRect(displayRect, other.displayRect) || !SameShapeRect(objectRect, other.objectRect) ||
        !SameShapeRect(cropMargins, other.cropMargins) ||
        std::memcmp(&logoBlock, &other.logoBlock, sizeof logoBlock) != 0)
        return false;
    // Measurements are compared through the document rather than field by field, hence the
    // separate loop over member pointers.
    const value_unit CFormLogo::* members[] = {&CFormLogo::xPos, &CFormLogo::yPos, &CFormLogo::frameSizeX,
                                               &CFormLogo::frameSizeY};
    for (const auto member : members)
        if (!SameShapeValue(doc, this->*member, other.*member))
            return false;
    return SamePictureInks(inkRefs, other.inkRefs) && SamePictureWords(wordList, other.wordList);
}
