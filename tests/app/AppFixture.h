#pragma once

// A start-up in a temporary tree: the settings store, the home, data,
// documents and runtime folders all lie under one fresh folder, a prepared
// user folder is named by "User Folder", and a headless host answers the UI.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/ProgramSettingsFolder.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "platform/files/Path.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

class AppFixture : public ::testing::Test {
protected:
    AppFixture() : session_(host_)
    {
        root_ = std::filesystem::temp_directory_path()
            / ("torvanis-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            saved_.push_back({name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt});
        ::setenv("HOME", Path("home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", Path("run").c_str(), 1);
        std::filesystem::create_directories(root_ / "run");
        // Code that runs before a frame is built works on a workspace of its own.
        SetWorkspace(&workspace_);
        app_.Profile().SetFolder(Wide("settings"));
        UseProgramSettingsFolder(app_.Profile());
        app_.m_InstanceLockName = u"torvanis-test-" + Wide(std::to_string(::getpid()) + "-" + std::to_string(counter_));
    }

    ~AppFixture() override
    {
        frame_.reset();
        SetMainFrame(nullptr);
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    CString Wide(const std::string& relative) const { return platform::FromOsPath(Path(relative)); }
    static CString Text(const std::string& text) { return platform::FromOsPath(text); }

    void WriteFile(const std::string& relative, const std::string& bytes = "x") const
    {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }

    // A folder that qualifies as user folder: "Forms" and a standard template.
    void MakeUserFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(root_ / relative / "Forms");
        WriteFile(relative + "/Labels.tpl");
    }

    void SetInt(std::u16string_view key, int value) { app_.Profile().WriteProfileInt(g_SettingsSection, key, value); }
    void SetText(std::u16string_view key, std::u16string_view value)
    {
        app_.Profile().WriteProfileString(g_SettingsSection, key, value);
    }
    int GetInt(std::u16string_view key, int fallback = -12345) const
    {
        return app_.Profile().GetProfileInt(g_SettingsSection, key, fallback);
    }

    // The program's frame over the prepared user folder "user".
    CMainFrame& BuildFrame()
    {
        MakeUserFolder("user");
        SetText(u"User Folder", Wide("user"));
        frame_ = std::make_unique<CMainFrame>(app_);
        return *frame_;
    }

    // The application started over the prepared user folder "user".
    bool StartApp()
    {
        MakeUserFolder("user");
        SetText(u"User Folder", Wide("user"));
        return app_.InitInstance();
    }

    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    std::filesystem::path root_;
    CDravikApp app_;
    Workspace workspace_;
    std::unique_ptr<CMainFrame> frame_;

private:
    static inline int counter_ = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
