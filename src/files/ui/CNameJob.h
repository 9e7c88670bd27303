#pragma once

// "Name Project": the name of a new project, with the question before an
// existing job file of that name is replaced.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CNameJob : public CDialog {
public:
    static constexpr UINT IDD = 1002;
    static constexpr UINT kNameEdit = 3653;

    explicit CNameJob(OrvexDoc_struct* doc, CWnd* parent = nullptr);

    CString m_ProjectName;
    CString m_StartName;
    OrvexDoc_struct* m_Document;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnChangeName();
};
