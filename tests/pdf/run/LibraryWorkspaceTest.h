#pragma once

// Tests that write real PDF files through the library while the run's code
// reaches the program's workspace: a workspace of the test's own is set for
// each test and the previous one put back.

#include "platform/pdflib/PdfTestSupport.h"
#include "workspace/Workspace.h"

class LibraryWorkspaceTest : public pdftest::PdfLibraryTest {
protected:
    void SetUp() override
    {
        pdftest::PdfLibraryTest::SetUp();
        previous_ = GetWorkspace();
        SetWorkspace(&workspace_);
    }
    void TearDown() override
    {
        SetWorkspace(previous_);
        pdftest::PdfLibraryTest::TearDown();
    }
    Workspace workspace_;
    Workspace* previous_ = nullptr;
};
