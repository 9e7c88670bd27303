#pragma once

// What the records and objects of images and logos share: the three stored
// file names, the frame part of the record (orientation, position and frame
// size, rectangle, extension block, ink and word lists), the scales older
// records held in tenths, the copy of a picture holder, the lists a clean-up
// empties and the move to another grid.

#include <cstdint>
#include <memory>

#include "units/value_unit.h"
#include "model/FormRecordIo.h"
#include "model/FormRepeats.h"
#include "model/TextParagraphRecords.h"
#include "model/inkref_record.h"
#include "platform/archive/CArchive.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CImageSuper;

// A file name is stored without its folder; reading drops a folder only
// from an absolute name.
void WriteFileNamePart(CArchive& archive, const CString& file);
CString ReadFileName(CArchive& archive);

// The name as it is, then the file and placed file names as file names.
void StorePictureNames(CArchive& archive, const CString& name, const CString& file, const CString& placed);
void LoadPictureNames(CArchive& archive, CString& name, CString& file, CString& placed);

// Older records held scales in tenths; the product stays within 16 bits.
uint16_t ScaledByTen(uint16_t value);

// A copy of the holder's picture for another object; null without a holder
// or when the copy fails.
std::unique_ptr<CImageSuper> CopyPictureHolder(const CImageSuper* holder);

template <typename Picture>
void StorePictureFrame(CArchive& archive, const Picture& picture)
{
    archive << picture.orientation;
    for (const value_unit* value : {&picture.xPos, &picture.yPos, &picture.frameSizeX, &picture.frameSizeY})
        StoreValueUnit(archive, *value);
    StoreRect(archive, picture.objectRect);
    archive << static_cast<uint8_t>(picture.extensionBlock ? 1 : 0)
            << static_cast<uint16_t>(picture.inkRefs.GetSize()) << static_cast<uint16_t>(picture.wordList.GetSize());
    if (picture.extensionBlock)
        WriteRaw(archive, *picture.extensionBlock);
    for (const inkref_record& ink : picture.inkRefs)
        WriteRaw(archive, ink);
    for (const uint16_t word : picture.wordList)
        archive << word;
}

template <typename Picture>
void LoadPictureFrame(CArchive& archive, Picture& picture)
{
    picture.orientation = static_cast<uint32_t>(ReadChecked(archive, 0, 3));
    for (value_unit* value : {&picture.xPos, &picture.yPos, &picture.frameSizeX, &picture.frameSizeY})
        *value = LoadValueUnit(archive);
    picture.objectRect = LoadRect(archive);
    uint8_t hasExtension = 0;
    uint16_t inkCount = 0;
    uint16_t wordCount = 0;
    archive >> hasExtension >> inkCount >> wordCount;
    picture.extensionBlock.reset();
    if (hasExtension)
        ReadRaw(archive, picture.extensionBlock.emplace());
    picture.inkRefs.RemoveAll();
    for (uint16_t i = 0; i < inkCount; ++i) {
        inkref_record ink;
        ReadRaw(archive, ink);
        picture.inkRefs.Add(ink);
    }
    picture.wordList.RemoveAll();
    for (uint16_t i = 0; i < wordCount; ++i) {
        uint16_t word = 0;
        archive >> word;
        picture.wordList.Add(word);
    }
}

template <typename Picture>
void ClearPictureLists(Picture& picture)
{
    picture.wordList.RemoveAll();
    picture.inkRefs.RemoveAll();
}

// The position, and with `frameSized` the frame size, follow the cells.
template <typename Picture>
void ChangePictureGrid(CDravikDoc& doc, Picture& picture, int newGrid, bool frameSized)
{
    const GridCellChange change = CellChangeBetween(doc, picture.gridNumber, newGrid);
    picture.gridNumber = static_cast<int16_t>(newGrid);
    ReexpressX(doc, picture.xPos, change);
    ReexpressY(doc, picture.yPos, change);
    if (frameSized) {
        ReexpressX(doc, picture.frameSizeX, change);
        ReexpressY(doc, picture.frameSizeY, change);
    }
}
