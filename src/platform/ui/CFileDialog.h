#pragma once

// The open and save file dialogs: title, initial folder and name, filters,
// default extension, flags, and extra controls from a template of the
// program's own (check boxes, combos) with their handlers and data exchange.
// The host lets the user choose; the dialog then applies the default
// extension and the flags' checks (a missing file or folder, an overwrite
// question) and asks again when a check fails.

#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/FileFilter.h"

inline constexpr UINT OFN_READONLY = 0x1;
inline constexpr UINT OFN_OVERWRITEPROMPT = 0x2;
inline constexpr UINT OFN_HIDEREADONLY = 0x4;
inline constexpr UINT OFN_NOCHANGEDIR = 0x8;
inline constexpr UINT OFN_ALLOWMULTISELECT = 0x200;
inline constexpr UINT OFN_PATHMUSTEXIST = 0x800;
inline constexpr UINT OFN_FILEMUSTEXIST = 0x1000;
inline constexpr UINT OFN_CREATEPROMPT = 0x2000;
inline constexpr UINT OFN_SHAREAWARE = 0x4000;
inline constexpr UINT OFN_NOREADONLYRETURN = 0x8000;
inline constexpr UINT OFN_EXPLORER = 0x80000;

class CFileDialog : public CDialog {
public:
    CFileDialog(bool openFileDialog, const CString& defaultExt = {}, const CString& fileName = {},
        UINT flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const CString& filter = {}, CWnd* parent = nullptr,
        platform::DialogTemplate extraControls = {});

    int DoModal() override;

    bool IsOpenDialog() const { return open_; }
    UINT GetFlags() const { return flags_; }
    void SetFlags(UINT flags) { flags_ = flags; }
    const CString& GetTitle() const { return title_; }
    void SetTitle(const CString& title) { title_ = title; }
    const CString& GetInitialFolder() const { return initialFolder_; }
    void SetInitialFolder(const CString& folder) { initialFolder_ = folder; }
    const CString& GetInitialFileName() const { return initialName_; }
    void SetInitialFileName(const CString& name) { initialName_ = name; }
    const CString& GetDefaultExt() const { return defaultExt_; }
    const std::vector<platform::FileFilter>& GetFilters() const { return filters_; }
    void SetFilter(const CString& filter) { filters_ = platform::ParseFileFilter(filter); }
    // 1-based, as the program keeps it.
    int GetFilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }

    // After IDOK: the chosen file(s).
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    const CStringArray& GetPathNames() const { return chosen_; }
    bool GetReadOnlyPref() const { return (flags_ & OFN_READONLY) != 0; }

    // The host's answer: full paths and the filter index in use.
    void SetChosenFiles(CStringArray paths, int filterIndex);

    // The user moved to another file or filter while the dialog is open.
    virtual void OnFileNameChange() {}
    virtual void OnTypeChange() {}

private:
    // Applies the flags' checks to the choice, telling the user what failed.
    bool CheckChoice();

    bool open_;
    UINT flags_;
    CString title_;
    CString initialFolder_;
    CString initialName_;
    CString defaultExt_;
    std::vector<platform::FileFilter> filters_;
    int filterIndex_ = 1;
    CStringArray chosen_;
};
