/*
 * Names the log file after the walk and its seed, then keeps each line both in memory and in that
 * file.
 */
#include "WalkLog.h"

#include "GuiBuildFile.h"

namespace guitest {

WalkLog::WalkLog(const std::string& name, unsigned seed)
    : path_(BuildFile(QStringLiteral("walk-%1-%2.log").arg(QString::fromStdString(name)).arg(seed)).toStdString()),
      file_(path_, std::ios::trunc)
{
    Add("seed " + std::to_string(seed) + " (TORVANIS_WALK_SEED=" + std::to_string(seed) + " replays it)");
}

void WalkLog::Add(const std::string& line)
{
    lines_.push_back(line);
    // std::endl flushes, so the line leaves the stream's buffer before the next step runs.
    file_ << line << std::endl;
}

std::string WalkLog::Text() const
{
    std::string text;
    for (const std::string& line : lines_)
        text += line + '\n';
    return text;
}

}  // namespace guitest
