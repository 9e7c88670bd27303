#pragma once

// The program's clipboard on the system's: text as plain text, the 8-bit
// text through the ANSI code page, and private formats under MIME types of
// their registered names, so that other programs (and other copies of this
// one) see what the program copies and the program sees what they copy.

#include "platform/ui/Clipboard.h"

class QMimeData;
class QString;

namespace gui {

class QtClipboard : public platform::Clipboard {
public:
    void Empty() override;
    void SetData(UINT format, std::vector<std::uint8_t> data) override;
    std::optional<std::vector<std::uint8_t>> GetData(UINT format) const override;
    bool IsFormatAvailable(UINT format) const override;

    // The MIME type a private format travels under; empty for other formats.
    QString MimeTypeOf(UINT format) const;

private:
    // Puts everything the program placed on the clipboard on the system's.
    void Publish();

    std::vector<UINT> placed_;
    const QMimeData* published_ = nullptr;  // ours while the system shows it
};

}  // namespace gui
