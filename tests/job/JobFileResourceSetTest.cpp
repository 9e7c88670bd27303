/*
 * Checks that reading a job file which names a resource set reloads the set of the open document,
 * while naming the set already held does not. The document's load time is the probe: the test sets
 * it to 0, reads a job and looks whether the read stamped it again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/CVplJob.h"
#include "job/JobWindowFixture.h"
#include "platform/text/FixedField.h"

namespace {

class JobFileResourceSet : public JobWindowFixture {
protected:
    bool IsOpen(const CDravikDoc* doc) const
    {
        int position = 0;
        while (const CDravikDoc* open = frame_.NextOpenDocument(position))
            if (open == doc)
                return true;
        return false;
    }
};

// A job naming another set reloads the open document's set under that name;
// naming the set it holds already (in another case) loads nothing.
TEST_F(JobFileResourceSet, ANewSetNameReloadsTheDocumentsSet)
{
    // The document may already be in the frame's list, so the test adds it only when it is absent
    // and at the end removes only what it added.
    const bool added = !IsOpen(document.get());
    if (added)
        frame_.AddOpenDocument(document.get());
    std::ofstream(Path("new.hvj")) << "RESOURCESET=CARDS.ENV\n";
    std::ofstream(Path("same.hvj")) << "RESOURCESET=cards\n";
    document->ResourceSetLoadTime = 0;
    CVplJob job;
    ASSERT_TRUE(job.ReadJobFile(document.get(), WidePath("new.hvj"), 0));
    EXPECT_EQ(platform::FieldText(document->ResourceSetName), u"CARDS");
    EXPECT_EQ(frame_.m_ResourceSetName, u"CARDS");
    EXPECT_NE(document->ResourceSetLoadTime, 0);

    document->ResourceSetLoadTime = 0;
    ASSERT_TRUE(job.ReadJobFile(document.get(), WidePath("same.hvj"), 0));
    EXPECT_EQ(document->ResourceSetLoadTime, 0);
    if (added)
        frame_.RemoveOpenDocument(document.get());
}

}  // namespace
