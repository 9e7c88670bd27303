#pragma once

// "Import PostScript Font": the display font, style and encoding vector a
// Type 1 font is registered with. The registration reads the values after
// OK; the dialog itself changes nothing.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;
struct SystemFontNames;
class CComboBox;

class CImportPostScriptFont : public CDialog {
public:
    static constexpr UINT IDD = 710;
    static constexpr UINT kStyleCombo = 2554;
    static constexpr UINT kFileNameEdit = 2555;
    static constexpr UINT kInternalNameEdit = 2556;
    static constexpr UINT kDisplayFontCombo = 2557;
    static constexpr UINT kEncodingCombo = 2558;
    static constexpr UINT kKerningEdit = 2559;
    static constexpr UINT kKerningLabel = 2940;
    static constexpr UINT kYesToAll = 3068;
    static constexpr UINT kKernRadio = 3284;

    explicit CImportPostScriptFont(CWnd* parent = nullptr);

    CString m_DisplayFont;
    CString m_FileName;
    CString m_InternalName;
    CString m_Style = u"Roman";
    CString m_EncodingVector = u"ISOLatin1Encoding";
    CString m_KerningTable;
    CStringArray m_EncodingFiles;
    std::vector<uint32_t> m_DisplayFontFlags;  // font type of each display font item
    OrvexDoc_struct* m_Document = nullptr;
    // The system font-name list (the workspace's when none is given).
    const std::vector<SystemFontNames>* m_SystemFonts = nullptr;
    int m_DeviceFont = 0;
    int m_Count = 1;
    int m_Index = 1;
    int m_YesToAll = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillDisplayFonts();
    void OnYesToAll();
};
