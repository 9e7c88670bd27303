/*
 * Derives an image kind from a file name's extension and packs colours into bytes.
 */
#include "data/ImageFileKinds.h"

#include "core/FileNames.h"
#include "media/ImageKinds.h"
#include "platform/text/StringCompare.h"

bool IsSegmentImageExtension(std::u16string_view extension)
{
    return platform::EqualsNoCase(extension, u"SEG");
}

int ImageKindOfFileName(const CString& name, bool* isSegment)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for an extension.
    // "a.b.tif" gives "tif".
    const std::u16string_view file = FileNamePart(name);
    const size_t dot = file.rfind(u'.');
    const std::u16string_view extension = dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot + 1);
    if (isSegment)
        *isSegment = IsSegmentImageExtension(extension);
    return extension.empty() ? 0 : ImageKindFromExtension(extension);
}

void PackColourBytes(unsigned char out[4], uint32_t rgb)
{
    // 0x00112233 becomes 0x11, 0x22, 0x33, 0.
    out[0] = static_cast<unsigned char>((rgb >> 16) & 0xFF);
    out[1] = static_cast<unsigned char>((rgb >> 8) & 0xFF);
    out[2] = static_cast<unsigned char>(rgb & 0xFF);
    out[3] = 0;
}
