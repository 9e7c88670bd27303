// The stored record of a logo: schema 9, read back from schema 1 on.

#include "files/DesignFileChecks.h"
#include "media/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"
#include "model/DocumentServices.h"
#include "model/FormRecordIo.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"

namespace {

constexpr uint8_t kForcedBit = 0x1;
constexpr uint8_t kFlag1Bit = 0x2;

CString NamePart(const CString& name)
{
    CString part = name;
    StripPathFromFileName(part, false);
    return part;
}

uint16_t ScaledByTen(uint16_t value)
{
    const uint32_t scaled = uint32_t{value} * 10u;
    return static_cast<uint16_t>(scaled > 0xFFFFu ? 0xFFFFu : scaled);
}

}  // namespace

void CFormLogo::ArchiveRecord(CArchive& archive, CDravikDoc* doc, uint32_t* colourOut)
{
    if (archive.IsStoring()) {
        Store(archive);
        return;
    }
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    Load(archive, *doc, colourOut);
}

void CFormLogo::Store(CArchive& archive) const
{
    WriteArchiveString(archive, logoName);
    WriteArchiveString(archive, NamePart(logoPath));
    WriteArchiveString(archive, NamePart(placedFileName));
    archive << logoWidth << logoHeight;
    for (uint16_t word : logoWords)
        archive << word;
    archive << logoOrientation << xUnit << yUnit;
    archive << logoNumber << logoWord4 << gridNumber << objectNumber << stackingNumber << logoWord11;
    // The ink colour comes from the bitmap, so the flag goes only with one.
    const bool inkWritten = inkColoured && HasBitmap();
    archive << logoByte1 << logoByte2 << logoByte3 << static_cast<uint8_t>(inkWritten ? 1 : 0) << logoByte4;
    archive << logoWord14;
    archive << turnToDo << logoWord13 << logoWord15 << logoWord16 << logoWord17 << orientation;
    for (const value_unit* value : {&xPos, &yPos, &frameSizeX, &frameSizeY})
        StoreValueUnit(archive, *value);
    archive << int32_t{objectRect.left} << int32_t{objectRect.top} << int32_t{objectRect.right}
            << int32_t{objectRect.bottom};
    archive << static_cast<uint8_t>(extensionBlock ? 1 : 0) << static_cast<uint16_t>(inkRefs.GetSize())
            << static_cast<uint16_t>(wordList.GetSize());
    if (extensionBlock)
        WriteRaw(archive, *extensionBlock);
    for (int i = 0; i < inkRefs.GetSize(); ++i)
        WriteRaw(archive, inkRefs[i]);
    for (int i = 0; i < wordList.GetSize(); ++i)
        archive << wordList[i];
    archive << logoKind;
    // Schema 2
    WriteArchiveString(archive, logoText1);
    WriteArchiveString(archive, NamePart(logoText2));
    archive << logoByte5 << xScale << yScale << logoFlag2;
    archive << logoWord7 << logoWord10 << inBackground;
    // Schema 3
    if (inkWritten)
        archive << static_cast<uint32_t>(logoImage->PaletteColour(1));
    // Schema 4, 5
    WriteArchiveString(archive, NamePart(logoText3));
    archive << logoWord1 << logoWord2 << logoWord3 << logoWord8 << logoWord9;
    archive << logoWord18;
    WriteRaw(archive, logoBlock);
    archive << int32_t{cropMargins.left} << int32_t{cropMargins.top} << int32_t{cropMargins.right}
            << int32_t{cropMargins.bottom};
    // Schema 6, 8, 9
    archive << static_cast<uint8_t>((drawOnlyWhenForced ? kForcedBit : 0) | (logoFlag1 ? kFlag1Bit : 0));
    archive << logoWord12 << logoByte6;
    archive << logoWord5 << logoWord6;
}

