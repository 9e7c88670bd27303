// Removing a form's data file forgets the name and tells the windows once.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// Keeps each reported form in order, so comparing the list shows both which form was named and
// that it was named once.
class DataFileRemovedRecorder : public WindowRequests {
public:
    void DataFileRemoved(CDravikDoc& doc) override { removed.push_back(&doc); }
    std::vector<CDravikDoc*> removed;
};

TEST(DataFileRemoved, TheWindowsFollowTheForm)
{
    Workspace workspace;
    DataFileRemovedRecorder windows;
    workspace.SetWindows(&windows);
    SetWorkspace(&workspace);
    CDravikDoc doc;
    doc.DataState.dataFileName = u"people.csv";
    doc.RemoveDataFile();
    EXPECT_TRUE(doc.DataState.dataFileName.empty());
    EXPECT_EQ(windows.removed, (std::vector<CDravikDoc*>{&doc}));
    // The workspace and the recorder are locals, so the global pointer and the window pointer are
    // cleared before they go out of scope.
    SetWorkspace(nullptr);
    workspace.SetWindows(nullptr);
}

}  // namespace
