#pragma once

// "Data File Information": the data file's name, last update, size and
// record count; a form without data shows its "NO DATA:" count.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CDravikDoc;

class CDataFileInfo : public CDialog {
public:
    static constexpr UINT IDD = 978;
    static constexpr UINT kNameEdit = 3653;
    static constexpr UINT kUpdatedEdit = 3654;
    static constexpr UINT kSizeEdit = 3655;
    static constexpr UINT kRecordsEdit = 3656;

    explicit CDataFileInfo(CWnd* parent = nullptr);

    CString m_dataFileName;
    CString m_lastUpdate;
    CString m_fileSize;
    CString m_records;
    CDravikDoc* m_document = nullptr;

protected:
    bool OnInitDialog() override;
};

// The count of a "NO DATA: <n> records" name; none for another name.
std::optional<unsigned> NoDataRecordsOf(std::u16string_view name);
