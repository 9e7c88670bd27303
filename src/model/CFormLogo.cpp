/*
 * Builds, copies and empties logo objects and moves them to another grid. A logo starts either
 * blank, to be filled from a stored record, or from the document's logo defaults and the running
 * object counters. Copy construction goes through assignment, which clones the bitmap and drops
 * the font record, so a copy must be bound again before that record can be used.
 */
#include "model/CFormLogo.h"

#include "workspace/Workspace.h"
#include "model/DesignFileChecks.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/FormRepeats.h"
#include "model/NewObjectPlacement.h"
#include "model/PictureRecordIo.h"
#include "model/TextParagraphRecords.h"

IMPLEMENT_SERIAL(CFormLogo, CObject, CFormLogo::kSchema)

CFormLogo::CFormLogo()
{
    for (value_unit* value : {&xPos, &yPos, &frameSizeX, &frameSizeY})
        *value = ResolvedZeroValue();
}

CFormLogo::CFormLogo(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    xUnit = yUnit = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    // Without a document the member initialisers stand, for example 9 in logoWord15 and 1 in
    // logoWord16.
    if (doc) {
        const LogoDefaults& d = doc->LogoDefault;
        logoOrientation = static_cast<uint32_t>(d.fontMode);
        turnToDo = static_cast<uint32_t>(d.w0);
        logoWord13 = static_cast<uint32_t>(d.w1);
        logoWord15 = static_cast<uint32_t>(d.w3);
        logoWord16 = static_cast<uint32_t>(d.w4);
    }
    PlaceNewObject(*this, doc, objectCounter, stackingCounter, {&xPos, &yPos, &frameSizeX, &frameSizeY});
}

// Defaulted here and not in the header, where CImageSuper is only declared: the unique_ptr needs
// the complete type to delete it.
CFormLogo::~CFormLogo() = default;

CFormLogo::CFormLogo(const CFormLogo& other) : CObject(other)
{
    *this = other;
}

CFormLogo& CFormLogo::operator=(const CFormLogo& other)
{
    // groupNumber and copyPending are not among the copied members: an assigned logo keeps its
    // own, a copy-constructed one starts with 0.
    if (this == &other)
        return *this;
    // Cloned before any member changes, so an exception from the clone leaves this logo as it was.
    std::unique_ptr<CImageSuper> bitmap = CopyPictureHolder(other.logoImage.get());
    displayRect = other.displayRect;
    logoName = other.logoName;
    logoPath = other.logoPath;
    placedFileName = other.placedFileName;
    logoText1 = other.logoText1;
    logoText2 = other.logoText2;
    logoText3 = other.logoText3;
    logoWord1 = other.logoWord1;
    logoWidth = other.logoWidth;
    logoHeight = other.logoHeight;
    std::copy(std::begin(other.logoWords), std::end(other.logoWords), std::begin(logoWords));
    logoOrientation = other.logoOrientation;
    xUnit = other.xUnit;
    yUnit = other.yUnit;
    logoWord2 = other.logoWord2;
    logoWord3 = other.logoWord3;
    logoNumber = other.logoNumber;
    runtimeWord = other.runtimeWord;
    logoWord4 = other.logoWord4;
    logoWord5 = other.logoWord5;
    logoWord6 = other.logoWord6;
    gridNumber = other.gridNumber;
    logoWord7 = other.logoWord7;
    logoWord8 = other.logoWord8;
    logoWord9 = other.logoWord9;
    logoWord10 = other.logoWord10;
    objectNumber = other.objectNumber;
    stackingNumber = other.stackingNumber;
    logoWord11 = other.logoWord11;
    xScale = other.xScale;
    yScale = other.yScale;
    logoWord12 = other.logoWord12;
    quarterTurns = other.quarterTurns;
    logoByte1 = other.logoByte1;
    logoByte2 = other.logoByte2;
    logoByte3 = other.logoByte3;
    inkColoured = other.inkColoured;
    logoByte4 = other.logoByte4;
    logoByte5 = other.logoByte5;
    inBackground = other.inBackground;
    drawOnlyWhenForced = other.drawOnlyWhenForced;
    logoFlag1 = other.logoFlag1;
    logoByte6 = other.logoByte6;
    logoFlag2 = other.logoFlag2;
    turnToDo = other.turnToDo;
    logoWord13 = other.logoWord13;
    logoWord14 = other.logoWord14;
    logoWord15 = other.logoWord15;
    logoWord16 = other.logoWord16;
    logoWord17 = other.logoWord17;
    orientation = other.orientation;
    xPos = other.xPos;
    yPos = other.yPos;
    frameSizeX = other.frameSizeX;
    frameSizeY = other.frameSizeY;
    objectRect = other.objectRect;
    extensionBlock = other.extensionBlock;
    inkRefs = other.inkRefs;
    wordList = other.wordList;
    logoKind = other.logoKind;
    // The font record belongs to the other object's document: bind again.
    logoRecord = nullptr;
    // The kind is copied when the clone succeeded or the source had no holder. A source of kind 1
    // whose holder gave no clone yields 0, so the kind does not announce a bitmap that is not
    // there. This has to be decided before the move below empties `bitmap`.
    logoImageKind = bitmap || !other.logoImage ? other.logoImageKind : 0;
    logoImage = std::move(bitmap);
    logoWord18 = other.logoWord18;
    logoBlock = other.logoBlock;
    cropMargins = other.cropMargins;
    return *this;
}

void CFormLogo::ClearLists()
{
    ClearPictureLists(*this);
}

void CFormLogo::ReleaseBitmap()
{
    // logoImageKind stays as it is; HasBitmap turns false through its pointer test.
    logoImage.reset();
}

void CFormLogo::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Only the values are converted here; objectRect is stale until CalcBounds runs again.
    ChangePictureGrid(doc, *this, newGrid, logoWord13 != 0);
}
