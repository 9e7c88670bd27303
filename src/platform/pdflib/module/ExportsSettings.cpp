// Document information, viewer settings, compression, archival mode and encryption.
#include <array>

#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

namespace {
// Information keys by the library's number.
constexpr std::array<const char*, 7> kInformationKeys{"", "Author", "Title", "Subject", "Keywords", "Creator",
                                                      "Producer"};

// Permission bits of the PDF format, in the order of DPLEncodePermissions.
constexpr std::array<int32_t, 8> kPermissionBits{1 << 2, 1 << 4, 1 << 3, 1 << 5, 1 << 8, 1 << 9, 1 << 10, 1 << 11};
// Bits the format reserves and keeps set.
constexpr int32_t kReservedPermissionBits = static_cast<int32_t>(0xFFFFF0C0u);

// Strength 0 to 4: RC4 40 bit, RC4 128 bit, AES 128 bit, AES 256 bit (twice).
constexpr std::array<int, 5> kEncryption{PDF_ENCRYPT_RC4_40, PDF_ENCRYPT_RC4_128, PDF_ENCRYPT_AES_128,
                                         PDF_ENCRYPT_AES_256, PDF_ENCRYPT_AES_256};
}  // namespace

int32_t DPLSetInformation(int32_t instance, int32_t key, const char16_t* text)
{
    return OnDocument(instance, 0, [&](Document& d) {
        if (key < 1 || key >= static_cast<int32_t>(kInformationKeys.size()))
            return 0;
        return d.SetInformation(kInformationKeys[static_cast<size_t>(key)], Text(text));
    });
}

int32_t DPLSetCustomInformation(int32_t instance, const char16_t* key, const char16_t* value)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SetInformation(Utf8(key), Text(value)); });
}

int32_t DPLSetViewerPreferences(int32_t instance, int32_t option, int32_t value)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SetViewerPreference(option, value); });
}

int32_t DPLSetPageLayout(int32_t instance, int32_t layout)
{
    return OnDocument(instance, 0, [&](Document& d) { return d.SetPageLayout(layout); });
}

int32_t DPLCompressContent(int32_t instance)
{
    return OnDocument(instance, 0, [](Document& d) {
        d.output().compressContent = true;
        return 1;
    });
}

int32_t DPLCompressFonts(int32_t instance, int32_t compress)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.output().compressFonts = compress != 0;
        return 1;
    });
}

int32_t DPLCompressImages(int32_t instance, int32_t compress)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.output().compressImages = compress != 0;
        return 1;
    });
}

// 0 ends archival mode; any other mode writes PDF/A-1b, and 200 or more
// PDF/A-2b, as far as noted in Document's output.
int32_t DPLSetPDFAMode(int32_t instance, int32_t mode)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.output().pdfaMode = mode < 0 ? 0 : mode;
        return 1;
    });
}

// An instance made only to measure text (widths, never a page or a saved
// document) opens the fonts it is given for their metrics alone. Set before
// its first font.
int32_t DPLSetMeasureOnly(int32_t instance, int32_t measureOnly)
{
    return OnDocument(instance, 0, [&](Document& d) {
        d.output().measureOnly = measureOnly != 0;
        return 1;
    });
}

int32_t DPLEncodePermissions(int32_t instance, int32_t print, int32_t copy, int32_t change, int32_t annotate,
                             int32_t fillForms, int32_t extract, int32_t assemble, int32_t printHighResolution)
{
    return OnLibrary(instance, 0, [&](Library&) {
        const std::array<int32_t, 8> switches{print, copy, change, annotate, fillForms, extract, assemble,
                                              printHighResolution};
        int32_t code = kReservedPermissionBits;
        for (size_t i = 0; i < switches.size(); ++i)
            if (switches[i] != 0)
                code |= kPermissionBits[i];
        return code;
    });
}

int32_t DPLEncrypt(int32_t instance, const char16_t* ownerPassword, const char16_t* userPassword, int32_t strength,
                   int32_t permissions)
{
    return OnDocument(instance, 0, [&](Document& d) {
        if (strength < 0 || strength >= static_cast<int32_t>(kEncryption.size()))
            return 0;
        OutputSettings& output = d.output();
        output.encryption = kEncryption[static_cast<size_t>(strength)];
        output.permissions = permissions | kReservedPermissionBits;
        output.ownerPassword = Utf8(ownerPassword);
        output.userPassword = Utf8(userPassword);
        // Without an owner password anyone could lift the permissions.
        if (output.ownerPassword.empty())
            output.ownerPassword = output.userPassword;
        return 1;
    });
}
