#pragma once
// One content stream being written for the selected page: the operators as
// text, the optional-content group it belongs to, and what graphics state it
// has already set, so that repeated settings are written once.
#include <string>
#include <string_view>

namespace pdfmodule {

class ContentStream {
public:
    explicit ContentStream(int precision) : precision_(precision) {}

    void SetPrecision(int digits) { precision_ = digits; }
    ContentStream& Op(std::string_view op);
    ContentStream& Num(double value);
    ContentStream& Name(std::string_view name);
    ContentStream& Raw(std::string_view text);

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

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    int group() const { return group_; }
    void SetGroup(int group) { group_ = group; }

private:
    std::string text_;
    Emitted emitted_;
    int precision_;
    int group_ = 0;
};

// A number as content streams write it: fixed notation, at most `precision`
// decimals, trailing zeros dropped, '.' whatever the locale.
std::string FormatNumber(double value, int precision);

}  // namespace pdfmodule
