#pragma once

// "Change Font": a face, a style, a size in points and, for data boxes, the
// barcode fonts, with a sample. The dialog changes nothing in the document:
// the font command presets its values and applies them after OK.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/fontTable.h"
#include "platform/gdi/LogFont.h"
#include "platform/text/CString.h"
#include "colours/ui/CMYKPopupColorWell.h"
#include "platform/ui/CColorStatic.h"
#include "platform/ui/CColorWell.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;
struct SystemFontNames;

struct font_family_table;

class CFormatFont : public CDialog {
public:
    static constexpr UINT IDD = 245;
    static constexpr UINT kFontEdit = 1936;
    static constexpr UINT kFontList = 1937;
    static constexpr UINT kStyleEdit = 1938;
    static constexpr UINT kStyleList = 1939;
    static constexpr UINT kSizeEdit = 1940;
    static constexpr UINT kSizeSpin = 1941;
    static constexpr UINT kSizeList = 1942;
    static constexpr UINT kReverseCheck = 1344;
    static constexpr UINT kMirrorCheck = 1345;
    static constexpr UINT kColourWell = 1341;
    static constexpr UINT kSymbolSetEdit = 1342;
    static constexpr UINT kCodePageCombo = 1343;
    static constexpr UINT kDefaultCheck = 1340;
    static constexpr UINT kSample = 1847;
    static constexpr UINT kShowCombo = 1455;
    // The colour well's message, with the chosen colour as its second parameter.
    static constexpr UINT kColourChosenMessage = 0x0400 + 101;

    static constexpr int kShowAll = 0;
    static constexpr int kShowProportional = 1;
    static constexpr int kShowFixedPitch = 2;
    static constexpr int kShowBarcodes = 3;

    explicit CFormatFont(CWnd* parent = nullptr);

    OrvexDoc_struct* m_Document = nullptr;
    // The system font-name list the fonts are offered from (the workspace's
    // when none is given).
    const std::vector<SystemFontNames>* m_SystemFonts = nullptr;
    CString m_FontName;
    CString m_Size;
    CString m_Style;
    int m_SetAsDefault = 0;
    CString m_SymbolSet;
    CString m_CodePage;
    int m_ReverseBackground = 0;
    int m_Mirror = 0;
    int m_ShowFilter = kShowAll;
    uint32_t m_Color = 0;
    uint32_t m_CmykColor = 0x80000000;
    bool m_CmykFlag = false;
    int m_Tint = 0;
    bool m_HideMirror = false;
    uint16_t m_SizeRange = 0;
    int m_BarcodeFont = 0;
    int m_BarcodeStyle = 2;
    bool m_Modified = false;
    bool m_Picked = false;
    std::vector<fontTable> m_FontList;
    // What the sample shows its text in.
    LOGFONTW m_SampleFont{};
    uint32_t m_SampleColour = 0;
    // The CMYK well of the "CMYK Color Selector" mode; none otherwise.
    std::unique_ptr<CMYKPopupColorWell> m_ColourWell;
    // Button 1341 shows the colour; the sample draws its text in it.
    CColorWell m_ColourButton;
    CColorStatic m_SampleStatic;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillFontList();
    void InsertFontRow(const fontTable& row, int mode);
    void FillStyleList();
    void FillSizeList();
    void FillStylesAndSizesFor(int kind);
    bool FillFamilyStylesAndSizes(const font_family_table& family, bool keepSizes);
    void SelectFontEntry(std::u16string_view name);
    void DrawSample();
    CString SelectedRowName() const;

    void OnFontSelect();
    void OnSizeSelect();
    void OnStyleSelect();
    void OnFontEditChange();
    void OnFontEditLeave();
    void OnSizeEditChange();
    void OnSizeEditLeave();
    void OnStyleEditLeave();
    void OnSymbolSetLeave();
    void OnShowFilter();
    void OnReverse();
    void OnMirror();
    void OnSetDefault();
    void OnColourWell();
    LRESULT OnColourChosen(WPARAM, LPARAM colour);
    void OnSizeSpin(NMHDR& header, LRESULT& result);

    bool m_StylesFilled = false;
    bool m_SizesFilled = false;
    bool m_Open = false;
};
