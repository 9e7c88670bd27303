#pragma once

// "Image Data Settings" of a form whose records are the pages of a PDF or
// image file: the source, the size of a page against the form's page, and
// how each page is fitted onto the form.

#include <functional>
#include <memory>
#include <optional>

#include "platform/gdi/Geometry.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDrawnPicture.h"
#include "platform/ui/MessageMap.h"

class CDC;
class CDravikDoc;
class CVplJob;
struct OrvexDoc_struct;
namespace platform {
class PixelImage;
}

// What a loaded page of the source tells the dialog, and how it draws.
struct ImageDataPage {
    int32_t widthDots = 0;
    int32_t heightDots = 0;
    int32_t totalPages = 1;
    // Draws the page stretched into the rectangle; none draws nothing.
    std::function<void(CDC&, const CRect&)> paint;
};

class CDataEditImage : public CDialog {
public:
    static constexpr UINT IDD = 1097;
    static constexpr UINT kDataRepeatCheck = 1502;
    static constexpr UINT kDataRepeatEdit = 1503;
    static constexpr UINT kFrontSideCheck = 1596;
    static constexpr UINT kPageEdit = 4187;
    static constexpr UINT kTotalPagesEdit = 4189;
    static constexpr UINT kImageWidthEdit = 4190;
    static constexpr UINT kImageHeightEdit = 4191;
    static constexpr UINT kUnitCombo = 4192;
    static constexpr UINT kPageSpin = 4193;
    static constexpr UINT kPageWidthEdit = 4194;
    static constexpr UINT kFileEdit = 4195;
    static constexpr UINT kPageHeightEdit = 4196;
    static constexpr UINT kAdjustLabel = 4200;
    static constexpr UINT kAdjustCombo = 4199;
    static constexpr UINT kPreviewArea = 4188;
    static constexpr UINT kLastModifiedEdit = 4197;
    static constexpr UINT kSizeEdit = 4198;
    static constexpr UINT kBrowseButton = 4201;
    enum Adjust { AdjustNone = 0, AdjustCrop = 1, AdjustFit = 2 };

    explicit CDataEditImage(CWnd* parent = nullptr);

    CString m_sourceName;
    int m_unit = 0;  // Inches, Millimeters, Dots
    int m_adjust = AdjustNone;
    bool m_eliminateRepeat = true;
    bool m_eliminateRepeatTouched = false;
    int m_dataRepeat = 1;
    bool m_frontSideOnly = false;
    bool m_frontSideAllowed = false;
    bool m_showAdjust = false;
    int m_pageToShow = 1;
    int32_t m_pageWidthDots = 0;
    int32_t m_pageHeightDots = 0;
    bool m_changed = false;
    // The loaded page; none when nothing could be loaded.
    std::optional<ImageDataPage> m_page;
    // Loads page n of a source; the program's loader unless a caller sets one.
    std::function<std::optional<ImageDataPage>(const CString& path, int page)> m_loadPage;
    // The document's data folder: bare names are read from it and chosen
    // files are copied into it for the document.
    CString m_dataFolder;
    OrvexDoc_struct* m_document = nullptr;

    // The preview as last painted (none before a page was loaded), and the
    // part of it the page took.
    const platform::PixelImage* Preview() const { return preview_.get(); }
    const CRect& PreviewDrawn() const { return previewDrawn_; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void ShowSizes();
    void SuggestCrop();
    bool PageMatchesForm() const;
    void OnChooseUnit();
    void OnChooseAdjust();
    void OnEliminateRepeat();
    void OnFrontSide();
    void OnPageChange();
    void OnSpinPage(NMHDR& header, LRESULT& result);
    void OnBrowse();
    // A chosen file: copied into the data folder, then shown and loaded.
    void TakeSourceFile(const CString& chosen);
    void ShowFileFacts(const CString& path);
    void EnableAdjustForPage(int adjustBefore);
    void PaintPreview();
    bool InDataFolder(const CString& path) const;

    bool active_ = false;
    CString pageText_;
    CString sourcePath_;
    CRect previewRect_;
    CRect previewDrawn_;
    std::shared_ptr<platform::PixelImage> preview_;
    CDrawnPicture previewArea_;
};

// Fills the dialog from the document and its job (none outside a job), and
// stores its answers after OK: the source name, the adjustment with its
// crop rectangle, the front-side choice and the data-repeat reset.
void FillImageDataSettings(CDataEditImage& dialog, CDravikDoc& doc, const CVplJob* job, int currentRecord,
                           int unit);
void StoreImageDataSettings(CDravikDoc& doc, CVplJob* job, const CDataEditImage& dialog);
