#pragma once
// The desktop's viewer replaced, for a test, by a script that notes the file
// it was asked to open (the Help command opens the user guide with it).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace guitest {

// While it lives, the desktop's viewer is a stand-in that writes the file it
// was asked to open.
class HelpViewerStandIn {
public:
    explicit HelpViewerStandIn(const std::filesystem::path& root)
        : opened_(root / "opened.txt"), oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        const std::filesystem::path bin = root / "viewer-bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened_.string() << "'\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
    }
    ~HelpViewerStandIn() { ::setenv("PATH", oldPath_.c_str(), 1); }
    HelpViewerStandIn(const HelpViewerStandIn&) = delete;
    HelpViewerStandIn& operator=(const HelpViewerStandIn&) = delete;

    // The file the viewer opened; "" while it opened none.
    std::filesystem::path Opened() const
    {
        std::ifstream file(opened_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path opened_;
    std::string oldPath_;
};

}  // namespace guitest
