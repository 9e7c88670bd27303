/*
 * Empties the document's resource set into one retired entry, sharing the dictionary records and
 * moving the lists.
 */
#include "model/RetiredResourceSet.h"

#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"

void RetireResourceSet(OrvexDoc_struct& doc)
{
    RetiredResourceSet retired;
    // Must come before FreeNameDictionary: the shared pointers copied here keep the records alive
    // once the buckets are emptied.
    for (const DictionaryBucket* bucket : doc.DictionaryBuckets)
        if (bucket != nullptr)
            retired.names.insert(retired.names.end(), bucket->records.begin(), bucket->records.end());
    // Splicing moves list nodes without copying, so pointers to their elements stay valid.
    retired.definitions.splice(retired.definitions.end(), doc.Fonts.definitions);
    retired.pageDefinitions.swap(doc.PdeRecords);
    retired.graphics.splice(retired.graphics.end(), doc.ResourceNames.graphics);
    retired.graphics.splice(retired.graphics.end(), doc.ResourceNames.moreGraphics);
    FreeNameDictionary(doc);
    doc.Fonts.defaultRecords.fill(nullptr);
    if (!retired.names.empty() || !retired.definitions.empty() || !retired.pageDefinitions.empty()
        || !retired.graphics.empty())
        doc.RetiredResourceSets.push_back(std::move(retired));
}
