/*
 * Keeps the open line and whether the last byte was CR between Feed calls, so a CR LF pair split
 * over two blocks still ends one line. Finish must come last; it hands the collected lines over
 * and leaves none behind.
 */
#include "app/ViewFileLines.h"

void ViewFileLines::EndLine()
{
    lines_.push_back(std::move(line_));
    line_.clear();
}

void ViewFileLines::Feed(std::string_view block)
{
    for (const char c : block) {
        const bool carriageReturn = c == '\r';
        if (carriageReturn) {
            EndLine();
        } else if (c == '\n') {
            if (!afterCarriageReturn_)
                EndLine();
        } else if (c == '\x1A' && line_.empty()) {
            // an end-of-file mark of old editors
        } else if (c == '\t') {
            // A tab adds at least one space unless the line is full: from length 3 it fills to 8,
            // from 8 to 16.
            do {
                if (line_.size() < kMaxLineBytes)
                    line_.push_back(' ');
            } while (line_.size() % 8 != 0 && line_.size() < kMaxLineBytes);
        } else if (line_.size() < kMaxLineBytes) {
            line_.push_back(c);
        }
        afterCarriageReturn_ = carriageReturn;
    }
}

std::vector<std::string> ViewFileLines::Finish()
{
    if (!line_.empty())
        EndLine();
    afterCarriageReturn_ = false;
    return std::move(lines_);
}
