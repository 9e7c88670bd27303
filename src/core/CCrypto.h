#pragma once

// Enciphers a string or a serialisable object into a byte array with a key
// derived from a passphrase, and back. The value is serialised into a memory
// file through an archive first; the cipher is RC2 with an MD5-derived key,
// as stored job setup files need it.

#include <cstdint>
#include <vector>

#include "platform/archive/CMemFile.h"
#include "platform/crypto/PassphraseCipher.h"
#include "platform/text/CString.h"

class CObject;

class CCrypto {
public:
    CCrypto() = default;
    virtual ~CCrypto() = default;
    CCrypto(const CCrypto&) = delete;
    CCrypto& operator=(const CCrypto&) = delete;

    virtual bool DeriveKey(const CString& passphrase);
    virtual bool EncryptString(const CString& text, std::vector<uint8_t>& bytes);
    virtual bool EncryptObject(CObject& object, std::vector<uint8_t>& bytes);
    // False, leaving the string as it was, without a key or for bytes that
    // do not decipher.
    virtual bool DecryptToString(const std::vector<uint8_t>& bytes, CString& text);
    virtual bool DecryptToObject(const std::vector<uint8_t>& bytes, CObject& object);
    virtual bool EncryptMemoryFile(std::vector<uint8_t>& bytes);
    virtual bool DecryptToMemoryFile(const std::vector<uint8_t>& bytes);

private:
    platform::PassphraseCipher cipher_;
    CMemFile memory_{1024};
};
