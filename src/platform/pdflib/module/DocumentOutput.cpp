// Document information, viewer settings and writing a document out.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pdflib/module/Document.h"
#include "platform/text/Utf.h"

namespace pdfmodule {

namespace {
// Makes text fit for the elements of the XMP packet. Working one character at a time means the
// ampersands it writes are not escaped again: "a&b" becomes "a&amp;b". Bytes of multi-byte UTF-8
// characters match no case and pass through.
std::string EscapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Copies the text, because the pointer MuPDF returns belongs to the object. A missing entry gives
// an empty string, which ArchivalMetadata takes as a sign to leave the property out.
std::string InfoText(fz_context* ctx, pdf_obj* info, pdf_obj* key)
{
    const char* text = pdf_dict_get_text_string(ctx, info, key);
    return text != nullptr ? text : "";
}

// The XMP packet an archival file carries beside its information dictionary.
std::string ArchivalMetadata(int part, const std::string& title, const std::string& author,
                             const std::string& creator, const std::string& producer, const std::string& created)
{
    // The begin attribute holds the UTF-8 byte order mark, which tells readers the packet's
    // encoding. The first description states the PDF/A part with conformance level B.
    std::string xmp =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" pdfaid:part=\"" +
        std::to_string(part) + "\" pdfaid:conformance=\"B\"/>\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    // Title is a language alternative and author an ordered list, as XMP defines these two
    // properties, so each needs its own container rather than plain text.
    if (!title.empty())
        xmp += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + EscapeXml(title) +
               "</rdf:li></rdf:Alt></dc:title>\n";
    if (!author.empty())
        xmp += "<dc:creator><rdf:Seq><rdf:li>" + EscapeXml(author) + "</rdf:li></rdf:Seq></dc:creator>\n";
    xmp += "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
           "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
    if (!creator.empty())
        xmp += "<xmp:CreatorTool>" + EscapeXml(creator) + "</xmp:CreatorTool>\n";
    if (!producer.empty())
        xmp += "<pdf:Producer>" + EscapeXml(producer) + "</pdf:Producer>\n";
    // Creation and modification carry the same moment, matching the two dates that PrepareArchival
    // puts in the information dictionary. The date needs no escaping, as it holds only digits and
    // punctuation.
    xmp += "<xmp:CreateDate>" + created + "</xmp:CreateDate>\n<xmp:ModifyDate>" + created + "</xmp:ModifyDate>\n";
    xmp += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n";
    return xmp;
}

// The moment an archival file is written, as its information dictionary and
// its XMP packet give it (the same moment in both, as PDF/A wants);
// SOURCE_DATE_EPOCH fixes it for reproducible files.
struct ArchivalDate {
    std::string info;  // D:YYYYMMDDHHmmSS+00'00'
    std::string xmp;   // YYYY-MM-DDTHH:mm:SS+00:00
};

// Reads the time once and formats it twice, so the two forms can't differ by a second. Time 0
// gives D:19700101000000+00'00' and 1970-01-01T00:00:00+00:00.
ArchivalDate ArchivalDateNow()
{
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long fixed = std::strtoll(epoch, &end, 10);
        // The variable counts only if the whole of it is a number that isn't negative.
        // "1700000000" is used; an empty value, "12ab" or "-5" is ignored and the clock's time
        // stands.
        if (end != epoch && *end == '\0' && fixed >= 0)
            now = static_cast<std::time_t>(fixed);
    }
    std::tm utc{};
    // Both formats end in a fixed zero offset, so the time has to be broken down as UTC and not as
    // local time.
    gmtime_r(&now, &utc);
    char info[32];
    char xmp[32];
    std::strftime(info, sizeof info, "D:%Y%m%d%H%M%S+00'00'", &utc);
    std::strftime(xmp, sizeof xmp, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return {info, xmp};
}

// The sRGB profile of the output intent, from the system's profiles.
std::string SrgbProfile()
{
    static constexpr const char* kPaths[] = {"/usr/share/color/icc/sRGB.icc",
                                             "/usr/share/color/icc/ghostscript/srgb.icc",
                                             "/usr/share/color/icc/colord/sRGB.icc"};
    // The first file that opens is read whole, in binary. An empty result means none was found,
    // and PrepareArchival then skips the output intent.
    for (const char* path : kPaths) {
        std::ifstream in(path, std::ios::binary);
        if (in)
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return {};
}

// Adds a stream object with the given dictionary and returns a reference the caller owns. The data
// is copied, so the source string may go away afterwards. The caller's reference to dict isn't
// consumed; PrepareArchival drops its own.
pdf_obj* AddBufferStream(fz_context* ctx, pdf_document* pdf, const unsigned char* data, size_t length, pdf_obj* dict)
{
    fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, data, length);
    pdf_obj* ref = nullptr;
    // The final 0 marks the data as not yet compressed. The local buffer reference is released on
    // success and failure alike.
    fz_try(ctx) { ref = pdf_add_stream(ctx, pdf, buffer, dict, 0); }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return ref;
}
}  // namespace

// Gives the trailer's information dictionary, created as an indirect object when missing. The
// result is borrowed, and the call belongs inside a mu_.Try.
pdf_obj* Document::Info()
{
    pdf_obj* trailer = pdf_trailer(ctx_, pdf_);
    pdf_obj* info = pdf_dict_get(ctx_, trailer, PDF_NAME(Info));
    if (!pdf_is_dict(ctx_, info)) {
        pdf_dict_put_drop(ctx_, trailer, PDF_NAME(Info), pdf_add_new_dict(ctx_, pdf_, 6));
        info = pdf_dict_get(ctx_, trailer, PDF_NAME(Info));
    }
    return info;
}

// Sets one entry of the information dictionary, replacing an earlier value. The key is used as it
// is, so custom names work too; only an empty key is refused. Titles and authors set here are what
// PrepareArchival later copies into the XMP packet.
int32_t Document::SetInformation(const std::string& key, const std::u16string& text)
{
    if (key.empty())
        return 0;
    const std::string utf8 = platform::Utf16ToUtf8(text);
    return mu_.Try([&] { pdf_dict_puts_drop(ctx_, Info(), key.c_str(), pdf_new_text_string(ctx_, utf8.c_str())); })
               ? 1
               : 0;
}

int32_t Document::SetViewerPreference(int32_t option, int32_t value)
{
    // Option 14: the duplex mode the print dialog starts with.
    static constexpr const char* kDuplex[] = {"Simplex", "DuplexFlipShortEdge", "DuplexFlipLongEdge"};
    // The value picks from the table: 0 is Simplex, 1 flips on the short edge and 2 on the long
    // edge. Other options and values return 0 and leave the document unchanged.
    if (option != 14 || value < 0 || value > 2)
        return 0;
    return mu_.Try([&] {
        pdf_obj* catalog = Catalog();
        pdf_obj* preferences = pdf_dict_gets(ctx_, catalog, "ViewerPreferences");
        if (!pdf_is_dict(ctx_, preferences))
            preferences = pdf_dict_puts_dict(ctx_, catalog, "ViewerPreferences", 2);
        pdf_dict_puts_drop(ctx_, preferences, "Duplex", pdf_new_name(ctx_, kDuplex[value]));
    }) ? 1 : 0;
}

// The layout is an index into the table, from 0 for SinglePage to 5 for TwoPageRight. Anything
// else returns 0 and keeps the layout already set.
int32_t Document::SetPageLayout(int32_t layout)
{
    static constexpr const char* kLayouts[] = {"SinglePage", "OneColumn", "TwoColumnLeft", "TwoColumnRight",
                                               "TwoPageLeft", "TwoPageRight"};
    if (layout < 0 || layout >= static_cast<int32_t>(std::size(kLayouts)))
        return 0;
    return mu_.Try([&] { pdf_dict_puts_drop(ctx_, Catalog(), "PageLayout", pdf_new_name(ctx_, kLayouts[layout])); }) ? 1 : 0;
}

// Writes what an archival file needs beyond its content: the XMP packet and
// an sRGB output intent. Fonts are embedded when they are added, and written
// as subsets like in any other file.
class DocumentOutput {
public:
    // Works in two guarded steps: the first stamps the dates and reads the information dictionary,
    // the second attaches what is built from it. The strings are assembled between them, outside
    // MuPDF's error handling. Must run before the document is written.
    static bool PrepareArchival(Document& document)
    {
        fz_context* ctx = document.ctx_;
        pdf_document* pdf = document.pdf_;
        // The mode is non-zero whenever this is called; 200 and above select PDF/A part 2, lower
        // values part 1.
        const int part = document.output_.pdfaMode >= 200 ? 2 : 1;
        std::string title, author, creator, producer;
        const ArchivalDate date = ArchivalDateNow();
        if (!document.mu_.Try([&] {
                pdf_obj* info = document.Info();
                // Both dates are overwritten at each save, so the dictionary agrees with the
                // packet built below from the same ArchivalDate.
                pdf_dict_put_text_string(ctx, info, PDF_NAME(CreationDate), date.info.c_str());
                pdf_dict_put_text_string(ctx, info, PDF_NAME(ModDate), date.info.c_str());
                title = InfoText(ctx, info, PDF_NAME(Title));
                author = InfoText(ctx, info, PDF_NAME(Author));
                creator = InfoText(ctx, info, PDF_NAME(Creator));
                producer = InfoText(ctx, info, PDF_NAME(Producer));
            }))
            return false;
        const std::string xmp = ArchivalMetadata(part, title, author, creator, producer, date.xmp);
        // Without an installed sRGB profile the file has no output intent.
        const std::string profile = SrgbProfile();
        return document.mu_.Try([&] {
            pdf_obj* catalog = document.Catalog();
            pdf_obj* dict = pdf_new_dict(ctx, pdf, 2);
            fz_try(ctx)
            {
                pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Metadata));
                pdf_dict_put(ctx, dict, PDF_NAME(Subtype), PDF_NAME(XML));
                // Putting the entry replaces the packet of an earlier save, so saving again
                // doesn't leave the catalog pointing at old metadata.
                pdf_dict_put_drop(ctx, catalog, PDF_NAME(Metadata),
                                  AddBufferStream(ctx, pdf, reinterpret_cast<const unsigned char*>(xmp.data()),
                                                  xmp.size(), dict));
            }
            fz_always(ctx) { pdf_drop_obj(ctx, dict); }
            fz_catch(ctx) { fz_rethrow(ctx); }
            // An output intent that came with the file or from an earlier save is kept, so
            // repeated saves add no second one. Both returns sit outside any fz_try block, since
            // leaving one by return would upset MuPDF's exception stack.
            if (pdf_dict_get(ctx, catalog, PDF_NAME(OutputIntents)) != nullptr)
                return;
            if (profile.empty())
                return;
            pdf_obj* profileDict = pdf_new_dict(ctx, pdf, 1);
            pdf_obj* intent = nullptr;
            // intent is set inside the try and dropped in fz_always, so it must survive a longjmp.
            fz_var(intent);
            fz_try(ctx)
            {
                // N is the number of colour components in the profile, 3 for RGB.
                pdf_dict_put_int(ctx, profileDict, PDF_NAME(N), 3);
                intent = pdf_new_dict(ctx, pdf, 4);
                pdf_dict_put(ctx, intent, PDF_NAME(Type), PDF_NAME(OutputIntent));
                pdf_dict_put_name(ctx, intent, PDF_NAME(S), "GTS_PDFA1");
                pdf_dict_put_text_string(ctx, intent, PDF_NAME(Info), "sRGB IEC61966-2.1");
                pdf_dict_put_text_string(ctx, intent, PDF_NAME(OutputConditionIdentifier), "sRGB");
                pdf_dict_put_drop(ctx, intent, PDF_NAME(DestOutputProfile),
                                  AddBufferStream(ctx, pdf, reinterpret_cast<const unsigned char*>(profile.data()),
                                                  profile.size(), profileDict));
                pdf_obj* intents = pdf_dict_put_array(ctx, catalog, PDF_NAME(OutputIntents), 1);
                pdf_array_push(ctx, intents, intent);
            }
            fz_always(ctx)
            {
                pdf_drop_obj(ctx, intent);
                pdf_drop_obj(ctx, profileDict);
            }
            fz_catch(ctx) { fz_rethrow(ctx); }
        });
    }

    // Turns the output settings into MuPDF's write options, starting from its defaults so that
    // fields not named here keep sensible values.
    static pdf_write_options Options(const Document& document)
    {
        const OutputSettings& output = document.output_;
        pdf_write_options options = pdf_default_write_options;
        options.do_compress = output.compressContent ? 1 : 0;
        options.do_compress_fonts = output.compressFonts ? 1 : 0;
        options.do_compress_images = output.compressImages ? 1 : 0;
        // Archival files are never encrypted.
        if (output.encryption != 0 && output.pdfaMode == 0) {
            options.do_encrypt = output.encryption;
            options.permissions = output.permissions;
            // Copying at most one byte less than the field leaves the zero from the default
            // options as the terminator. A password longer than that is cut.
            std::strncpy(options.opwd_utf8, output.ownerPassword.c_str(), sizeof options.opwd_utf8 - 1);
            std::strncpy(options.upwd_utf8, output.userPassword.c_str(), sizeof options.upwd_utf8 - 1);
        } else {
            // Set explicitly because the default options keep the encryption a loaded file already
            // had. Save also compares with this value to decide whether spilled pages can be used
            // directly.
            options.do_encrypt = PDF_ENCRYPT_NONE;
        }
        return options;
    }
};

