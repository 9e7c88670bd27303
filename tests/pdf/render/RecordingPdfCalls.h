#pragma once
// Records every library call of the page renderer as one line of text
// ("DPLSetFillColor 1 0 0"), numbers rounded to four decimals.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "pdf/render/PdfCalls.h"
#include "platform/text/Utf.h"

class RecordingPdfCalls final : public PdfCalls {
public:
  std::vector<std::string> calls;
  int32_t separationResult = 1; // what DPLAddSeparationColor answers
  int32_t pages = 1;
  int32_t outlines = 0; // ids DPLNewOutline gave
  // When set, DPLCapturePage answers 1, 2, 3, ... in turn.
  bool countCaptures = false;
  int32_t captures = 0;
  // Fixed answers by call name; any other call answers 1.
  std::map<std::string, double> answers;

  void Clear() { calls.clear(); }
  // The calls whose line starts with `prefix`.
  std::vector<std::string> Named(const std::string &prefix) const {
    std::vector<std::string> out;
    for (const std::string &c : calls)
      if (c.rfind(prefix, 0) == 0)
        out.push_back(c);
    return out;
  }

#define RecordArgs(...) __VA_OPT__(, ) __VA_ARGS__
#define TORVANIS_RECORD_CALL(result, name, parameters, arguments)              \
  result name parameters override {                                            \
    calls.push_back(LineOf(#name RecordArgs arguments));                       \
    return static_cast<result>(Answer(#name));                                 \
  }
  TORVANIS_PDF_RENDER_CALLS(TORVANIS_RECORD_CALL)
#undef TORVANIS_RECORD_CALL
#undef RecordArgs

private:
  static std::string Text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", v + 0.0);
    return buffer;
  }
  static std::string Text(int32_t v) { return std::to_string(v); }
  static std::string Text(const char16_t *v) {
    return platform::Utf16ToUtf8(v ? std::u16string(v) : u"");
  }

  template <typename... Arguments>
  static std::string LineOf(const char *name, Arguments... arguments) {
    std::string line = name;
    ((line += " " + Text(arguments)), ...);
    return line;
  }

  double Answer(const std::string &name) {
    if (const auto found = answers.find(name); found != answers.end())
      return found->second;
    if (name == "DPLNewPage")
      return ++pages;
    if (name == "DPLPageCount")
      return pages;
    // The page added last is the one selected; 0 before any.
    if (name == "DPLSelectedPage")
      return pages;
    if (name == "DPLNewOutline")
      return ++outlines;
    if (name == "DPLCapturePage" && countCaptures)
      return ++captures;
    if (name == "DPLAddSeparationColor")
      return separationResult;
    return 1;
  }
};
