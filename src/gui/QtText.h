#pragma once

// Text between the program (UTF-16 CString) and Qt.

#include <QString>

#include "platform/text/CString.h"

namespace gui {

QString ToQString(const CString& text);
CString FromQString(const QString& text);
// What a plain label shows of a caption with mnemonics: single ampersands
// dropped, "&&" shown as one.
QString WithoutMnemonic(const CString& text);

}  // namespace gui
