/*
 * Turns the description of a converted font into keyword lines and puts them in the ".AUX" file
 * beside it. WriteFontInfoFile asks FormatFontInfoFile for the whole text, which in turn gets its
 * LOGOTEXT line from FormatLogoTextLine; nothing touches the disk until the text is complete. An
 * empty text means there is nothing worth keeping, and an existing file is then removed. Which
 * lines appear depends on the file kind, and settings at their plain values are mostly left out.
 */
#include "fonts/FontInfoFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/NumberedMessages.h"
#include "model/SymbolSets.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kInfoLogoTextLimit = 224;
constexpr size_t kInfoCopyrightLimit = 255;
// Indexed by the resolution code, so the order has to agree with the codes noted at
// FontInfoSource.
constexpr const char* kInfoResolutions[] = {"240", "300", "600", "1200"};
// The two inverse names start at position 2; the ROTATION line relies on that.
constexpr const char* kInfoRotations[] = {"PORTRAIT", "LANDSCAPE", "INV-PORTRAIT", "INV-LANDSCAPE"};

bool IsLogoKind(int kind) { return kind == 8 || kind == 9; }

// Makes a byte fit to stand between single quotes. A line feed, byte 10, becomes "!0A"; the
// buffer's four chars hold the mark, two digits and the terminating 0.
std::string EscapedLogoCharacter(unsigned char c)
{
    if (c == '\'')
        return "''";
    if (c == '!')
        return "!!";
    if (c < 0x20 || c > 0x7E) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "!%02X", c);
        return hex;
    }
    return std::string(1, static_cast<char>(c));
}

}  // namespace

std::string FormatLogoTextLine(const FontInfoSource& source, bool reverse)
{
    const std::string_view text = std::string_view(source.logoText).substr(0, kInfoLogoTextLimit);
    std::string line = "LOGOTEXT=";
    std::vector<std::string> current;  // escaped characters of the string being built
    bool first = true;
    // Ends the string being built, if it has any characters, so two undefined codes in a row do
    // not produce an empty pair of quotes. The separator goes before every string but the first.
    const auto close = [&] {
        if (!current.empty()) {
            // Reverses whole pieces, not single characters, so an escape such as "!0A" stays
            // readable. Each string is turned round by itself; the order of the strings does not
            // change.
            if (reverse)
                std::reverse(current.begin(), current.end());
            if (!first)
                line += ", ";
            line += '\'';
            for (const std::string& piece : current)
                line += piece;
            line += '\'';
            first = false;
        }
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A bracket opens a tag only before a digit, a comma or a closing bracket; otherwise it is
        // treated like any other character.
        if (c == '[' && i + 1 < text.size()
            && ((text[i + 1] >= '0' && text[i + 1] <= '9') || text[i + 1] == ',' || text[i + 1] == ']')) {
            const size_t end = text.find(']', i);
            const size_t stop = end == std::string_view::npos ? text.size() : end + 1;
            line += text.substr(i, stop - i);
            // The loop's own increment then moves to the character after the tag.
            i = stop - 1;
            continue;
        }
        // A code without a slot cannot be shown and splits the text: "ABXC" with X undefined gives
        // 'AB', 'C', or 'BA', 'C' when reversed.
        if (c != 0 && source.definedCodes[c])
            current.push_back(EscapedLogoCharacter(c));
        else
            close();
    }
    close();
    return line + "\n";
}

