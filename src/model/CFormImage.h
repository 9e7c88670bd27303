#pragma once

// A picture placed on a form: a raster file, a page of a document file or a
// printer-resident image, with its scale, rotation, crop, border, colour
// mode, the rules that choose its file record by record and the PDF link
// and bookmark it carries. While a document is open the loaded picture
// lives in an image holder that the object owns.

#include <cstdint>
#include <memory>

#include "model/image_condition.h"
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
class CDC;
class CDravikDoc;
class CImageSuper;
struct DesignPlacement;
struct OrvexDoc_struct;

class CFormImage : public CObject {
    DECLARE_SERIAL(CFormImage)

public:
    static constexpr unsigned kSchema = 14;
    // dataFieldIndex when imageName names no field of the data definition.
    static constexpr uint16_t kNoDataField = 0xFFFF;

    // For loading: numbers and defaults come from the record.
    CFormImage();
    // A new object: the document's image defaults and its next numbers.
    CFormImage(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter);
    ~CFormImage() override;
    // Copies clone the holder: each object owns its own.
    CFormImage(const CFormImage& other);
    CFormImage& operator=(const CFormImage& other);

    // Writes the schema-14 record, or reads the schema the document noted
    // for images. The single-shade index and colour of a loaded record go
    // to the two outputs when both are given. Failures throw the archive
    // exception.
    void ArchiveRecord(CArchive& archive, CDravikDoc* doc, int32_t* shadeIndexOut = nullptr,
                       uint32_t* shadeColourOut = nullptr, int32_t* statusOut = nullptr);
    void ClearLists();
    // A copy of the source; this image's holder stays and takes the
    // source's picture when both hold one.
    void AssignFrom(const CFormImage& source);
    // File names compare by their file-name parts without case.
    bool IsSameAs(const CFormImage& other, CDravikDoc& doc, bool skipIdentity) const;
    void ChangeGrid(CDravikDoc& doc, int newGrid);

    // --- Picture and scale
    struct ResolutionPair {
        int32_t x = 0;
        int32_t y = 0;
    };
    ResolutionPair GetResolutionPair() const;
    // The view's scale command; true when something changed. The calling
    // view recomputes the bounds and redraws the object: the model draws
    // on no window.
    bool SetScale(int32_t value);
    // Zoom steps of a plain image (0 back to the natural scale); marks the
    // document modified when something changed. The calling view takes the
    // undo snapshot and redraws the old and new rectangles.
    void StepScale(CDravikDoc& doc, int step);
    // 0, 90, 180 or 270, only while no free rotation is set.
    void TurnToAngle(int degrees);
    void ApplyStoredAdjustments();
    void TakeHolderResolution();

    // --- Files
    // Finds the file in the project folders and loads it; 1, or 0 with the
    // holder cleared. `path` may be changed to the file found.
    int LoadImageFile(CDravikDoc& doc, int conversion, CString& path);
    // A fresh load of the file (a bare name from the images folder); non-zero on success.
    int ReloadImage(CDravikDoc& doc, const CString& name);

    // --- Drawing on the design view (page dots)
    // 1, or 0 when a pen cannot be made.
    int DrawOnView(CDC& dc, CDravikDoc& doc, const DesignPlacement* placement);
    // The picture shown for an image that is not displayed, put into the holder.
    void DrawPlaceholder(CDC& dc, CDravikDoc& doc);
    // Conditions, a data field, an attachment index, a link or a field
    // reference in a name make the picture change with the data.
    bool IsDataDependent() const;
    // Its file, print file or image name holds a data field reference.
    bool NameHasFieldReference() const;
    // The data field whose name the image keeps, or kNoDataField.
    void RefreshDataFieldIndex(const CDravikDoc& doc);

    // --- Bounds (dots)
    // Scales in 1/10,000 dot per picture pixel, with the resolution they use.
    struct PixelScale {
        int32_t x = 10000;
        int32_t y = 10000;
        int32_t resolution = 300;
    };
    PixelScale GetPixelScale() const;
    // The per-mille scales at resolution r applied to x and y.
    void ScaleToDots(int32_t r, int32_t& x, int32_t& y) const;
    SIZE GetScaledPixelSize() const;
    void CalcBounds(CDravikDoc& doc);
    // 1 degenerate or off the page, else 0.
    int NormalizeBounds(CDravikDoc& doc);
    // The box the image is placed in, on the page.
    RECT GetBoxFrameRect(CDravikDoc& doc) const;
    bool HasLink() const;
    void ReleaseHolder();

