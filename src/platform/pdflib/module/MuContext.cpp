#include "platform/pdflib/module/MuContext.h"

namespace pdfmodule {

namespace {
// MuPDF writes warnings to stderr by default; a library has no business there.
void IgnoreMessage(void*, const char*) {}
}  // namespace

MuContext::MuContext() : ctx_(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT))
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
