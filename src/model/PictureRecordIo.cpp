/*
 * Reads and writes the names of picture records, scales older values and duplicates picture
 * holders. Loading must follow the order of storing, since the strings carry no labels here.
 */
#include "model/PictureRecordIo.h"

#include "model/CImageSuper.h"
#include "model/DocumentServices.h"
#include "platform/archive/ArchiveString.h"

void WriteFileNamePart(CArchive& archive, const CString& file)
{
    // Stripping edits the string in place, so it works on a copy.
    CString part = file;
    StripPathFromFileName(part, false);
    WriteArchiveString(archive, part);
}

CString ReadFileName(CArchive& archive)
{
    CString file = ReadArchiveString(archive);
    StripPathFromFileName(file, true);
    return file;
}

void StorePictureNames(CArchive& archive, const CString& name, const CString& file, const CString& placed)
{
    WriteArchiveString(archive, name);
    WriteFileNamePart(archive, file);
    WriteFileNamePart(archive, placed);
}

void LoadPictureNames(CArchive& archive, CString& name, CString& file, CString& placed)
{
    name = ReadArchiveString(archive);
    file = ReadFileName(archive);
    placed = ReadFileName(archive);
}

uint16_t ScaledByTen(uint16_t value)
{
    // Multiplied in 32 bits so that overflow shows: 6553 gives 65530, while 6554 would give 65540
    // and is held at 65535.
    const uint32_t scaled = uint32_t{value} * 10u;
    return static_cast<uint16_t>(scaled > 0xFFFFu ? 0xFFFFu : scaled);
}

std::unique_ptr<CImageSuper> CopyPictureHolder(const CImageSuper* holder)
{
    if (!holder)
        return nullptr;
    auto copy = std::make_unique<CImageSuper>(holder->document);
    // On failure the new holder is freed on return.
    if (!copy->CopyImage(holder))
        return nullptr;
    return copy;
}
