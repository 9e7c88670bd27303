#pragma once

// The job window's state under the name its first users knew it by.

#include "job/JobWindowState.h"

using JobWindow = JobWindowState;
