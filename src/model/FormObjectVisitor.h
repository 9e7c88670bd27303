#pragma once

// Work on an object's own class without a switch on its kind: the kind's
// behaviour calls the visitor's function of its class. The view's edits and
// drawing and the output run give their per-class work as cases, lambdas
// each taking one class (or `CFormText&` for texts and data boxes alike).

#include <type_traits>
#include <utility>

#include "model/FormObjectBehaviour.h"

class CFormLine;
class CFormBox;
class CFormCircle;
class CFormPath;
class CFormDataBox;
class CFormText;
class CFormLogo;
class CFormImage;
class CFormDDGraph;
class CFormOMR;

class FormObjectVisitor {
public:
    virtual void Visit(CFormLine&) = 0;
    virtual void Visit(CFormBox&) = 0;
    virtual void Visit(CFormCircle&) = 0;
    virtual void Visit(CFormPath&) = 0;
    virtual void Visit(CFormDataBox&) = 0;
    virtual void Visit(CFormText&) = 0;
    virtual void Visit(CFormLogo&) = 0;
    virtual void Visit(CFormImage&) = 0;
    virtual void Visit(CFormDDGraph&) = 0;
    virtual void Visit(CFormOMR&) = 0;
    // An object of a kind whose class has no function above (a kind added
    // since): left alone, unless a visitor that needs every kind takes it.
    virtual void VisitOther(CObject&) {}

protected:
    ~FormObjectVisitor() = default;
};

// The cases of one visit, as one overload set.
template <typename... Cases>
struct FormObjectCases : Cases... {
    using Cases::operator()...;
};
template <typename... Cases>
FormObjectCases(Cases...) -> FormObjectCases<Cases...>;

// Calls the case that takes the visited class; a class no case takes, and
// a kind the visitor does not name, is left alone.
template <typename Cases>
class FormObjectCaseVisitor final : public FormObjectVisitor {
public:
    explicit FormObjectCaseVisitor(Cases& cases) : cases_(cases) {}
    bool Taken() const { return taken_; }

    void Visit(CFormLine& object) override { Take(object); }
    void Visit(CFormBox& object) override { Take(object); }
    void Visit(CFormCircle& object) override { Take(object); }
    void Visit(CFormPath& object) override { Take(object); }
    void Visit(CFormDataBox& object) override { Take(object); }
    void Visit(CFormText& object) override { Take(object); }
    void Visit(CFormLogo& object) override { Take(object); }
    void Visit(CFormImage& object) override { Take(object); }
    void Visit(CFormDDGraph& object) override { Take(object); }
    void Visit(CFormOMR& object) override { Take(object); }

private:
    template <typename T>
    void Take(T& object)
    {
        if constexpr (std::is_invocable_v<Cases&, T&>) {
            cases_(object);
            taken_ = true;
        }
    }

    Cases& cases_;
    bool taken_ = false;
};

// The object of kind `kind` given to the case that takes its class; false
// when no case takes it or the code names no kind.
template <typename... Cases>
bool VisitFormObject(int kind, CObject& object, Cases&&... cases)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour)
        return false;
    FormObjectCases<std::decay_t<Cases>...> overloads{std::forward<Cases>(cases)...};
    FormObjectCaseVisitor visitor(overloads);
    behaviour->Accept(object, visitor);
    return visitor.Taken();
}
