#include "pdf/render/PdfCallTape.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "pdf/render/CallNameLists.h"

namespace {

// One number per call, in the order of the lists.
enum class PdfCallTapeId : uint16_t {
#define TORVANIS_PDF_TAPE_ID(result, name, parameters, arguments) name,
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_TAPE_ID)
#undef TORVANIS_PDF_TAPE_ID
};

// Asked of the answers, never kept: they change nothing in the document.
constexpr std::string_view kPdfCallTapeQuestions[] = {
    "DPLGetTextWidth",       "DPLPageCount",
    "DPLSelectedPage",       "DPLGetPageBox",
    "DPLPageWidth",          "DPLPageHeight",
    "DPLImageWidth",         "DPLImageHeight",
    "DPLImageHorizontalResolution", "DPLImageVerticalResolution",
    "DPLImageResolutionUnits", "DPLSelectedDocument",
    "DPLLastErrorCode",      "DPLAnnotationCount",
};

// Kept, and told to the answers as well: the questions depend on them.
constexpr std::string_view kPdfCallTapeMirrored[] = {
    "DPLSelectFont",    "DPLSetTextSize",   "DPLSetTextScaling",
    "DPLUseKerning",    "DPLSetKerning",    "DPLSelectImage",
    "DPLNewPage",       "DPLSelectPage",    "DPLSetPageDimensions",
    "DPLSetPageBox",    "DPLSetOrigin",     "DPLNormalizePage",
};

// Answered by the library alone: a new font, image, page capture, layer or
// outline is named by the id it answers, and a document of its own changes
// what every later call acts on. A composition making one is made on the
// library instead.
constexpr std::string_view kPdfCallTapeLibraryOnly[] = {
    "DPLNewDocument",       "DPLLoadFromFile",          "DPLSelectDocument",
    "DPLMergeDocument",     "DPLRemoveDocument",        "DPLCopyPageRanges",
    "DPLInsertPages",       "DPLDeletePages",           "DPLCapturePage",
    "DPLAddImageFromFile",  "DPLAddStandardFont",       "DPLAddTrueTypeFont",
    "DPLAddTrueTypeSubsettedFont", "DPLAddType1Font",   "DPLNewContentStream",
    "DPLNewOptionalContentGroup",  "DPLNewOutline",     "DPLNewDestination",
    "DPLAddSeparationColor",
};

// Reads a tape's bytes in the order they were written.
class PdfCallTapeReader {
public:
  PdfCallTapeReader(const unsigned char *bytes, std::size_t size)
      : bytes_(bytes), size_(size) {}

  bool AtEnd() const { return at_ >= size_; }

  template <class Value> Value Read() {
    if constexpr (std::is_same_v<Value, const char16_t *>) {
      const auto length = Read<int32_t>();
      if (length < 0)
        return nullptr;
      at_ += at_ % alignof(char16_t);
      const auto *text = reinterpret_cast<const char16_t *>(bytes_ + at_);
      at_ += (static_cast<std::size_t>(length) + 1) * sizeof(char16_t);
      return text;
    } else {
      Value value;
      std::memcpy(&value, bytes_ + at_, sizeof value);
      at_ += sizeof value;
      return value;
    }
  }

private:
  const unsigned char *bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Reads one call's arguments (left to right: a braced list keeps the order)
// and makes the call on `target`. 0 when the call was refused.
template <class Result, class... Parameters>
bool PdfCallTapeReplayOne(PdfCalls &target,
                          Result (PdfCalls::*call)(Parameters...),
                          PdfCallTapeReader &reader) {
  const std::tuple<Parameters...> arguments{reader.Read<Parameters>()...};
  const Result result = std::apply(
      [&](auto... values) { return (target.*call)(values...); }, arguments);
  return result != Result{};
}

} // namespace

void PdfCallTape::Clear() {
  used_ = 0;
  count_ = 0;
  firstLibraryCall_.reset();
  refusedOnEscape_ = false;
}

void PdfCallTape::Reuse(PdfCalls &answers) {
  answers_ = &answers;
  Clear();
  escape_ = nullptr;
}

PdfCalls *PdfCallTape::Escape() {
  if (!escape_ || firstLibraryCall_)
    return nullptr;
  PdfCalls *library = escape_();
  if (library == nullptr)
    return nullptr;
  if (Replay(*library))
    refusedOnEscape_ = true;
  used_ = 0;
  count_ = 0;
  return library;
}

// The room is grown ahead, so that most calls only move the end along.
unsigned char *PdfCallTape::Room(std::size_t bytes) {
  if (bytes_.size() - used_ < bytes)
    bytes_.resize(std::max(bytes_.size() * 2, used_ + bytes + 4096));
  unsigned char *out = bytes_.data() + used_;
  used_ += bytes;
  return out;
}

