#pragma once
// A workspace with no window, registered for the run, a document record and
// a headless UI host that answers the run's boxes from a script.
#include <gtest/gtest.h>

#include <memory>

#include "model/OrvexDoc_struct.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "workspace/Workspace.h"

class RunFixture : public ::testing::Test {
protected:
    RunFixture() : session_(host_), doc_(std::make_unique<OrvexDoc_struct>())
    {
        previous_ = GetWorkspace();
        SetWorkspace(&workspace_);
    }
    ~RunFixture() override { SetWorkspace(previous_); }

    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    Workspace workspace_;
    std::unique_ptr<OrvexDoc_struct> doc_;

private:
    Workspace* previous_ = nullptr;
};
