// The stored record of a logo: schema 9, read back from schema 1 on.

#include "model/DesignFileChecks.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormLogo.h"
#include "model/DocumentServices.h"
#include "model/FormRecordIo.h"
#include "model/PictureRecordIo.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"

namespace {

// Masks for the schema 6 flag byte, which packs two members: both set gives 3, logoFlag1 alone
// gives 2.
constexpr uint8_t kLogoForcedBit = 0x1;
constexpr uint8_t kLogoFlag1Bit = 0x2;

}  // namespace

void CFormLogo::ArchiveRecord(CArchive& archive, CDravikDoc* doc, uint32_t* colourOut)
{
    if (archive.IsStoring()) {
        Store(archive);
        return;
    }
    // Loading takes the schema number, the stacking counter and the template background name from
    // the document, so it cannot go on without one. Storing needs none of them.
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    Load(archive, *doc, colourOut);
}

// The order and width of these writes are the file format, and Load reads them back in the same
// sequence. Each schema added its fields after those of the one before, so a new field belongs at
// the end, together with a higher kSchema.
void CFormLogo::Store(CArchive& archive) const
{
    StorePictureNames(archive, logoName, logoPath, placedFileName);
    archive << logoWidth << logoHeight;
    for (uint16_t word : logoWords)
        archive << word;
    archive << logoOrientation << xUnit << yUnit;
    archive << logoNumber << logoWord4 << gridNumber << objectNumber << stackingNumber << logoWord11;
    // The ink colour comes from the bitmap, so the flag goes only with one.
    const bool inkWritten = inkColoured && HasBitmap();
    // inkWritten goes out as exactly 0 or 1, and the same value decides below whether the colour
    // is written. Load relies on this flag to know whether four more bytes follow in the schema 3
    // part.
    archive << logoByte1 << logoByte2 << logoByte3 << static_cast<uint8_t>(inkWritten ? 1 : 0) << logoByte4;
    archive << logoWord14;
    archive << turnToDo << logoWord13 << logoWord15 << logoWord16 << logoWord17;
    StorePictureFrame(archive, *this);
    archive << logoKind;
    // Schema 2
    WriteArchiveString(archive, logoText1);
    WriteFileNamePart(archive, logoText2);
    archive << logoByte5 << xScale << yScale << logoFlag2;
    archive << logoWord7 << logoWord10 << inBackground;
    // Schema 3
    if (inkWritten)
        archive << static_cast<uint32_t>(logoImage->PaletteColour(1));
    // Schema 4, 5
    WriteFileNamePart(archive, logoText3);
    archive << logoWord1 << logoWord2 << logoWord3 << logoWord8 << logoWord9;
    archive << logoWord18;
    // The block goes out as raw bytes, so the layout of attachment_block is part of the file
    // format.
    WriteRaw(archive, logoBlock);
    StoreRect(archive, cropMargins);
    // Schema 6, 8, 9
    archive << static_cast<uint8_t>((drawOnlyWhenForced ? kLogoForcedBit : 0) | (logoFlag1 ? kLogoFlag1Bit : 0));
    archive << logoWord12 << logoByte6;
    archive << logoWord5 << logoWord6;
}

void CFormLogo::Load(CArchive& archive, CDravikDoc& doc, uint32_t* colourOut)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionLogo], kSchema);
    // Cleared first, so the caller gets 0 when the record is too old for a colour or has none.
    if (colourOut)
        *colourOut = 0;
    LoadPictureNames(archive, logoName, logoPath, placedFileName);
    archive >> logoWidth >> logoHeight;
    for (uint16_t& word : logoWords)
        archive >> word;
    // The bounds given to ReadChecked are the value ranges noted at the members; widening one in
    // the header means widening it here too.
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
    LoadPictureFrame(archive, *this);
    logoKind = static_cast<uint32_t>(ReadChecked(archive, 0, 5));
    // Each early return leaves the later members as they were. In a newly constructed logo a
    // schema 1 record thus keeps the scales at 1000 and logoFlag2 at 1.
    if (schema < 2)
        return;

    logoText1 = ReadArchiveString(archive);
    logoText2 = ReadFileName(archive);
    archive >> logoByte5 >> xScale >> yScale >> logoFlag2;
    archive >> logoWord7 >> logoWord10 >> inBackground;
    // Scales are per mille from schema 7 on; before that they were ten times smaller, so a stored
    // 100 becomes 1000. This comes ahead of the schema 3 return because schema 2 records hold
    // scales as well.
    if (schema < 7) {
        xScale = ScaledByTen(xScale);
        yScale = ScaledByTen(yScale);
    }
    if (schema < 3)
        return;
    // The colour is read even when the caller does not ask for it; otherwise every later field
    // would be taken from four bytes too early.
    if (inkFlag) {
        uint32_t colour = 0;
        archive >> colour;
        if (colourOut)
            *colourOut = colour;
    }
    if (schema < 4)
        return;
    logoText3 = ReadFileName(archive);
    if (schema < 5)
        return;
    archive >> logoWord1 >> logoWord2 >> logoWord3 >> logoWord8 >> logoWord9;
    archive >> logoWord18;
    ReadRaw(archive, logoBlock);
    cropMargins = LoadRect(archive);
    if (schema < 6)
        return;
    uint8_t flags = 0;
    archive >> flags;
    // The forced bit counts only in a document that names a template background. Otherwise
    // drawOnlyWhenForced keeps its value, whatever the file says, while logoFlag1 is taken in
    // either case.
    if (!doc.TemplateBackgroundName.empty())
        drawOnlyWhenForced = (flags & kLogoForcedBit) ? 1 : 0;
    logoFlag1 = (flags & kLogoFlag1Bit) ? 1 : 0;
    // Schema 7 added no fields, only the finer scales, so records of schema 6 and 7 both end here.
    if (schema < 8)
        return;
    archive >> logoWord12 >> logoByte6;
    if (schema < 9)
        return;
    archive >> logoWord5 >> logoWord6;
}
