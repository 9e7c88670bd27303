#pragma once

// A printer logo placed on a form: a named logo resource held among the
// logo slots of the document's font table, with a bitmap copy of it for the
// screen.

#include <cstdint>
#include <memory>

#include "units/value_unit.h"
#include "model/FormObjectNumbers.h"
#include "model/OwnedRecord.h"
#include "model/attachment_block.h"
#include "model/inkref_record.h"
#include "model/object_extension_block.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"

class CArchive;
class CDravikDoc;
class CImageSuper;
class CWnd;
struct font_record;
struct OrvexDoc_struct;

class CFormLogo : public CObject {
    DECLARE_SERIAL(CFormLogo)

public:
    static constexpr unsigned kSchema = 9;
    static constexpr int kFirstLogoSlot = 257;
    static constexpr int kLastLogoSlot = 384;

    // For loading: numbers and defaults come from the record.
    CFormLogo();
    // A new object: the document's logo defaults and its next numbers.
    CFormLogo(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);
    ~CFormLogo() override;
    // Copies clone the bitmap holder and leave the font record unbound.
    CFormLogo(const CFormLogo& other);
    CFormLogo& operator=(const CFormLogo& other);

    // Writes the schema-9 record, or reads the schema the document noted
    // for logos; a loaded ink colour goes to `colourOut`. Failures throw the
    // archive exception.
    void ArchiveRecord(CArchive& archive, CDravikDoc* doc, uint32_t* colourOut = nullptr);
    void ClearLists();
    // A copy of the source; this logo's holder stays and takes the
    // source's bitmap when both hold one.
    void AssignFrom(const CFormLogo& source);
    // The numbers are not among the compared fields.
    bool IsSameAs(const CFormLogo& other, CDravikDoc& doc) const;
    void ChangeGrid(CDravikDoc& doc, int newGrid);

    bool HasBitmap() const { return logoImageKind != 0 && logoImage != nullptr; }
    void ReleaseBitmap();
    // Binds the logo to its font-table slot by name, defining a new logo
    // slot when the table has none; with takeAttributes the slot's record
    // gives the orientation and the turn to do. `window` is the view's.
    void BindLogoFont(CDravikDoc& doc, CWnd* window, bool takeAttributes);
    // The screen bitmap from the images folder ("<name>.BMP"); false after
    // a reported failure.
    bool LoadLogoBitmap(CDravikDoc& doc, int conversion);

    // --- Bounds (dots): the rectangle by the turn to do; 1 degenerate or
    // off the page, else 0.
    void CalcBounds(CDravikDoc& doc);
    int NormalizeBounds(CDravikDoc& doc);

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    uint8_t copyPending = 0;     // waits to be copied ahead of the group; not stored
    CString logoName;          // as the font table knows it
    CString logoPath;          // the file as found
    CString placedFileName;
    CString logoText1;
    CString logoText2;         // handled like a file name
    CString logoText3;         // handled like a file name
    uint16_t logoWord1 = 0;
    uint16_t logoWidth = 0;    // dots
    uint16_t logoHeight = 0;
    uint16_t logoWords[6] = {};
    uint32_t logoOrientation = 0;  // the resource's own orientation, 0..3
    int32_t xUnit = 0;
    int32_t yUnit = 0;
    uint32_t logoWord2 = 0;
    uint32_t logoWord3 = 0;
    int16_t logoNumber = 0;    // font-table slot, 257..384
    int16_t runtimeWord = -1;  // not stored
    uint16_t logoWord4 = 0;
    uint16_t logoWord5 = 0;
    uint16_t logoWord6 = 0;
    int16_t gridNumber = 0;
    int16_t logoWord7 = -1;
    int16_t logoWord8 = -1;
    uint16_t logoWord9 = 0;
    uint16_t logoWord10 = 0;
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint16_t logoWord11 = 0;
    uint16_t xScale = 1000;    // per mille
    uint16_t yScale = 1000;
    uint16_t logoWord12 = 0;
    uint16_t quarterTurns = 0; // applied to the bitmap; not stored
    uint8_t logoByte1 = 1;
    uint8_t logoByte2 = 0;
    uint8_t logoByte3 = 0;
    uint8_t inkColoured = 0;   // stored only with a bitmap
    uint8_t logoByte4 = 0;
    uint8_t logoByte5 = 0;
    uint8_t inBackground = 0;
    uint8_t drawOnlyWhenForced = 0;
    uint8_t logoFlag1 = 0;
    uint8_t logoByte6 = 0;
    uint8_t logoFlag2 = 1;
    uint32_t turnToDo = 0;     // against the document's font mode, 0..3
    uint32_t logoWord13 = 0;   // 0..3; not 0: the frame size follows grid changes
    uint16_t logoWord14 = 0;
    uint32_t logoWord15 = 9;   // 0..9
    uint32_t logoWord16 = 1;   // 0..2
    uint32_t logoWord17 = 0;   // 0..16
    uint32_t orientation = 0;  // 0..3
    value_unit xPos, yPos;
    value_unit frameSizeX, frameSizeY;
    RECT objectRect{};
    OwnedRecord<object_extension_block> extensionBlock;
    OCArray<inkref_record> inkRefs;
    OCArray<uint16_t> wordList;
    uint32_t logoKind = 5;     // 0..4 by resource type, 5 none
    const font_record* logoRecord = nullptr;  // the document's, not owned; not stored
    int32_t logoImageKind = 0;               // 1 once a bitmap is attached
    std::unique_ptr<CImageSuper> logoImage;  // not stored
    uint32_t logoWord18 = 0;
    attachment_block logoBlock;
    RECT cropMargins{};

private:
    void Store(CArchive& archive) const;
    void Load(CArchive& archive, CDravikDoc& doc, uint32_t* colourOut);
};
