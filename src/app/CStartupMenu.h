#pragma once

// The Welcome Menu: a modeless dialog over the main frame that lists the job
// files of the Forms folder, newest first, and offers Open, New Job, Create
// PDF for the selected jobs, a name filter and a column sort. The frame
// creates it and shows or hides it from its deferred-work timer.

#include <memory>
#include <vector>

#include "app/StartupMenuFiles.h"
#include "platform/ui/CDialog.h"

class CDravikApp;
class CDravikDoc;
class CListCtrl;
class CListCtrlContextDesign;
class CToolTipButton;
class CMainFrame;
class CVplJob;

class CStartupMenu : public CDialog {
public:
    static constexpr UINT IDD = 205;
    static constexpr UINT kOpen = 3958;
    static constexpr UINT kCreatePdf = 3960;
    static constexpr UINT kTemplate = 3961;
    static constexpr UINT kList = 3963;
    static constexpr UINT kVoruvod = 3976;
    static constexpr UINT kRemoteController = 3977;
    static constexpr UINT kRefresh = 3991;
    static constexpr UINT kFilter = 3990;
    static constexpr UINT kShowAtStartup = 3125;

    CStartupMenu(CMainFrame& frame, CDravikDoc* document, CVplJob* job, bool showAtStartup, bool showDesignFiles);
    ~CStartupMenu() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The number of files listed.
    int Refresh();
    void HideMenu();
    void ShowMenu();
    bool SelectItem(int index);
    // The Forms folder the menu lists, with its trailing separator.
    CString FormsFolder() const;
    CListCtrl* List() const;
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const StartupFileItem* Item(int row) const;
    // The tooltip of a button of the menu (as its button shows it); empty for other ids.
    static CString TooltipText(UINT id);

    // Adds a row for a file (when the filter lets it through).
    void AddFileItem(StartupFileItem item);
    // The records of the rows, for the list's file commands.
    std::vector<std::unique_ptr<StartupFileItem>>& ItemRecords() { return items_; }

    // Commands.
    void OnOpen();
    void OnNewJob();
    void OnCreatePdf();
    void OnRefreshButton();
    void OnShowAtStartup();
    void OnFilterChange();
    void OnListClick(NMHDR& header, LRESULT& result);
    void OnListDoubleClick(NMHDR& header, LRESULT& result);
    void OnColumnClick(NMHDR& header, LRESULT& result);

    bool OnInitDialog() override;
    void OnCancel() override;

    // State the frame's timer reads and sets.
    bool m_Shown = false;
    bool m_Pending = false;         // a step waits for the frame's modal state to end
    bool m_Busy = false;            // a command of the menu runs
    bool m_RefreshWhenShown = false;
    int m_ShowAtStartup = 1;
    bool m_ByLastAccess = false;
    bool m_ShowDesignFiles = false;
    CString m_Filter;
    CString m_PendingName;
    int m_Selected = -1;
    int m_Reselect = -1;
    CDravikDoc* m_Document;
    CVplJob* m_Job;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ClearItems();
    void ListFiles(std::u16string_view folder, std::u16string_view pattern, int& count);
    void ApplySort();
    void EnableSelectionButtons(bool enable);
    int SelectedRow() const;
    int FindRowByName(std::u16string_view name, bool exact) const;
    CString SelectedName() const;

    CMainFrame& frame_;
    std::unique_ptr<CListCtrlContextDesign> list_;  // the list with the file commands
    std::vector<std::unique_ptr<CToolTipButton>> buttons_;  // Open, Template, Create PDF, Close, Refresh
    std::vector<std::unique_ptr<StartupFileItem>> items_;
    int lastSortMode_ = -1;  // the mode of the last column sort; -1 none
    bool nameAscending_ = true;
    bool dateAscending_ = true;  // the list starts newest first
    CString dateCaption_;
};
