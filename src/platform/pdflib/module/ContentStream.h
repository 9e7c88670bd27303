#pragma once
// One content stream being written for the selected page: the operators as
// text, the optional-content group it belongs to, and what graphics state it
// has already set, so that repeated settings are written once. Operators that
// are still being made elsewhere (a symbol being encoded) stand in the text as
// deferred segments, completed in their place when the stream is written.
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace pdfmodule {

class ContentStream {
public:
    explicit ContentStream(int precision) : precision_(precision) {}

    void SetPrecision(int digits) { precision_ = digits; }
    ContentStream& Op(std::string_view op);
    ContentStream& Num(double value);
    ContentStream& Name(std::string_view name);
    ContentStream& Raw(std::string_view text);
    ContentStream& Defer(std::shared_future<std::string> segment);

    // The state already set in the stream; cleared by a restore we cannot follow.
    struct Emitted {
        std::string stroke;
        std::string fill;
        std::string lineWidth;
        std::string dash;
        int cap = -1;
        int overprint = -1;
    };
    Emitted& emitted() { return emitted_; }

    // The text so far without its deferred segments.
    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty() && deferred_.empty(); }
    bool HasDeferred() const { return !deferred_.empty(); }
    // The whole text, waiting for the deferred segments.
    std::string Completed() const;
    int group() const { return group_; }
    void SetGroup(int group) { group_ = group; }

private:
    std::string text_;
    struct Deferred {
        size_t at;  // offset in text_
        std::shared_future<std::string> segment;
    };
    std::vector<Deferred> deferred_;
    Emitted emitted_;
    int precision_;
    int group_ = 0;
};

// A number as content streams write it: fixed notation, at most `precision`
// decimals, trailing zeros dropped, '.' whatever the locale.
std::string FormatNumber(double value, int precision);
void AppendNumber(std::string& out, double value, int precision);

}  // namespace pdfmodule
