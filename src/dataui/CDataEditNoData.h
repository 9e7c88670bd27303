#pragma once

// "No-Data Parameters" of a form without a data file: the number of records
// to generate, or the data detached, or an import asked for.

#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

class CDataEditNoData : public CDialog {
public:
    static constexpr UINT IDD = 744;
    static constexpr UINT kRecordsEdit = 2723;
    static constexpr UINT kRecordsSpin = 2724;
    static constexpr UINT kRemoveDataButton = 3173;
    static constexpr UINT kImportButton = 4104;

    explicit CDataEditNoData(CWnd* parent = nullptr);

    int m_records = 1;
    bool m_removeData = false;
    bool m_importRequested = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnRemoveData();
    void OnImportData();
};

// What the caller does after IDOK.
enum class NoDataOutcome { Stored, Removed, ImportRequested, Unchanged };

// The count from the form (or from its "NO DATA: <n> records" name), and
// the dialog's result stored back: Remove Data asks 18114, a count of 0
// becomes 10 (18070).
void FillNoDataSettings(CDataEditNoData& dialog, const CDravikDoc& doc);
NoDataOutcome StoreNoDataSettings(CDravikDoc& doc, const CDataEditNoData& dialog);
