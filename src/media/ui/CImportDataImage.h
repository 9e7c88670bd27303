#pragma once

// "Import Data PDF Image": the pages of a PDF (or TIFF, EPS) used as data,
// one at a time, with its size beside the page's, the adjustment to the
// page, a half turn, and the data-repeat and front-side choices. Also used
// to view such a file (OK hidden, Cancel reads "Close").

#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CDrawnPicture.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CImageSuper;
namespace platform {
class PixelImage;
}
struct OrvexDoc_struct;

class CImportDataImage : public CDialog {
public:
    static constexpr UINT IDD = 1096;
    static constexpr UINT kPage = 4187;
    static constexpr UINT kPreview = 4188;
    static constexpr UINT kPageCount = 4189;
    static constexpr UINT kImageWidth = 4190;
    static constexpr UINT kImageHeight = 4191;
    static constexpr UINT kUnit = 4192;
    static constexpr UINT kPageSpin = 4193;
    static constexpr UINT kPageWidth = 4194;
    static constexpr UINT kPageHeight = 4196;
    static constexpr UINT kAdjust = 4199;
    static constexpr UINT kRotation = 4111;
    static constexpr UINT kEliminateRepeat = 1502;
    static constexpr UINT kRepeatCount = 1503;
    static constexpr UINT kFrontOnly = 1596;
    static constexpr UINT kPageBar = 4197;

    explicit CImportDataImage(OrvexDoc_struct* doc, CWnd* parent = nullptr);
    ~CImportDataImage() override;

    // Set by the opener.
    CString filePath;
    CString pageText = u"1";
    CString repeatCountText;
    int rotationCode = 0;  // 0 or 2
    int unitIndex = 0;     // 0 inches, 1 millimetres, 2 dots
    int adjust = 0;        // 0 none, 1 crop to page, 2 fit to page
    int currentPage = 1;
    int eliminateRepeat = 1;
    int frontOnly = 0;
    bool enableFrontOnly = false;
    bool viewOnly = false;
    int pageWidthDots = 0;  // the document's page
    int pageHeightDots = 0;

    // Read by the opener.
    bool changed = false;
    int imageKind = 15;
    int pageCount = 1;
    int imageWidth = 0;   // pixels of the page shown (dots of 1/300 inch)
    int imageHeight = 0;
    const CImageSuper* Holder() const { return holder_.get(); }
    // The page as the preview shows it, the preview's size; null before a
    // page was loaded.
    const platform::PixelImage* Preview() const { return preview_.get(); }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool LoadPage(int page);
    // Loads a page chosen by the edit, the spin or the bar, and shows it.
    void GoToPage(int page);
    void PaintPreview();
    void ShowSizes();
    void CheckOversize();
    void SetTextQuietly(UINT id, const CString& text);

    void OnPageTyped();
    void OnPageSpin(NMHDR& header, LRESULT& result);
    LRESULT OnPageScroll(WPARAM wParam, LPARAM lParam);
    void OnRotation();
    void OnUnit();
    void OnAdjust();
    void OnToggle();

    OrvexDoc_struct* doc_ = nullptr;
    std::unique_ptr<CImageSuper> holder_;
    CRect previewRect_;
    std::shared_ptr<platform::PixelImage> preview_;
    // The placeholder that shows the painted preview.
    CDrawnPicture previewArea_;
    bool quiet_ = false;
};
