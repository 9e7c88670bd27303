#include "platform/pdflib/module/MuContext.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace pdfmodule {

namespace {
// MuPDF writes warnings to stderr by default; a library has no business there.
void IgnoreMessage(void*, const char*) {}

void* Allocate(void*, size_t size) { return std::malloc(size); }

// The pages of room a block grew by, made at once: the table fills them
// one entry at a time, and a page fault each cost more than the whole call
// on a virtual machine. A kernel without the call leaves them to be faulted.
void PopulateRoom(unsigned char* from, unsigned char* to)
{
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    const uintptr_t last = reinterpret_cast<uintptr_t>(to) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

// MuPDF grows its cross-reference table by one entry for every object made,
// each time to the exact size: a long document moved and faulted its table
// in again and again. A large block grows ahead by half, and a later growth
// within that room keeps it where it is.
void* Reallocate(void*, void* old, size_t size)
{
    constexpr size_t kGrownAhead = 16 * 1024;
    if (old == nullptr || size < kGrownAhead)
        return std::realloc(old, size);
    const size_t room = malloc_usable_size(old);
    if (size <= room && size >= room / 2)
        return old;
    if (size <= room)
        return std::realloc(old, size);
    const size_t grown = size + size / 2;
    auto* block = static_cast<unsigned char*>(std::realloc(old, grown));
    if (block == nullptr)
        return std::realloc(old, size);  // the room ahead is a wish, the size a need
    PopulateRoom(block + room, block + grown);
    return block;
}

void Free(void*, void* block) { std::free(block); }

const fz_alloc_context kGrowingAllocator{nullptr, Allocate, Reallocate, Free};
}  // namespace

MuContext::MuContext() : ctx_(fz_new_context(&kGrowingAllocator, nullptr, FZ_STORE_DEFAULT))
{
    if (ctx_ == nullptr)
        return;
    fz_set_warning_callback(ctx_, IgnoreMessage, nullptr);
    fz_set_error_callback(ctx_, IgnoreMessage, nullptr);
    fz_try(ctx_) { fz_register_document_handlers(ctx_); }
    fz_catch(ctx_) {}
}

MuContext::~MuContext()
{
    if (ctx_ != nullptr)
        fz_drop_context(ctx_);
}

void MuContext::NoteError() const { lastError_ = fz_caught_message(ctx_); }

}  // namespace pdfmodule
