#pragma once

// The scan of the remainder of a FORMS entry after its background name.

#include "platform/text/CString.h"

// How the remainder of a FORMS entry is read: a quote opens a run that
// the same quote closes, and inside a run a backslash takes the next unit
// as it is; after a '|' outside a run comes the set text, written raw,
// where neither counts.
// Outside a run, ';' and '}' end the entry.
class RestScan {
public:
    bool InRun() const { return quote_ != 0; }
    bool EndsEntry(char16_t c) const { return !InRun() && (c == u';' || c == u'}'); }

    void Step(char16_t c)
    {
        if (escaped_) {
            escaped_ = false;
            return;
        }
        if (c == u'|' && quote_ == 0) {
            setText_ = true;
            quote_ = 0;
            return;
        }
        if (setText_)
            return;
        if (quote_ != 0) {
            if (c == u'\\')
                escaped_ = true;
            else if (c == quote_)
                quote_ = 0;
        } else if (c == u'\'' || c == u'"') {
            quote_ = c;
        }
    }

private:
    char16_t quote_ = 0;
    bool escaped_ = false;
    bool setText_ = false;
};