void CFormLogo::Load(CArchive& archive, CDravikDoc& doc, uint32_t* colourOut)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionLogo], kSchema);
    if (colourOut)
        *colourOut = 0;
    logoName = ReadArchiveString(archive);
    logoPath = ReadArchiveString(archive);
    placedFileName = ReadArchiveString(archive);
    StripPathFromFileName(logoPath, true);
    StripPathFromFileName(placedFileName, true);
    archive >> logoWidth >> logoHeight;
    for (uint16_t& word : logoWords)
        archive >> word;
    logoOrientation = static_cast<uint32_t>(ReadChecked(archive, 0, 3));
    archive >> xUnit >> yUnit;
    CheckUnitCode(xUnit);
    CheckUnitCode(yUnit);
    archive >> logoNumber >> logoWord4 >> gridNumber >> objectNumber >> stackingNumber >> logoWord11;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    // Older files numbered logos from 128.
    if (logoNumber >= 128 && logoNumber <= 255)
        logoNumber = static_cast<int16_t>(logoNumber + 128);
    uint8_t inkFlag = 0;
    archive >> logoByte1 >> logoByte2 >> logoByte3 >> inkFlag >> logoByte4;
    inkColoured = inkFlag;
    archive >> logoWord14;
    turnToDo = static_cast<uint32_t>(ReadChecked(archive, 0, 3));
    logoWord13 = static_cast<uint32_t>(ReadChecked(archive, 0, 3));
    logoWord15 = static_cast<uint32_t>(ReadChecked(archive, 0, 9));
    logoWord16 = static_cast<uint32_t>(ReadChecked(archive, 0, 2));
    logoWord17 = static_cast<uint32_t>(ReadChecked(archive, 0, 16));
    orientation = static_cast<uint32_t>(ReadChecked(archive, 0, 3));
    for (value_unit* value : {&xPos, &yPos, &frameSizeX, &frameSizeY})
        *value = LoadValueUnit(archive);
    int32_t rect[4] = {};
    archive >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    objectRect = RECT{rect[0], rect[1], rect[2], rect[3]};
    uint8_t hasExtension = 0;
    uint16_t inkCount = 0;
    uint16_t wordCount = 0;
    archive >> hasExtension >> inkCount >> wordCount;
    extensionBlock.reset();
    if (hasExtension)
        ReadRaw(archive, extensionBlock.emplace());
    inkRefs.RemoveAll();
    for (uint16_t i = 0; i < inkCount; ++i) {
        inkref_record ink;
        ReadRaw(archive, ink);
        inkRefs.Add(ink);
    }
    wordList.RemoveAll();
    for (uint16_t i = 0; i < wordCount; ++i) {
        uint16_t word = 0;
        archive >> word;
        wordList.Add(word);
    }
    logoKind = static_cast<uint32_t>(ReadChecked(archive, 0, 5));
    if (schema < 2)
        return;

    logoText1 = ReadArchiveString(archive);
    logoText2 = ReadArchiveString(archive);
    StripPathFromFileName(logoText2, true);
    archive >> logoByte5 >> xScale >> yScale >> logoFlag2;
    archive >> logoWord7 >> logoWord10 >> inBackground;
    if (schema < 7) {
        xScale = ScaledByTen(xScale);
        yScale = ScaledByTen(yScale);
    }
    if (schema < 3)
        return;
    if (inkFlag) {
        uint32_t colour = 0;
        archive >> colour;
        if (colourOut)
            *colourOut = colour;
    }
    if (schema < 4)
        return;
    logoText3 = ReadArchiveString(archive);
    StripPathFromFileName(logoText3, true);
    if (schema < 5)
        return;
    archive >> logoWord1 >> logoWord2 >> logoWord3 >> logoWord8 >> logoWord9;
    archive >> logoWord18;
    ReadRaw(archive, logoBlock);
    archive >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    cropMargins = RECT{rect[0], rect[1], rect[2], rect[3]};
    if (schema < 6)
        return;
    uint8_t flags = 0;
    archive >> flags;
    if (!doc.TemplateBackgroundName.empty())
        drawOnlyWhenForced = (flags & kForcedBit) ? 1 : 0;
    logoFlag1 = (flags & kFlag1Bit) ? 1 : 0;
    if (schema < 8)
        return;
    archive >> logoWord12 >> logoByte6;
    if (schema < 9)
        return;
    archive >> logoWord5 >> logoWord6;
}
