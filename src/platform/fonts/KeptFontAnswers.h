#pragma once

// The answers of font resolvers kept between runs, with the stamps of the
// configuration they came from, so that a run whose stamps still hold
// answers without reading fontconfig's configuration. The program and the
// PDF module keep theirs in one file, a section for each build.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/fonts/FontConfigurationKey.h"
#include "platform/fonts/FontResolver.h"

namespace platform {

struct KeptFontAnswers {
    std::string object;            // the file of the build (LoadedObjectFile)
    std::string configurationKey;  // empty when not asked
    // Face (lower case), weight and slant -> the file found.
    std::map<std::tuple<std::string, int, bool>, std::optional<FontFile>> faces;
    std::map<std::tuple<char32_t, int, bool>, std::optional<FontFile>> characters;
    std::optional<std::set<std::string>> familyNames;
    std::optional<std::vector<FontFile>> files;
    bool operator==(const KeptFontAnswers&) const = default;
};

struct KeptFontAnswersFile {
    FontConfigurationStamps stamps;
    // FNV-1a of the stamps as the file holds them (set as it is read).
    std::uint64_t stampsDigest = 0;
    // By the identity of the resolver's build (LoadedObjectIdentity).
    std::map<std::string, KeptFontAnswers> byBuild;
};

std::string KeptFontAnswersBytes(const KeptFontAnswersFile& kept);

// nullopt for a file cut short, changed, of another version or with a
// field out of range. The stamps are not checked here.
std::optional<KeptFontAnswersFile> ReadKeptFontAnswers(std::string_view bytes);

}  // namespace platform
