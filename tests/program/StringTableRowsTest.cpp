#include <gtest/gtest.h>

#include "platform/strings/StringTable.h"

// Every subsystem adds its rows to one table: no number may carry two texts.
TEST(ProgramStringTable, NoNumberHasTwoTexts)
{
    for (const auto& conflict : platform::StringTableConflicts())
        ADD_FAILURE() << "string " << conflict.id << " has two texts";
}
