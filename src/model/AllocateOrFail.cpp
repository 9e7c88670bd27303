/*
 * Allocates an uninitialised block without throwing; a size of 0 skips the allocation and is
 * reported like a failed one.
 */
#include "model/AllocateOrFail.h"

#include <new>

#include "model/NumberedMessages.h"

namespace {

constexpr int kAllocationType = 35;

}  // namespace

std::unique_ptr<std::byte[]> AllocateOrFail(OrvexDoc_struct& doc, size_t size)
{
    std::unique_ptr<std::byte[]> block;
    if (size != 0)
        block.reset(new (std::nothrow) std::byte[size]);
    if (!block)
        ReportFatal(doc, 12000, kAllocationType, static_cast<int64_t>(size));
    return block;
}