// The order matters: settle pending work, add the archival objects, bring back spilled pages if
// needed, swap in the font subsets, write, then restore the whole fonts. Every early return comes
// before the subsets are written, so none of them leaves the fonts reduced. Returns 1 only if the
// file was written.
int32_t Document::Save(const std::string& path)
{
    mu_.ClearError();
    // MuPDF removes what is at the path before writing, an empty folder too.
    std::error_code error;
    // The error_code overload doesn't throw; a path that can't be examined counts as no folder.
    // Settle comes last, so a refused path leaves the document untouched.
    if (path.empty() || std::filesystem::is_directory(path, error) || !Settle())
        return 0;
    if (output_.pdfaMode != 0 && !DocumentOutput::PrepareArchival(*this))
        return 0;
    const pdf_write_options options = DocumentOutput::Options(*this);
    // Spilled pages are written from the spill file unless the file is to
    // be encrypted, which only MuPDF's writer does.
    const bool fromSpill = spilled_.count > 0 && options.do_encrypt == PDF_ENCRYPT_NONE;
    if (!fromSpill && !Unspill())
        return 0;
    // If the subsets fail, nothing is written, but the whole fonts are still restored below, since
    // some may already have been replaced.
    const bool saved = WriteFontSubsets() && (fromSpill ? SaveWithSpilled(path)
                                                        : mu_.Try([&] { pdf_save_document(ctx_, pdf_, path.c_str(), &options); }));
    // The document goes on with whole faces: more text may be drawn, its
    // pages taken into other documents or rendered.
    WriteWholeFonts();
    return saved ? 1 : 0;
}

