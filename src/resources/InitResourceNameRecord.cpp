/*
 * Fills a resource-name record from scratch: the reset comes first, so that nothing from an
 * earlier use remains beside the new values.
 */
#include "resources/InitResourceNameRecord.h"

#include "platform/text/FixedField.h"
#include "model/resource_name_record.h"

void InitResourceNameRecord(resource_name_record& record, std::u16string_view name, std::u16string_view path,
                            uint16_t value, uint8_t flag1, uint8_t flag2)
{
    record = resource_name_record{};
    platform::CopyToField(record.name, name);
    platform::CopyToField(record.path, path);
    record.value = value;
    record.flag1 = flag1;
    record.flag2 = flag2;
}
