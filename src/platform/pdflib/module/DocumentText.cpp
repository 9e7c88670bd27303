// Fonts and text of a document.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <tuple>

#include "platform/pdflib/module/Document.h"
#include "platform/pdflib/module/FaceFileBytes.h"
#include "platform/pdflib/module/FontFiles.h"
#include "platform/pdflib/module/GlyphUnicodeMap.h"
#include "platform/text/CodePage.h"

namespace pdfmodule {

namespace {

// A face file read whole into a buffer of its size: MuPDF's own reading
// grows its buffer from a kilobyte, copying it, and reads a few kilobytes a
// call. Throws as MuPDF does; a file that grew meanwhile is read to its end.
fz_buffer* ReadFaceFile(fz_context* ctx, const char* path)
{
    // A descriptor without O_CLOEXEC would be inherited by any program this process starts while
    // the file is open.
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot open font file");
    struct stat status{};
    // The size is only a hint for the first allocation: a failed fstat or an empty file gives 0,
    // and the loop below still reads until the end of the file.
    const size_t size = fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
    fz_buffer* buffer = nullptr;
    // fz_try is built on setjmp, so a local assigned inside it and read in fz_catch needs fz_var,
    // or the handler could see the old null and leak the buffer.
    fz_var(buffer);
    fz_try(ctx)
    {
        // The extra byte leaves room for the last read, the one that reports the end. A file of
        // 5000 bytes fills 5000 of 5001, and the next read asks for one byte and gets 0, without
        // the buffer growing.
        buffer = fz_new_buffer(ctx, size + 1);
        for (;;) {
            // A full buffer must grow before the read: asking for zero bytes would return 0, which
            // would be taken for the end of the file and cut it short.
            if (buffer->len == buffer->cap)
                fz_grow_buffer(ctx, buffer);
            const ssize_t got = read(fd, buffer->data + buffer->len, buffer->cap - buffer->len);
            // A signal may interrupt the read before any byte has arrived; that is no failure, so
            // the same read is tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read font file");
            // This break leaves the for loop only. Leaving the fz_try block itself by break or
            // return would upset MuPDF's exception stack.
            if (got == 0)
                break;
            buffer->len += static_cast<size_t>(got);
        }
    }
    // Runs after success and after a throw alike, so the descriptor is closed exactly once.
    fz_always(ctx) { close(fd); }
    fz_catch(ctx)
    {
        fz_drop_buffer(ctx, buffer);
        fz_rethrow(ctx);
    }
    // The caller owns this reference and has to drop it.
    return buffer;
}

// A face from its file, as fz_new_font_from_file makes it.
fz_font* NewFaceFromFile(fz_context* ctx, const char* path, int index)
{
    // Shared bytes are wrapped without a copy and MuPDF does not free them, so they have to
    // outlive every font made from them. Without shared bytes the file is read into a buffer of
    // its own.
    const std::optional<std::string_view> shared = SharedFaceFileBytes(path);
    fz_buffer* buffer =
        shared ? fz_new_buffer_from_shared_data(ctx, reinterpret_cast<const unsigned char*>(shared->data()), shared->size())
               : ReadFaceFile(ctx, path);
    fz_font* face = nullptr;
    fz_try(ctx) { face = fz_new_font_from_buffer(ctx, nullptr, buffer, index, 0); }
    // The font holds its own reference to the buffer, so ours is dropped whether or not the face
    // could be made.
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return face;
}
// Windows code page 1252, the counterpart of WinAnsiEncoding in PDF: bytes converted with it agree
// with the Encoding entry written for the standard fonts.
constexpr int kWinAnsi = 1252;

// One row for each standard font. A row's position is the number callers pass to AddStandardFont,
// so rows must not be reordered.
struct StandardFont {
    // Used both to load the built-in face and as the BaseFont entry, so it has to be the exact
    // PostScript name.
    const char* name;
    // Such a font keeps its built-in encoding: it gets neither an Encoding nor a ToUnicode entry,
    // and EncodeText writes the low byte of each character as its code.
    bool symbolic;
    const char16_t* family;  // with weight and slant: the face embedded in archival files
    bool bold;
    bool italic;
};
// By the library's standard font number.
constexpr std::array<StandardFont, 14> kStandardFonts{{
    {"Courier", false, u"Courier", false, false},
    {"Courier-Bold", false, u"Courier", true, false},
    {"Courier-BoldOblique", false, u"Courier", true, true},
    {"Courier-Oblique", false, u"Courier", false, true},
    {"Helvetica", false, u"Helvetica", false, false},
    {"Helvetica-Bold", false, u"Helvetica", true, false},
    {"Helvetica-BoldOblique", false, u"Helvetica", true, true},
    {"Helvetica-Oblique", false, u"Helvetica", false, true},
    {"Times-Roman", false, u"Times", false, false},
    {"Times-Bold", false, u"Times", true, false},
    {"Times-Italic", false, u"Times", false, true},
    {"Times-BoldItalic", false, u"Times", true, true},
    {"Symbol", true, u"Symbol", false, false},
    {"ZapfDingbats", true, u"ZapfDingbats", false, false},
}};

// Unicode of every byte of the 8-bit encoding simple fonts are written in.
const std::u16string& WinAnsiCharacters()
{
    // Built on the first call and then shared; the initialisation of a local static is
    // thread-safe.
    static const std::u16string characters = [] {
        std::string bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>(i);
        std::u16string text = platform::CodePageToUtf16(bytes, kWinAnsi);
        // Guarantees 256 entries, so that any byte is a valid index even if the conversion
        // returned fewer characters.
        text.resize(256, u'\0');
        return text;
    }();
    return characters;
}

// The ToUnicode map of the 8-bit encoding, so that text can be extracted.
std::string WinAnsiToUnicodeMap()
{
    const std::u16string& characters = WinAnsiCharacters();
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    std::string entries;
    int count = 0;
    // Writes the collected entries as one block. The count has to stand before the entries, which
    // is why they are gathered apart from the map first.
    auto flush = [&] {
        if (count > 0)
            map += std::to_string(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    // The control codes below 32 get no mapping.
    for (int byte = 32; byte < 256; ++byte) {
        const char16_t character = characters[static_cast<size_t>(byte)];
        if (character == 0)
            continue;
        char line[32];
        // Byte 0x80, the euro sign in this code page, becomes "<80> <20AC>".
        std::snprintf(line, sizeof line, "<%02X> <%04X>\n", byte, static_cast<unsigned>(character));
        entries += line;
        // A bfchar block may hold at most 100 entries. The 224 codes from 32 to 255 therefore need
        // up to three blocks, the last one written by the flush after the loop.
        if (++count == 100)
            flush();
    }
    flush();
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// The code points of a UTF-16 text, into `points` (its room kept between
// texts).
void ToCodePoints(std::u16string_view text, std::u32string& points)
{
    // At most one code point a unit: written in place, then cut to length.
    points.resize(text.size());
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate counts only with a low one right after it; a lone surrogate is kept as
        // a code point of its own. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        points[count++] = c;
    }
    points.resize(count);
}
}  // namespace

// Returns the id of the new font, or 0 for a number outside the table or when the font can't be
// made.
int32_t Document::AddStandardFont(int32_t which)
{
    if (which < 0 || which >= static_cast<int32_t>(kStandardFonts.size()))
        return 0;
    const StandardFont& standard = kStandardFonts[static_cast<size_t>(which)];
    if (output_.pdfaMode != 0) {
        // Archival files embed every font: the installed twin of the standard face.
        const auto file = ResolveFontFile(standard.family, standard.bold, standard.italic);
        return file ? AddFontFile(file->path, file->index, file->type1) : 0;
    }
    // Built before the Try block because MuPDF reports errors by longjmp, which would skip the
    // destructor of a string living inside it. Left empty when the map isn't needed or the
    // document already has it.
    const std::string toUnicode =
        standard.symbolic || winAnsiToUnicode_ != nullptr ? std::string() : WinAnsiToUnicodeMap();
    FontEntry entry;
    entry.symbolic = standard.symbolic;
    if (!mu_.Try([&] {
            entry.face = fz_new_base14_font(ctx_, standard.name);
            // One ToUnicode stream serves all simple fonts of the document: the first that needs
            // it adds it, and later ones, here or in AddFontFile, refer to it.
            if (!standard.symbolic && winAnsiToUnicode_ == nullptr) {
                fz_buffer* buffer = fz_new_buffer_from_copied_data(
                    ctx_, reinterpret_cast<const unsigned char*>(toUnicode.data()), toUnicode.size());
                fz_try(ctx_) { winAnsiToUnicode_ = pdf_add_stream(ctx_, pdf_, buffer, nullptr, 0); }
                fz_always(ctx_) { fz_drop_buffer(ctx_, buffer); }
                fz_catch(ctx_) { fz_rethrow(ctx_); }
            }
            pdf_obj* font = pdf_new_dict(ctx_, pdf_, 5);
            fz_try(ctx_)
            {
                pdf_dict_put(ctx_, font, PDF_NAME(Type), PDF_NAME(Font));
                pdf_dict_put(ctx_, font, PDF_NAME(Subtype), PDF_NAME(Type1));
                pdf_dict_put_name(ctx_, font, PDF_NAME(BaseFont), standard.name);
                if (!standard.symbolic) {
                    pdf_dict_put(ctx_, font, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
                    pdf_dict_put(ctx_, font, PDF_NAME(ToUnicode), winAnsiToUnicode_);
                }
                entry.ref = pdf_add_object(ctx_, pdf_, font);
            }
            // The document's object table holds its own reference to the dictionary, so the local
            // one is released on success and failure alike.
            fz_always(ctx_) { pdf_drop_obj(ctx_, font); }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        })) {
        // The face may be loaded already when a later step throws; if loading itself failed it is
        // null, which MuPDF's drop functions accept.
        fz_drop_font(ctx_, entry.face);
        return 0;
    }
    const int32_t id = ids_.Next();
    fonts_.emplace(id, std::move(entry));
    return id;
}

// Returns a new id even for a file already in use, or 0 when the face can't be loaded or added.
// Fonts of type1 are written with one-byte codes, others with two-byte glyph ids.
int32_t Document::AddFontFile(const std::string& path, int index, bool type1)
{
    // The same face file under another name (a style or code page suffix,
    // another set of characters) is the same font of the document.
    const auto key = std::make_tuple(path, index, type1);
    if (const auto known = fontFiles_.find(key); known != fontFiles_.end())
        return ShareFont(known->second);
    // Comes after the search for a known file, so a measuring instance shares its faces too.
    if (output_.measureOnly)
        return AddMeasuringFont(path, index, type1);
    const std::string toUnicode = type1 && winAnsiToUnicode_ == nullptr ? WinAnsiToUnicodeMap() : std::string();
    FontEntry entry;
    entry.cid = !type1;
    if (!mu_.Try([&] {
            entry.face = NewFaceFromFile(ctx_, path.c_str(), index);
            if (!type1) {
                // Two-byte glyph ids; MuPDF embeds the whole file with widths
                // and a ToUnicode map.
                entry.ref = pdf_add_cid_font(ctx_, pdf_, entry.face);
                // Leaves only the lambda, which counts as success; the simple font steps below are
                // for type1 alone.
                return;
            }
            if (winAnsiToUnicode_ == nullptr) {
                fz_buffer* buffer = fz_new_buffer_from_copied_data(
                    ctx_, reinterpret_cast<const unsigned char*>(toUnicode.data()), toUnicode.size());
                fz_try(ctx_) { winAnsiToUnicode_ = pdf_add_stream(ctx_, pdf_, buffer, nullptr, 0); }
                fz_always(ctx_) { fz_drop_buffer(ctx_, buffer); }
                fz_catch(ctx_) { fz_rethrow(ctx_); }
            }
            entry.ref = pdf_add_simple_font(ctx_, pdf_, entry.face, PDF_SIMPLE_ENCODING_LATIN);
            pdf_dict_put(ctx_, entry.ref, PDF_NAME(ToUnicode), winAnsiToUnicode_);
        })) {
        fz_drop_font(ctx_, entry.face);
        return 0;
    }
    // These steps need the finished font object and have to come before the entry is moved into
    // the table.
    if (!type1) {
        ReplaceToUnicode(entry);
        KeepForSubsetting(entry, path, index);
        entry.shaper = platform::TextShaper::Open(path, index);
    }
    const int32_t id = ids_.Next();
    fonts_.emplace(id, std::move(entry));
    // Recorded only after everything succeeded, so a failed file is tried afresh the next time.
    fontFiles_.emplace(key, id);
    return id;
}

// A face for widths alone: no font dictionary, widths array, character map
// or subset, which a measuring instance never writes.
int32_t Document::AddMeasuringFont(const std::string& path, int index, bool type1)
{
    // The entry gets no font object, so it can serve TextWidth but has nothing a page could refer
    // to.
    FontEntry entry;
    entry.cid = !type1;
    if (!mu_.Try([&] { entry.face = NewFaceFromFile(ctx_, path.c_str(), index); })) {
        fz_drop_font(ctx_, entry.face);
        return 0;
    }
    if (!type1)
        entry.shaper = platform::TextShaper::Open(path, index);
    const int32_t id = ids_.Next();
    fonts_.emplace(id, std::move(entry));
    // The same key as in AddFontFile, so that a second request for this face ends in ShareFont.
    fontFiles_.emplace(std::make_tuple(path, index, type1), id);
    return id;
}

// Another id for a font of the document, with kerning pairs of its own.
int32_t Document::ShareFont(int32_t id)
{
    // Throws for an unknown id; the ids passed by AddFontFile come from its table of files.
    const FontEntry& original = fonts_.at(id);
    FontEntry entry;
    // Each entry owns a reference to the face and to the font object, so two ids can be released
    // independently. A measuring font has no object, and keeping null is harmless.
    entry.face = fz_keep_font(ctx_, original.face);
    entry.ref = pdf_keep_obj(ctx_, original.ref);
    entry.cid = original.cid;
    entry.symbolic = original.symbolic;
    // The pointer is copied, not the record: glyphs drawn under either id are noted in the same
    // place, as they belong to one embedded file.
    entry.embedded = original.embedded;
    // The new id starts with the glyphs looked up so far; from here on the two caches grow apart.
    entry.glyphs = original.glyphs;
    entry.shaper = original.shaper;
    entry.latinGlyphs = original.latinGlyphs;
    entry.latinKnown = original.latinKnown;
    const int32_t shared = ids_.Next();
    fonts_.emplace(shared, std::move(entry));
    return shared;
}

// MuPDF writes the map of a two-byte font with each character's code point,
// which is wrong past the Basic Multilingual Plane: ours takes its place.
void Document::ReplaceToUnicode(const FontEntry& entry)
{
    const std::string map = GlyphUnicodeMap(ctx_, entry.face);
    // Without a map of ours the one MuPDF wrote stays in place.
    if (map.empty())
        return;
    // The outcome is deliberately not passed on: a failure here does not keep the font from being
    // added.
    mu_.Try([&] {
        fz_buffer* buffer =
            fz_new_buffer_from_copied_data(ctx_, reinterpret_cast<const unsigned char*>(map.data()), map.size());
        pdf_obj* added = nullptr;
        // Assigned inside fz_try and dropped in fz_always, so it must survive a longjmp.
        fz_var(added);
        fz_try(ctx_)
        {
            // This reference is borrowed from the dictionary and must not be dropped. An existing
            // stream is rewritten in place, which leaves the reference to it valid; otherwise a
            // new stream is attached.
            pdf_obj* existing = pdf_dict_get(ctx_, entry.ref, PDF_NAME(ToUnicode));
            if (pdf_is_stream(ctx_, existing)) {
                pdf_update_stream(ctx_, pdf_, existing, buffer, 0);
            } else {
                added = pdf_add_stream(ctx_, pdf_, buffer, nullptr, 0);
                pdf_dict_put(ctx_, entry.ref, PDF_NAME(ToUnicode), added);
            }
        }
        fz_always(ctx_)
        {
            pdf_drop_obj(ctx_, added);
            fz_drop_buffer(ctx_, buffer);
        }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
}

int32_t Document::SelectFont(int32_t id)
{
    // An unknown id returns 0 and leaves the current selection as it was.
    if (fonts_.count(id) == 0)
        return 0;
    state_.font = id;
    return 1;
}

FontEntry* Document::SelectedFont()
{
    // Looked up anew on each call; the result is null when the selected id has no font.
    auto found = fonts_.find(state_.font);
    return found == fonts_.end() ? nullptr : &found->second;
}

int32_t Document::SetKerning(const std::u16string& pair, int32_t adjustment)
{
    FontEntry* font = SelectedFont();
    std::u32string points;
    ToCodePoints(pair, points);
    // The pair is counted in code points, not UTF-16 units: two characters beyond the Basic
    // Multilingual Plane take four units and are still a valid pair.
    if (font == nullptr || points.size() != 2)
        return 0;
    font->kerning[{points[0], points[1]}] = adjustment;
    // Remembered texts are matched by font and by whether kerning applies, not by the values of
    // the pairs, so their stored adjustments and widths would be stale after this change.
    for (DrawnText& drawn : drawnTexts_)
        drawn.used = false;
    return 1;
}

void EmbeddedFace::NoteNew(unsigned glyph, char32_t character, double advance)
{
    // The flags are indexed by glyph id and grow only as far as the highest glyph met.
    if (glyph >= noted.size())
        noted.resize(glyph + 1, false);
    noted[glyph] = true;
    // The first character that drew a glyph stays with it; another character sharing the glyph
    // does not replace it.
    drawn.try_emplace(glyph, Drawn{character, advance});
}

std::pair<int, double> Document::LookUpGlyph(FontEntry& font, char32_t character)
{
    const bool latin = character < font.latinGlyphs.size();
    std::pair<int, double> found;
    if (const auto known = font.glyphs.find(character); known != font.glyphs.end()) {
        found = known->second;
    } else {
        // These values stand if MuPDF throws before setting them: glyph 0 without width. The
        // result is cached like any other, so a failing character is not tried again.
        int glyph = 0;
        double advance = 0;
        mu_.Try([&] {
            glyph = fz_encode_character(ctx_, font.face, static_cast<int>(character));
            advance = fz_advance_glyph(ctx_, font.face, glyph, 0);
        });
        found = font.glyphs.emplace(character, std::make_pair(glyph, advance)).first->second;
    }
    // Low code points are also kept in an array, with a bit marking the filled entries, so that
    // they can be found by index instead of through the map.
    if (latin) {
        font.latinGlyphs[character] = found;
        font.latinKnown.set(character);
    }
    return found;
}

// The codes of the text in the font's encoding, a byte each or two (high
// byte first), appended to `operand` when drawing, escaped as a literal
// string's bytes: a text drawn again is copied as it is. Also the text's
// width in ems (without spacing); and, when kerning is on, the adjustment
// after each character in thousandths of the size (`kerns` left empty when
// no pair applies).
void Document::EncodeText(FontEntry& font, std::u32string_view text, double& width, std::vector<double>& kerns,
                          std::string* operand)
{
    width = 0;
    kerns.clear();
    const bool drawing = operand != nullptr;
    // The codes go straight into place, in room for each byte escaped.
    char* codes = nullptr;
    if (drawing) {
        const size_t at = operand->size();
        // The largest size possible: two bytes for a two-byte font, one otherwise, each perhaps
        // doubled by an escape. Ten characters of a two-byte font reserve 40 bytes; the surplus is
        // cut off at the end.
        operand->resize(at + text.size() * (font.cid ? 4 : 2));
        codes = operand->data() + at;
    }
    const std::u16string& winAnsi = WinAnsiCharacters();
    std::string bytes;
    // Everything here keeps one byte for each character, so that bytes[i] belongs to text[i]. A
    // character past 0xFFFF would take two units and is replaced by '#', and the final resize
    // fills up a shorter result.
    if (!font.cid && !font.symbolic) {
        std::u16string utf16;
        for (char32_t c : text)
            utf16.push_back(c < 0x10000 ? static_cast<char16_t>(c) : u'#');
        bytes = platform::Utf16ToCodePage(utf16, kWinAnsi).text;
        bytes.resize(text.size(), '#');
    }
    // Glyphs are noted only when really drawn; measuring a text must not add to them.
    EmbeddedFace* noted = drawing ? font.embedded.get() : nullptr;
    const bool kerning = state_.kerning && !font.kerning.empty();
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t shown = text[i];
        if (font.cid) {
            const auto [glyph, advance] = Glyph(font, shown);
            if (drawing) {
                // Glyph 0x0123 is written as the bytes 01 and 23.
                const char code[2] = {static_cast<char>(glyph >> 8), static_cast<char>(glyph)};
                codes = WriteLiteralBytes(codes, std::string_view(code, 2));
            }
            if (noted != nullptr)
                noted->Note(static_cast<unsigned>(glyph), shown, advance);
            width += advance;
        } else {
            // A symbolic font takes the low byte as it is, so 0xF0B7 becomes code 0xB7.
            const unsigned byte = font.symbolic ? (shown & 0xFF) : static_cast<unsigned char>(bytes[i]);
            // The width has to be that of the character the byte shows, which differs from the
            // requested one after a substitution.
            if (!font.symbolic)
                shown = winAnsi[byte];
            if (drawing) {
                const char code = static_cast<char>(byte);
                codes = WriteLiteralBytes(codes, std::string_view(&code, 1));
            }
            if (noted != nullptr) {
                const auto [glyph, advance] = Glyph(font, text[i]);
                noted->Note(static_cast<unsigned>(glyph), text[i], advance);
            }
            width += Glyph(font, shown).second;
        }
        if (kerning && i + 1 < text.size()) {
            // Pairs are looked up by the characters asked for, before any substitution.
            auto pair = font.kerning.find({text[i], text[i + 1]});
            if (pair != font.kerning.end() && pair->second != 0) {
                if (kerns.empty())
                    kerns.assign(text.size(), 0.0);
                kerns[i] = pair->second;
                // The TJ operator subtracts its numbers, so a positive adjustment pulls the next
                // character closer: 80 narrows the text by 0.08 em.
                width -= pair->second / 1000.0;
            }
        }
    }
    // The write pointer marks the end of the codes. It stays valid because the string is not
    // resized during the loop.
    if (drawing)
        operand->resize(static_cast<size_t>(codes - operand->data()));
}

double Document::TextWidth(std::u16string_view text)
{
    FontEntry* font = SelectedFont();
    if (font == nullptr)
        return 0;
    ToCodePoints(text, textScratch_.points);
    double width = 0;
    // Spacing is added once for each code shown, so a shaped text counts its glyphs rather than
    // its characters.
    size_t codes = textScratch_.points.size();
    if (ShapesText(*font, textScratch_.points)) {
        width = ShapeText(*font, textScratch_.points);
        codes = textScratch_.shaped.size();
    } else if (const std::vector<FontRun> runs = FontRuns(state_.font, *font, textScratch_.points);
               !runs.empty()) {
        width = EncodeRuns(runs, textScratch_.points, nullptr);
    } else {
        EncodeText(*font, textScratch_.points, width, textScratch_.kerns, nullptr);
    }
    const double spacing = state_.characterSpacing * static_cast<double>(codes);
    // A text of 2.5 ems and five codes at size 12 with spacing 0.5 measures 2.5 * 12 + 2.5 = 32.5,
    // and half of that at a scaling of 50. Mirrored text, with a negative scaling, still has a
    // positive width.
    return (width * state_.textSize + spacing) * std::abs(state_.scaling) / 100.0;
}

int32_t Document::DrawText(double x, double y, std::u16string_view text, double angle)
{
    FontEntry* font = SelectedFont();
    if (font == nullptr || selectedPage_ < 1)
        return 0;
    std::u32string& points = textScratch_.points;
    if (drawnTexts_.empty())
        drawnTexts_.resize(kDrawnTextSlots);
    const bool kerning = state_.kerning && !font->kerning.empty();
    // The mask picks a valid slot evenly only if the number of slots is a power of two. Different
    // texts may fall on the same slot, where the newer replaces the older.
    DrawnText& memo = drawnTexts_[(std::hash<std::u16string_view>()(text) ^ static_cast<size_t>(state_.font)) &
                                  (kDrawnTextSlots - 1)];
    // Size, spacing and scaling are not compared, because the memo holds only codes and a width in
    // ems, which don't depend on them.
    const bool known = memo.used && memo.font == state_.font && memo.kerning == kerning && memo.text == text;
    bool shaped = false;
    std::vector<FontRun> runs;
    double ems = memo.ems;
    size_t codes = memo.codes;
    if (!known) {
        ToCodePoints(text, points);
        codes = points.size();
        shaped = ShapesText(*font, points);
        if (!shaped)
            runs = FontRuns(state_.font, *font, points);
    }
    const bool pieces = !runs.empty();
    if (shaped) {
        ems = ShapeText(*font, points);
        codes = textScratch_.shaped.size();
    } else if (pieces) {
        // This first pass only measures, since alignment needs the width before anything is
        // written; the runs are written by a second pass below.
        ems = EncodeRuns(runs, points, nullptr);
    } else if (!known) {
        // Marked unused until every field is filled, so that an exception on the way can't leave a
        // half-written slot that looks valid.
        memo.used = false;
        // EncodeText appends, so the codes of the slot's former text have to go first.
        memo.operand.clear();
        EncodeText(*font, points, ems, memo.kerns, &memo.operand);
        memo.text.assign(text);
        memo.font = state_.font;
        memo.kerning = kerning;
        memo.codes = codes;
        memo.ems = ems;
        memo.used = true;
    }
    const std::string& operand = memo.operand;
    const std::vector<double>& kerns = memo.kerns;
    const double width = (ems * state_.textSize + state_.characterSpacing * static_cast<double>(codes)) *
                         std::abs(state_.scaling) / 100.0;

    double cosine = 1, sine = 0;
    if (angle != 0) {
        const double radians = angle * std::numbers::pi / 180.0;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    double px = PdfX(x), py = PdfY(y);
    const double shift = state_.align == 1 ? width / 2 : (state_.align == 2 ? width : 0.0);
    // The shift runs along the writing direction, not the page: centred text 100 wide at 90
    // degrees starts 50 lower, with its horizontal position unchanged.
    px -= shift * cosine;
    py -= shift * sine;

    ApplyFill(state_.text);
    const std::string& fontName = PageResourceName("Font", "F", state_.font, font->ref);
    ContentStream& stream = Stream();
    stream.Op("BT").Name(fontName).Num(state_.textSize).Op("Tf");
    if (state_.characterSpacing != 0)
        stream.Num(state_.characterSpacing).Op("Tc");
    if (state_.scaling != 100)
        stream.Num(state_.scaling).Op("Tz");
    // Each text has a BT of its own, whose text matrix starts as the
    // identity: an upright text only moves it.
    if (cosine == 1 && sine == 0)
        stream.Num(px).Num(py).Op("Td");
    else
        stream.Num(cosine).Num(sine).Num(-sine).Num(cosine).Num(px).Num(py).Op("Tm");
    if (shaped)
        WriteShapedGlyphs(stream, *font, points);
    else if (pieces)
        EncodeRuns(runs, points, &stream);
    else
        WriteTextOperator(stream, operand, kerns, font->cid ? 2 : 1);
    stream.Op("ET");
    // Drawn after ET because paths can't be built inside a text object. A negative scaling runs
    // the text backwards, so the underline gets a negative width.
    if (state_.underline != 0)
        DrawUnderline(px, py, state_.scaling < 0 ? -width : width, angle);
    return 1;
}

// The escaped codes shown whole, or, with kerning, in pieces between the
// adjustments that apply.
void Document::WriteTextOperator(ContentStream& stream, std::string_view codes, const std::vector<double>& kerns,
                                 size_t bytesPerCode)
{
    if (kerns.empty()) {
        stream.Raw("(").Raw(codes).Op(") Tj");
        return;
    }
    stream.Raw("[(");
    // `at` is the end of the codes passed over, `from` the start of those not yet written.
    size_t at = 0, from = 0;
    // The last character has nothing after it to adjust against; its codes go out with the
    // remainder after the loop.
    for (size_t i = 0; i + 1 < kerns.size(); ++i) {
        // An escaped byte is two characters.
        for (size_t byte = 0; byte < bytesPerCode; ++byte)
            at += codes[at] == '\\' ? 2 : 1;
        if (kerns[i] == 0)
            continue;
        // One-byte codes AVA with adjustments 80, 0, 0 give [(A) 80 (VA)] TJ: the piece is closed,
        // the number written and the next string opened.
        stream.Raw(codes.substr(from, at - from)).Raw(") ").Num(kerns[i]).Raw("(");
        from = at;
    }
    stream.Raw(codes.substr(from)).Op(")] TJ");
}

// Underlines a drawn text; x and y are its start on the baseline in PDF space.
void Document::DrawUnderline(double x, double y, double width, double angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // Size 12 gives a line of 0.6; size 8 would give 0.4 and is raised to 0.5.
    const double thickness = std::max(0.5, state_.textSize * 0.05);
    const double distance = state_.underlineDistanceSet ? state_.underlineDistance : state_.textSize * 0.12;
    ContentStream& stream = Stream();
    // The stroke colour, line width and dash set below last only until the matching Q, so later
    // drawing is unaffected.
    stream.Op("q");
    stream.Op(ColourOperator(state_.underlineColourSet ? state_.underlineColour : state_.text, true));
    stream.Num(thickness).Op("w");
    // Without a positive gap the gaps are as long as the dashes.
    if (state_.underlineDash > 0)
        stream.Raw("[").Num(state_.underlineDash).Num(state_.underlineGap > 0 ? state_.underlineGap
                                                                              : state_.underlineDash)
            .Op("] 0 d");
    const int lines = state_.underline == 2 ? 2 : 1;
    for (int line = 0; line < lines; ++line) {
        // The second line of a double underline lies two thicknesses further, leaving one
        // thickness clear between them: at size 12, by default, 1.44 and 2.64 from the baseline.
        const double offset = distance + line * thickness * 2;
        // Below the baseline is to the right of the writing direction.
        const double ox = offset * sine, oy = -offset * cosine;
        stream.Num(x + ox).Num(y + oy).Op("m").Num(x + ox + width * cosine).Num(y + oy + width * sine).Op("l S");
    }
    stream.Op("Q");
}

}  // namespace pdfmodule
