#pragma once

// "Set Conditional Font and Color": the face, style, size, underline and
// colour of the selected conditional text, chosen among the installed fonts
// and the document's printer-font families and font records, with the
// styles and sizes each offers and a sample of the choice.

#include <cstdint>
#include <memory>
#include <vector>

#include "colours/ui/CMYKPopupColorWell.h"
#include "platform/ui/CColorWell.h"
#include "fonts/fontTable.h"
#include "platform/gdi/LogFont.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class CMainFrame;
class Workspace;
struct font_family_table;

class CDataFontCond : public CDialog {
public:
    static constexpr UINT IDD = 652;
    static constexpr UINT kFontEdit = 1936;
    static constexpr UINT kFontList = 1937;
    static constexpr UINT kStyleEdit = 1938;
    static constexpr UINT kStyleList = 1939;
    static constexpr UINT kSizeEdit = 1940;
    static constexpr UINT kSizeSpin = 1941;
    static constexpr UINT kSizeList = 1942;
    static constexpr UINT kUnderlineCheck = 2277;
    static constexpr UINT kColourWell = 1341;
    static constexpr UINT kFormatBox = 3496;
    static constexpr UINT kSample = 1847;
    // The colour well's message, with the colour as its second parameter.
    static constexpr UINT kColourChosenMessage = 1125;

    static constexpr int32_t kKindInstalledTrueType = 4;
    static constexpr int32_t kKindInstalledDevice = 2;
    static constexpr int32_t kKindFamily = 64;
    static constexpr int32_t kKindRecord = 128;

    explicit CDataFontCond(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    CMainFrame* mainFrame = nullptr;
    Workspace* workspace = nullptr;  // the installed fonts; the program's when not set
    CString fontName;
    CString styleText;
    CString sizeText;
    int underline = 0;
    uint32_t textColor = 0;
    // The colour button's CMYK well; null when the plain well is used.
    const CMYKPopupColorWell* ColourWell() const { return colourWell_.get(); }
    CString formatText;

    // The rows of the font list, sorted by name.
    std::vector<fontTable> fontRows;
    // The font the sample is drawn in.
    LOGFONTW sampleFont{};

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillFontList();
    void InsertRow(const CString& name, int32_t kind, bool evenWhenPresent);
    void FillStyleAndSizeLists(int32_t kind);
    void FillDefaultStyles();
    void FillDefaultSizes();
    void FillFamilyStylesAndSizes(const font_family_table& family, std::optional<int> wanted);
    void UpdateSample();
    const fontTable* SelectedRow() const;
    int FindRowWithoutBlanks(const CString& name) const;

    void OnFontSelect();
    void OnFontEditChange();
    void OnFontEditLeave();
    void OnStyleSelect();
    void OnStyleEditLeave();
    void OnSizeSelect();
    void OnSizeEditChange();
    void OnSizeEditLeave();
    void OnUnderline();
    void OnColourButton();
    LRESULT OnColourChosen(WPARAM, LPARAM colour);

    bool defaultStyles_ = false;
    bool defaultSizes_ = false;
    bool initialised_ = false;
    int lineHeight_ = 13;  // of 8-point "MS Sans Serif" at the screen's resolution
    // The colour button's CMYK well, when "CMYK Color Selector" is on.
    std::unique_ptr<CMYKPopupColorWell> colourWell_;
    // The button shows the text colour.
    CColorWell colourButton_;
};
