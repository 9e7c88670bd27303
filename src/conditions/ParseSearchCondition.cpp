#include "conditions/ParseSearchCondition.h"

#include "conditions/ParseFieldCondition.h"

SearchCondition ParseSearchCondition(std::u16string_view text)
{
    FieldCondition read = ParseFieldCondition(text);
    return {std::move(read.name), std::move(read.op), std::move(read.value), read.ignoreCase};
}
