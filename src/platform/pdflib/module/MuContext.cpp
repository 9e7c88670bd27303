#include "platform/pdflib/module/MuContext.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace pdfmodule {

namespace {
// MuPDF writes warnings to stderr by default; a library has no business there.
void IgnoreMessage(void*, const char*) {}

void* MuMalloc(void*, size_t size) { return std::malloc(size); }
void MuFree(void*, void* block) { std::free(block); }

// MuPDF grows the cross-reference table by one entry for every new object,
// a realloc each: a large block grows by half again instead, so that a long
// document's table is copied a few times rather than at every page.
void* MuRealloc(void*, void* block, size_t size)
{
    constexpr size_t kLargeBlock = 64 * 1024;
    if (block != nullptr) {
        const size_t room = malloc_usable_size(block);
        if (room >= kLargeBlock) {
            // The room ahead is kept (realloc would give it back), unless
            // the block shrinks to less than half.
            if (size <= room && size >= room / 2)
                return block;
            if (size > room)
                return std::realloc(block, std::max(size, room + room / 2));
        }
    }
    return std::realloc(block, size);
}

constexpr fz_alloc_context kMuAllocator{nullptr, MuMalloc, MuRealloc, MuFree};
}  // namespace

MuContext::MuContext() : ctx_(fz_new_context(&kMuAllocator, nullptr, FZ_STORE_DEFAULT))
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
