/*
 * Keeps clipboard contents in memory as raw bytes per format number, with a second map giving
 * names their private format numbers. The text methods convert to and from bytes and go through
 * SetData and GetData, so an override of those two also carries text.
 */
#include "platform/ui/Clipboard.h"

#include <cstring>

#include "platform/ui/Messages.h"

namespace platform {
namespace {

constexpr UINT kFirstPrivateFormat = 0xC000;

}  // namespace

UINT Clipboard::RegisterFormat(const CString& name)
{
    // The candidate number uses the size before insertion, so the first name gets 0xC000 and the
    // second 0xC001. A known name keeps its old number. Numbers stay unique because no entry is
    // ever erased.
    const auto [it, added] = formats_.try_emplace(name, kFirstPrivateFormat + static_cast<UINT>(formats_.size()));
    return it->second;
}

std::optional<CString> Clipboard::FormatName(UINT format) const
{
    for (const auto& [name, number] : formats_) {
        if (number == format)
            return name;
    }
    return std::nullopt;
}

void Clipboard::Empty()
{
    data_.clear();
}

void Clipboard::SetData(UINT format, std::vector<std::uint8_t> data)
{
    data_[format] = std::move(data);
}

std::optional<std::vector<std::uint8_t>> Clipboard::GetData(UINT format) const
{
    const auto it = data_.find(format);
    if (it == data_.end())
        return std::nullopt;
    return it->second;
}

bool Clipboard::IsFormatAvailable(UINT format) const
{
    return data_.count(format) != 0;
}

void Clipboard::SetText(const CString& text)
{
    // Stores no terminator: "abc" takes 6 bytes.
    std::vector<std::uint8_t> bytes(text.size() * sizeof(char16_t));
    std::memcpy(bytes.data(), text.data(), bytes.size());
    SetData(CF_UNICODETEXT, std::move(bytes));
}

std::optional<CString> Clipboard::GetText() const
{
    const auto bytes = GetData(CF_UNICODETEXT);
    if (!bytes)
        return std::nullopt;
    // The division drops an odd last byte, so 7 bytes give 3 characters.
    CString text(bytes->size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(char16_t));
    return text;
}

}  // namespace platform
