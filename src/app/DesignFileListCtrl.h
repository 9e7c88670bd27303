#pragma once

// The Welcome Menu's file list: a list control with a context menu of file
// commands on the job and design files of the Forms folder (Open, Browse,
// View last created PDF, Delete, Rename, Copy and Properties).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/CListCtrl.h"

class CDravikDoc;
class CMainFrame;
class CMenu;
class CStartupMenu;
struct StartupFileItem;

class CListCtrlContextDesign : public CListCtrl {
public:
    static constexpr UINT kMenuId = 697;
    static constexpr UINT kRename = 26500, kDelete = 26501, kOpen = 26502, kBrowse = 26503, kCopy = 26504,
                          kProperties = 26505, kViewPdf = 26509;

    CListCtrlContextDesign() = default;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The right click's menu at a client point of the list.
    void OnContextMenu(CWnd* window, POINT point);
    // The menu with its commands enabled as the selection allows.
    std::shared_ptr<CMenu> BuildContextMenu() const;

    void OnOpen();
    void OnBrowse();
    void OnViewPdf();
    void OnDelete();
    void OnRename();
    void OnCopy();
    void OnProperties();

    CString m_SelectedName;
    CStartupMenu* m_Menu = nullptr;
    CMainFrame* m_Frame = nullptr;
    CDravikDoc* m_Document = nullptr;

private:
    LRESULT OnContextMenuMessage(WPARAM window, LPARAM point);
    // The selected rows in list order (the menu's selection when none is marked).
    std::vector<int> SelectedRows() const;
    bool HasSelection() const;
    CString FormsPath(std::u16string_view name) const;
    // False after message 10104 when the file is open in another program.
    bool CheckNotOwned(const CString& path) const;
    bool ChecksOwners() const;
    CString PdfOf(std::u16string_view name) const;
    bool DeleteJob(const CString& path, CStringArray& deleted);
    void RenameRow(int row);
    void RenameJobPages(const CString& oldPath, const CString& newPath);
    void RemoveRows(const CStringArray& names);
};

// Posts WM_SYSKEYDOWN with both parameters 0 to the application's main window.
void PostSysKeyDownToMainWindow();

// Removes every element that is `record` from the Welcome Menu's item array.
void RemoveRecordFromArray(const StartupFileItem* record, std::vector<std::unique_ptr<StartupFileItem>>& array);
