/*
 * Declares the dialog through which a caller edits an image's or logo's file settings. The caller
 * fills the public fields, runs DoModal and reads the results back, while the private members hold
 * the working state of the preview and of the file check. Small const accessors expose that
 * working state without letting a caller change it. User input arrives through the message map and
 * the virtual overrides, which lead to the private handlers.
 */
#pragma once

// "Edit Image Files": the file an image (or a logo) shows, the file used
// for printing, the page of a multi-page file, its rotation and the crop
// at the page boundary, with a preview and the image's sizes.

#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDrawnPicture.h"
#include "platform/ui/MessageMap.h"

// Forward declarations are enough here because the header uses these types only through pointers
// and smart pointers.
class CDravikDoc;
class CImageSuper;
namespace platform {
class PixelImage;
}

class CEditImageFiles : public CDialog {
public:
    static constexpr UINT IDD = 375;
    static constexpr UINT kFileName = 1057;
    static constexpr UINT kFileBrowse = 1063;
    static constexpr UINT kPrintFileName = 1060;
    static constexpr UINT kPrintBrowse = 1064;
    static constexpr UINT kPrintLabel = 1061;
    static constexpr UINT kPrintSame = 1059;
    static constexpr UINT kPrintNote = 1058;
    static constexpr UINT kPageLabel = 1190;
    static constexpr UINT kPageNumber = 1189;
    static constexpr UINT kPageSpin = 1191;
    static constexpr UINT kPageTotal = 1192;
    static constexpr UINT kRotateLabel = 1418;
    static constexpr UINT kRotation = 4111;
    static constexpr UINT kCrop = 1079;
    static constexpr UINT kPreview = 1062;
    static constexpr UINT kWidth = 1518;
    static constexpr UINT kHeight = 1519;
    static constexpr UINT kBitsLabel = 1548;
    static constexpr UINT kBits = 1520;
    static constexpr UINT kFileSize = 1521;
    static constexpr UINT_PTR kCheckTimer = 20;
    static constexpr UINT kCheckDelay = 3000;

    explicit CEditImageFiles(CDravikDoc* document, CWnd* parent = nullptr);
    // Defined out of line because unique_ptr can destroy a CImageSuper only where that type is
    // complete, and here it is only declared. Defaulting it in this header would break files that
    // include the header alone.
    ~CEditImageFiles() override;

    // Set before DoModal; the first five are read after OK.
    CString fileName;
    CString printFileName;
    // Held as text, unlike pageCount, so it need not be a valid number.
    CString pageNumber = u"1";
    int crop = 0;
    int rotation = 0;  // 0-3 quarter turns
    bool showPrintFile = true;
    bool cropAllowed = false;
    bool logoMode = false;
    int pageCount = 1;

    bool Changed() const { return changed_; }
    bool CheckPending() const { return checkPending_; }
    int PendingRotation() const { return pendingRotation_; }
    const CString& PreviewedName() const { return previewedName_; }
    // Returns a borrowed pointer, null while no pixels are held. The dialog keeps its own share in
    // pixels_, so don't keep the pointer after that is replaced or the dialog is gone.
    const platform::PixelImage* PreviewPixels() const { return pixels_.get(); }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    CString Shortened(const CString& name) const;
    CString FullPath(const CString& name) const;
    void MarkChanged();
    void ShowPageRow(bool show);
    void ShowFileSize();
    void LoadPreview();
    void ShowBits();
    void PaintPreview();
    void RunFileCheck();
    bool AskMissing(const CString& name);

    void OnCrop();
    void OnRotation();
    void OnPrintSame();
    void OnPageSpin(NMHDR& header, LRESULT& result);
    void OnPageChange();
    void OnFileChange();
    void OnFileKillFocus();
    void OnPrintFileChange();
    void OnFileBrowse();
    void OnPrintBrowse();

    // Not owned, and without a default value, so the constructor has to set it.
    CDravikDoc* doc_;
    bool ready_ = false;
    bool changed_ = false;
    bool checkPending_ = false;
    CString previewedName_;
    int previewedPage_ = 0;
    int pendingRotation_ = 0;
    int shownRotation_ = 0;
    int bits_ = 0;
    int planes_ = 0;
    CRect previewRect_;
    std::unique_ptr<CImageSuper> holder_;
    std::unique_ptr<CImageSuper> painting_;
    std::shared_ptr<platform::PixelImage> pixels_;
    CDrawnPicture previewArea_;
};
