/*
 * Checks the run-time class records that the DECLARE and IMPLEMENT macros attach to CObject
 * classes: name, schema, base chain, and creation by name once a class is registered.
 */
#include <gtest/gtest.h>

#include "platform/runtime/CObject.h"

namespace {

class CShape : public CObject {
    DECLARE_SERIAL(CShape)
public:
    int sides = 0;
};
IMPLEMENT_SERIAL(CShape, CObject, 3)

class CSquare : public CShape {
    DECLARE_SERIAL(CSquare)
public:
    // Setting 4 here lets the creation test see that the default constructor ran.
    CSquare() { sides = 4; }
};
IMPLEMENT_SERIAL(CSquare, CShape, 7)

class CAbstractThing : public CObject {
    DECLARE_DYNAMIC(CAbstractThing)
};
IMPLEMENT_DYNAMIC(CAbstractThing, CObject)

TEST(RuntimeClass, CarriesNameSchemaAndBase)
{
    const CRuntimeClass* cls = RUNTIME_CLASS(CSquare);
    EXPECT_STREQ(cls->m_lpszClassName, "CSquare");
    EXPECT_EQ(cls->m_wSchema, 7u);
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CShape));
    EXPECT_FALSE(CAbstractThing().IsSerializable());
    EXPECT_TRUE(CSquare().IsSerializable());
}

TEST(RuntimeClass, KindTestsFollowTheBaseChain)
{
    const CSquare square;
    // The tests go through a base reference, so the answers must come from the object's real
    // class.
    const CObject& object = square;
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CAbstractThing)));
    EXPECT_FALSE(CShape().IsKindOf(RUNTIME_CLASS(CSquare)));
}

TEST(RuntimeClass, CreatesOnlyRegisteredClassesByName)
{
    // These two hold only while CShape is unregistered, so they have to stay ahead of the
    // AfxClassInit calls.
    EXPECT_EQ(CRuntimeClass::FromName("CShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);

    AfxClassInit(RUNTIME_CLASS(CShape));
    AfxClassInit(RUNTIME_CLASS(CSquare));
    // Registering a class twice must do no harm to lookup.
    AfxClassInit(RUNTIME_CLASS(CSquare));
    AfxClassInit(RUNTIME_CLASS(CAbstractThing));

    const auto made = CRuntimeClass::CreateObject("CSquare");
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(static_cast<const CSquare&>(*made).sides, 4);
    // Registered but declared with DECLARE_DYNAMIC only, this class cannot be created; CCircle was
    // never registered at all.
    EXPECT_EQ(CRuntimeClass::CreateObject("CAbstractThing"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CCircle"), nullptr);
}

}  // namespace
