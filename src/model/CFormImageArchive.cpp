// The stored record of an image: schema 14, read back from schema 1 on.

#include <algorithm>
#include <cstring>
#include <string>

#include "workspace/Workspace.h"
#include "model/ConditionNotationParser.h"
#include "model/ConditionNotationWriter.h"
#include "model/DataFieldTable.h"
#include "model/DesignFileChecks.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/ConditionTrees.h"
#include "model/DocumentServices.h"
#include "model/FormRecordIo.h"
#include "model/PictureRecordIo.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/ArchiveString.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"

namespace {

// Third option word: the default image name is not written.
constexpr uint32_t kOmitDefaultImageName = 1u << 22;

constexpr uint8_t kBackgroundBit = 0x1;   // flags F
// imageFlag2 travels twice: in flags F from schema 3 and in flags G from schema 5. Load reads G
// after F, so G decides wherever both are present.
constexpr uint8_t kFlag2Bit = 0x2;
constexpr uint8_t kFitBit = 0x1;          // flags G
constexpr uint8_t kLoadOptionBit = 0x2;
constexpr uint8_t kImageArchiveFlag1Bit = 0x4;
constexpr uint8_t kFlag2BitG = 0x8;
constexpr uint8_t kImageArchiveForcedBit = 0x1;       // flags H
constexpr uint8_t kFlag3Bit = 0x2;
constexpr uint8_t kInvertBit = 0x4;

// Gives exactly 0 or 1, whatever the position of the bit: flags 0x6 tested with 0x4 gives 1, not
// 4. The fields are compared by value elsewhere, so a raw mask result would make equal flags look
// different.
uint8_t Bit(uint8_t flags, uint8_t bit) { return (flags & bit) ? 1 : 0; }

}  // namespace

bool IsHolderImageKind(int32_t kind)
{
    // Load accepts kinds 0 to 23. Of those, 0, 6 to 12 and 23 give false here.
    return (kind >= 1 && kind <= 5) || (kind >= 13 && kind <= 22);
}

// One entry for both directions, chosen by the archive's mode. The two shade pointers matter only
// when loading, and the status is set to 0 and not touched again: trouble during the transfer is
// reported by exception.
void CFormImage::ArchiveRecord(CArchive& archive, CDravikDoc* doc, int32_t* shadeIndexOut, uint32_t* shadeColourOut,
                               int32_t* statusOut)
{
    if (statusOut)
        *statusOut = 0;
    if (archive.IsStoring()) {
        Store(archive, doc);
        return;
    }
    // Store copes without a document, but Load takes a reference and needs the document's record
    // version to know where to stop, so a null pointer must not get past this point.
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    Load(archive, *doc, shadeIndexOut, shadeColourOut);
}

// Finds the row of the data field table whose name equals imageName, ignoring case. The search
// starts at the old index and wraps round: with 5 rows and an old index of 3 it tries 3, 4, 0, 1,
// 2. An index that is still right is therefore found at once, and among rows of equal name the old
// one is kept. An empty name, an empty table or no match leaves kNoDataField.
void CFormImage::RefreshDataFieldIndex(const CDravikDoc& doc)
{
    const DataFieldTable& fields = doc.DataState.fields;
    const int count = fields.Count();
    const std::string wanted = NarrowFieldName(imageName, doc.Utf8FieldNames != 0);
    // Has to be taken before the index is reset below. An old index beyond the table starts the
    // search at row 0.
    const int start = dataFieldIndex < count ? dataFieldIndex : 0;
    dataFieldIndex = kNoDataField;
    if (wanted.empty() || count == 0)
        return;
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (platform::EqualsNoCase(platform::AnsiToUtf16(RowName(fields.rows[i])), platform::AnsiToUtf16(wanted))) {
            dataFieldIndex = static_cast<uint16_t>(i);
            return;
        }
    }
}

