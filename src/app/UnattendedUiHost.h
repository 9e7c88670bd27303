#pragma once

// The host of a run without a display and without a person: every message
// box is written to a stream and answered with its default button, and
// every dialog, sheet, file or folder dialog and menu is cancelled.

#include <ostream>

#include "platform/ui/Clipboard.h"
#include "platform/ui/UiHost.h"

class UnattendedUiHost : public platform::UiHost {
public:
    explicit UnattendedUiHost(std::ostream& log) : log_(log) {}

    void RunModalDialog(CDialog& dialog) override;
    void RunPropertySheet(CPropertySheet& sheet) override;
    platform::MessageBoxAnswer ShowMessageBox(const platform::MessageBoxRequest& request) override;
    bool RunFileDialog(CFileDialog& dialog) override;
    std::optional<CString> BrowseForFolder(const platform::FolderRequest& request) override;
    UINT TrackPopupMenu(const CMenu& menu, CWnd* owner) override;
    void Beep(platform::BeepKind) override {}
    void SetWaitCursor(bool) override {}
    platform::Clipboard& GetClipboard() override { return clipboard_; }
    bool PersonAnswers() const override { return false; }

    int BoxesShown() const { return boxes_; }
    // The text of the last box shown (empty: none).
    const CString& LastMessage() const { return lastMessage_; }

private:
    std::ostream& log_;
    CString lastMessage_;
    platform::Clipboard clipboard_;
    int boxes_ = 0;
};
