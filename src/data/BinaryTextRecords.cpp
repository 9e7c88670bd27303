/*
 * Reads, searches and cuts the text of a fixed-size line record. RecordText and SetRecordText
 * handle the buffer and its count for the other functions. TakeLeft and DropLeft cut a view of the
 * line and store it in a copy, so whatever else the record holds is carried over to the result.
 */
#include "data/BinaryTextRecords.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr size_t kCapacity = std::size(binary_text_record{}.text);

}  // namespace

std::u16string_view RecordText(const binary_text_record& line)
{
    // The count is limited to the buffer, so a record with too large a count is not read past its
    // end.
    return {line.text, std::min<size_t>(line.count, kCapacity)};
}

void SetRecordText(binary_text_record& line, std::u16string_view text)
{
    const size_t n = std::min(text.size(), kCapacity);
    std::copy_n(text.data(), n, line.text);
    std::fill(line.text + n, line.text + kCapacity, u'\0');
    line.count = static_cast<uint32_t>(n);
}

int FindTextInRecord(const binary_text_record& line, std::u16string_view text)
{
    const std::u16string_view held = RecordText(line);
    if (text.empty() || held.empty() || text.size() > held.size())
        return -1;
    const size_t at = held.find(text);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

void TakeLeft(const binary_text_record& line, binary_text_record& out, int n)
{
    const std::u16string_view held = RecordText(line);
    const std::u16string_view left = held.substr(0, static_cast<size_t>(std::max(n, 0)));
    binary_text_record copy = line;  // out may be the line itself
    SetRecordText(copy, left);
    out = copy;
}

void DropLeft(const binary_text_record& line, binary_text_record& out, int n)
{
    const std::u16string_view held = RecordText(line);
    // The limit is needed because substr throws for a start beyond the end; a negative n drops
    // nothing.
    const size_t from = std::min(static_cast<size_t>(std::max(n, 0)), held.size());
    binary_text_record copy = line;
    SetRecordText(copy, held.substr(from));
    out = copy;
}
