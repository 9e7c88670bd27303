#pragma once

// A workspace whose user folder is a fresh temporary folder, a form
// document over it, and a headless host that answers the UI from the
// test's script and records what was shown. A main frame owns the
// workspace: the file commands put their questions through its dialogs.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/CMainFrame.h"
#include "data/ConditionEvaluation.h"
#include "model/DataFileState.h"
#include "data/PageRefreshState.h"
#include "data/RecordWalk.h"
#include "data/RunVariables.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

class FilesFixture : public ::testing::Test {
protected:
    FilesFixture() : session_(host_)
    {
        root_ = std::filesystem::temp_directory_path()
            / ("torvanis-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
        frame_.UserFolder = platform::FromOsPath(root_.string() + "/");
        frame_.m_UserName = u"ann";
        SetMainFrame(&window_);
        savedPreferences_ = frame_.m_Preferences;
        doc_ = std::make_unique<CDravikDoc>();
    }

    ~FilesFixture() override
    {
        doc_.reset();
        frame_.m_Preferences = savedPreferences_;
        SetMainFrame(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    CDravikDoc& doc() { return *doc_; }

    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    CString Wide(const std::string& relative) const { return platform::FromOsPath(Path(relative)); }

    void WriteFile(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& relative) const
    {
        std::ifstream in(root_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(root_ / relative); }
    // Moves the file's modification time by `seconds` from now.
    void AgeFile(const std::string& relative, int seconds) const
    {
        std::filesystem::last_write_time(root_ / relative,
            std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }

    std::string BoxText(size_t index) const
    {
        return platform::Utf16ToUtf8(host_.MessageBoxes().at(index).request.text);
    }

    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    CMainFrame window_;
    Workspace& frame_ = window_.m_Workspace;
    std::filesystem::path root_;

private:
    static inline int counter_ = 0;
    Preferences_record savedPreferences_;
    std::unique_ptr<CDravikDoc> doc_;
};
