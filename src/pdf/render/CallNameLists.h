#pragma once
// Whether a library call's name stands in a list of names: what a kind of
// call does is chosen as the call is compiled.
#include <cstddef>
#include <string_view>

template <std::size_t N>
constexpr bool CallNameListed(const std::string_view (&list)[N],
                              std::string_view name) {
  for (const std::string_view entry : list)
    if (entry == name)
      return true;
  return false;
}

// A listed name's place in its list (the list's size where it is not listed).
template <std::size_t N>
constexpr std::size_t CallNameIndex(const std::string_view (&list)[N],
                                    std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (list[i] == name)
      return i;
  return N;
}
