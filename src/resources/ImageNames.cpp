/*
 * Keeps the document's image names in an order that matters. Entries with the same name stand next
 * to each other, and AddImageName relies on that run to find duplicates and the place to insert.
 * FindImageName takes the first match, so an earlier entry hides later ones of the same name and
 * orientation.
 */
#include "resources/ImageNames.h"

#include <algorithm>
#include <cstring>

#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "model/ResourceSetState.h"

// Compares the adjustments alone; AddImageName checks name, orientation and file itself.
bool ImageNameEntry::SameOptions(const ImageNameEntry& other) const
{
    return page == other.page && std::equal(std::begin(crop), std::end(crop), std::begin(other.crop))
        && contrast == other.contrast && brightness == other.brightness && sharpen == other.sharpen
        && scaled[0] == other.scaled[0] && scaled[1] == other.scaled[1] && flip == other.flip
        && rotate == other.rotate && colour == other.colour;
}

void AddImageName(OrvexDoc_struct& doc, ImageNameEntry entry)
{
    std::vector<ImageNameEntry>& list = doc.ResourceNames.set.imageNames;
    auto sameName = [&](const ImageNameEntry& e) { return platform::EqualsNoCase(e.name, entry.name); };
    const auto first = std::find_if(list.begin(), list.end(), sameName);
    if (first == list.end()) {
        list.insert(list.begin(), std::move(entry));
        return;
    }
    auto last = first;
    bool orientationKnown = false;
    for (auto it = first; it != list.end() && sameName(*it); ++it) {
        last = it;
        if (it->orientation != entry.orientation)
            continue;
        orientationKnown = true;
        if (it->SameOptions(entry) && it->fileName == entry.fileName)
            return;
    }
    // With A/0 and A/1 listed, another file for A/0 goes after A/1, while a first A/2 goes between
    // them.
    list.insert(orientationKnown ? last + 1 : first + 1, std::move(entry));
}

const ImageNameEntry* FindImageName(const OrvexDoc_struct& doc, std::u16string_view name, int orientation)
{
    for (const ImageNameEntry& e : doc.ResourceNames.set.imageNames)
        if (e.orientation == orientation && platform::EqualsNoCase(e.name, name))
            return &e;
    return nullptr;
}
