#pragma once

// The steps of a walk through the window, one a line, kept for a failure's
// message and written through to a file of the build folder as they go, so
// that a walk that crashed or hung can be read and replayed from its seed.

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace guitest {

class WalkLog {
public:
    WalkLog(const std::string& name, unsigned seed);

    void Add(const std::string& line);
    // What the user did in the current step saved (or may have saved) files.
    void NoteSave() { saved_ = true; }
    bool TakeSave() { return std::exchange(saved_, false); }
    // Every line, the replay's seed first.
    std::string Text() const;
    const std::string& Path() const { return path_; }
    size_t Lines() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
    std::string path_;
    std::ofstream file_;
    bool saved_ = false;
};

}  // namespace guitest
