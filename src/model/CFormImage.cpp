/*
 * Creates and copies placed pictures, and answers questions about their resolution, links and
 * dependence on data. A picture object owns its loaded image through imageHolder, which may be
 * empty, so the resolution methods test it first. Copying clones the holder before it touches the
 * target, then decides which kind the copy may keep. The yes-or-no queries build on each other:
 * IsDataDependent combines stored flags with HasLink and NameHasFieldReference. Grid changes and
 * part of the list clearing are handed to picture helpers.
 */
#include "model/CFormImage.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "model/DesignFileChecks.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/FormRepeats.h"
#include "model/NewObjectPlacement.h"
#include "model/PictureRecordIo.h"
#include "model/TextParagraphRecords.h"

IMPLEMENT_SERIAL(CFormImage, CObject, CFormImage::kSchema)

CFormImage::CFormImage()
{
    for (value_unit* value : {&xPos, &yPos, &frameX, &frameY, &frameSizeX, &frameSizeY})
        *value = ResolvedZeroValue();
}

CFormImage::CFormImage(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    // The units come from the preferences even without a document; the image defaults need one.
    // PlaceNewObject runs last and is also called when doc is null.
    xUnit = yUnit = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    if (doc) {
        const ImageDefaults& d = doc->ImageDefault;
        placement = static_cast<uint32_t>(d.w0);
        imageWord15 = static_cast<uint32_t>(d.fontMode);
        boxPosition = static_cast<uint32_t>(d.w2);
        imageWord17 = static_cast<uint32_t>(d.w3);
    }
    PlaceNewObject(*this, doc, objectCounter, stackingCounter,
                   {&xPos, &yPos, &frameX, &frameY, &frameSizeX, &frameSizeY});
}

CFormImage::~CFormImage() = default;

CFormImage::CFormImage(const CFormImage& other) : CObject(other)
{
    *this = other;
}

CFormImage& CFormImage::operator=(const CFormImage& other)
{
    // Without this test a self-assignment would replace the holder with its own copy, and lose the
    // picture if that copy failed.
    if (this == &other)
        return *this;
    // The clone is made before any member is written, so an exception while copying leaves the
    // target as it was. Kinds that IsHolderImageKind rejects are not cloned.
    std::unique_ptr<CImageSuper> holder =
        IsHolderImageKind(other.imageKind) ? CopyPictureHolder(other.imageHolder.get()) : nullptr;
    // Every member but the holder, then the holder's own copy.
    std::unique_ptr<CImageSuper> own = std::move(imageHolder);
    displayRect = other.displayRect;
    imageName = other.imageName;
    fileName = other.fileName;
    placedFileName = other.placedFileName;
    imageText1 = other.imageText1;
    imageText2 = other.imageText2;
    printFileName = other.printFileName;
    filePassword = other.filePassword;
    linkTarget = other.linkTarget;
    linkFile = other.linkFile;
    defaultImageName = other.defaultImageName;
    linkKind = other.linkKind;
    imageWord2 = other.imageWord2;
    linkPage = other.linkPage;
    pageNumber = other.pageNumber;
    runtimeFloat = other.runtimeFloat;
    aspectRatio = other.aspectRatio;
    rotationDegrees = other.rotationDegrees;
    pixelWidth = other.pixelWidth;
    pixelHeight = other.pixelHeight;
    fitWidth = other.fitWidth;
    fitHeight = other.fitHeight;
    std::copy(std::begin(other.boxInsets), std::end(other.boxInsets), std::begin(boxInsets));
    frameWidth = other.frameWidth;
    frameHeight = other.frameHeight;
    resolution = other.resolution;
    brightness = other.brightness;
    contrast = other.contrast;
    sharpen = other.sharpen;
    borderThickness = other.borderThickness;
    imageWord4 = other.imageWord4;
    gridNumber = other.gridNumber;
    imageWord5 = other.imageWord5;
    imageWord6 = other.imageWord6;
    imageByte1 = other.imageByte1;
    imageByte2 = other.imageByte2;
    xUnit = other.xUnit;
    yUnit = other.yUnit;
    colourMode = other.colourMode;
    borderStyle = other.borderStyle;
    objectNumber = other.objectNumber;
    stackingNumber = other.stackingNumber;
    imageWord7 = other.imageWord7;
    dataFieldIndex = other.dataFieldIndex;
    xScale = other.xScale;
    yScale = other.yScale;
    bookmarkLevel = other.bookmarkLevel;
    bookmarkStyle = other.bookmarkStyle;
    imageByte3 = other.imageByte3;
    imageByte4 = other.imageByte4;
    imageByte5 = other.imageByte5;
    needsLoad = other.needsLoad;
    mirrored = other.mirrored;
    flippedVertical = other.flippedVertical;
    loadOption = other.loadOption;
    imageFlag1 = other.imageFlag1;
    holderState = other.holderState;
    imageFlag2 = other.imageFlag2;
    imageByte6 = other.imageByte6;
    dataDriven = other.dataDriven;
    noRecordImage = other.noRecordImage;
    customScale = other.customScale;
    inBackground = other.inBackground;
    drawOnlyWhenForced = other.drawOnlyWhenForced;
    imageFlag3 = other.imageFlag3;
    hasBookmark = other.hasBookmark;
    invertColours = other.invertColours;
    hasConditions = other.hasConditions;
    fitToFrame = other.fitToFrame;
    keepAspect = other.keepAspect;
    linkPosition = other.linkPosition;
    imageWord11 = other.imageWord11;
    bookmarkColour = other.bookmarkColour;
    bookmarkTitle = other.bookmarkTitle;
    imageWord13 = other.imageWord13;
    imageWord14 = other.imageWord14;
    imageWord15 = other.imageWord15;
    placement = other.placement;
    imageWord16 = other.imageWord16;
    boxPosition = other.boxPosition;
    imageWord17 = other.imageWord17;
    imageWord18 = other.imageWord18;
    orientation = other.orientation;
    xPos = other.xPos;
    yPos = other.yPos;
    frameX = other.frameX;
    frameY = other.frameY;
    frameSizeX = other.frameSizeX;
    frameSizeY = other.frameSizeY;
    objectRect = other.objectRect;
    extensionBlock = other.extensionBlock;
    inkRefs = other.inkRefs;
    wordList = other.wordList;
    conditions = other.conditions;
    borderColour = other.borderColour;
    imageBlock = other.imageBlock;
    cropMargins = other.cropMargins;
    // A kind without a holder, or a failed copy, leaves the copy kind 0.
    imageKind = holder || !other.imageHolder ? other.imageKind : 0;
    // A source without a holder passes its kind on unchanged. A source with a holder that produced
    // no clone gives kind 0, so the copy does not claim a picture it lacks. The target's previous
    // holder lives in own until the function returns and is destroyed there.
    imageHolder = std::move(holder);
    return *this;
}

