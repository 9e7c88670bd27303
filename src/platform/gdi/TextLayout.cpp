/*
 * Prepares text for drawing by removing mnemonic marks, turning tabs into blanks and splitting it
 * into lines. Line breaking runs in two passes: hard breaks first, then word wrapping of each
 * resulting line by the caller's measure function. Single-line text skips the second pass.
 */
#include "platform/gdi/TextLayout.h"

namespace platform {
namespace {

std::vector<CString> HardLines(const CString& text, bool singleLine) {
  // Starts with one line, so empty text still gives one empty line, and a final break leaves an
  // empty last line.
  std::vector<CString> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') {
      lines.back() += c;
      continue;
    }
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    if (!singleLine) lines.emplace_back();
  }
  return lines;
}

void WrapLine(const CString& line, double maxWidth,
              const std::function<double(std::u16string_view)>& measure, std::vector<CString>& out) {
  size_t start = 0;
  while (start < line.size()) {
    // Grow word by word while the line fits.
    size_t end = start;
    // npos means no word has been accepted yet. The first word is then taken whatever its width,
    // which guarantees that the outer loop moves on.
    size_t fitted = std::u16string::npos;
    while (end < line.size()) {
      size_t wordEnd = line.find(u' ', end);
      if (wordEnd == std::u16string::npos) wordEnd = line.size();
      if (measure(std::u16string_view(line).substr(start, wordEnd - start)) > maxWidth &&
          fitted != std::u16string::npos)
        break;
      fitted = wordEnd;
      end = wordEnd;
      while (end < line.size() && line[end] == u' ') ++end;
    }
    // The text stops at the last fitting word, and the next line starts after the blanks, so
    // blanks at a break vanish.
    out.push_back(line.substr(start, fitted - start));
    start = end;
  }
  if (line.empty()) out.emplace_back();
}

}  // namespace

CString StripPrefixes(const CString& text) {
  CString out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping one '&' copies the next character unchecked, which is how the second of a pair
    // survives; a lone '&' at the end is dropped.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    out += text[i];
  }
  return out;
}

CString ExpandTabs(const CString& text, int tabStop) {
  CString out;
  size_t column = 0;
  for (const char16_t c : text) {
    if (c == u'\t') {
      // With stops of 8, a tab at column 3 adds 5 blanks and one at column 8 adds 8. The tab stop
      // must not be zero.
      const size_t next = (column / tabStop + 1) * tabStop;
      out.append(next - column, u' ');
      column = next;
    } else {
      out += c;
      column = (c == u'\n' || c == u'\r') ? 0 : column + 1;
    }
  }
  return out;
}

std::vector<CString> BreakLines(const CString& text, double maxWidth, bool wordBreak, bool singleLine,
                                const std::function<double(std::u16string_view)>& measure) {
  std::vector<CString> lines = HardLines(text, singleLine);
  if (!wordBreak || singleLine) return lines;
  std::vector<CString> wrapped;
  for (const CString& line : lines) WrapLine(line, maxWidth, measure, wrapped);
  return wrapped;
}

}  // namespace platform
