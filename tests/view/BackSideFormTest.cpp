/*
 * Checks how a form is judged to be a back side from its file name, its place in a job's list, the
 * job's duplex mode and a flag from the frame. Each table row sets the path and mode, then passes
 * either the job or null. Under duplex an odd place, a "_back" suffix after a name, or the flag is
 * enough; a simplex job overrules the flag, and without a job the flag decides.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "model/ModelFixture.h"
#include "view/IsBackSideForm.h"

namespace {

class BackSideForm : public ModelFixture {
protected:
    BackSideForm()
    {
        job_.duplex = kJobDuplex;
        // Places count from 0, so reverse.dtd at 1 and card_back.dtd at 3 are the odd ones.
        for (const char16_t* name : {u"front.dtd", u"reverse.dtd", u"third.dtd", u"card_back.dtd"}) {
            auto record = std::make_shared<_form_record>();
            record->name = name;
            job_.formRecords.push_back(record);
        }
    }
    CVplJob job_;
};

TEST_F(BackSideForm, NamesPositionsAndTheFramesFlagTellABackSide)
{
    struct Case {
        const char16_t* path;
        int32_t duplex;
        bool frameFlag;
        bool withJob;
        bool back;
    } const cases[] = {
        {u"/p/front.dtd", kJobDuplex, false, true, false},
        {u"/p/Reverse.DTD", kJobDuplex, false, true, true},   // odd position, any case
        {u"/p/third.dtd", kJobTumbleDuplex, false, true, false},
        {u"/p/card_back.dtd", kJobDuplex, false, true, true},  // odd position too
        {u"/p/menu_BACK.dtd", kJobDuplex, false, true, true},  // named so, not listed
        {u"/p/_back.dtd", kJobDuplex, false, true, false},     // only the suffix
        {u"/p/elsewhere.dtd", kJobDuplex, false, true, false},
        {u"/p/front.dtd", kJobDuplex, true, true, true},
        {u"/p/reverse.dtd", kJobSimplex, true, true, false},   // simplex has no backs
        {u"/p/front.dtd", kJobSimplex, true, false, true},     // no job: the frame says
        {u"/p/reverse.dtd", kJobSimplex, false, false, false},
    };
    for (const Case& c : cases) {
        // Copies each char16_t into a char, which keeps the label readable because the paths are
        // plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        Doc().DocumentPath = c.path;
        job_.duplex = c.duplex;
        EXPECT_EQ(IsBackSideForm(Doc(), c.withJob ? &job_ : nullptr, c.frameFlag), c.back);
    }
}

}  // namespace
