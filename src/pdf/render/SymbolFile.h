#pragma once
// A barcode symbol written as a 1-bit BMP under a unique name (made by
// mkstemps) in the run's temporary folder, for the PDF library to read.
// Remove() takes it away and reports a failure to remove it; a file still
// there when the object goes is removed without a report.
#include <functional>
#include <optional>

#include "platform/barcode/MonoBitmap.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

class SymbolFile {
public:
    // Where a failure to remove the file is told.
    using Report = std::function<void(const CString& text)>;
    // Dark modules black, light ones white, one pixel per 300-dpi dot.
    static std::optional<SymbolFile> Write(const platform::MonoBitmap& symbol, const CString& folder,
                                           OrvexDoc_struct* doc);
    SymbolFile(SymbolFile&& other) noexcept;
    SymbolFile& operator=(SymbolFile&&) = delete;
    SymbolFile(const SymbolFile&) = delete;
    ~SymbolFile();

    const CString& Path() const { return path_; }
    // `report` may leave by the run's stop.
    void Remove(const Report& report);

private:
    SymbolFile(CString path, OrvexDoc_struct* doc) : path_(std::move(path)), doc_(doc) {}
    CString path_;
    OrvexDoc_struct* doc_ = nullptr;
};

// The symbol turned over left to right, or top to bottom.
platform::MonoBitmap MirrorSymbol(const platform::MonoBitmap& symbol, bool horizontal);
