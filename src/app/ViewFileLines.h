#pragma once

// Bytes of a listing split into the lines the file view shows: CR ends a
// line, LF ends one unless it follows CR, tabs go to the next multiple of 8
// columns, a Ctrl-Z at the start of a line is dropped and a line keeps at
// most 2046 bytes. Fed block by block; a line may span blocks.

#include <string>
#include <string_view>
#include <vector>

class ViewFileLines {
public:
    static constexpr size_t kMaxLineBytes = 2046;

    void Feed(std::string_view block);
    // The last line without an end is kept too.
    std::vector<std::string> Finish();

private:
    void EndLine();

    std::vector<std::string> lines_;
    std::string line_;
    bool afterCarriageReturn_ = false;
};
