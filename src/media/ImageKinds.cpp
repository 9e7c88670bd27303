/*
 * Maps a file name extension to a numeric image kind and sorts kinds into groups. Lookups go
 * through Key and then FindRow on one table; ImageKindFromExtension tests the names outside the
 * table first.
 */
#include "media/ImageKinds.h"

#include "core/FileNames.h"
#include "platform/text/CaseMapping.h"

namespace {

struct KindRow {
    std::u16string_view extension;
    int kind;
    uint8_t flag;
};

constexpr KindRow kKinds[] = {
    {u"ART", 23, 0}, {u"BMP", 1, 0},  {u"DIB", 1, 0},   {u"GIF", 2, 0},   {u"PCX", 3, 0},  {u"TIF", 4, 0},
    {u"JPG", 5, 0},  {u"TIFF", 4, 0}, {u"JPEG", 5, 0},  {u"PSD", 13, 0},  {u"TGA", 14, 0}, {u"EPS", 16, 0},
    {u"PS", 16, 0},  {u"PDF", 17, 0}, {u"WMF", 18, 0},  {u"EMF", 18, 0},  {u"PNG", 19, 0}, {u"PCL", 20, 0},
    {u"DOC", 21, 0}, {u"DOCX", 21, 0}, {u"XLS", 22, 0}, {u"XLSX", 22, 0},
};

// Case is ignored and the tail dropped: "jpegx" becomes "JPEG" and finds kind 5.
std::u16string Key(std::u16string_view extension)
{
    return platform::ToUpper(extension.substr(0, 4));
}

const KindRow* FindRow(const std::u16string& key)
{
    for (const KindRow& row : kKinds)
        if (row.extension == key)
            return &row;
    return nullptr;
}

}  // namespace

int ImageKindFromExtension(std::u16string_view extension, uint8_t* flag)
{
    if (flag)
        *flag = 0;
    // The three names tested here return early, so their flag stays 0.
    const std::u16string key = Key(extension);
    if (key == u"IMG")
        return 6;
    if (key == u"LGO" || key == u"LGP")
        return 11;
    const KindRow* row = FindRow(key);
    if (!row)
        return 0;
    if (flag)
        *flag = row->flag;
    return row->kind;
}

int ImageKindFromExtensionPlain(std::u16string_view extension)
{
    const KindRow* row = FindRow(Key(extension));
    return row ? row->kind : 0;
}

int ImageKindOfPath(std::u16string_view path)
{
    const std::u16string_view name = FileNamePart(path);
    // The last dot of the file name counts: "scan.old.tif" gives "tif", kind 4, and a name ending
    // in a dot gives 0.
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? 0 : ImageKindFromExtension(name.substr(dot + 1));
}

bool IsRasterisedImageKind(int kind)
{
    return kind == 16 || kind == 17 || kind == 18 || kind == 20 || kind == 21 || kind == 22;
}

bool IsTurnedRasterImageKind(int kind)
{
    // This leaves out 0, 11 and 12, so LGO and LGP files are not included.
    return (kind >= 1 && kind <= 10) || (kind >= 13 && kind <= 23);
}