// Writes a complete record of the current schema. The order and width of these writes are the file
// format, and Load must mirror them step by step. Fields of a new schema belong at the end,
// because Load leaves older records early at the point where their data stops.
void CFormImage::Store(CArchive& archive, CDravikDoc* doc)
{
    StorePictureNames(archive, imageName, fileName, placedFileName);
    archive << pixelWidth << pixelHeight << fitWidth << fitHeight;
    for (uint16_t inset : boxInsets)
        archive << inset;
    archive << resolution << brightness << imageByte1 << imageByte2 << xUnit << yUnit;
    archive << gridNumber << objectNumber << stackingNumber << imageWord7;
    archive << imageByte3 << imageByte4 << imageByte5 << needsLoad << mirrored << flippedVertical << imageByte6;
    archive << imageWord14 << imageWord16;
    archive << imageWord13 << imageWord15 << placement << boxPosition << imageWord17 << imageWord18;
    StorePictureFrame(archive, *this);
    archive << imageKind;
    // Schema 2
    if (doc)
        RefreshDataFieldIndex(*doc);
    // With a document the index has just been matched to the present field table; without one the
    // old index goes out as it stands.
    archive << dataDriven << dataFieldIndex << hasConditions;
    archive << frameWidth << frameHeight << xScale << yScale << imageWord5 << imageWord6;
    archive << static_cast<uint16_t>(conditions.GetSize());
    for (int i = 0; i < conditions.GetSize(); ++i) {
        // The condition text refers to images by index, so the writer calls this for the index
        // that belongs to a node's names. Without a document there is nothing to look them up in
        // and 0 is written.
        const auto indexOf = [doc](const image_condition& node) {
            return doc ? FindOrAddImageName(*doc, platform::FieldText(node.image_name),
                                            platform::FieldText(node.image_companion))
                       : 0;
        };
        WriteArchiveString(archive, WriteImageConditionString(conditions[i], indexOf));
    }
    // Schema 3
    WriteArchiveString(archive, imageText1);
    WriteFileNamePart(archive, imageText2);
    archive << customScale << keepAspect;
    archive << static_cast<uint8_t>((inBackground ? kBackgroundBit : 0) | (imageFlag2 ? kFlag2Bit : 0));
    // Schema 4
    const int32_t shade = imageHolder ? imageHolder->GetSingleShadeIndex() : -1;
    archive << shade;
    // The colour follows only a shade index of 0 or more, and Load makes the same test. A missing
    // holder gives -1 above, so the pointer is valid whenever this branch runs.
    if (shade >= 0)
        archive << static_cast<uint32_t>(imageHolder->PaletteColour(shade));
    // Schema 5
    WriteFileNamePart(archive, printFileName);
    archive << static_cast<uint8_t>((fitToFrame ? kFitBit : 0) | (loadOption ? kLoadOptionBit : 0) |
                                    (imageFlag1 ? kImageArchiveFlag1Bit : 0) | (imageFlag2 ? kFlag2BitG : 0));
    // Schema 6, 7
    archive << pageNumber;
    archive << rotationDegrees << contrast << sharpen << borderThickness << imageWord4;
    archive << colourMode << borderStyle << borderColour;
    WriteRaw(archive, imageBlock);
    StoreRect(archive, cropMargins);
    // Schema 8, 10
    archive << static_cast<uint8_t>((drawOnlyWhenForced ? kImageArchiveForcedBit : 0) | (imageFlag3 ? kFlag3Bit : 0) |
                                    (invertColours ? kInvertBit : 0));
    StoreValueUnit(archive, frameX);
    StoreValueUnit(archive, frameY);
    // Schema 11: the file's password never goes into the design file.
    WriteArchiveString(archive, u"");
    WriteArchiveString(archive, linkTarget);
    WriteArchiveString(archive, linkFile);
    archive << linkKind << imageWord2 << linkPage;
    // Schema 12, 13, 14
    archive << hasBookmark << bookmarkStyle << bookmarkLevel << bookmarkColour;
    WriteArchiveString(archive, bookmarkTitle);
    archive << linkPosition << imageWord11;
    // When the preference is set, an empty string takes the place of the name, so the record keeps
    // its layout.
    const bool omitDefault = (GetWorkspace()->m_Preferences.OptionWords[2] & kOmitDefaultImageName) != 0;
    WriteArchiveString(archive, omitDefault ? CString() : defaultImageName);
}

