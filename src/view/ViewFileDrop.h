#pragma once

// Files dropped on the design view: the drag's effect, and the pictures and
// logos the dropped files become.

#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CDravikView;
class CFormImage;

class ViewFileDrop {
public:
    explicit ViewFileDrop(CDravikView& view) : view_(view) {}
    ViewFileDrop(const ViewFileDrop&) = delete;
    ViewFileDrop& operator=(const ViewFileDrop&) = delete;

    // Drop of shell files: the drag carries the program's own clipboard
    // format, a file list, or both.
    struct DroppedData {
        bool privateFormat = false;
        bool hasFileList = false;
        std::vector<CString> files;
    };
    static constexpr int kDropEffectNone = 0;
    static constexpr int kDropEffectCopy = 1;
    int OnDragEnter(const DroppedData& data, unsigned keyState, POINT point);
    int OnDragOver(const DroppedData& data, unsigned keyState, POINT point);
    bool OnDrop(const DroppedData& data, int effect, POINT point);
    void OnDragLeave() {}
    bool InsertDroppedFiles(const DroppedData& data);
    // A dropped image larger than the page is cropped to it, centred; false when it fits.
    bool FitDroppedImageToPage(CDravikDoc& doc, CFormImage& image);
    // The dropped paths whose name is not empty, whole whatever their length.
    static std::vector<CString> DroppedFilePaths(const DroppedData& data);

private:
    CDravikView& view_;
};
