/*
 * Runs MatchesWildcard over a table of names and patterns, covering letter case, both wildcards,
 * names without an extension, empty strings and a pattern whose many stars would make a naive
 * matcher backtrack for very long.
 */
#include <gtest/gtest.h>

#include "platform/files/Wildcard.h"

namespace platform {
namespace {

TEST(Wildcard, MatchesLikeTheWindowsFileSystem)
{
    struct Case {
        std::u16string_view name, pattern;
        bool matches;
    };
    const Case cases[] = {
        {u"Form.DTD", u"*.dtd", true},
        {u"form.dtd.bak", u"*.dtd", false},
        {u"abc.txt", u"a?c.*", true},
        {u"ac.txt", u"a?c.*", false},
        {u"abc", u"a?c.*", true},       // ".*" also takes a name without extension
        {u"README", u"*.*", true},
        {u"HALVINT.ENV", u"HALVINT.EN?", true},
        {u"halvint.en", u"HALVINT.EN?", false},
        {u"\u00C9t\u00E9.dtd", u"\u00E9T\u00C9.*", true},  // case beyond ASCII
        {u"aXbXc", u"a*b*c", true},
        {u"aXbXd", u"a*b*c", false},
        {u"abab", u"*ab", true},
        {u"", u"*", true},
        {u"", u"?", false},
        {u"x", u"", false},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) {
        // Only the failure message narrows the UTF-16 text to bytes, so a name beyond ASCII may
        // print garbled there; the match itself gets the full text.
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches)
            << std::string(c.name.begin(), c.name.end()) << " ~ " << std::string(c.pattern.begin(), c.pattern.end());
    }
}

}  // namespace
}  // namespace platform
