#pragma once

// "Assign Font": the Windows face, style, size and orientation a missing
// printer font is to be shown with. The dialog only edits texts; the
// missing-resources pass reads them after OK.

#include <vector>

#include "fonts/fontTable.h"
#include "platform/gdi/LogFont.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;
struct SystemFontNames;

class CAssignFont : public CDialog {
public:
    static constexpr UINT IDD = 246;
    static constexpr UINT kFontEdit = 1936;
    static constexpr UINT kFontList = 1937;
    static constexpr UINT kStyleEdit = 1938;
    static constexpr UINT kStyleList = 1939;
    static constexpr UINT kSizeEdit = 1940;
    static constexpr UINT kSizeSpin = 1941;
    static constexpr UINT kSizeList = 1942;
    static constexpr UINT kOrientationEdit = 1943;
    static constexpr UINT kOrientationList = 1944;
    static constexpr UINT kSubstituteEdit = 1919;
    static constexpr UINT kSample = 1847;

    explicit CAssignFont(CWnd* parent = nullptr);

    CString m_FontName;
    CString m_Size;
    CString m_Style;
    CString m_Orientation;
    CString m_Substitute;
    OrvexDoc_struct* m_Document = nullptr;
    // The system font-name list (the workspace's when none is given).
    const std::vector<SystemFontNames>* m_SystemFonts = nullptr;
    bool m_Picked = false;
    int m_LastSelection = -1;
    std::vector<fontTable> m_FontList;
    // The font the sample is shown in.
    LOGFONTW m_SampleFont{};

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void FillFontList();
    void DrawSample();
    void OnListSelect(UINT listId, UINT editId);
    void OnFontSelect() { OnListSelect(kFontList, kFontEdit); }
    void OnStyleSelect() { OnListSelect(kStyleList, kStyleEdit); }
    void OnSizeSelect() { OnListSelect(kSizeList, kSizeEdit); }
    void OnOrientationSelect();
    void OnFontEditChange();
    void OnSizeEditChange();
    void OnSizeSpin(NMHDR& header, LRESULT& result);

    bool m_Open = false;
};
