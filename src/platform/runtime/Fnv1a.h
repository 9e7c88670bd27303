#pragma once

// FNV-1a over 64 bits: a short, stable digest of bytes, for names and for
// telling a damaged file from a whole one (not for secrets).

#include <cstdint>
#include <string_view>

namespace platform {

class Fnv1a {
public:
    void Add(unsigned char byte)
    {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull;
    }
    // A 16-bit unit taken whole: a text's hash in memory, not a digest
    // kept anywhere.
    void AddUnit(char16_t unit)
    {
        hash_ ^= unit;
        hash_ *= 0x100000001b3ull;
    }
    void Add(std::string_view bytes)
    {
        for (const char c : bytes)
            Add(static_cast<unsigned char>(c));
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

inline std::uint64_t Fnv1aOf(std::string_view bytes)
{
    Fnv1a hash;
    hash.Add(bytes);
    return hash.Value();
}

}  // namespace platform
