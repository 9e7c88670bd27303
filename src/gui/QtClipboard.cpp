/*
 * Keeps what the program copies in two places: the raw bytes in the platform::Clipboard base, and
 * a Qt MIME package on the system's clipboard. Each SetData stores the bytes and then publishes
 * the whole set again through Publish. GetData asks the system first, so what another program
 * copied wins, and turns to the base's bytes only while the package published last is still the
 * one the system shows.
 */
#include "gui/QtClipboard.h"

#include <algorithm>
#include <cstring>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "gui/QtText.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

const char* const kMimePrefix = "application/x-torvanis-";

QClipboard* System()
{
    return QGuiApplication::clipboard();
}

std::vector<std::uint8_t> Utf16Bytes(const CString& text)
{
    std::vector<std::uint8_t> bytes(text.size() * sizeof(char16_t));
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// An odd last byte is dropped: 5 bytes give 2 characters.
CString FromUtf16Bytes(const std::vector<std::uint8_t>& bytes)
{
    CString text(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    return text;
}

}  // namespace

QString QtClipboard::MimeTypeOf(UINT format) const
{
    const auto name = FormatName(format);
    if (!name)
        return {};
    return QString::fromLatin1(kMimePrefix) + ToQString(*name);
}

void QtClipboard::Empty()
{
    Clipboard::Empty();
    placed_.clear();
    published_ = nullptr;
    System()->clear();
}

void QtClipboard::SetData(UINT format, std::vector<std::uint8_t> data)
{
    Clipboard::SetData(format, std::move(data));
    // Each format is listed once, so setting it again replaces its bytes in the base without
    // publishing it twice.
    if (std::find(placed_.begin(), placed_.end(), format) == placed_.end())
        placed_.push_back(format);
    Publish();
}

// The package is built from all placed formats every time, because setMimeData replaces the
// system's whole content. After three SetData calls the last package carries all three formats.
void QtClipboard::Publish()
{
    auto mime = std::make_unique<QMimeData>();
    for (UINT format : placed_) {
        const auto bytes = Clipboard::GetData(format);
        if (!bytes)
            continue;
        if (format == CF_UNICODETEXT) {
            mime->setText(ToQString(FromUtf16Bytes(*bytes)));
        } else if (format == CF_TEXT) {
            // Unicode text wins in either order: it overwrites a text set here earlier, and this
            // test keeps the 8-bit form from replacing it.
            if (!mime->hasText()) {
                // The text ends at the first zero byte, or at the end of the data when there is
                // none: 'A', 'B', 0, 'x' gives "AB".
                const std::string ansi(bytes->begin(), std::find(bytes->begin(), bytes->end(), 0));
                mime->setText(ToQString(platform::AnsiToUtf16(ansi)));
            }
        } else if (const QString type = MimeTypeOf(format); !type.isEmpty()) {
            mime->setData(type, QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                    static_cast<qsizetype>(bytes->size())));
        }
    }
    // The address is noted before release() because the system's clipboard owns the package from
    // then on. It is only compared with, never read through.
    published_ = mime.get();
    System()->setMimeData(mime.release());
}

std::optional<std::vector<std::uint8_t>> QtClipboard::GetData(UINT format) const
{
    const QMimeData* mime = System()->mimeData();
    if (!mime)
        return std::nullopt;
    if (format == CF_UNICODETEXT || format == CF_TEXT) {
        if (!mime->hasText())
            return std::nullopt;
        const CString text = FromQString(mime->text());
        if (format == CF_UNICODETEXT)
            return Utf16Bytes(text);
        const std::string ansi = platform::Utf16ToAnsi(text);
        std::vector<std::uint8_t> bytes(ansi.begin(), ansi.end());
        bytes.push_back(0);
        return bytes;
    }
    const QString type = MimeTypeOf(format);
    if (!type.isEmpty() && mime->hasFormat(type)) {
        const QByteArray data = mime->data(type);
        return std::vector<std::uint8_t>(data.begin(), data.end());
    }
    // Formats the system does not carry hold only while our data is on it.
    if (mime == published_)
        return Clipboard::GetData(format);
    return std::nullopt;
}

// Makes the full read, so the answer agrees with what GetData would return at that moment.
bool QtClipboard::IsFormatAvailable(UINT format) const
{
    return GetData(format).has_value();
}

}  // namespace gui
