#include "model/OrvexDoc_struct.h"

#include "core/CStdioFileEx.h"

OrvexDoc_struct::OrvexDoc_struct() : destroyedCell_(std::make_shared<int32_t>(0))
{
    RecordOffsets.SetSize(0, 16384);
    RecordFlags.SetSize(0, 128);
    for (auto& objects : UndoObjects)
        objects.SetSize(0, 64);
    RedoObjects.SetSize(0, 64);
}

OrvexDoc_struct::~OrvexDoc_struct()
{
    *destroyedCell_ = 1;
}
