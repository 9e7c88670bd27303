#pragma once

// "Exchange Font": one of the document's fonts is picked and the font to take
// its place is described by face, style, size and orientation; the dialog
// composes that font's name and counts the objects that use the picked font.
// The replace-fonts command fills the values and reads them after OK.

#include <vector>

#include "fonts/fontTable.h"
#include "model/OrvexDoc_struct.h"
#include "platform/gdi/LogFont.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct SystemFontNames;
struct font_family_table;

class CSetFont : public CDialog {
public:
    static constexpr UINT IDD = 560;
    static constexpr UINT kSelectedFontCombo = 1816;
    static constexpr UINT kChangeToEdit = 1034;
    static constexpr UINT kFontEdit = 1936;
    static constexpr UINT kFontList = 1937;
    static constexpr UINT kStyleEdit = 1938;
    static constexpr UINT kStyleList = 1939;
    static constexpr UINT kSizeEdit = 1940;
    static constexpr UINT kSizeSpin = 1941;
    static constexpr UINT kSizeList = 1942;
    static constexpr UINT kOrientationEdit = 1943;
    static constexpr UINT kOrientationList = 1944;
    static constexpr UINT kAffectedEdit = 3654;
    static constexpr UINT kExchangeBaseCheck = 3983;
    static constexpr UINT kSample = 1847;

    explicit CSetFont(CWnd* parent = nullptr);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    CString m_SelectedFont;
    CString m_ChangeTo;
    CString m_FontName;
    CString m_Size;
    CString m_Style;
    CString m_Orientation;
    int m_ExchangeBase = 0;
    int m_Affected = 0;
    OrvexDoc_struct* m_Document = nullptr;
    int m_Scope = 2;  // 2: all items
    OCArray<s_FormGroupElements> m_Objects;
    CStringArray m_DocumentFontNames;
    // The system font-name list the faces are offered from (the workspace's
    // when none is given).
    const std::vector<SystemFontNames>* m_SystemFonts = nullptr;
    std::vector<fontTable> m_FontList;
    // The font the sample is shown in.
    LOGFONTW m_SampleFont{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void FillSelectedFontCombo(bool baseNames);
    void FillFontList();
    void InsertFontRow(const fontTable& row, int mode);
    void FillStandardStyles();
    void FillStandardSizes();
    void FillStylesAndSizesFor(int kind);
    void FillFamilyStylesAndSizes(const font_family_table& family, bool keepSizes);
    void ShowInList(UINT listId, UINT editId, const CString& text);
    void AnalyseSelectedFont();
    void ComposeChangeTo();
    void CountAffected();
    void DrawSample();
    const fontTable* SelectedRow() const;

    void OnSelectedFontChange();
    void OnFontSelect();
    void OnStyleSelect();
    void OnSizeSelect();
    void OnOrientationSelect();
    void OnFontEditChange();
    void OnSizeEditChange();
    void OnFontEditLeave();
    void OnStyleEditLeave();
    void OnSizeEditLeave();
    void OnOrientationEditLeave();
    void OnSizeSpin(NMHDR& header, LRESULT& result);
    void OnExchangeBase();

    CString m_ChangeToCopy;
    bool m_Open = false;
};
