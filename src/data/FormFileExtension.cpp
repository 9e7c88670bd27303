/*
 * Completes a form name with ".dtd", leaving one that already has it.
 */
#include "data/FormFileExtension.h"

#include "core/FileNames.h"

CString AppendFormFileExtension(std::u16string_view name)
{
    CString result(name);
    if (!HasExtension3(name, u"DTD"))
        result += u".dtd";
    return result;
}
