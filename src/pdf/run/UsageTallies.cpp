/*
 * Adds one document's counts to a running tally, searched from the front by name, so entries keep
 * first-use order.
 */
#include "pdf/run/UsageTallies.h"

#include <algorithm>

void TallyUsage(std::vector<ResourceCounter>& tally, const CStringArray& names, const std::vector<int32_t>& values)
{
    const size_t count = std::min(names.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        // Tested before the casts below, which would turn a negative count into a huge one.
        if (values[i] < 1)
            continue;
        const auto entry = std::find_if(tally.begin(), tally.end(),
                                        [&](const ResourceCounter& c) { return c.name == names[i]; });
        if (entry != tally.end())
            entry->count += static_cast<uint32_t>(values[i]);
        else
            tally.push_back({names[i], static_cast<uint32_t>(values[i])});
    }
}
