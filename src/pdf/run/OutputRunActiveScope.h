#pragma once

// Marks an output run as active for the length of one run: the frame's
// switch, which the messages and windows read, and the data engine's,
// which the record readers, the index steps and the data-file sharing read.
// Both go back to what they were however the run ends, an exception too.

#include "model/DataFileState.h"
#include "workspace/Workspace.h"

class OutputRunActiveScope {
public:
    explicit OutputRunActiveScope(Workspace& frame)
        : frame_(frame), frameWas_(frame.OutputRunActive), dataWas_(frame.m_DataState.outputRunActive)
    {
        frame.OutputRunActive = true;
        frame.m_DataState.outputRunActive = true;
    }
    ~OutputRunActiveScope()
    {
        frame_.OutputRunActive = frameWas_;
        frame_.m_DataState.outputRunActive = dataWas_;
    }
    OutputRunActiveScope(const OutputRunActiveScope&) = delete;
    OutputRunActiveScope& operator=(const OutputRunActiveScope&) = delete;

private:
    Workspace& frame_;
    const bool frameWas_;
    const bool dataWas_;
};
