#pragma once

// PDF passwords in the job setup file: enciphered with a passphrase of the
// user's own (made at random on first use and kept in the user settings),
// written as hexadecimal digits in square brackets. Never in the clear.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// The user's passphrase; nothing without a settings store.
std::optional<CString> JobFilePassphrase();

// "[hex]" for a password; empty for none, and when no passphrase is at hand.
CString EncipherJobPassword(std::u16string_view password);
// The password of a bracketed hexadecimal text; nothing when it does not
// decipher with the user's passphrase.
std::optional<CString> DecipherJobPassword(std::u16string_view hex);
