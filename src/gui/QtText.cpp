/*
 * Conversions copy UTF-16 units with explicit lengths, so embedded nulls survive.
 */
#include "gui/QtText.h"

namespace gui {

QString ToQString(const CString& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

CString FromQString(const QString& text)
{
    return text.toStdU16String();
}

QString WithoutMnemonic(const CString& text)
{
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // Steps onto the second of a pair, which is then appended: "R&&D" gives "R&D", "Save
            // &As" gives "Save As", and a single ampersand at the end vanishes.
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        shown.append(QChar(text[i]));
    }
    return shown;
}

}  // namespace gui
