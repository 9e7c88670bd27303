/*
 * Implements run-time class records: creation through a factory, ancestry tests and lookup by
 * name. AfxClassInit has to register a class before FromName or creation by name can find it,
 * while the ancestry tests follow base pointers and need no registration.
 */
#include "platform/runtime/CObject.h"

#include <map>
#include <string>

// The root of every chain: its null base ends the walk in IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr};

namespace {

// Classes registered for creation by name; filled at start-up.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry()
{
    // Built on first use, so registration from another file's static initialiser finds it ready.
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

}  // namespace

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return std::unique_ptr<CObject>(m_pfnCreateObject());
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts at the class itself, so a class counts as derived from itself; records are compared
    // by address, not name.
    for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->m_pBaseClass) {
        if (cls == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view className)
{
    const auto& registry = Registry();
    const auto it = registry.find(className);
    return it == registry.end() ? nullptr : it->second;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject(std::string_view className)
{
    const CRuntimeClass* cls = FromName(className);
    return cls ? cls->CreateObject() : nullptr;
}

void AfxClassInit(const CRuntimeClass* runtimeClass)
{
    // The map keeps the pointer, so the record must outlive it; emplace leaves an earlier entry of
    // the same name in place.
    if (runtimeClass != nullptr)
        Registry().emplace(runtimeClass->m_lpszClassName, runtimeClass);
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
