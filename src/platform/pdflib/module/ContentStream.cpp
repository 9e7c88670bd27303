#include "platform/pdflib/module/ContentStream.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>

namespace pdfmodule {

namespace {

constexpr uint64_t kContentStreamTens[] = {1,         10,         100,         1000,         10000,      100000,
                                           1000000,   10000000,   100000000,   1000000000,   10000000000};

// Writes the digits of `value` to end before `end`; returns where they start.
char* ContentStreamDigitsBefore(char* end, uint64_t value)
{
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

// The general form, for what the exact form below does not take.
void ContentStreamAppendByCharconv(std::string& out, double value, int precision)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    if (text.find('.') != std::string_view::npos) {
        while (!text.empty() && text.back() == '0')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '.')
            text.remove_suffix(1);
    }
    if (text == "-0" || text.empty())
        text = "0";
    out.append(text);
}

// Writes the number's text to end before `end` (room for 40 characters);
// returns where it starts, or null for a number the general form must write.
char* ContentStreamNumberBefore(char* const end, double value, int precision)
{
    if (!std::isfinite(value))
        value = 0.0;
    // Most numbers of a page are whole.
    if (std::fabs(value) < 1e15) {
        const auto whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value) {
            char* at = ContentStreamDigitsBefore(end, static_cast<uint64_t>(whole < 0 ? -whole : whole));
            if (whole < 0)
                *--at = '-';
            return at;
        }
    }
    // A page's other numbers are small: their decimals come exactly from the
    // double's own bits, m * 2^-k, rounded half to even as the general form does.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased >= 1023 + 30)
        return nullptr;
    const int shift = 1075 - biased;  // at least 1075 - 1052: the value is not whole
    if (shift > 120) {
        *(end - 1) = '0';
        return end - 1;
    }
    const unsigned __int128 scaled =
        static_cast<unsigned __int128>((bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52)) *
        kContentStreamTens[precision];
    uint64_t rounded = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0))
        ++rounded;
    if (rounded == 0) {
        *(end - 1) = '0';
        return end - 1;
    }
    const uint64_t whole = rounded / kContentStreamTens[precision];
    uint64_t fraction = rounded % kContentStreamTens[precision];
    char* at = end;
    if (fraction != 0) {
        int digits = precision;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (; digits > 0; --digits) {
            *--at = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--at = '.';
    }
    at = ContentStreamDigitsBefore(at, whole);
    if ((bits >> 63) != 0)
        *--at = '-';
    return at;
}

}  // namespace

void AppendNumber(std::string& out, double value, int precision)
{
    precision = precision < 0 ? 0 : (precision > 10 ? 10 : precision);
    char text[48];
    const char* at = ContentStreamNumberBefore(text + sizeof text, value, precision);
    if (at == nullptr)
        ContentStreamAppendByCharconv(out, value, precision);
    else
        out.append(at, static_cast<size_t>(text + sizeof text - at));
}

void AppendLiteral(std::string& out, std::string_view bytes)
{
    const size_t at = out.size();
    out.resize(at + bytes.size() * 2 + 2);
    char* begin = out.data() + at;
    *begin = '(';
    char* end = WriteLiteralBytes(begin + 1, bytes);
    *end++ = ')';
    out.resize(static_cast<size_t>(end - out.data()));
}

std::string FormatNumber(double value, int precision)
{
    std::string text;
    AppendNumber(text, value, precision);
    return text;
}

void ContentText::Grow(size_t count)
{
    // At least doubled, so that a page's text is copied a few times in all.
    Resize(std::max({capacity_ * 2, size_ + count, size_t{256}}));
}

void ContentText::Resize(size_t capacity)
{
    // Default-initialised: the room is written before it is read.
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0)
        std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

ContentStream SpareStreams::Take(int precision)
{
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            ContentStream stream = std::move(spare_.back());
            spare_.pop_back();
            stream.SetPrecision(precision);
            return stream;
        }
    }
    return ContentStream(precision, true);
}

