#pragma once

// The pages a job's conditions bring in (the forms their actions insert or
// put in place, a back side among them), found without the job window.

#include "platform/text/CString.h"

class CVplJob;

// The names of the pages the conditions of set `setIndex`'s forms name, in
// the order the job tree lists them, each once.
CStringArray JobConditionPageNames(CVplJob& job, int setIndex);
