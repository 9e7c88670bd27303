#pragma once

// "Edit Crop Marks": the page's crop marks (counts, thickness, colour, mark
// length and edge offset, on which page and sides), optionally made the
// defaults. The caller fills the members from the page and reads them back
// after IDOK; the check box "Set as Default" follows whether the settings
// equal the frame's defaults.

#include <cstdint>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
struct CropMarkSettings;

class CCropMarks : public CDialog {
public:
    static constexpr UINT IDD = 373;
    static constexpr UINT kVirtual = 1043;
    static constexpr UINT kPhysical = 1044;
    static constexpr UINT kStandard = 1045;
    static constexpr UINT kCustom = 1046;
    static constexpr UINT kHorizontalCount = 1048;
    static constexpr UINT kVerticalCount = 1049;
    static constexpr UINT kThickness = 1050;
    static constexpr UINT kColour = 1051;
    static constexpr UINT kMarkLength = 1053;
    static constexpr UINT kEdgeOffset = 1054;
    static constexpr UINT kMarkLengthSpin = 1055;
    static constexpr UINT kEdgeOffsetSpin = 1056;
    static constexpr UINT kBackSide = 1077;
    static constexpr UINT kHideTopMarks = 1078;
    static constexpr UINT kOff = 1227;
    static constexpr UINT kSetAsDefault = 1705;

    explicit CCropMarks(CWnd* parent = nullptr);

    int m_pageKind = 0;  // 0 virtual, 1 physical page
    int m_format = 0;    // 0 standard length and offset, 1 custom
    CString m_markLength;
    CString m_edgeOffset;
    int m_backSide = 0;
    int m_hideTopMarks = 0;
    int m_off = 0;
    CString m_colour;
    int m_horizontal = 2;
    int m_vertical = 2;
    int m_thickness = 0;  // index: hairline, 1, 2 (codes 2, 4, 8)
    int m_setAsDefault = 0;

    // The form whose units format the measurements, and the frame's default
    // marks compared with; the workspace's when not given.
    CDravikDoc* m_document = nullptr;
    const CropMarkSettings* m_defaults = nullptr;
    // The form unit of the measurements (at most 2).
    uint32_t m_unit = 0;
    // The job has a second side the marks may also show on.
    bool m_secondSideDefined = false;
    // The caller lets the page kind and format be chosen.
    bool m_allowPlacement = true;
    // The user clicked "Set as Default" himself.
    bool m_userChoseDefault = false;
    bool IsChanged() const { return changed_; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    const CropMarkSettings& Defaults() const;
    void RefreshDefaultCheck();
    bool EqualsDefaults() const;
    void ShowCounts();
    void SwitchOff(bool on);
    void OnVirtual() { ChoosePageKind(0); }
    void OnPhysical() { ChoosePageKind(1); }
    void ChoosePageKind(int kind);
    void OnStandard();
    void OnCustom();
    void OnBackSide();
    void OnHideTopMarks();
    void OnOffClicked();
    void OnHorizontalCount() { CountChosen(kHorizontalCount, m_horizontal); }
    void OnVerticalCount() { CountChosen(kVerticalCount, m_vertical); }
    void CountChosen(UINT id, int& count);
    void OnColour();
    void OnThickness();
    void OnMarkLengthChange() { EditChanged(kMarkLength, m_markLength); }
    void OnEdgeOffsetChange() { EditChanged(kEdgeOffset, m_edgeOffset); }
    void EditChanged(UINT id, CString& stored);
    void OnMarkLengthSpin(NMHDR& header, LRESULT& result) { Step(kMarkLength, header, result); }
    void OnEdgeOffsetSpin(NMHDR& header, LRESULT& result) { Step(kEdgeOffset, header, result); }
    void Step(UINT edit, NMHDR& header, LRESULT& result);
    void OnSetAsDefault();
    void Enable(UINT id, bool enable);
    void MarkChanged();

    CString standardLength_;
    CString standardOffset_;
    int rememberedHorizontal_ = 0;
    int rememberedVertical_ = 0;
    bool ready_ = false;
    bool changed_ = false;
};