void SpareStreams::Give(ContentStream&& stream)
{
    if (stream.room() > kMostRoomKept)
        return;
    stream.Clear();
    stream.SetGroup(0);
    const std::lock_guard lock(mutex_);
    if (spare_.capacity() == 0)
        spare_.reserve(kMostKept);
    if (spare_.size() < kMostKept)
        spare_.push_back(std::move(stream));
}

ContentStream& ContentStream::Op(std::string_view op)
{
    char* at = text_.Room(op.size() + 1);
    std::memcpy(at, op.data(), op.size());
    at[op.size()] = '\n';
    text_.Commit(op.size() + 1);
    return *this;
}

ContentStream& ContentStream::WriteNum(double value)
{
    // The number and its separator in one copy of a fixed length: the
    // buffer has room past the text for it.
    constexpr size_t kCopied = 32;
    const int precision = precision_ < 0 ? 0 : (precision_ > 10 ? 10 : precision_);
    // A digit alone (a matrix's 0 and 1, black's 0) is written at once: that
    // costs less than keeping it for later.
    if (value >= 0 && value <= 9 && value == static_cast<double>(static_cast<int>(value))) {
        char* at = text_.Room(2);
        at[0] = static_cast<char>('0' + static_cast<int>(value));
        at[1] = ' ';
        text_.Commit(2);
        return *this;
    }
    if (laterNumbers_) {
        numbers_.push_back({value, static_cast<uint32_t>(text_.size()), precision});
        return *this;
    }
    char text[48 + kCopied];
    char* const end = text + 47;
    *end = ' ';
    const char* at = ContentStreamNumberBefore(end, value, precision);
    if (at == nullptr) {
        std::string general;
        ContentStreamAppendByCharconv(general, value, precision);
        general.push_back(' ');
        text_.Append(general);
        return *this;
    }
    const size_t length = static_cast<size_t>(end + 1 - at);
    if (length > kCopied) {
        text_.Append(std::string_view(at, length));
        return *this;
    }
    std::memcpy(text_.Room(kCopied), at, kCopied);
    text_.Commit(length);
    return *this;
}

ContentStream& ContentStream::Name(std::string_view name)
{
    char* at = text_.Room(name.size() + 2);
    at[0] = '/';
    std::memcpy(at + 1, name.data(), name.size());
    at[name.size() + 1] = ' ';
    text_.Commit(name.size() + 2);
    return *this;
}

ContentStream& ContentStream::Raw(std::string_view text)
{
    text_.Append(text);
    return *this;
}

ContentStream& ContentStream::Defer(LaterValue<std::string> segment)
{
    deferred_.push_back({text_.size(), std::move(segment), numbers_.size()});
    return *this;
}

void ContentStream::AppendCompleted(std::string& whole) const
{
    const std::string_view text = text_.view();
    size_t segments = 0;
    for (const Deferred& deferred : deferred_)
        segments += deferred.segment.Get().size();
    // A number written later takes about eight characters; the few more
    // leave room for what encloses the stream.
    whole.reserve(whole.size() + text.size() + segments + numbers_.size() * 8 + 16);
    size_t from = 0;
    size_t number = 0;
    const auto writeNumbers = [&](size_t before) {
        for (; number < before; ++number) {
            const LaterNumber& later = numbers_[number];
            whole.append(text, from, later.at - from);
            from = later.at;
            AppendNumber(whole, later.value, later.precision);
            whole.push_back(' ');
        }
    };
    for (const Deferred& deferred : deferred_) {
        writeNumbers(deferred.numbersBefore);
        whole.append(text, from, deferred.at - from);
        whole.append(deferred.segment.Get());
        from = deferred.at;
    }
    writeNumbers(numbers_.size());
    whole.append(text.substr(from));
}

}  // namespace pdfmodule
