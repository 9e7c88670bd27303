/*
 * Resolves a font or logo name to its record by repeated dictionary lookups. Each round either
 * reaches a record, follows an alias family to its form's name and tries again, or gives up with
 * null. When the first lookup of a font fails, the installed twin family's name is tried in its
 * place. The variant that carries the final name decides the orientation bits.
 */
#include "model/LookupResourceName.h"

#include <optional>

#include "workspace/Workspace.h"
#include "model/NumberedMessages.h"
#include "core/StringHelpers.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/NameDictionary.h"
#include "model/alias_family_record.h"

namespace {

constexpr int kAliasRounds = 16;
constexpr uint32_t kAliasLimitMessage = 5058;

CString ComparisonForm(std::u16string_view name)
{
    return CopyWithoutBlanksAndCommas(name, kDictionaryNameChars - 1);
}

const Dictionary_record* FindResourceNameEntry(OrvexDoc_struct& doc, const CString& key, uint32_t wanted,
                                               int symbolSet, uint32_t& kind)
{
    // The search accepts the alias kind as well as the wanted one; `kind` tells the caller which
    // of them was found.
    const uint32_t alias = DictionaryAliasKind(wanted);
    kind = wanted;
    int bucket = 0;
    int index = FindDictionaryName(doc, key, kind, symbolSet != 0, true, static_cast<uint16_t>(symbolSet), alias, bucket);
    // With symbol set 0 a failed search is repeated with the flag on. Any other set has already
    // searched with the flag on and gets one attempt.
    if (index < 0 && symbolSet == 0)
        index = FindDictionaryName(doc, key, kind, true, true, 0, alias, bucket);
    return DictionaryRecordAt(doc, bucket, index);
}

// Once per run: a circular or too long chain must not flood the user.
void ReportAliasLimit(OrvexDoc_struct& doc, const CString& name)
{
    Workspace* frame = GetWorkspace();
    // The mark is kept in the workspace; without one, the message is given each time.
    if (frame != nullptr && frame->m_AliasLimitReported)
        return;
    if (frame != nullptr)
        frame->m_AliasLimitReported = true;
    ReportError(doc, kAliasLimitMessage, name);
}

// The installed family the system shows a face as when it has the face only
// by its standard twin (Arial as Liberation Sans); empty when it has the face
// itself or none. The resource set lists installed families by their names.
CString InstalledTwinFamily(std::u16string_view face)
{
    if (face.empty())
        return {};
    const std::optional<platform::FontFile> file = platform::SystemFontResolver().ResolveInstalled(face);
    if (!file)
        return {};
    const CString family = platform::Utf8ToUtf16(file->family);
    return platform::EqualsNoCase(family, face) ? CString() : family;
}

}  // namespace

bool MatchFontStyle(std::u16string_view name, const font_record& record, ResourceNameOrientation& out)
{
    // Portrait, landscape, inverse portrait, inverse landscape.
    constexpr ResourceNameOrientation kBits[4] = {{true, false}, {false, false}, {true, true}, {false, true}};
    // The first matching variant wins. bit0 is set for the two portrait variants and bit1 for the
    // two inverse ones, so a name found on variant 2 gives true, true. Without a match `out` is
    // left untouched.
    for (int index = 0; index < 4; ++index) {
        if (record.HasVariant(index) && VariantHasName(record.variants[index], name)) {
            out = kBits[index];
            return true;
        }
    }
    return false;
}

const alias_family_record* FindFamilyByName(const OrvexDoc_struct& doc, std::u16string_view name)
{
    for (const auto& family : doc.Fonts.aliasFamilies)
        for (const Dictionary_record* member : family->members)
            if (member != nullptr && member->Name() == name)
                return family.get();
    return nullptr;
}

font_record* LookupResourceName(OrvexDoc_struct& doc, std::u16string_view name, ResourceNameOrientation& orientation,
                                int symbolSet, bool logo, const alias_family_record** family)
{
    const CString original = ComparisonForm(name);
    CString key = original;
    const uint32_t wanted = logo ? kDictLogo : kDictFont;
    const alias_family_record* followed = nullptr;
    // Cleared first, so that failing returns leave the caller with null.
    if (family != nullptr)
        *family = nullptr;
    // Following an alias uses up a round and reaching the record takes another, so up to 15
    // aliases resolve. Two families that lead to each other use up the rounds and end in the
    // report.
    for (int round = 0; round < kAliasRounds; ++round) {
        uint32_t kind = wanted;
        const Dictionary_record* entry = FindResourceNameEntry(doc, key, wanted, symbolSet, kind);
        // The twin is tried in the first round only, since later keys come from the document's own
        // families.
        if (entry == nullptr && round == 0 && !logo) {
            const CString twin = InstalledTwinFamily(name);
            if (!twin.empty()) {
                key = ComparisonForm(twin);
                entry = FindResourceNameEntry(doc, key, wanted, symbolSet, kind);
            }
        }
        if (entry == nullptr)
            return nullptr;
        if (kind == DictionaryAliasKind(wanted)) {
            if (const alias_family_record* next = FindFamilyByName(doc, entry->Name())) {
                // A family without a form leads nowhere, so the name counts as not found.
                if (next->form == nullptr)
                    return nullptr;
                followed = next;
                key = ComparisonForm(next->form->Name());
                continue;
            }
        }
        auto* record = static_cast<font_record*>(entry->resource);
        // The match uses the current key, not the caller's name: after an alias or a twin, the
        // variant has to carry the name that was followed.
        if (record == nullptr || !MatchFontStyle(key, *record, orientation))
            return nullptr;
        if (family != nullptr)
            *family = followed;
        return record;
    }
    ReportAliasLimit(doc, original);
    return nullptr;
}
