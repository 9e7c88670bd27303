/*
 * Declares a modal dialog whose public members carry the choices in and out: the caller sets them
 * before DoModal and reads them back after IDOK. Privately it keeps an unchanged source image, a
 * working copy that is turned anew for each choice, and the pixels drawn from that copy.
 */
#pragma once

// "Image Rotate/Flip": the flip, quarter-turn or free angle of an image,
// with a preview turned as the choices change.

#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CDrawnPicture.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class CImageSuper;
namespace platform {
class PixelImage;
}

class CRotateFlipImage : public CDialog {
public:
    static constexpr UINT IDD = 30199;
    static constexpr UINT kFileName = 4077;
    static constexpr UINT kFlipHorizontal = 1556;
    static constexpr UINT kFlipVertical = 1555;
    static constexpr UINT kRotate = 1554;
    static constexpr UINT kAngle0 = 1457;
    static constexpr UINT kAngle90 = 1558;
    static constexpr UINT kAngle180 = 1557;
    static constexpr UINT kAngle270 = 1559;
    static constexpr UINT kCustom = 1560;
    static constexpr UINT kDegrees = 4038;
    static constexpr UINT kDegreesSpin = 4076;
    static constexpr UINT kInvert = 3999;
    static constexpr UINT kPreview = 4074;
    static constexpr int kCustomAngle = 4;

    explicit CRotateFlipImage(CDravikDoc* document, CWnd* parent = nullptr);
    // Defined in the .cpp because the unique_ptr members can only delete a CImageSuper where its
    // type is complete.
    ~CRotateFlipImage() override;

    CString fileName;
    int mode = 2;       // 0 flip horizontal, 1 flip vertical, 2 rotate
    int angle = -1;     // 0-3 quarter turns, 4 custom
    // Whole degrees as text. It sets the turn only while angle is kCustomAngle; a click on a
    // quarter turn overwrites it with that angle.
    CString degreesText = u"0";
    int invert = 0;
    // Greys both flip radios; it is read once, in OnInitDialog, so it has to be set before the
    // dialog runs.
    bool flipsDisabled = false;
    int imageKind = 15;
    // The file to preview, while fileName is only the text displayed.
    CString fullPath;

    bool Changed() const { return changed_; }
    // The source turned and flipped as chosen; null without a preview.
    const CImageSuper* PreviewHolder() const { return preview_.get(); }
    const platform::PixelImage* PreviewPixels() const { return pixels_.get(); }
    // Rebuilds the preview from the current members; does nothing when no image was loaded.
    void RefreshPreview();

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    void EnableAngles(bool enable);
    void PaintPreview();
    void OnFlipHorizontal() { OnFlip(0); }
    void OnFlipVertical() { OnFlip(1); }
    void OnFlip(int chosen);
    void OnRotate();
    void OnAngle0() { OnQuarterAngle(0); }
    void OnAngle90() { OnQuarterAngle(1); }
    void OnAngle180() { OnQuarterAngle(2); }
    void OnAngle270() { OnQuarterAngle(3); }
    void OnQuarterAngle(int chosen);
    void OnCustom();
    void OnDegreesChange();
    void OnDegreesSpin(NMHDR& header, LRESULT& result);
    void OnInvert();

    CDravikDoc* doc_;
    // Starts true so that edits reported while the controls are being created are ignored;
    // OnInitDialog clears it at its end.
    bool updating_ = true;
    bool changed_ = false;
    CRect previewRect_;
    // Never turned or inverted itself, since every preview starts as a copy of it.
    std::unique_ptr<CImageSuper> source_;
    std::unique_ptr<CImageSuper> preview_;
    std::shared_ptr<platform::PixelImage> pixels_;
    CDrawnPicture previewArea_;
};
