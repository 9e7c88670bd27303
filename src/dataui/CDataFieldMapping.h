#pragma once

// "Data Fields Mapping": the previous field names of a form lined up
// against the names of a newly imported data file. Row i maps previous name
// i onto new name i; only the previous names move. The caller fills both
// lists and takes the previous-name list back.

#include <string_view>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDataFieldMapping : public CDialog {
public:
    static constexpr UINT IDD = 906;
    static constexpr UINT kMappingList = 3472;
    static constexpr UINT kInsertEmptyRow = 3473;
    static constexpr UINT kDeleteEmptyRow = 3474;
    static constexpr UINT kUpButton = 3475;
    static constexpr UINT kDownButton = 3476;
    static constexpr UINT kNameEdit = 3477;
    static constexpr UINT kUpdateButton = 3478;
    static constexpr UINT kExampleButton = 4159;
    static constexpr char16_t kPreviousNamesHeading[] = u"Previous Field Names";
    static constexpr char16_t kNewNamesHeading[] = u"New Field Names";

    explicit CDataFieldMapping(CWnd* parent = nullptr);

    CStringArray m_previousNames;
    CStringArray m_newNames;
    int m_selected = -1;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnClickList(NMHDR& header, LRESULT& result);
    void OnExample();
    void OnUp();
    void OnDown();
    void OnInsertEmptyRow();
    void OnDeleteEmptyRow();
    void Refill();
    void SelectRow(int row);
    void UpdateArrows();
    CString PreviousAt(int row) const;
    int RowCount() const;
};

// The mapping an import asks for when a form's field names changed: the
// previous names as arranged, or (Cancel, then Yes to 15309) the new names
// themselves, which rename nothing.
CStringArray ChooseFieldMapping(const CStringArray& previousNames, const CStringArray& newNames);
