#pragma once
// One content stream being written for the selected page: the operators as
// text, the optional-content group it belongs to, and what graphics state it
// has already set, so that repeated settings are written once. Operators that
// are still being made elsewhere (a symbol being encoded) stand in the text as
// deferred segments, completed in their place when the stream is written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pdflib/module/LaterValue.h"

namespace pdfmodule {

// The text of a stream, appended to at its end: the room ahead is kept in
// the buffer itself, so that a piece costs a copy and no checks beyond the
// room's. The room is not filled: every byte is written before it is read.
class ContentText {
public:
    ContentText() = default;
    ContentText(const ContentText& other) { *this = other; }
    ContentText& operator=(const ContentText& other)
    {
        if (this != &other) {
            size_ = 0;
            Reserve(other.size_);
            if (other.size_ != 0)
                std::memcpy(bytes_.get(), other.bytes_.get(), other.size_);
            size_ = other.size_;
        }
        return *this;
    }
    ContentText(ContentText&& other) noexcept
        : bytes_(std::move(other.bytes_)),
          capacity_(std::exchange(other.capacity_, 0)),
          size_(std::exchange(other.size_, 0))
    {
    }
    ContentText& operator=(ContentText&& other) noexcept
    {
        if (this != &other) {
            bytes_ = std::move(other.bytes_);
            capacity_ = std::exchange(other.capacity_, 0);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }

    // Room for `count` more characters at the end, filled by the caller and
    // then taken with Commit.
    char* Room(size_t count)
    {
        if (capacity_ - size_ < count)
            Grow(count);
        return bytes_.get() + size_;
    }
    void Commit(size_t count) { size_ += count; }
    bool HasRoom(size_t count) const { return capacity_ - size_ >= count; }
    // Empty again, the room kept.
    void Clear() { size_ = 0; }
    // Room for `count` characters in all, made at once.
    void Reserve(size_t count)
    {
        if (capacity_ < count)
            Resize(count);
    }
    size_t capacity() const { return capacity_; }
    void Append(std::string_view text)
    {
        if (text.empty())
            return;
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void Append(char c)
    {
        *Room(1) = c;
        ++size_;
    }
    std::string_view view() const { return {bytes_.get(), size_}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void Grow(size_t count);
    // A buffer of `capacity` with the text so far.
    void Resize(size_t capacity);

    std::unique_ptr<char[]> bytes_;  // the text and the room after it
    size_t capacity_ = 0;
    size_t size_ = 0;
};

class ContentStream {
public:
    // A page's stream may write its numbers `later`: each is kept as it is
    // and written as text only when the stream is completed, which may be
    // on another thread.
    explicit ContentStream(int precision, bool later = false) : precision_(precision), laterNumbers_(later) {}

    void SetPrecision(int digits) { precision_ = digits; }
    // No text and nothing emitted, the text's room kept for the next.
    void Clear()
    {
        text_.Clear();
        deferred_.clear();
        numbers_.clear();
        emitted_.Reset();
    }
    // The text, numbers and group of `other`, copied into this stream's
    // room, and its deferred segments, which leave `other` (a segment's
    // share is moved, not counted again and let go).
    void TakeFrom(ContentStream& other)
    {
        text_ = other.text_;
        deferred_.clear();
        deferred_.swap(other.deferred_);
        numbers_ = other.numbers_;
        group_ = other.group_;
        laterNumbers_ = other.laterNumbers_;
    }
    ContentStream& Op(std::string_view op);
    // A page's drawing writes hundreds of numbers: a digit alone, or a
    // number kept for later, costs no call (the rest is kept out of line so
    // that this stays small enough to inline).
    [[gnu::always_inline]] ContentStream& Num(double value)
    {
        // A digit alone (a matrix's 0 and 1, black's 0) is written at once:
        // that costs less than keeping it for later.
        const bool digit = value >= 0 && value <= 9 && value == static_cast<double>(static_cast<int>(value));
        if (digit && text_.HasRoom(2)) {
            char* at = text_.Room(2);
            at[0] = static_cast<char>('0' + static_cast<int>(value));
            at[1] = ' ';
            text_.Commit(2);
            return *this;
        }
        if (!digit && laterNumbers_ && numbers_.size() < numbers_.capacity()) {
            const int precision = precision_ < 0 ? 0 : (precision_ > 10 ? 10 : precision_);
            numbers_.push_back({value, static_cast<uint32_t>(text_.size()), precision});
            return *this;
        }
        return WriteNum(value);
    }
    ContentStream& Name(std::string_view name);
    ContentStream& Raw(std::string_view text);
    ContentStream& Defer(LaterValue<std::string> segment);

    // The state already set in the stream; cleared by a restore we cannot
    // follow. The operators are kept by their number in the document's
    // list (0: none), so that a saved state is a few numbers.
    struct Emitted {
        uint32_t stroke = 0;
        uint32_t fill = 0;
        uint32_t lineWidth = 0;
        uint32_t dash = 0;
        int cap = -1;
        int overprint = -1;
        // As new, in place: a path's every point clears the scratch stream.
        void Reset() { *this = Emitted{}; }
    };
    Emitted& emitted() { return emitted_; }

    // The text so far without its deferred segments (nor, written later, its
    // numbers).
    std::string_view text() const { return text_.view(); }
    bool empty() const { return text_.empty() && deferred_.empty() && numbers_.empty(); }
    // The whole text, waiting for the deferred segments, appended to `whole`.
    void AppendCompleted(std::string& whole) const;
    int group() const { return group_; }
    void SetGroup(int group) { group_ = group; }

    // How much a stream holds, for the room a stream that follows it takes
    // at once (Reserve) rather than by growing as it is written.
    struct Extent {
        size_t text = 0;
        size_t numbers = 0;
    };
    Extent extent() const { return {text_.size(), numbers_.size()}; }
    // The bytes its text and numbers have room for.
    size_t room() const { return text_.capacity() + numbers_.capacity() * sizeof(LaterNumber); }
    // Within a bound: one crowded page does not make every page after it
    // hold as much while its text waits for the workers. A stream made
    // larger gets a quarter more than asked: pages alike differ by a few
    // percent, and the streams go round the workers, so that each page a
    // little larger than the one before regrew a stream (fresh memory, a
    // page fault a few kilobytes).
    void Reserve(Extent extent)
    {
        constexpr size_t kMostText = 256 * 1024, kMostNumbers = 16 * 1024;
        const auto ahead = [](size_t wanted, size_t most) { return std::min(wanted + wanted / 4, most); };
        if (const size_t text = std::min(extent.text + extent.text / 8, kMostText); text_.capacity() < text)
            text_.Reserve(ahead(text, kMostText));
        if (const size_t numbers = std::min(extent.numbers + extent.numbers / 8, kMostNumbers);
            laterNumbers_ && numbers_.capacity() < numbers)
            numbers_.reserve(ahead(numbers, kMostNumbers));
    }

private:
    [[gnu::noinline]] ContentStream& WriteNum(double value);

    ContentText text_;
    struct Deferred {
        size_t at;  // offset in text_
        LaterValue<std::string> segment;
        size_t numbersBefore;  // the numbers written later that come before it
    };
    std::vector<Deferred> deferred_;
    // Sixteen bytes: a page holds hundreds, written once each.
    struct LaterNumber {
        double value;
        uint32_t at;  // offset in text_
        int32_t precision;
    };
    std::vector<LaterNumber> numbers_;
    Emitted emitted_;
    int precision_;
    bool laterNumbers_;
    int group_ = 0;
};

// Page streams whose text went to the workers, given back emptied with their
// room by the worker that wrote them out: a page's buffers are made once by
// the writer and go back and forth, so that no thread frees what another
// made (the allocator's lock was contended) and no page makes its room anew.
class SpareStreams {
public:
    // An empty stream whose numbers are written later, with room when one
    // was given back.
    ContentStream Take(int precision);
    // Any thread.
    void Give(ContentStream&& stream);

private:
    // More than the pages waiting for the workers at once.
    static constexpr size_t kMostKept = 96;
    // A crowded page's room is not kept for every page after it.
    static constexpr size_t kMostRoomKept = 1024 * 1024;
    std::mutex mutex_;
    std::vector<ContentStream> spare_;
};

// A number as content streams write it: fixed notation, at most `precision`
// decimals, trailing zeros dropped, '.' whatever the locale.
std::string FormatNumber(double value, int precision);
void AppendNumber(std::string& out, double value, int precision);

// A string operand as a literal string: `bytes` in parentheses, each
// parenthesis and backslash escaped, and carriage return and line feed as
// their escapes, so that no reader's end-of-line rule changes a code.
void AppendLiteral(std::string& out, std::string_view bytes);
// The escaped bytes alone at `out` (room for twice as many); returns their end.
inline char* WriteLiteralBytes(char* out, std::string_view bytes)
{
    // The byte after the backslash, or 0 for a byte written as it is.
    static constexpr auto kEscapes = [] {
        std::array<char, 256> escapes{};
        escapes['('] = '(';
        escapes[')'] = ')';
        escapes['\\'] = '\\';
        escapes['\r'] = 'r';
        escapes['\n'] = 'n';
        return escapes;
    }();
    for (const char byte : bytes) {
        const char escape = kEscapes[static_cast<unsigned char>(byte)];
        if (escape == 0) {
            *out++ = byte;
        } else {
            out[0] = '\\';
            out[1] = escape;
            out += 2;
        }
    }
    return out;
}

}  // namespace pdfmodule
