/*
 * Turns kept font answers into bytes and back. A header with the body's length and checksum goes
 * first, then the stamps, then one section per build. The reader takes the fields in exactly the
 * order the writer put them, so WriteAnswers and ReadAnswers have to change together. At the first
 * mismatch the reader refuses the whole input instead of returning a part of it. Whether the
 * stamps still hold is left to the caller.
 */
#include "platform/fonts/KeptFontAnswers.h"

#include <cstring>

#include "platform/files/KeptBytes.h"
#include "platform/fonts/font_answers_cache_header.h"
#include "platform/runtime/Fnv1a.h"

namespace platform {
namespace {

// Far above any real file: a larger one is not read.
constexpr std::uint64_t kMaxBytes = 64u << 20;
// The highest format number accepted on reading; an enumerator placed after Other would be written
// but then refused.
constexpr std::int64_t kLastFontFormat = static_cast<std::int64_t>(FontFormat::Other);

class AnswersWriter : public KeptBytesWriter {
public:
    void File(const std::optional<FontFile>& file)
    {
        // The leading flag keeps "searched and found nothing" as an answer of its own, so an empty
        // result is stored too.
        Number(file ? 1 : 0);
        if (!file)
            return;
        Text(file->path);
        Number(file->faceIndex);
        Text(file->family);
        Text(file->style);
        Number(static_cast<std::int64_t>(file->format));
        Number(file->exact ? 1 : 0);
    }
};

// Reads what AnswersWriter wrote; a read past the end or a value out of
// range fails the whole file.
class AnswersReader : public KeptBytesReader {
public:
    using KeptBytesReader::KeptBytesReader;
    bool File(std::optional<FontFile>& file)
    {
        std::int64_t has = 0, index = 0, format = 0, exact = 0;
        if (!Bounded(0, 1, has))
            return false;
        if (has == 0) {
            file.reset();
            return true;
        }
        // Filled apart from the caller's object, which changes only once all fields have passed.
        FontFile read;
        if (!Text(read.path) || !Bounded(0, 0x7FFFFFFF, index) || !Text(read.family) || !Text(read.style) ||
            !Bounded(0, kLastFontFormat, format) || !Bounded(0, 1, exact))
            return false;
        // The bound above, 0x7FFFFFFF, makes this fit an int.
        read.faceIndex = static_cast<int>(index);
        read.format = static_cast<FontFormat>(format);
        read.exact = exact != 0;
        file = std::move(read);
        return true;
    }
};

void WriteAnswers(AnswersWriter& out, const KeptFontAnswers& answers)
{
    out.Text(answers.object);
    out.Text(answers.configurationKey);
    out.Number(static_cast<std::int64_t>(answers.faces.size()));
    // Maps are walked in key order, so equal answers give equal bytes.
    for (const auto& [key, file] : answers.faces) {
        out.Text(std::get<0>(key));
        out.Number(std::get<1>(key));
        out.Number(std::get<2>(key) ? 1 : 0);
        out.File(file);
    }
    out.Number(static_cast<std::int64_t>(answers.characters.size()));
    for (const auto& [key, file] : answers.characters) {
        out.Number(std::get<0>(key));
        out.Number(std::get<1>(key));
        out.Number(std::get<2>(key) ? 1 : 0);
        out.File(file);
    }
    // -1 stands for a list that was never asked for; 0 is a list that was asked for and came out
    // empty. Reading keeps the two apart.
    out.Number(answers.familyNames ? static_cast<std::int64_t>(answers.familyNames->size()) : -1);
    if (answers.familyNames)
        for (const std::string& name : *answers.familyNames)
            out.Text(name);
    out.Number(answers.files ? static_cast<std::int64_t>(answers.files->size()) : -1);
    if (answers.files)
        for (const FontFile& file : *answers.files)
            out.File(file);
}

// A weight and a slant as the resolver keys them.
bool ReadStyle(AnswersReader& in, int& weight, bool& italic)
{
    // A weight of 0 fails here, so keys have to carry the weight already resolved to a positive
    // number.
    std::int64_t w = 0, i = 0;
    if (!in.Bounded(1, 0x7FFFFFFF, w) || !in.Bounded(0, 1, i))
        return false;
    weight = static_cast<int>(w);
    italic = i != 0;
    return true;
}

// An optional list: -1 when absent, else its count.
bool ReadListCount(AnswersReader& in, std::int64_t least, std::int64_t& count)
{
    std::int64_t absent = 0;
    // Reads ahead on a copy: when the number is not -1, the original reader has not moved and
    // Count takes the same number again as the length.
    AnswersReader probe = in;
    if (probe.Number(absent) && absent == -1) {
        in = probe;
        count = -1;
        return true;
    }
    return in.Count(least, count);
}

bool ReadAnswers(AnswersReader& in, KeptFontAnswers& answers)
{
    std::int64_t count = 0;
    if (!in.Text(answers.object) || !in.Text(answers.configurationKey) || !in.Count(40, count))
        return false;
    for (std::int64_t i = 0; i < count; ++i) {
        std::string face;
        int weight = 0;
        bool italic = false;
        std::optional<FontFile> file;
        if (!in.Text(face) || !ReadStyle(in, weight, italic) || !in.File(file))
            return false;
        // Should a key occur twice, the later entry replaces the earlier one.
        answers.faces[{std::move(face), weight, italic}] = std::move(file);
    }
    if (!in.Count(32, count))
        return false;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t c = 0;
        int weight = 0;
        bool italic = false;
        std::optional<FontFile> file;
        // 0x10FFFF is the last Unicode code point; anything above it fails the file.
        if (!in.Bounded(0, 0x10FFFF, c) || !ReadStyle(in, weight, italic) || !in.File(file))
            return false;
        answers.characters[{static_cast<char32_t>(c), weight, italic}] = std::move(file);
    }
    if (!ReadListCount(in, 8, count))
        return false;
    if (count >= 0) {
        answers.familyNames.emplace();
        for (std::int64_t i = 0; i < count; ++i) {
            std::string name;
            if (!in.Text(name))
                return false;
            answers.familyNames->insert(std::move(name));
        }
    }
    if (!ReadListCount(in, 8, count))
        return false;
    if (count >= 0) {
        answers.files.emplace();
        for (std::int64_t i = 0; i < count; ++i) {
            std::optional<FontFile> file;
            // File entries carry the same presence flag as the answers, but an absent file makes
            // no sense in this list and fails the read.
            if (!in.File(file) || !file)
                return false;
            answers.files->push_back(std::move(*file));
        }
    }
    return true;
}

}  // namespace

