// Copying an image onto another and comparing two images.

#include <algorithm>
#include <cstring>
#include <tuple>

#include "core/FileNames.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/ConditionTrees.h"
#include "model/PictureCopy.h"
#include "model/ShapeComparison.h"
#include "platform/text/StringCompare.h"

namespace {

// Only the name part counts and case is ignored, so the same file name in two different folders is
// taken as equal.
bool SameImageFileName(const CString& a, const CString& b)
{
    return platform::EqualsNoCase(FileNamePart(a), FileNamePart(b));
}

// The tuple holds references, not copies, so it must not outlive the image. A field missing from
// both this list and ImageFlags has no effect on IsSameAs unless it is tested there separately, as
// the scales and the identity numbers are.
auto ImageSettings(const CFormImage& i)
{
    return std::tie(i.groupNumber, i.imageName, i.imageText1, i.linkTarget, i.linkFile, i.defaultImageName,
                    i.bookmarkTitle, i.linkKind, i.imageWord2, i.linkPage, i.pageNumber, i.rotationDegrees,
                    i.pixelWidth, i.pixelHeight, i.fitWidth, i.fitHeight, i.frameWidth, i.frameHeight,
                    i.resolution, i.brightness, i.contrast, i.sharpen, i.borderThickness, i.imageWord4, i.gridNumber,
                    i.imageWord5, i.imageWord6, i.imageByte1, i.imageByte2, i.xUnit, i.yUnit, i.colourMode,
                    i.borderStyle, i.imageWord7, i.dataFieldIndex, i.bookmarkLevel, i.bookmarkStyle);
}

auto ImageFlags(const CFormImage& i)
{
    return std::tie(i.imageByte3, i.imageByte4, i.imageByte5, i.mirrored, i.flippedVertical, i.loadOption,
                    i.imageFlag1, i.imageFlag2, i.imageByte6, i.dataDriven, i.customScale, i.inBackground,
                    i.imageFlag3, i.hasBookmark, i.invertColours, i.hasConditions, i.fitToFrame, i.keepAspect,
                    i.linkPosition, i.imageWord11, i.bookmarkColour, i.imageWord13, i.imageWord14, i.imageWord15,
                    i.placement, i.imageWord16, i.boxPosition, i.imageWord17, i.imageWord18, i.orientation,
                    i.imageKind, i.borderColour);
}

bool SameImageRects(const CFormImage& a, const CFormImage& b)
{
    // imageBlock is compared byte by byte, so it has to remain plain data: a pointer in it would
    // be compared by address, not by content.
    return SameShapeRect(a.displayRect, b.displayRect) && SameShapeRect(a.objectRect, b.objectRect) &&
           SameShapeRect(a.cropMargins, b.cropMargins) &&
           std::memcmp(&a.imageBlock, &b.imageBlock, sizeof a.imageBlock) == 0;
}

bool SameImagePositions(CDravikDoc& doc, const CFormImage& a, const CFormImage& b)
{
    // A new position field only needs an entry here; the loop applies the same comparison, made
    // with the document, to each.
    const value_unit CFormImage::* members[] = {&CFormImage::xPos,   &CFormImage::yPos,       &CFormImage::frameX,
                                                &CFormImage::frameY, &CFormImage::frameSizeX, &CFormImage::frameSizeY};
    for (const auto member : members)
        if (!SameShapeValue(doc, a.*member, b.*member))
            return false;
    return true;
}

}  // namespace

void CFormImage::AssignFrom(const CFormImage& source)
{
    AssignPictureFrom(*this, source, &CFormImage::imageHolder);
}

// Compares in stages and stops at the first difference, leaving the condition trees to the end.
// With skipIdentity set, two images that differ only in object number and stacking number count as
// the same.
bool CFormImage::IsSameAs(const CFormImage& other, CDravikDoc& doc, bool skipIdentity) const
{
    if (!SameImageFileName(fileName, other.fileName) || !SameImageFileName(placedFileName, other.placedFileName) ||
        !SameImageFileName(imageText2, other.imageText2) || !SameImageFileName(printFileName, other.printFileName))
        return false;
    if (ImageSettings(*this) != ImageSettings(other) || ImageFlags(*this) != ImageFlags(other))
        return false;
    if (!std::ranges::equal(boxInsets, other.boxInsets))
        return false;
    // Scales matter only while customScale is on. If it is off in both images, 500 against 1000 is
    // no difference; a difference in customScale itself was already caught by ImageFlags.
    if (customScale && (xScale != other.xScale || yScale != other.yScale))
        return false;
    if (!skipIdentity && (objectNumber != other.objectNumber || stackingNumber != other.stackingNumber))
        return false;
    if (!SameImageRects(*this, other) || !SameImagePositions(doc, *this, other))
        return false;
    // Past this point all simple fields tested above agree, and only the lists are left.
    if (!SamePictureInks(inkRefs, other.inkRefs) || !SamePictureWords(wordList, other.wordList))
        return false;
    return AreImageConditionsEqual(conditions, other.conditions);
}