    RECT displayRect{};
    uint8_t groupNumber = 0;     // 0 none; not stored
    uint8_t copyPending = 0;     // waits to be copied ahead of the group; not stored
    CString imageName;         // file name without folder and extension, or the data field's name
    CString fileName;          // the file shown now
    CString placedFileName;
    CString imageText1;
    CString imageText2;        // handled like a file name
    CString printFileName;     // used for output in place of fileName
    CString filePassword;      // kept in memory only; never stored
    CString linkTarget;
    CString linkFile;
    CString defaultImageName;  // when a data-driven image's file is not found
    uint32_t linkKind = 5;     // 0 page, 1/3 named destination, 2 page of a file, 4 file, 5 web, 6 note
    uint32_t imageWord2 = 0;
    uint32_t linkPage = 1;
    uint16_t pageNumber = 0;   // 0 and 1 both the first page
    float runtimeFloat = 1.0f;
    uint16_t rotationDegrees = 0;
    uint16_t pixelWidth = 0;
    uint16_t pixelHeight = 0;
    uint16_t fitWidth = 0;
    uint16_t fitHeight = 0;
    uint16_t boxInsets[4] = {};
    uint16_t frameWidth = 0;
    uint16_t frameHeight = 0;
    uint16_t resolution = 300;
    uint16_t brightness = 0;   // steps of 20
    uint16_t contrast = 0;
    uint16_t sharpen = 0;
    uint16_t borderThickness = 0;
    int16_t imageWord4 = -1;
    int16_t gridNumber = 0;
    int16_t imageWord5 = -1;
    uint16_t imageWord6 = 0;
    uint8_t imageByte1 = 0;
    uint8_t imageByte2 = 0;
    int32_t xUnit = 0;
    int32_t yUnit = 0;
    uint32_t colourMode = 0;   // 0 none ... 7 CMYK colour
    uint32_t borderStyle = 0;  // 0 solid, 1 broken, 2 dotted, 3 none
    uint16_t objectNumber = 0;
    uint16_t stackingNumber = 0;
    uint16_t imageWord7 = 0;
    uint16_t dataFieldIndex = 0;
    uint16_t xScale = 1000;    // per mille; 1000 one pixel per 300-dpi dot
    uint16_t yScale = 1000;
    uint16_t bookmarkLevel = 1;
    uint16_t bookmarkStyle = 0;  // bit 0 italic; 2 or more bold
    uint8_t imageByte3 = 0;
    uint8_t imageByte4 = 0;
    uint8_t imageByte5 = 0;
    uint8_t needsLoad = 1;
    uint8_t mirrored = 0;
    uint8_t flippedVertical = 0;
    uint8_t loadOption = 0;
    uint8_t imageFlag1 = 0;
    uint8_t holderState = 0;   // not stored
    uint8_t imageFlag2 = 1;
    uint8_t imageByte6 = 0;
    uint8_t dataDriven = 0;
    uint8_t noRecordImage = 0;  // not stored
    uint8_t customScale = 0;
    uint8_t inBackground = 0;
    uint8_t drawOnlyWhenForced = 0;
    uint8_t imageFlag3 = 0;
    uint8_t hasBookmark = 0;
    uint8_t invertColours = 0;
    uint8_t hasConditions = 0;
    uint8_t fitToFrame = 0;
    uint8_t keepAspect = 1;
    uint32_t linkPosition = 0;
    uint32_t imageWord11 = 0;
    uint32_t bookmarkColour = 0;  // 0 the default colour
    CString bookmarkTitle;
    uint32_t imageWord13 = 0;     // 0..17
    uint16_t imageWord14 = 0;
    uint32_t imageWord15 = 0;     // 0..4
    uint32_t placement = 0;       // 0 free, 1 in a box, 2 page settings, 3 centred on a point
    uint16_t imageWord16 = 0;
    uint32_t boxPosition = 9;     // 0..8, 9 the document default
    uint32_t imageWord17 = 1;     // 0..2
    uint32_t imageWord18 = 0;     // 0..16
    uint32_t orientation = 0;     // quarter turns
    value_unit xPos, yPos;
    value_unit frameX, frameY;
    value_unit frameSizeX, frameSizeY;
    RECT objectRect{};            // dots, relative to the page
    OwnedRecord<object_extension_block> extensionBlock;
    OCArray<inkref_record> inkRefs;
    OCArray<uint16_t> wordList;
    int32_t imageKind = 0;        // 0..23
    std::unique_ptr<CImageSuper> imageHolder;
    OCArray<image_condition> conditions;
    uint32_t borderColour = 0;    // low byte: document colour slot
    attachment_block imageBlock;
    RECT cropMargins{};           // left, top, right, bottom in picture pixels
    // Width over height, taken at the first resize that keeps the aspect
    // (0 not yet). Not stored: a loaded image takes it again.
    float aspectRatio = 0.0f;
    // Writes x and/or y (bit 1 x, bit 2 y) from the corner (dots); a frame
    // of an image that is not attached keeps its distance from the image.
    void SetPositionFromRect(POINT corner, int which);

private:
    void Store(CArchive& archive, CDravikDoc* doc);
    void Load(CArchive& archive, CDravikDoc& doc, int32_t* shadeIndexOut, uint32_t* shadeColourOut);
};

// The kinds the holder loads (rasters and pages of document files).
bool IsHolderImageKind(int32_t kind);
