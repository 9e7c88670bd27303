#include "fonts/FormatPointSize.h"

#include "platform/text/Format.h"

CString FormatPointSize(int hundredths)
{
    const int whole = hundredths / 100;
    const int rest = hundredths % 100;
    if (rest == 0)
        return platform::Format(u"%d", whole);
    // The size box always takes a full stop, whatever the user's locale.
    CString text = platform::Format(u"%d.%02d", whole, rest < 0 ? -rest : rest);
    if (text.back() == u'0')
        text.pop_back();
    return text;
}
