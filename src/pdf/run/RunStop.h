#pragma once

// The run's jump to its stop path: thrown by the run error reporter and the
// run's steps, caught only at the run's jump points. Not derived from
// std::exception, so that no general handler on the way swallows it.

#include <cstdint>

struct RunStop {
    // -1 the user's stop, -4 out of memory while a form is prepared, -5 held
    // output not continued, -6 the job action "Abort Job".
    int32_t code = -1;
};
