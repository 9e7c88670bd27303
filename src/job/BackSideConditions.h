#pragma once

// Whether a form record's job conditions test the back side of a duplex
// sheet: a field test with "BACK" as either operand, in any child tree.

#include <vector>

#include "data/job_condition.h"

bool ConditionsReferToBackSide(const std::vector<JobConditionTree>& trees);