// Follows the same steps as Save, but spilled pages are always brought back first because the
// whole document goes through MuPDF's writer. Any failure gives an empty vector.
std::vector<unsigned char> Document::SaveToMemory()
{
    if (!Settle() || !Unspill())
        return {};
    if (output_.pdfaMode != 0 && !DocumentOutput::PrepareArchival(*this))
        return {};
    const pdf_write_options options = DocumentOutput::Options(*this);
    fz_buffer* buffer = nullptr;
    const bool written = WriteFontSubsets() && mu_.Try([&] {
        // 64 KB is only the starting size; the buffer grows as output is written.
        buffer = fz_new_buffer(ctx_, 64 * 1024);
        fz_output* out = fz_new_output_with_buffer(ctx_, buffer);
        fz_try(ctx_)
        {
            pdf_write_document(ctx_, pdf_, out, &options);
            // Closing flushes what is still pending, so it must come before the drop and only
            // after a complete write.
            fz_close_output(ctx_, out);
        }
        fz_always(ctx_) { fz_drop_output(ctx_, out); }
        fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
    WriteWholeFonts();
    std::vector<unsigned char> bytes;
    if (written) {
        unsigned char* data = nullptr;
        // The storage pointer belongs to the buffer, so the bytes are copied out before the buffer
        // is dropped.
        const size_t length = fz_buffer_storage(ctx_, buffer, &data);
        bytes.assign(data, data + length);
    }
    // Reached on failure too; the pointer is null if the subsets failed before a buffer was made,
    // and dropping null does nothing.
    fz_drop_buffer(ctx_, buffer);
    return bytes;
}

}  // namespace pdfmodule
