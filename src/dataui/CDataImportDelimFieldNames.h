#pragma once

// "Import Data - Data Base Field Names Definition": the names of the fields
// of a file whose first record is not a title record, typed or read from
// the first line of a file.

#include <memory>

#include "dataui/CDataView.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDataImportDelimFieldNames : public CDialog {
public:
    static constexpr UINT IDD = 30077;
    static constexpr UINT kNameList = 3202;
    static constexpr UINT kNameEdit = 3135;
    static constexpr UINT kAddButton = 3201;
    static constexpr UINT kUpdateButton = 3204;
    static constexpr UINT kDeleteButton = 3203;
    static constexpr UINT kRemoveAllButton = 3205;
    static constexpr UINT kUpButton = 3206;
    static constexpr UINT kDownButton = 3209;
    static constexpr UINT kViewDataButton = 2860;
    static constexpr UINT kImportButton = 4012;

    explicit CDataImportDelimFieldNames(CWnd* parent = nullptr);

    CStringArray m_names;
    CString m_dataFileName;
    // The folder "Import File..." starts in.
    CString m_dataFolder;
    const CStringArray* m_sampleLines = nullptr;
    CString m_encodingText = u"ASCII";
    bool m_changed = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void OnChangeName();
    void OnSelectName();
    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnRemoveAll();
    void OnUp() { MoveSelected(-1); }
    void OnDown() { MoveSelected(+1); }
    void OnImportFile();
    void OnViewData();
    void MoveSelected(int step);
    void Refill(int selected);
    void UpdateButtons();
    bool Refuse(const CString& name);

    int selected_ = -1;
    std::unique_ptr<CDataView> dataView_;
};