// Reads the groups in the order Store writes them and returns after the last group the record's
// schema contains. Fields of later schemas are not given defaults here: they keep the values they
// had before the call.
void CFormImage::Load(CArchive& archive, CDravikDoc& doc, int32_t* shadeIndexOut, uint32_t* shadeColourOut)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionImage], kSchema);
    // Set before reading, so that records below schema 4, which return before the shade, still
    // report -1 and colour 0.
    if (shadeIndexOut)
        *shadeIndexOut = -1;
    if (shadeColourOut)
        *shadeColourOut = 0;
    LoadPictureNames(archive, imageName, fileName, placedFileName);
    archive >> pixelWidth >> pixelHeight >> fitWidth >> fitHeight;
    for (uint16_t& inset : boxInsets)
        archive >> inset;
    archive >> resolution >> brightness >> imageByte1 >> imageByte2 >> xUnit >> yUnit;
    CheckUnitCode(xUnit);
    CheckUnitCode(yUnit);
    archive >> gridNumber >> objectNumber >> stackingNumber >> imageWord7;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    archive >> imageByte3 >> imageByte4 >> imageByte5 >> needsLoad >> mirrored >> flippedVertical >> imageByte6;
    archive >> imageWord14 >> imageWord16;
    // Store writes these values without a check; their limits are applied on reading, for example
    // 0 to 3 for placement and 0 to 9 for boxPosition.
    imageWord13 = static_cast<uint32_t>(ReadChecked(archive, 0, 17));
    imageWord15 = static_cast<uint32_t>(ReadChecked(archive, 0, 4));
    placement = static_cast<uint32_t>(ReadChecked(archive, 0, 3));
    boxPosition = static_cast<uint32_t>(ReadChecked(archive, 0, 9));
    imageWord17 = static_cast<uint32_t>(ReadChecked(archive, 0, 2));
    imageWord18 = static_cast<uint32_t>(ReadChecked(archive, 0, 16));
    LoadPictureFrame(archive, *this);
    imageKind = ReadChecked(archive, 0, 23);
    if (schema < 2)
        return;

    archive >> dataDriven >> dataFieldIndex >> hasConditions;
    archive >> frameWidth >> frameHeight >> xScale >> yScale >> imageWord5 >> imageWord6;
    // Records before schema 9 hold the scales in a different unit. They are converted to the
    // present one, in which 1000 is full size.
    if (schema < 9) {
        xScale = ScaledByTen(xScale);
        yScale = ScaledByTen(yScale);
    }
    uint16_t conditionCount = 0;
    archive >> conditionCount;
    // Conditions left from an earlier state of the object would otherwise stay in front of the
    // loaded ones.
    conditions.RemoveAll();
    // A stored condition outweighs the stored flag. With a count of 0 the flag stays as it was
    // read.
    if (conditionCount > 0)
        hasConditions = 1;
    for (uint16_t i = 0; i < conditionCount; ++i) {
        const CString text = platform::TrimRight(ReadArchiveString(archive));
        image_condition node;
        // A text that does not parse is dropped and reading goes on with the next string, so the
        // list can end up shorter than conditionCount.
        if (ParseImageCondition(&doc, text, node))
            conditions.Add(node);
    }
    if (conditionCount > 0) {
        fileName.clear();
        printFileName.clear();
    }
    if (schema < 3)
        return;

    imageText1 = ReadArchiveString(archive);
    imageText2 = ReadFileName(archive);
    archive >> customScale >> keepAspect;
    uint8_t flagsF = 0;
    archive >> flagsF;
    inBackground = Bit(flagsF, kBackgroundBit);
    imageFlag2 = Bit(flagsF, kFlag2Bit);
    // Equal scales count as a kept aspect ratio even when the flag was stored as 0: 500 by 500
    // sets it, 500 by 800 does not.
    if (!keepAspect && xScale == yScale)
        keepAspect = 1;
    if (schema < 4)
        return;

    int32_t shade = -1;
    uint32_t shadeColour = 0;
    archive >> shade;
    if (shade >= 0)
        archive >> shadeColour;
    // The shade has to be read from the archive in any case to stay in step, but it is handed over
    // only if the caller asked for both values.
    if (shadeIndexOut && shadeColourOut) {
        *shadeIndexOut = shade;
        *shadeColourOut = shadeColour;
    }
    if (schema < 5)
        return;

    printFileName = ReadFileName(archive);
    uint8_t flagsG = 0;
    archive >> flagsG;
    fitToFrame = Bit(flagsG, kFitBit);
    loadOption = Bit(flagsG, kLoadOptionBit);
    imageFlag1 = Bit(flagsG, kImageArchiveFlag1Bit);
    imageFlag2 = Bit(flagsG, kFlag2BitG);
    if (schema < 6)
        return;
    archive >> pageNumber;
    if (schema < 7)
        return;

    archive >> rotationDegrees >> contrast >> sharpen >> borderThickness >> imageWord4;
    archive >> colourMode >> borderStyle >> borderColour;
    ReadRaw(archive, imageBlock);
    cropMargins = LoadRect(archive);
    if (schema < 8)
        return;

    uint8_t flagsH = 0;
    archive >> flagsH;
    // As for the other kinds: taken only while a template background is named.
    if (!doc.TemplateBackgroundName.empty())
        drawOnlyWhenForced = Bit(flagsH, kImageArchiveForcedBit);
    imageFlag3 = Bit(flagsH, kFlag3Bit);
    invertColours = Bit(flagsH, kInvertBit);
    // Schema 9 added no field, only the change of scale unit handled above, so its records end
    // here just like those of schema 8.
    if (schema < 10)
        return;
    frameX = LoadValueUnit(archive);
    frameY = LoadValueUnit(archive);
    if (schema < 11)
        return;

    // Older files may hold the file's password here: read past and dropped,
    // so that the loader asks for it.
    CString storedPassword = ReadArchiveString(archive);
    // The string must be read although it is not used, because the link target follows it. Its
    // characters are overwritten while the buffer is still owned here.
    std::fill(storedPassword.begin(), storedPassword.end(), u'\0');
    linkTarget = ReadArchiveString(archive);
    linkFile = ReadArchiveString(archive);
    archive >> linkKind >> imageWord2 >> linkPage;
    if (schema < 12)
        return;
    archive >> hasBookmark >> bookmarkStyle >> bookmarkLevel >> bookmarkColour;
    bookmarkTitle = ReadArchiveString(archive);
    if (schema < 13)
        return;
    archive >> linkPosition >> imageWord11;
    if (schema < 14)
        return;
    defaultImageName = ReadArchiveString(archive);
}
