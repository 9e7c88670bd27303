/*
 * Raises the document's refusal depth for the scope's lifetime, unwinding included.
 */
#include "model/FatalRefusalScope.h"

#include "model/OrvexDoc_struct.h"

FatalRefusalScope::FatalRefusalScope(OrvexDoc_struct& doc) : doc_(doc)
{
    ++doc_.FatalRefusalDepth;
}

FatalRefusalScope::~FatalRefusalScope()
{
    --doc_.FatalRefusalDepth;
}
