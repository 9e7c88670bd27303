/*
 * Sets up and tears down the state that the core tests share: the main frame and its preferences,
 * the program-end and exit handlers, the locale and a document. The constructor saves what it
 * replaces, and the destructor drops the document before it puts the rest back. Message boxes
 * raised along the way land in host_.shown, whose captions ShownIds and ShownTitles read, while
 * endings land in endedWith_ and exitedWith_.
 */
#pragma once

// A document with a main frame whose user folder is a fresh temporary
// folder, a UI host that answers message boxes from a script and records
// them, and a program-end handler that records instead of ending.

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "data/ConditionEvaluation.h"
#include "model/DataFileState.h"
#include "data/PageRefreshState.h"
#include "data/RecordWalk.h"
#include "data/RunVariables.h"
#include "data/JobWindowState.h"
#include "model/ProgramEnd.h"
#include "core/LocaleSwitches.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

class RecordingUiHost : public platform::UiHost {
public:
    std::vector<platform::MessageBoxRequest> shown;
    std::deque<platform::MessageBoxAnswer> answers;  // else the default button

    // The request is recorded before it is answered. Scripted answers are used up from the front,
    // one per box, and an empty queue gives the default result, so a test that looks only at texts
    // needs no script.
    platform::MessageBoxAnswer ShowMessageBox(const platform::MessageBoxRequest& request) override
    {
        shown.push_back(request);
        if (answers.empty())
            return {request.DefaultResult(), false, false};
        const platform::MessageBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Reaching a dialog or sheet throws, so it cannot pass unnoticed, whereas the file dialog and
    // folder calls below just report that nothing was chosen.
    void RunModalDialog(CDialog&) override { throw std::logic_error("no dialogs here"); }
    void RunPropertySheet(CPropertySheet&) override { throw std::logic_error("no sheets here"); }
    bool RunFileDialog(CFileDialog&) override { return false; }
    std::optional<CString> BrowseForFolder(const platform::FolderRequest&) override { return std::nullopt; }
    UINT TrackPopupMenu(const CMenu&, CWnd*) override { return 0; }
    void Beep(platform::BeepKind) override {}
    void SetWaitCursor(bool) override {}
    platform::Clipboard& GetClipboard() override { throw std::logic_error("no clipboard here"); }
};

class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() : session_(host_)
    {
        // The process id separates test programs running at once, and the counter separates
        // fixtures within one program.
        folder_ = std::filesystem::temp_directory_path()
            / ("torvanis-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
        frame_.UserFolder = platform::FromOsPath(folder_.string() + "/");
        frame_.ThisComputerName = u"THISPC";
        SetMainFrame(&window_);
        savedPreferences_ = frame_.m_Preferences;
        frame_.m_Preferences = Preferences{};
        frame_.m_Preferences.OptionWords[0] |= Preferences::kShowWarnings;
        // Both handlers capture this, so the destructor has to replace them with the earlier ones
        // that the setters return.
        previousEnd_ = SetProgramEndHandler([this](int highest) { endedWith_.push_back(highest); });
        previousExit_ = SetProgramExitHandler([this](int status) { exitedWith_.push_back(status); });
        SwitchToCLocale();
        doc_ = std::make_unique<OrvexDoc_struct>();
    }

    ~CoreFixture() override
    {
        // Released by hand, because destroying it as a member would come only after the main frame
        // and the handlers have been taken away.
        doc_.reset();
        SetProgramEndHandler(previousEnd_);
        SetProgramExitHandler(previousExit_);
        SetApplicationObjectGone(false);
        frame_.m_Preferences = savedPreferences_;
        SetNumberCharacters(u'.', u',');
        SetMainFrame(nullptr);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    OrvexDoc_struct& doc() { return *doc_; }

    // Message numbers shown in boxes, from the titles "<severity> #<id> on page: ...".
    std::vector<uint32_t> ShownIds() const
    {
        std::vector<uint32_t> ids;
        for (const auto& box : host_.shown) {
            const std::string title = platform::Utf16ToUtf8(box.caption);
            // A caption without # adds nothing, so the result can be shorter than host_.shown.
            // strtoul stops at the first character that is no digit: "Error #8014 on page" gives
            // 8014.
            const size_t hash = title.find('#');
            if (hash != std::string::npos)
                ids.push_back(static_cast<uint32_t>(std::strtoul(title.c_str() + hash + 1, nullptr, 10)));
        }
        return ids;
    }

    // "<severity> <id>" of each box shown.
    std::vector<std::string> ShownTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& box : host_.shown) {
            const std::string title = platform::Utf16ToUtf8(box.caption);
            // Without the marker, find returns npos and substr keeps the whole caption.
            const size_t end = title.find(" on page");
            titles.push_back(title.substr(0, end));
        }
        return titles;
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    CString WidePath(const std::string& name) const { return platform::FromOsPath(Path(name)); }

    RecordingUiHost host_;
    platform::UiSession session_;
    // The frame owns the workspace the tests work on (frame_).
    CMainFrame window_;
    // Refers into window_, which must therefore stay declared before it.
    Workspace& frame_ = window_.m_Workspace;
    std::filesystem::path folder_;
    std::vector<int> endedWith_;
    std::vector<int> exitedWith_;

private:
    static inline int counter_ = 0;
    Preferences savedPreferences_;
    ProgramEndHandler previousEnd_;
    ProgramExitHandler previousExit_;
    std::unique_ptr<OrvexDoc_struct> doc_;
};
