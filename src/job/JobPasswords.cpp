/*
 * Turns PDF passwords into hexadecimal cipher text for the job setup file and back, with a key
 * derived from one passphrase in the user's settings. Both directions fetch that passphrase
 * through JobFilePassphrase, which makes and stores one when none is there. Every failure ends in
 * an empty result, so a caller gets either a usable text or nothing.
 */
#include "job/JobPasswords.h"

#include <random>
#include <vector>

#include "core/CCrypto.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Format.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"
#include "core/HexDigits.h"
#include "platform/archive/CException.h"

namespace {

constexpr std::u16string_view kJobPassphraseEntry = u"JobFilePassphrase";

}  // namespace

std::optional<CString> JobFilePassphrase()
{
    Workspace* workspace = GetWorkspace();
    if (!workspace || !workspace->m_SettingsStore)
        return std::nullopt;
    platform::ProfileStore& store = *workspace->m_SettingsStore;
    CString passphrase = store.GetProfileString(g_SettingsSection, kJobPassphraseEntry);
    // A stored entry under 16 characters, a missing one included, is replaced by a new passphrase.
    if (passphrase.size() >= 16)
        return passphrase;
    std::random_device random;
    passphrase.clear();
    // Eight 32-bit values of eight padded digits each give 64 characters, well over the minimum
    // length tested above.
    for (int i = 0; i < 8; ++i)
        passphrase += platform::Format(u"%08x", static_cast<uint32_t>(random()));
    // On the disk before anything is enciphered with it, even in a run that
    // saves its settings once at its end.
    if (!store.WriteProfileString(g_SettingsSection, kJobPassphraseEntry, passphrase) || !store.Flush())
        return std::nullopt;
    return passphrase;
}

CString EncipherJobPassword(std::u16string_view password)
{
    if (password.empty())
        return CString();
    const std::optional<CString> passphrase = JobFilePassphrase();
    CCrypto crypto;
    std::vector<uint8_t> bytes;
    // The steps run in order and stop at the first failure; the caller then gets an empty text,
    // not the password itself.
    if (!passphrase || !crypto.DeriveKey(*passphrase) || !crypto.EncryptString(CString(password), bytes))
        return CString();
    // The brackets belong to the written form only: DecipherJobPassword takes the digits without
    // them.
    CString out(u"[");
    for (const uint8_t byte : bytes)
        out += platform::Format(u"%02X", static_cast<uint32_t>(byte));
    return out + u"]";
}

std::optional<CString> DecipherJobPassword(std::u16string_view hex)
{
    // Bytes are whole pairs of digits; anything else is not our cipher text.
    if (hex.empty() || hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    // Each pair is one byte, high digit first: "4F" is 4 * 16 + 15 = 79.
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i], -1);
        const int low = HexDigitValue(hex[i + 1], -1);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    // A passphrase made just now by this call cannot open text enciphered with an earlier one.
    const std::optional<CString> passphrase = JobFilePassphrase();
    CCrypto crypto;
    CString password;
    try {
        if (!passphrase || !crypto.DeriveKey(*passphrase) || !crypto.DecryptToString(bytes, password))
            return std::nullopt;
    } catch (const CException&) {
        // Another key can give bytes that pass the padding but hold no text.
        return std::nullopt;
    }
    return password;
}
