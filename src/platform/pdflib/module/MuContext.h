#pragma once
// Owner of one MuPDF context, and the one way this module calls MuPDF.
//
// MuPDF reports errors by longjmp out of fz_try. Try runs a body inside
// fz_try and turns any MuPDF error into a false result. A body must hold no
// object with a destructor in its own frame (it would be skipped by the
// jump): prepare strings and containers before, and capture them by
// reference.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <string>

namespace pdfmodule {

class MuContext {
public:
    MuContext();
    ~MuContext();
    MuContext(const MuContext&) = delete;
    MuContext& operator=(const MuContext&) = delete;

    fz_context* get() const { return ctx_; }
    bool valid() const { return ctx_ != nullptr; }

    template <class Body>
    bool Try(Body&& body) const
    {
        volatile bool failed = false;
        fz_try(ctx_) { body(); }
        fz_catch(ctx_) { failed = true; }
        if (failed)
            NoteError();
        return !failed;
    }

    // Text of the last MuPDF error caught by Try, or of a system call the
    // module made itself.
    const std::string& LastError() const { return lastError_; }
    void NoteSystemError(const std::string& text) const { lastError_ = text; }
    void ClearError() const { lastError_.clear(); }

private:
    void NoteError() const;

    fz_context* ctx_ = nullptr;
    mutable std::string lastError_;
};

}  // namespace pdfmodule