void CFormImage::ClearLists()
{
    // The conditions are emptied separately from the picture lists. hasConditions keeps its value,
    // and IsDataDependent goes by that flag, not by the list.
    ClearPictureLists(*this);
    conditions.RemoveAll();
}

void CFormImage::ReleaseHolder()
{
    // Only the picture goes: imageKind and the file names stay, so an image may have a holder kind
    // and no holder.
    imageHolder.reset();
}

void CFormImage::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Any placement other than 0, the free one, is passed on as true.
    ChangePictureGrid(doc, *this, newGrid, placement != 0);
}

CFormImage::ResolutionPair CFormImage::GetResolutionPair() const
{
    ResolutionPair pair{resolution, resolution};
    // Only x can change, and only for a picture with data-driven or conditional content and a
    // loaded holder. With a stored resolution of 300 and a holder of 200 by 150, the pair is x
    // 150, y 300. A lower value of 0 keeps the stored figure.
    if ((dataDriven || hasConditions || !conditions.IsEmpty()) && imageHolder) {
        const int32_t least = std::min(imageHolder->XResolution(), imageHolder->YResolution());
        if (least != 0)
            pair.x = least;
    }
    return pair;
}

void CFormImage::TakeHolderResolution()
{
    if (!imageHolder)
        return;
    const int32_t least = std::min(imageHolder->XResolution(), imageHolder->YResolution());
    // The lower of the two resolutions is kept, so 600 by 300 stores 300. A zero in either
    // direction makes the minimum 0 and falls back to 300: 0 by 200 also stores 300.
    resolution = static_cast<uint16_t>(least != 0 ? least : 300);
}

bool CFormImage::HasLink() const
{
    // A page link counts only with linkKind 0 and a page other than 0. A new image starts with
    // kind 5 and page 1, so it has no link until one is set.
    return !linkTarget.empty() || !linkFile.empty() || (linkKind == 0 && linkPage != 0);
}

bool CFormImage::NameHasFieldReference() const
{
    // A name such as "$$PHOTO..jpg" is merged with each record's fields.
    const auto holds = [](const CString& name) { return name.find(u"$$") != CString::npos; };
    // One match in these three names is enough. Other names, such as placedFileName and
    // defaultImageName, are not searched.
    return holds(fileName) || holds(printFileName) || holds(imageName);
}

bool CFormImage::IsDataDependent() const
{
    // An index of 0 in link1 already counts as an attachment; only negative values mean there is
    // none.
    return hasConditions || dataDriven || imageBlock.link1 >= 0 || HasLink() || NameHasFieldReference();
}