std::string KeptFontAnswersBytes(const KeptFontAnswersFile& kept)
{
    // The body is built first because the header needs its final length and checksum. The
    // stampsDigest field is not written; reading computes it afresh.
    AnswersWriter body;
    body.Text(kept.stamps.environment);
    body.Number(static_cast<std::int64_t>(kept.stamps.files.size()));
    for (const auto& [path, stamp] : kept.stamps.files) {
        body.Text(path);
        body.Text(stamp);
    }
    body.Number(static_cast<std::int64_t>(kept.byBuild.size()));
    for (const auto& [build, answers] : kept.byBuild) {
        body.Text(build);
        WriteAnswers(body, answers);
    }
    font_answers_cache_header head;
    head.bodyBytes = body.Bytes().size();
    head.checksum = Fnv1aOf(body.Bytes());
    std::string bytes(sizeof head, '\0');
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes + body.Bytes();
}

std::optional<KeptFontAnswersFile> ReadKeptFontAnswers(std::string_view bytes)
{
    font_answers_cache_header head;
    // A default-made header supplies the magic and version to compare with, so a change of version
    // there makes files of the earlier one unreadable here.
    const font_answers_cache_header expected;
    // The lower limit has to come first: the copy of the header and the substr below both rely on
    // that many bytes. The upper limit counts header and body together.
    if (bytes.size() < sizeof head || bytes.size() > kMaxBytes)
        return std::nullopt;
    // Copied out instead of cast, as the view's data need not be aligned for the header.
    std::memcpy(&head, bytes.data(), sizeof head);
    const std::string_view body = bytes.substr(sizeof head);
    // The checksum comes last, so the body is hashed only once the cheap header checks have
    // passed. The length must match exactly; a cut or lengthened file fails before hashing.
    if (std::memcmp(head.magic, expected.magic, sizeof head.magic) != 0 || head.version != expected.version ||
        head.reserved != 0 || head.bodyBytes != body.size() || Fnv1aOf(body) != head.checksum)
        return std::nullopt;
    AnswersReader in(body);
    KeptFontAnswersFile kept;
    std::int64_t count = 0;
    if (!in.Text(kept.stamps.environment) || !in.Count(16, count))
        return std::nullopt;
    kept.stamps.files.resize(static_cast<size_t>(count));
    for (auto& [path, stamp] : kept.stamps.files)
        if (!in.Text(path) || !in.Text(stamp))
            return std::nullopt;
    // Has to be taken right here, while the reader stands just behind the last stamp: the digest
    // covers the environment, the count and each path with its stamp, but no answers. New answers
    // under the same stamps therefore leave it unchanged.
    kept.stampsDigest = Fnv1aOf(body.substr(0, in.At()));
    if (!in.Count(8, count))
        return std::nullopt;
    for (std::int64_t i = 0; i < count; ++i) {
        std::string build;
        KeptFontAnswers answers;
        if (!in.Text(build) || !ReadAnswers(in, answers))
            return std::nullopt;
        kept.byBuild[std::move(build)] = std::move(answers);
    }
    // Bytes left over after the last section mean the layout was misread, even though the checksum
    // matched.
    if (!in.AtEnd())
        return std::nullopt;
    return kept;
}

}  // namespace platform
