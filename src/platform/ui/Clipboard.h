#pragma once

// The clipboard: data by format number, text as UTF-16, private formats
// registered by name (the same name gives the same number). The host owns
// it; the headless one keeps it in memory, a Qt host may mirror the system's.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    UINT RegisterFormat(const CString& name);
    std::optional<CString> FormatName(UINT format) const;

    virtual void Empty();
    virtual void SetData(UINT format, std::vector<std::uint8_t> data);
    virtual std::optional<std::vector<std::uint8_t>> GetData(UINT format) const;
    virtual bool IsFormatAvailable(UINT format) const;

    void SetText(const CString& text);
    std::optional<CString> GetText() const;

private:
    std::map<UINT, std::vector<std::uint8_t>> data_;
    std::map<CString, UINT> formats_;
};

}  // namespace platform
