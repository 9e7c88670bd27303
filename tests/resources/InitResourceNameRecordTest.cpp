/*
 * Puts leftovers in a record, runs InitResourceNameRecord over it with overlong texts, and checks
 * that both texts are cut to 33 and 260 characters, the three numbers are stored and the
 * definition block ends up as zero bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/FixedField.h"
#include "resources/InitResourceNameRecord.h"
#include "model/resource_name_record.h"

namespace {

TEST(InitResourceNameRecord, CutsNameAndPathAndClearsTheDefinitionBlock)
{
    resource_name_record record;
    record.definition.faceName[0] = u'X';
    record.definition.flags = 0xFFFFFFFF;
    record.definition.reserved[39] = 7;
    // Index 260 comes right after the 260 characters that are kept, so this leftover would show if
    // the terminator were not written.
    record.path[260] = u'Z';

    InitResourceNameRecord(record, std::u16string(40, u'N'), std::u16string(300, u'p'), 0xBEEF, 3, 250);

    EXPECT_EQ(platform::FieldText(record.name), std::u16string(33, u'N'));
    EXPECT_EQ(platform::FieldText(record.path), std::u16string(260, u'p'));
    EXPECT_EQ(record.path[260], u'\0');
    EXPECT_EQ(record.value, 0xBEEF);
    EXPECT_EQ(record.flag1, 3);
    EXPECT_EQ(record.flag2, 250);
    const auto* block = reinterpret_cast<const unsigned char*>(&record.definition);
    EXPECT_TRUE(std::all_of(block, block + sizeof record.definition, [](unsigned char b) { return b == 0; }));
}

}  // namespace
