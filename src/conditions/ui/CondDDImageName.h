#pragma once

// "Conditional Data Driven Image Name": one image name of a rule-based
// image, literal characters mixed with field references, shown as the file
// name it gives for the current record.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class Workspace;

class CondDDImageName : public CDialog {
public:
    static constexpr UINT IDD = 757;
    static constexpr UINT kImageNameEdit = 2780;
    static constexpr UINT kActualNameEdit = 3654;
    static constexpr UINT kFieldsList = 2781;

    explicit CondDDImageName(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    Workspace* workspace = nullptr;  // the current record; the program's when not set
    CString imageName;
    int fieldSelection = -1;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowActualName(bool interactive);
    void OnChangeImageName();
    void OnSelchangeFields();

    bool initialised_ = false;
};
