#include "platform/spell/WordCharacters.h"

#include <QChar>

namespace platform {

bool IsLetterOrDigit(char16_t ch) { return QChar(ch).isLetterOrNumber(); }

bool IsLetter(char16_t ch) { return QChar(ch).isLetter(); }

}  // namespace platform
