/*
 * Creates template records, finds them and places them in the list that owns them. Placing moves
 * the record in, so the caller's pointer is empty afterwards. Both lookups pass over null entries.
 */
#include "job/ImportTemplateStructure.h"

#include <new>

#include "model/DocumentServices.h"
#include "platform/text/StringCompare.h"

ImportTemplateStructure::ImportTemplateStructure(bool builtInTemplate) : builtIn(builtInTemplate ? 1 : 0)
{
    // The end mark in first place makes the new record's cut step list empty. The zeros the array
    // starts with would not do that.
    cutStepValue1[0] = kCutStepEnd;
}

std::unique_ptr<ImportTemplateStructure> NewImportTemplate(bool builtIn)
{
    try {
        return std::make_unique<ImportTemplateStructure>(builtIn);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Import Template");
        return nullptr;
    }
}

int FindTemplateIndex(const TemplateList& list, const ImportTemplateStructure& templ)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const ImportTemplateStructure* entry = list[i].get();
        if (entry && entry->templateNumber == templ.templateNumber && entry->type == templ.type
            && platform::EqualsNoCase(entry->name, templ.name))
            return static_cast<int>(i);
    }
    return -1;
}

int FindTemplateByName(const TemplateList& list, const ImportTemplateStructure& templ)
{
    // The type is tested on the first record alone, so the list is taken to hold templates of one
    // type.
    if (list.empty() || !list.front() || list.front()->type != templ.type)
        return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->name == templ.name)
            return static_cast<int>(i);
    }
    return -1;
}

void PlaceTemplateInList(TemplateList& list, std::unique_ptr<ImportTemplateStructure> templ)
{
    if (!templ)
        return;
    if (!templ->builtIn) {
        const int index = FindTemplateByName(list, *templ);
        if (index >= 0) {
            // The old record is destroyed here, so pointers to it become invalid, while the
            // positions of all records stay the same.
            list[static_cast<size_t>(index)] = std::move(templ);
            return;
        }
    }
    list.push_back(std::move(templ));
}
