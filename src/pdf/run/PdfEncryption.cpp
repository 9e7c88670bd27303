/*
 * Turns the run's passwords and permission bits into one encryption call, or leaves the document
 * alone when both passwords are empty.
 */
#include "pdf/run/PdfEncryption.h"

#include <random>

#include "platform/pdflib/PdfFunctions.h"

CString RandomOwnerPassword()
{
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    CString password;
    for (int i = 0; i < 32; ++i)
        password += u"0123456789abcdef"[digit(random)];
    return password;
}

void EncryptOutput(const platform::PdfFunctions& library, int32_t instance, const OutputProtection& protection)
{
    if (protection.openPassword.empty() && protection.permissionsPassword.empty())
        return;
    // Permissions of 5 give 1 for bits 0 and 2 and 0 for the rest.
    const auto bit = [&protection](int n) { return static_cast<int32_t>((protection.permissions >> n) & 1); };
    const int32_t encoded =
        library.DPLEncodePermissions(instance, bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7));
    // A generated password is neither stored nor reported, so it cannot be looked up after the
    // run.
    const CString owner =
        protection.permissionsPassword.empty() ? RandomOwnerPassword() : protection.permissionsPassword;
    library.DPLEncrypt(instance, owner.c_str(), protection.openPassword.c_str(), protection.level, encoded);
}
