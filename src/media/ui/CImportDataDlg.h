#pragma once

// The file-open dialog of data files with its "No-Data..." way out: the
// button records the no-data choice and closes the dialog as cancelled.

#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageMap.h"

class CImportDataDlg : public CFileDialog {
public:
    static constexpr UINT kExtraTemplate = 30162;
    static constexpr UINT kNoData = 3849;

    CImportDataDlg(const CString& defaultExt, const CString& fileName, const CString& filter, CWnd* parent = nullptr);

    bool noData = false;         // the no-data state, toggled by the button
    bool noDataChosen = false;   // the dialog closed through the button
    bool hideNoData = false;
    bool enableNoData = true;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;

private:
    void OnNoData();
};
