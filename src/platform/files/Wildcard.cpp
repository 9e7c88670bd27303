/*
 * Tries the pattern as written, then once more without a final ".*". Both tries use the same
 * matcher, which must consume the whole name.
 */
#include "platform/files/Wildcard.h"

#include "platform/text/CaseMapping.h"

namespace platform {
namespace {

bool SameChar(char16_t a, char16_t b)
{
    return a == b || FoldCase(a) == FoldCase(b);
}

// Iterative match with one backtrack point for the last '*': linear in
// practice and never recursive, whatever the pattern.
bool Match(std::u16string_view name, std::u16string_view pattern)
{
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = std::u16string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || (pattern[p] != u'*' && SameChar(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::u16string_view::npos) {
            // The last '*' takes one more character and matching resumes behind it. For "abcbd"
            // and "a*bd", the 'b' at 1 fails at 'c', so the star grows until "bd" fits at 3.
            // Earlier stars need no retry, as they already took the shortest run that worked.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern)
{
    if (Match(name, pattern))
        return true;
    constexpr std::u16string_view kAnyExtension = u".*";
    // "a?c.*" fails on "abc" for want of a dot, but the shortened "a?c" matches.
    if (pattern.size() >= kAnyExtension.size() && pattern.ends_with(kAnyExtension))
        return Match(name, pattern.substr(0, pattern.size() - kAnyExtension.size()));
    return false;
}

}  // namespace platform
