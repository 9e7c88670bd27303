#pragma once
// The calls that added fonts and kerning pairs to the run's library, in the
// order it made them, each with the font the library answered: another
// instance of the library that makes them too measures texts as the run's
// does, so that sheets composed on workers need not ask the run's own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "pdf/render/PdfCalls.h"

class FontCallLog {
public:
  struct Entry {
    // The call, its texts copied, made on another instance.
    std::function<int32_t(PdfCalls &)> call;
    int32_t answer = 0;  // the run's library's font; 0 for a kerning pair
    // A kerning pair belongs to the font the library had selected.
    std::optional<int32_t> kerningFont;
  };

  void Add(Entry entry) {
    const std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    size_.store(entries_.size(), std::memory_order_release);
  }
  std::size_t Size() const { return size_.load(std::memory_order_acquire); }
  // The entries from `from` on.
  std::vector<Entry> Since(std::size_t from) const {
    const std::lock_guard lock(mutex_);
    if (from >= entries_.size())
      return {};
    return {entries_.begin() + static_cast<std::ptrdiff_t>(from),
            entries_.end()};
  }

  // A call of `method` with `arguments`, its texts copied so that it can be
  // made later.
  template <class Method, class... Arguments>
  static std::function<int32_t(PdfCalls &)> Kept(Method method,
                                                 Arguments... arguments) {
    auto kept = std::make_tuple(Keep(arguments)...);
    return [method, kept](PdfCalls &calls) {
      return std::apply(
          [&](const auto &...values) {
            return static_cast<int32_t>((calls.*method)(Pass(values)...));
          },
          kept);
    };
  }

private:
  template <class T> static auto Keep(T value) {
    if constexpr (std::is_same_v<T, const char16_t *>)
      return std::u16string(value != nullptr ? value : u"");
    else
      return value;
  }
  static const char16_t *Pass(const std::u16string &text) {
    return text.c_str();
  }
  template <class T> static T Pass(const T &value) { return value; }

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::atomic<std::size_t> size_{0};
};
