#pragma once

// The "Tabs" page of the Options sheet: the default tab settings (an
// interval or a list of stops, in a chosen unit) and dot-leader settings
// (leadered, the leader text and its colour). Stops are kept in ascending
// order as texts in the page's unit; an interval and stops exclude each
// other, and leadered excludes both.

#include <cstdint>

#include "app/COptionsPage.h"
#include "platform/ui/CColorWell.h"

struct OrvexDoc_struct;

class CTextTabsPage : public COptionsPage {
public:
    static constexpr UINT IDD = 30123;
    static constexpr UINT kUnitId = 1569;
    static constexpr UINT kTabEveryId = 1570;
    static constexpr UINT kPositionId = 1571;
    static constexpr UINT kStopsId = 1572;
    static constexpr UINT kLeaderTextId = 1573;
    static constexpr UINT kColumnWidthId = 1575;
    static constexpr UINT kColumnUnitId = 1576;
    static constexpr UINT kLeaderedId = 1478;
    static constexpr UINT kLeaderColourId = 1345;
    static constexpr UINT kAddId = 3031;
    static constexpr UINT kUpdateId = 3032;
    static constexpr UINT kDeleteId = 3033;
    static constexpr UINT kPositionSpinId = 1648;
    static constexpr UINT kTabEverySpinId = 1826;
    static constexpr UINT kColumnSpinId = 1827;
    static constexpr UINT kColumnLabelId = 3044;
    static constexpr UINT kColumnUnitLabelId = 3045;

    explicit CTextTabsPage(OrvexDoc_struct* doc = nullptr);
    // The document whose units the page converts with; the Options sheet sets it before showing.
    void SetDocument(OrvexDoc_struct* doc) { doc_ = doc; }

    CStringArray m_Stops;
    CString m_Position;
    CString m_TabEvery;
    CString m_LeaderText = u". ";
    CString m_ColumnWidth = u"6";
    int m_Leadered = 0;
    int m_Unit = 0;
    int m_ColumnUnit = 0;
    int m_TabEveryMode = 1;
    int m_HideColumns = 0;
    bool m_StopsChanged = false;
    bool m_LeaderChanged = false;
    uint32_t m_LeaderColour = 0;
    // The leader colour as CMYK (the first byte highest) for a CMYK form
    // ("CMYK Default"): a colour chosen in the well is converted.
    uint32_t m_Cmyk = 255;
    int m_CmykFlag = 0;

    // Where a value goes in the list: the first larger entry's index, -2
    // for an equal one, -1 to append.
    int FindStopInsertIndex(const CString& value) const;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnQueryCancel() override;
    bool OnSetActive() override;

private:
    void OnAddStop();
    void OnUpdateStop();
    void OnDeleteStop();
    void OnLeadered();
    void OnSelchangeStops();
    void OnSelchangeUnit();
    void OnSelchangeColumnUnit();
    void OnUpdateTabEvery();
    void OnUpdatePosition();
    void OnUpdateLeaderText();
    void OnUpdateColumnWidth();
    void OnDeltaPosition(NMHDR& header, LRESULT& result);
    void OnDeltaTabEvery(NMHDR& header, LRESULT& result);
    void OnDeltaColumn(NMHDR& header, LRESULT& result);
    LRESULT OnLeaderColor(WPARAM, LPARAM colour);
    void OnLeaderColourWell();

    void MarkStopsChanged();
    void MarkLeaderChanged();
    void EnableLeaderControls(bool enable);
    void SetStopControlsForTabEvery();
    void Enable(UINT id, bool enable);
    void FillStopList();
    CString ConvertUnit(const CString& text, int from, int to) const;

    OrvexDoc_struct* doc_;
    // The leader's colour well shows its colour.
    CColorWell leaderColourButton_;
    int selected_ = -1;
    bool initialised_ = false;
};
