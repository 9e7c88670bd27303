/*
 * Writes one numbered object to an output, deciding for each stream whether to deflate its bytes
 * on the way. The printer loads the raw bytes and a copy of the dictionary, and the helpers choose
 * by dictionary keys alone. Changes go into that copy, so the document's own object stays as it
 * was.
 */
#include "platform/pdflib/module/ObjectPrinter.h"

namespace pdfmodule {

namespace {
// Tells a font program by its own dictionary, without looking for the font that refers to it: any
// one of the length keys or subtypes is enough.
bool IsFontProgram(fz_context* ctx, pdf_obj* dict)
{
    pdf_obj* subtype = pdf_dict_get(ctx, dict, PDF_NAME(Subtype));
    return pdf_dict_get(ctx, dict, PDF_NAME(Length1)) != nullptr ||
           pdf_dict_get(ctx, dict, PDF_NAME(Length2)) != nullptr ||
           pdf_dict_get(ctx, dict, PDF_NAME(Length3)) != nullptr || pdf_name_eq(ctx, subtype, PDF_NAME(Type1C)) ||
           pdf_name_eq(ctx, subtype, PDF_NAME(CIDFontType0C)) || pdf_name_eq(ctx, subtype, PDF_NAME(OpenType));
}

// As MuPDF's writer decides: streams not yet filtered, by kind; never the
// XMP packet, which readers look for in plain text.
bool CompressOnWriting(fz_context* ctx, pdf_obj* dict, const OutputSettings& settings)
{
    // A stream that already names a filter is left alone, since its stored bytes are encoded and
    // the caller would overwrite that entry.
    if (pdf_dict_get(ctx, dict, PDF_NAME(Filter)) != nullptr)
        return false;
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Type)), PDF_NAME(Metadata)))
        return false;
    if (pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Subtype)), PDF_NAME(Image)))
        return settings.compressImages;
    if (IsFontProgram(ctx, dict))
        return settings.compressFonts;
    return settings.compressContent;
}
}  // namespace

void PrintIndirectObject(fz_context* ctx, pdf_document* pdf, int object, int generation, fz_output* out,
                         const OutputSettings* settings)
{
    // Loaded before the try: if this throws, there is nothing to release yet.
    pdf_obj* obj = pdf_load_object(ctx, pdf, object);
    pdf_obj* dict = nullptr;
    fz_buffer* data = nullptr;
    unsigned char* deflated = nullptr;
    // These change inside the try, so fz_var keeps their values dependable for the cleanup after a
    // longjmp.
    fz_var(dict);
    fz_var(data);
    fz_var(deflated);
    fz_try(ctx)
    {
        fz_write_printf(ctx, out, "%d %d obj\n", object, generation);
        if (pdf_obj_num_is_stream(ctx, pdf, object)) {
            data = pdf_load_raw_stream_number(ctx, pdf, object);
            dict = pdf_copy_dict(ctx, obj);
            unsigned char* bytes = nullptr;
            size_t length = fz_buffer_storage(ctx, data, &bytes);
            if (settings != nullptr && CompressOnWriting(ctx, dict, *settings)) {
                deflated = fz_new_deflated_data(ctx, &length, bytes, length, FZ_DEFLATE_DEFAULT);
                bytes = deflated;
                pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
                // Parameters left from before would be applied to the new filter by a reader.
                pdf_dict_del(ctx, dict, PDF_NAME(DecodeParms));
            }
            // Set after compression, which updates length: 5000 bytes deflated to 1200 give a
            // Length of 1200.
            pdf_dict_put_int(ctx, dict, PDF_NAME(Length), static_cast<int64_t>(length));
            pdf_print_obj(ctx, out, dict, 1, 0);
            fz_write_string(ctx, out, "\nstream\n");
            fz_write_data(ctx, out, bytes, length);
            fz_write_string(ctx, out, "\nendstream");
        } else {
            pdf_print_obj(ctx, out, obj, 1, 0);
        }
        fz_write_string(ctx, out, "\nendobj\n");
    }
    fz_always(ctx)
    {
        // Runs on success and failure alike; whatever was not reached is still null, which these
        // calls accept.
        fz_free(ctx, deflated);
        fz_drop_buffer(ctx, data);
        pdf_drop_obj(ctx, dict);
        pdf_drop_obj(ctx, obj);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
}

}  // namespace pdfmodule
