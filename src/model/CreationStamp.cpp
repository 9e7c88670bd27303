#include "model/CreationStamp.h"

LocalDatePair LocalDateOf(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    // tm_year counts from 1900 and tm_yday from 0.
    return {local.tm_year + 1900, local.tm_yday + 1};
}
