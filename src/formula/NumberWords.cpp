/*
 * Spells a whole number by cutting its decimal digits into groups of three from the left, each
 * written by AppendGroup with its scale word. Every piece ends in a space, so pieces can be joined
 * blindly and the last space is trimmed before the cents are added.
 */
#include "formula/NumberWords.h"

#include <array>

#include "platform/text/Format.h"

namespace {

// Entry 0 only keeps the index equal to the digit; zeros are skipped before the lookup.
constexpr std::array<const char16_t*, 10> kOnesWords{
    u"", u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine"};
constexpr std::array<const char16_t*, 10> kTeensWords{
    u"ten", u"eleven", u"twelve", u"thirteen", u"fourteen", u"fifteen", u"sixteen", u"seventeen", u"eighteen",
    u"nineteen"};
constexpr std::array<const char16_t*, 10> kTensWords{
    u"", u"", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"};

void AppendWord(CString& words, const char16_t* word)
{
    words += word;
    words += u' ';
}

void AppendGroup(CString& words, int h, int t, int u, size_t groupsLeft)
{
    // An empty group must not leave its scale word behind: 1000005 is "one million five", without
    // "thousand".
    if (h == 0 && t == 0 && u == 0)
        return;
    if (h != 0) {
        words += kOnesWords[static_cast<size_t>(h)];
        words += u" hundred ";
    }
    // Ten to nineteen are single words, so the units digit picks the word and is not written
    // again.
    if (t == 1) {
        AppendWord(words, kTeensWords[static_cast<size_t>(u)]);
    } else {
        if (t >= 2)
            AppendWord(words, kTensWords[static_cast<size_t>(t)]);
        if (u != 0)
            AppendWord(words, kOnesWords[static_cast<size_t>(u)]);
    }
    if (groupsLeft == 2)
        words += u"thousand ";
    else if (groupsLeft == 3)
        words += u"m" u"illion ";
    else if (groupsLeft == 4)
        words += u"b" u"illion ";
}

}  // namespace

CString NumberToWords(uint64_t whole, unsigned cents, bool negative)
{
    CString words = negative ? u"negative " : u"";
    CString digits = platform::Format(u"%llu", static_cast<unsigned long long>(whole));
    // Zeros in front make whole groups: 1017 becomes 001017, read as "one thousand" and
    // "seventeen".
    if (digits.size() % 3)
        digits.insert(0, 3 - digits.size() % 3, u'0');
    // Zero has no word, so only the sign and the cents can appear.
    if (whole == 0)
        digits.clear();
    for (size_t i = 0; i < digits.size(); i += 3) {
        const size_t groupsLeft = (digits.size() - i) / 3;
        AppendGroup(words, digits[i] - u'0', digits[i + 1] - u'0', digits[i + 2] - u'0', groupsLeft);
    }
    while (!words.empty() && words.back() == u' ')
        words.pop_back();
    if (cents != 0)
        words += platform::Format(u" & %02u/100", cents);
    return words;
}