void PdfCallTape::Reserve(std::size_t bytes) {
  if (bytes_.size() < bytes)
    bytes_.resize(bytes);
}

template <class... Arguments>
void PdfCallTape::Keep(uint16_t call, Arguments... arguments) {
  // A call of numbers alone is written in one step: most calls are.
  if constexpr (((std::is_same_v<Arguments, int32_t> ||
                  std::is_same_v<Arguments, double>) && ...)) {
    unsigned char *out = Room(sizeof call + (sizeof(Arguments) + ... + 0));
    std::memcpy(out, &call, sizeof call);
    out += sizeof call;
    ((std::memcpy(out, &arguments, sizeof arguments), out += sizeof arguments),
     ...);
  } else {
    // Measured first, then written into room taken once: a text as its
    // length (-1 for none) and, aligned for its units, its characters with
    // their terminator, so that a replay passes them in place.
    std::size_t lengths[sizeof...(Arguments)] = {};
    std::size_t size = sizeof call;
    std::size_t index = 0;
    const auto measure = [&](auto value) {
      if constexpr (std::is_same_v<decltype(value), const char16_t *>) {
        size += sizeof(int32_t);
        if (value != nullptr) {
          lengths[index] = std::char_traits<char16_t>::length(value);
          size += (used_ + size) % alignof(char16_t);
          size += (lengths[index] + 1) * sizeof(char16_t);
        }
      } else {
        static_assert(std::is_same_v<decltype(value), int32_t> ||
                      std::is_same_v<decltype(value), double>);
        size += sizeof value;
      }
      ++index;
    };
    (measure(arguments), ...);
    const std::size_t start = used_;
    unsigned char *const room = Room(size);
    unsigned char *out = room;
    index = 0;
    const auto write = [&](auto value) {
      if constexpr (std::is_same_v<decltype(value), const char16_t *>) {
        const int32_t length =
            value != nullptr ? static_cast<int32_t>(lengths[index]) : -1;
        std::memcpy(out, &length, sizeof length);
        out += sizeof length;
        if (value != nullptr) {
          out += (start + static_cast<std::size_t>(out - room)) %
                 alignof(char16_t);
          const std::size_t bytes = (lengths[index] + 1) * sizeof(char16_t);
          std::memcpy(out, value, bytes);
          out += bytes;
        }
      } else {
        std::memcpy(out, &value, sizeof value);
        out += sizeof value;
      }
      ++index;
    };
    std::memcpy(out, &call, sizeof call);
    out += sizeof call;
    (write(arguments), ...);
  }
  ++count_;
}

std::optional<std::size_t> PdfCallTape::Replay(PdfCalls &target) const {
  std::optional<std::size_t> refused;
  if (refusedOnEscape_)
    refused = 0;
  PdfCallTapeReader reader(bytes_.data(), used_);
  for (std::size_t position = 0; !reader.AtEnd(); ++position) {
    bool made = true;
    switch (static_cast<PdfCallTapeId>(reader.Read<uint16_t>())) {
#define TORVANIS_PDF_TAPE_REPLAY(result, name, parameters, arguments)          \
  case PdfCallTapeId::name:                                                    \
    made = PdfCallTapeReplayOne(target, &PdfCalls::name, reader);              \
    break;
      TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_TAPE_REPLAY)
#undef TORVANIS_PDF_TAPE_REPLAY
    }
    if (!made && !refused)
      refused = position;
  }
  return refused;
}

#define TORVANIS_PDF_TAPE_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#define TORVANIS_PDF_TAPE_DEFINE(result, name, parameters, arguments)          \
  result PdfCallTape::name parameters {                                        \
    if constexpr (CallNameListed(kPdfCallTapeQuestions, #name)) {           \
      return answers_->name arguments;                                          \
    } else if constexpr (CallNameListed(kPdfCallTapeLibraryOnly, #name)) {  \
      if (PdfCalls *library = Escape())                                        \
        return library->name arguments;                                        \
      Keep(static_cast<uint16_t>(PdfCallTapeId::name)                          \
               TORVANIS_PDF_TAPE_ARGS arguments);                              \
      if (!firstLibraryCall_)                                                  \
        firstLibraryCall_ = count_ - 1;                                        \
      return result{};                                                         \
    } else {                                                                   \
      Keep(static_cast<uint16_t>(PdfCallTapeId::name)                          \
               TORVANIS_PDF_TAPE_ARGS arguments);                              \
      if constexpr (CallNameListed(kPdfCallTapeMirrored, #name))            \
        return answers_->name arguments;                                        \
      return result{1};                                                        \
    }                                                                          \
  }
TORVANIS_PDF_RENDER_CALLS(TORVANIS_PDF_TAPE_DEFINE)
#undef TORVANIS_PDF_TAPE_DEFINE
#undef TORVANIS_PDF_TAPE_ARGS
