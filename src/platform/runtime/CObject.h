#pragma once

// The framework's serialisable run-time classes as the program uses them:
// every class carries a record with its name, schema, base and factory;
// classes are registered by name before use and created by name.

#include <memory>
#include <string_view>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    unsigned m_wSchema;  // 0xFFFF for classes that cannot be created by name
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    std::unique_ptr<CObject> CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // A registered class by its name, or nullptr.
    static const CRuntimeClass* FromName(std::string_view className);
    static std::unique_ptr<CObject> CreateObject(std::string_view className);
};

// Registers a class for creation by name; registering twice is harmless.
void AfxClassInit(const CRuntimeClass* runtimeClass);

class CObject {
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                   \
public:                                                               \
    static const CRuntimeClass class##class_name;                     \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                 \
    DECLARE_DYNAMIC(class_name)                                       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TORVANIS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, factory)         \
    const CRuntimeClass class_name::class##class_name = {                               \
        #class_name, schema, factory, RUNTIME_CLASS(base_name)};                        \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    TORVANIS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                     \
    CObject* class_name::CreateObject() { return new class_name; }     \
    TORVANIS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                \
    CObject* class_name::CreateObject() { return new class_name; }     \
    TORVANIS_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, class_name::CreateObject)
