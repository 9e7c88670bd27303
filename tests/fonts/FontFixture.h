#pragma once

// A document whose resource set defines the fonts a test names: templates
// are entered in the document's definitions and their variant names in the
// name dictionary, as the resource-set reader does.

#include <initializer_list>
#include <string>
#include <utility>

#include "core/CoreFixture.h"
#include "model/font_record.h"
#include "model/NameDictionary.h"

class FontFixture : public CoreFixture {
protected:
    // One variant per (orientation code, name).
    // kind 0 enters the names as fonts or logos by the record's flags.
    font_record& AddTemplate(std::initializer_list<std::pair<int, std::u16string>> variants, uint32_t flags,
                             uint32_t kind = 0)
    {
        if (kind == 0)
            kind = (flags & kFontLogo) ? kDictLogo : kDictFont;
        auto owned = std::make_unique<font_record>();
        font_record& r = *owned;
        r.flags = flags;
        for (const auto& [code, name] : variants) {
            const int index = VariantIndexOfCode(code);
            r.flags |= 1u << index;
            r.variants[index].nameRecord = AddDictionaryName(doc(), name, kind, code, true, false, true, false, 0, &r);
        }
        doc().Fonts.definitions.push_back(std::move(owned));
        return r;
    }

    // A record placed straight into a slot (as if instantiated), for measuring.
    font_record& PutInSlot(int number, font_record record)
    {
        doc().Fonts.instantiated.push_front(std::make_unique<font_record>(std::move(record)));
        doc().FontTable.fontSlots[static_cast<size_t>(number)] = doc().Fonts.instantiated.front().get();
        if (number <= 256 && number > doc().FontTable.fontCount)
            doc().FontTable.fontCount = static_cast<uint16_t>(number);
        return *doc().Fonts.instantiated.front();
    }
};
