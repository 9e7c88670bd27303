// The forms a job's sets list, as the output run asks for them.

#include <gtest/gtest.h>

#include <vector>

#include "data/CVplJob.h"
#include "job/JobFormLookups.h"

namespace {

// Each case builds a job from a count of forms per set, asks for its only form and compares
// addresses, so the result must point into the job itself and not at a copy. A value of -1 expects
// null.
TEST(JobFormLookups, TheOnlyFormIsTheListsOneForm)
{
    struct Case {
        const char* label;
        std::vector<int> formsPerSet;
        bool orderList;
        int only;  // the form's set, or -1 for none
    };
    // Without an order list only the first set counts, so {1, 1} yields set 0's form. With an
    // order list both sets count, which makes two forms and hence null.
    const Case cases[] = {
        {"no sets", {}, false, -1},
        {"one form", {1}, false, 0},
        {"two forms in a set", {2}, false, -1},
        {"an empty set", {0}, false, -1},
        {"the sets after the first, without an order list", {1, 1}, false, 0},
        {"two sets of an order list", {1, 1}, true, -1},
        {"an order list's one form after an empty set", {0, 1}, true, 1},
    };
    for (const Case& c : cases) {
        CVplJob job;
        job.hasOrderList = c.orderList;
        for (const int forms : c.formsPerSet)
            job.jobSets.push_back(JobSet{u"Set", std::vector<_form_record>(static_cast<size_t>(forms))});
        _form_record* only = OnlyJobForm(job);
        if (c.only < 0) {
            EXPECT_EQ(only, nullptr) << c.label;
        } else {
            EXPECT_EQ(only, &job.jobSets[static_cast<size_t>(c.only)].forms[0]) << c.label;
            // As the list gives it.
            EXPECT_EQ(JobFormList(job), std::vector<_form_record*>{only}) << c.label;
        }
    }
}

}  // namespace
