#include "platform/pdflib/module/ContentStream.h"

#include <charconv>
#include <cmath>

namespace pdfmodule {

std::string FormatNumber(double value, int precision)
{
    if (!std::isfinite(value))
        value = 0.0;
    // Most numbers of a page are whole: their text is the integer's, as the
    // fixed form below gives once its zeros are trimmed, at a tenth the cost.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char whole[24];
        const auto written = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value));
        return std::string(whole, written.ptr);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      precision < 0 ? 0 : (precision > 10 ? 10 : precision));
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if (text == "-0" || text.empty())
        return std::string(1, '0');
    return text;
}

ContentStream& ContentStream::Op(std::string_view op)
{
    text_.append(op);
    text_.push_back('\n');
    return *this;
}

ContentStream& ContentStream::Num(double value)
{
    text_.append(FormatNumber(value, precision_));
    text_.push_back(' ');
    return *this;
}

ContentStream& ContentStream::Name(std::string_view name)
{
    text_.push_back('/');
    text_.append(name);
    text_.push_back(' ');
    return *this;
}

ContentStream& ContentStream::Raw(std::string_view text)
{
    text_.append(text);
    return *this;
}

ContentStream& ContentStream::Defer(std::shared_future<std::string> segment)
{
    deferred_.push_back({text_.size(), std::move(segment)});
    return *this;
}

std::string ContentStream::Completed() const
{
    if (deferred_.empty())
        return text_;
    std::string whole;
    size_t from = 0;
    for (const Deferred& deferred : deferred_) {
        whole.append(text_, from, deferred.at - from);
        whole.append(deferred.segment.get());
        from = deferred.at;
    }
    whole.append(text_, from);
    return whole;
}

}  // namespace pdfmodule
