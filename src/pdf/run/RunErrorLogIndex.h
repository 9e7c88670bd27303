#pragma once

// Where each line of the run's error log first stands, kept in step with the
// log as it grows, so that a run logging an error at every record does not
// search the whole log at each one.

#include <cstddef>
#include <unordered_map>

#include "platform/text/CString.h"

class RunErrorLogIndex {
public:
    // The same answer as IsLoggedRunError(log, lines), from the index.
    bool IsLogged(const CStringArray& log, const CStringArray& lines);

private:
    void CatchUp(const CStringArray& log);
    void Rebuild(const CStringArray& log);

    std::unordered_map<CString, size_t> firstAt_;
    size_t indexed_ = 0;
    // The last line indexed, to notice a log replaced by one as long or longer.
    CString lastIndexed_;
};
