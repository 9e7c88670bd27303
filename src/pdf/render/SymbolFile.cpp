/*
 * Writes a symbol bitmap to a uniquely named temporary BMP and owns that file until it is removed.
 * Write encodes the picture in memory, creates the file and fills it; Remove or the destructor
 * deletes it. An empty path_ means that nothing is owned, and moving, Remove and the destructor
 * all rely on that to delete the file from one object alone.
 */
#include "pdf/render/SymbolFile.h"

#include <utility>

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "model/FileOperations.h"
#include "platform/files/Path.h"
#include "platform/imaging/BmpEncoder.h"
#include "platform/imaging/RasterImage.h"

namespace {

constexpr int kSymbolDpi = 300;

platform::RasterImage SymbolRaster(const platform::MonoBitmap& symbol)
{
    platform::RasterImage raster;
    raster.Create(symbol.width, symbol.height, 1);
    const RGBQUAD palette[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};  // index 1 dark
    raster.PutColors(0, palette);
    for (int y = 0; y < symbol.height; ++y) {
        // The two row lengths can differ in padding, so the shorter one bounds the copy and
        // neither buffer is overrun.
        const size_t bytes = static_cast<size_t>(std::min(symbol.stride, raster.BytesPerLine()));
        std::copy_n(symbol.bits.begin() + static_cast<std::ptrdiff_t>(y) * symbol.stride, bytes, raster.Row(y));
    }
    raster.SetXResolution(kSymbolDpi);
    raster.SetYResolution(kSymbolDpi);
    return raster;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the next one resumes after those already
        // written.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::optional<SymbolFile> SymbolFile::Write(const platform::MonoBitmap& symbol, const CString& folder,
                                            OrvexDoc_struct* doc)
{
    if (symbol.width <= 0 || symbol.height <= 0)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes = platform::EncodeBmp(SymbolRaster(symbol));
    std::string pattern = platform::ToOsPath(folder);
    if (!pattern.empty() && pattern.back() != '/')
        pattern += '/';
    pattern += "tmXXXXXX.bmp";
    // The 4 is the length of ".bmp", which must stay behind the six X's. The call replaces the X's
    // in place, so the pattern then holds the real name.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return std::nullopt;
    // The object takes the file over before it is filled, so that a failed write leaves through
    // the destructor and the partial file is deleted.
    SymbolFile file(platform::FromOsPath(pattern), doc);
    const bool written = WriteAll(fd, bytes);
    ::close(fd);
    if (!written)
        return std::nullopt;
    return file;
}

SymbolFile::SymbolFile(SymbolFile&& other) noexcept
    : path_(std::move(other.path_)), doc_(other.doc_)
{
    other.path_.clear();
}

void SymbolFile::Remove(const Report& report)
{
    if (path_.empty())
        return;
    // The path is emptied before the report is called: should the report leave by the run's stop,
    // the destructor finds nothing to remove a second time.
    const CString path = std::exchange(path_, CString());
    CString message;
    if (RemoveFile(doc_, path, kRemoveTemporary, &message) && !message.empty() && report)
        report(message);
}

SymbolFile::~SymbolFile()
{
    // Nothing is told from here: the report may stop the run, and a stop may
    // already be on its way.
    if (path_.empty())
        return;
    CString ignored;
    RemoveFile(doc_, path_, kRemoveTemporary, &ignored);
}

platform::MonoBitmap MirrorSymbol(const platform::MonoBitmap& symbol, bool horizontal)
{
    platform::MonoBitmap mirrored(symbol.width, symbol.height);
    for (int y = 0; y < symbol.height; ++y)
        for (int x = 0; x < symbol.width; ++x)
            if (symbol.IsDark(x, y))
                mirrored.SetDark(horizontal ? symbol.width - 1 - x : x, horizontal ? y : symbol.height - 1 - y);
    return mirrored;
}
