/*
 * Passes values through one shared memory file on their way into and out of the cipher. Encryption
 * empties the file, stores the value through an archive and enciphers the detached bytes;
 * decryption attaches the deciphered bytes and loads from them. DeriveKey has to come first, as
 * the string and object methods return false without a key.
 */
#include "core/CCrypto.h"

#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/runtime/CObject.h"

bool CCrypto::DeriveKey(const CString& passphrase)
{
    cipher_.DeriveKey(passphrase);
    return true;
}

bool CCrypto::EncryptString(const CString& text, std::vector<uint8_t>& bytes)
{
    if (!cipher_.HasKey())
        return false;
    memory_.SetLength(0);
    {
        CArchive archive(&memory_, CArchive::store);
        WriteArchiveString(archive, text);
        // The archive is closed before EncryptMemoryFile detaches the bytes written through it.
        archive.Close();
    }
    return EncryptMemoryFile(bytes);
}

bool CCrypto::EncryptObject(CObject& object, std::vector<uint8_t>& bytes)
{
    if (!cipher_.HasKey() || !object.IsSerializable())
        return false;
    memory_.SetLength(0);
    {
        CArchive archive(&memory_, CArchive::store);
        object.Serialize(archive);
        archive.Close();
    }
    return EncryptMemoryFile(bytes);
}

bool CCrypto::DecryptToString(const std::vector<uint8_t>& bytes, CString& text)
{
    if (!cipher_.HasKey() || !DecryptToMemoryFile(bytes))
        return false;
    CArchive archive(&memory_, CArchive::load);
    text = ReadArchiveString(archive);
    return true;
}

bool CCrypto::DecryptToObject(const std::vector<uint8_t>& bytes, CObject& object)
{
    // Deciphering is tested last, so a missing key or an unserialisable object leaves the memory
    // file alone.
    if (!cipher_.HasKey() || !object.IsSerializable() || !DecryptToMemoryFile(bytes))
        return false;
    CArchive archive(&memory_, CArchive::load);
    object.Serialize(archive);
    return true;
}

bool CCrypto::EncryptMemoryFile(std::vector<uint8_t>& bytes)
{
    const std::vector<uint8_t> plain = memory_.Detach();
    const auto enciphered = cipher_.Encrypt(plain);
    if (!enciphered)
        return false;
    // Assigned only on success, so a failed encryption leaves the caller's array unchanged.
    bytes = *enciphered;
    return true;
}

bool CCrypto::DecryptToMemoryFile(const std::vector<uint8_t>& bytes)
{
    const auto plain = cipher_.Decrypt(bytes);
    if (!plain)
        return false;
    memory_.Attach(*plain);
    return true;
}
