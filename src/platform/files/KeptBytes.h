#pragma once

// The byte form of the files a run keeps for the next one in its cache
// folder: numbers as eight bytes, least significant first, and texts as
// their length then their code units. A read past the end or out of range
// fails, and the reader's caller drops the whole file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class KeptBytesWriter {
public:
    void Number(std::int64_t value)
    {
        for (int i = 0; i < 8; ++i)
            out_ += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    }
    void Text(std::string_view text)
    {
        Number(static_cast<std::int64_t>(text.size()));
        out_ += text;
    }
    void Text(std::u16string_view text)
    {
        Number(static_cast<std::int64_t>(text.size()));
        for (const char16_t c : text) {
            out_ += static_cast<char>(c & 0xFF);
            out_ += static_cast<char>(c >> 8);
        }
    }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

class KeptBytesReader {
public:
    explicit KeptBytesReader(std::string_view in) : in_(in) {}
    bool Number(std::int64_t& value)
    {
        if (in_.size() - at_ < 8)
            return false;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
        at_ += 8;
        value = static_cast<std::int64_t>(v);
        return true;
    }
    bool Bounded(std::int64_t low, std::int64_t high, std::int64_t& value)
    {
        return Number(value) && value >= low && value <= high;
    }
    // A count of items that take at least `least` bytes each.
    bool Count(std::int64_t least, std::int64_t& count)
    {
        return Bounded(0, static_cast<std::int64_t>((in_.size() - at_) / static_cast<std::size_t>(least)), count);
    }
    bool Text(std::string& text)
    {
        std::int64_t length = 0;
        if (!Number(length) || length < 0 || static_cast<std::uint64_t>(length) > in_.size() - at_)
            return false;
        text.assign(in_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        return true;
    }
    bool Text(std::u16string& text)
    {
        std::int64_t length = 0;
        if (!Number(length) || length < 0 || static_cast<std::uint64_t>(length) > (in_.size() - at_) / 2)
            return false;
        text.resize(static_cast<std::size_t>(length));
        for (char16_t& c : text) {
            c = static_cast<char16_t>(static_cast<unsigned char>(in_[at_]) |
                                      static_cast<unsigned char>(in_[at_ + 1]) << 8);
            at_ += 2;
        }
        return true;
    }
    bool AtEnd() const { return at_ == in_.size(); }
    std::size_t At() const { return at_; }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

}  // namespace platform
