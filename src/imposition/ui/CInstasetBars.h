#pragma once

// "VoruVod Miravel Instaset Bars": the inch and the metric lists of the
// cutter's bars, edited one list at a time and written to its bar table.

#include <array>
#include <vector>

#include "imposition/InstasetBar.h"
#include "platform/ui/CDialog.h"

struct NMHDR;
struct OrvexDoc_struct;

class CInstasetBars : public CDialog {
public:
    static constexpr UINT IDD = 413;
    static constexpr UINT kList = 1554, kType = 1556, kName = 1535, kFeedWidth = 1558, kFeedSpin = 1562,
                          kMargin = 1557, kMarginSpin = 1563, kCutSize = 1560, kCutSpin = 1564, kColumns = 1559,
                          kLongEdgeFeed = 1572, kMetric = 1581, kStandard = 1573, kUnit = 2388, kAdd = 1536,
                          kUpdate = 1537, kDelete = 1538;

    CInstasetBars(OrvexDoc_struct& doc, CWnd* parent = nullptr);

    // Set by the caller: the program's two lists; OK keeps the edited one.
    std::vector<InstasetBar>* InchBars = nullptr;
    std::vector<InstasetBar>* MetricBars = nullptr;
    bool Metric = false;

    // The dialog's copy of the list being edited, in the order shown.
    std::vector<InstasetBar> Bars;
    int Selected = -1;
    uint32_t Unit = 0;  // 0 inches, 1 millimetres
    bool Modified = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::vector<InstasetBar>* EditedList() const { return Metric ? MetricBars : InchBars; }
    CString FormatLength(int32_t value) const;
    int32_t ParseLength(UINT id) const;
    void FillList();
    void ShowRow(int row);
    bool ReadFields(InstasetBar& bar) const;
    void ClearFields();
    void EnableEditButtons();

    void OnListClick(NMHDR& header, LRESULT& result);
    void OnColumnClick(NMHDR& header, LRESULT& result);
    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnFieldChange() { EnableEditButtons(); }
    void OnFeedWidthLeft();
    void OnUnitChange();
    void OnMetricToggle();

    OrvexDoc_struct& doc_;
    std::array<bool, 7> descending_{};
    bool unitHandlerOff_ = false;
    // A list changed before a Metric switch, not written yet (inch, metric).
    std::array<bool, 2> unwritten_{};
};