std::string FormatFontInfoFile(const FontInfoSource& s)
{
    std::string text;
    // Lines added through the lambda clear this; the TYPE line is appended directly and leaves it
    // set, so TYPE alone yields an empty text.
    bool onlyType = true;
    const auto add = [&](const std::string& line) {
        text += line;
        onlyType = false;
    };
    char buffer[64];
    if (s.kind < 8 || s.kind > 11) {
        std::string copyright;
        // Control characters are left out, so a line break in the notice cannot start a new line
        // in the file. Bytes from 0x80 up are kept.
        for (char c : s.copyright)
            if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) != 0x7F && copyright.size() < kInfoCopyrightLimit)
                copyright += c;
        if (!copyright.empty())
            add("COPYRIGHT=" + copyright + "\n");
    }
    if (!IsLogoKind(s.kind)) {
        // The test below 4 also guards the index into the table. Code 1 is the starting value in
        // FontInfoSource and is not written.
        if (s.resolutionCode != 1 && s.resolutionCode < 4 && s.kind > 6 && s.kind != 11)
            add(std::string("DPI=") + kInfoResolutions[s.resolutionCode] + "\n");
        if (s.kind != 10 && s.identifier != 0)
            add("IDENTIFIER=" + std::to_string(s.identifier) + "\n");
    }
    if (!s.logoText.empty()) {
        // A line left without a string says nothing of the logo.
        const std::string line = FormatLogoTextLine(s, s.inverse && s.kind != 9);
        if (line.find('\'') != std::string::npos)
            add(line);
    }
    if (s.kind < 6 && s.pointSizeTenths != 0) {
        // 107 tenths are written as "10.7" and 120 as "12".
        std::snprintf(buffer, sizeof buffer, "POINTSIZE=%u", s.pointSizeTenths / 10u);
        std::string line = buffer;
        if (s.pointSizeTenths % 10 != 0)
            line += "." + std::to_string(s.pointSizeTenths % 10);
        add(line + "\n");
    }
    if (s.micr && s.kind != 11)
        add("PROPERTIES=MICR\n");
    // Only inverse fonts get this line: position 2 for portrait, 3 for landscape.
    if ((s.kind == 4 || s.kind == 5 || s.kind == 8) && s.inverse)
        add(std::string("ROTATION=") + kInfoRotations[2 + (s.landscape ? 1 : 0)] + "\n");
    if (!IsLogoKind(s.kind)) {
        if (s.kind != 11 && (s.kind != 10 || s.style >= 4)) {
            if (s.stroke != 0)
                add("STROKE=" + std::to_string(s.stroke) + "\n");
            if (s.style != 0)
                add("STYLE=" + std::to_string(s.style) + "\n");
        }
        if ((s.symbolSet != 0 && s.symbolSet != s.defaultSymbolSet) || s.alwaysWriteSymbol)
            add("SYMBOL=" + platform::Utf16ToUtf8(FormatSymbolSet(s.symbolSet)) + "\n");
        if (s.type != 0 && s.kind != 11)
            text += "TYPE=" + std::to_string(s.type) + "\n";
        if (s.typeface != 0)
            add("TYPEFACE=" + std::to_string(s.typeface) + "\n");
    }
    return onlyType ? std::string() : text;
}

bool WriteFontInfoFile(OrvexDoc_struct& doc, std::u16string_view fontFile, const FontInfoSource& source)
{
    const CString path = platform::PathWithoutExtension(fontFile) + u".AUX";
    // Such a logo has nothing to record; success is returned before the disk is touched.
    if (source.kind == 8 && source.logoText.empty() && !source.inverse)
        return true;
    const std::string text = FormatFontInfoFile(source);
    if (text.empty()) {
        // An earlier file would say more than the font now does; none is fine.
        static_cast<void>(platform::RemoveFile(path));
        return true;
    }
    const CString folder = platform::PathFolderPart(path);
    if (!folder.empty()) {
        if (const platform::OsResult made = platform::CreateFolders(folder); !made) {
            ReportError(doc, 10008, path + u" (" + platform::Utf8ToUtf16(std::strerror(made.error)) + u")");
            return false;
        }
    }
    const platform::OsResult written = platform::WriteFileAtomically(path, text);
    if (!written) {
        ReportError(doc, 10003, path, platform::Utf8ToUtf16(std::strerror(written.error)));
        return false;
    }
    return true;
}
