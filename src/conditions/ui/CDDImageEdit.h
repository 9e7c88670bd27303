#pragma once

// "Data-Driven Image Edit": the field or variable whose value names an
// image object's file in the images folder, and the default image used
// when that file is missing, each shown with the name it gives for the
// current record and whether that file exists.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class CMainFrame;
class Workspace;

class CDDImageEdit : public CDialog {
public:
    static constexpr UINT IDD = 899;
    static constexpr UINT kFieldList = 3386;
    static constexpr UINT kFieldValueEdit = 3654;
    static constexpr UINT kImageExistsCheck = 1427;
    static constexpr UINT kFindButton = 1472;
    static constexpr UINT kDefaultImageEdit = 3653;
    static constexpr UINT kBrowseButton = 3659;  // the browse button of the default image edit
    static constexpr UINT kDefaultValueEdit = 3658;
    static constexpr UINT kDefaultExistsCheck = 1428;
    static constexpr UINT_PTR kDefaultImageTimer = 20;
    static constexpr UINT kDefaultImageDelay = 3000;

    explicit CDDImageEdit(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    CMainFrame* mainFrame = nullptr;
    Workspace* workspace = nullptr;  // the current record; the program's when not set
    CString fieldName;
    CString defaultImage;
    CString lastFullPath;
    int changed = 0;
    CString fieldValueTip;    // the tooltips of the two value edits: full paths
    CString defaultValueTip;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    Workspace* CurrentWorkspace() const;
    CString ImagesFolder() const;
    // The name the text gives for the current record; unresolved set when
    // it names a field or variable that is not defined.
    CString MergedName(const CString& text, size_t capacity, bool& unresolved) const;
    void ReportUndefinedOnce(const CString& name, bool ignoreCase);
    void CheckFieldImage(bool interactive);
    void CheckDefaultImage(bool interactive);
    void ProcessDefaultImage();
    void RunPendingDefault();
    void MarkChanged();
    void OnSelchangeField();
    void OnChangeDefaultImage();
    void OnKillfocusDefaultImage();
    void OnBrowse();
    void OnFind();

    bool notificationsOn_ = false;
    bool defaultPending_ = false;
    bool defaultDone_ = false;
};
