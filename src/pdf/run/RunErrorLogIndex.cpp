#include "pdf/run/RunErrorLogIndex.h"

void RunErrorLogIndex::Rebuild(const CStringArray& log)
{
    firstAt_.clear();
    indexed_ = 0;
    CatchUp(log);
}

void RunErrorLogIndex::CatchUp(const CStringArray& log)
{
    // Someone else emptied, cut or replaced the log (a new run, a formula test).
    if (log.size() < indexed_ || (indexed_ > 0 && log[indexed_ - 1] != lastIndexed_)) {
        Rebuild(log);
        return;
    }
    for (; indexed_ < log.size(); ++indexed_)
        firstAt_.emplace(log[indexed_], indexed_);
    if (indexed_ > 0)
        lastIndexed_ = log[indexed_ - 1];
}

bool RunErrorLogIndex::IsLogged(const CStringArray& log, const CStringArray& lines)
{
    if (lines.empty())
        return true;
    CatchUp(log);
    auto found = firstAt_.find(lines[0]);
    if (found != firstAt_.end() && (found->second >= log.size() || log[found->second] != lines[0])) {
        // The log was replaced behind our back: index it anew.
        Rebuild(log);
        found = firstAt_.find(lines[0]);
    }
    if (found == firstAt_.end())
        return false;
    const size_t first = found->second;
    for (size_t i = 1; i < lines.size(); ++i)
        if (first + i >= log.size() || log[first + i] != lines[i])
            return false;
    return true;
}
