#pragma once

// "Define Logo Parameters" ("Define Image Parameters" in image mode): the
// name and orientation of a picture that becomes a printer logo, with a
// preview. The highlight-colour and colour-plane group opens disabled. The
// caller sets the members, runs the dialog and reads them after IDOK.

#include <cstdint>
#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CDrawnPicture.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class CImageSuper;

class CLogoOrientation : public CDialog {
public:
    static constexpr UINT IDD = 670;
    static constexpr UINT kName = 2407;
    static constexpr UINT kOrientation = 2408;
    static constexpr UINT kHighlight = 2489;
    static constexpr UINT kInkCatalog = 2490;
    static constexpr UINT kPalette = 2491;
    static constexpr UINT kInk = 2492;
    static constexpr UINT kOneColor = 2494;
    static constexpr UINT kTwoColor = 2495;
    static constexpr UINT kShaded = 2496;
    static constexpr UINT kSolid = 2497;
    static constexpr UINT kColorButton = 2498;
    static constexpr UINT kConvert = 2499;
    static constexpr UINT kExtract = 2500;
    static constexpr UINT kPreview = 1847;
    static constexpr UINT kEditMapping = 3036;

    CLogoOrientation();
    ~CLogoOrientation() override;

    CString m_logoName;
    unsigned m_maxNameLength = 256;
    int m_orientation = 0;  // Landscape, Portrait, Inverse Landscape, Inverse Portrait
    CString m_inkCatalog;
    CString m_palette;
    CString m_ink;
    int m_extract = 0;
    int m_oneColor = 0;
    int m_shaded = 0;
    int m_highlight = 0;
    // The preview's conversion after IDOK: 0 none, 1/2 one colour shaded or
    // solid, 3/4 the same in the ink colour, 5 extract, 6 convert.
    int m_conversionMode = 0;
    bool m_imageMode = false;
    bool m_colorChoice = false;
    bool m_inkColorDefined = false;
    uint32_t m_highlightRgb = 0;
    RECT m_previewRect{};
    CDravikDoc* m_document = nullptr;
    // Owned by the caller.
    CImageSuper* m_sourceImage = nullptr;

    // The picture as it will be converted; null without a source or memory.
    const CImageSuper* PreviewImage() const { return preview_.get(); }
    // What the preview area shows; null before the first paint.
    const platform::PixelImage* PreviewPicture() const { return previewArea_.Picture(); }
    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void LookUpHighlightColour();
    void ApplyHighlightMode(uint32_t rgb);
    void OnNameChange();
    void OnHighlightClicked();
    void OnOneColor();
    void OnTwoColor();
    void OnPlaneChoice();
    void OnSeparationChoice();
    // The preview copied from the source again, ready for another conversion.
    bool FreshPreview();
    void Enable(UINT id, bool enable);
    // The preview drawn on the dialog face into the preview rectangle,
    // scaled to its width (a wide picture) or height, keeping its ratio.
    void PaintPreview();
    bool initialised_ = false;
    CDrawnPicture previewArea_;
    std::unique_ptr<CImageSuper> preview_;
};
