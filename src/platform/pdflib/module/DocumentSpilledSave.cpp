// Writing a document some of whose objects are in its spill file: the file
// is ours, not MuPDF's writer's: the header, the spilled objects copied as
// they stand, the objects in memory, then the cross-reference table and the
// trailer.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/pdflib/module/Document.h"
#include "platform/pdflib/module/ObjectPrinter.h"

namespace pdfmodule {

namespace {
// Objects in memory are printed this many at a time.
constexpr int kObjectsPerBatch = 256;

bool WriteAllToFile(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

struct XrefEntry {
    uint64_t offset = 0;
    int generation = 0;
    bool used = false;
};

std::string XrefTable(const std::vector<XrefEntry>& entries)
{
    std::string table = "xref\n0 " + std::to_string(entries.size()) + "\n";
    table.reserve(table.size() + entries.size() * 20);
    char line[32];
    for (size_t i = 0; i < entries.size(); ++i) {
        const XrefEntry& entry = entries[i];
        if (i == 0)
            std::snprintf(line, sizeof line, "0000000000 65535 f\r\n");
        else if (entry.used)
            std::snprintf(line, sizeof line, "%010llu %05d n\r\n", static_cast<unsigned long long>(entry.offset),
                          entry.generation);
        else
            std::snprintf(line, sizeof line, "0000000000 %05d f\r\n", entry.generation);
        table += line;
    }
    return table;
}
}  // namespace

bool Document::SaveWithSpilled(const std::string& path)
{
    if (!spilled_.file.Flush())
        return false;
    int objects = 0, version = 17;
    if (!mu_.Try([&] {
            objects = pdf_xref_len(ctx_, pdf_);
            version = pdf_version(ctx_, pdf_);
        }))
        return false;
    std::vector<XrefEntry> entries(static_cast<size_t>(objects));
    char header[64];
    std::snprintf(header, sizeof header, "%%PDF-%d.%d\n%%\xC2\xB5\xC2\xB6\n\n", version / 10, version % 10);
    const uint64_t headerLength = std::char_traits<char>::length(header);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = WriteAllToFile(fd, header, headerLength) && spilled_.file.CopyTo(fd);
    for (size_t object = 1; object < entries.size(); ++object)
        if (spilled_.Holds(static_cast<int>(object)))
            entries[object] = {headerLength + spilled_.at[object] - 1, 0, true};
    uint64_t position = headerLength + spilled_.file.size();
    for (int first = 1; written && first < objects; first += kObjectsPerBatch) {
        const int last = std::min(objects, first + kObjectsPerBatch);
        fz_buffer* buffer = nullptr;
        written = mu_.Try([&] {
            buffer = fz_new_buffer(ctx_, 64 * 1024);
            fz_output* out = fz_new_output_with_buffer(ctx_, buffer);
            fz_try(ctx_)
            {
                for (int object = first; object < last; ++object) {
                    XrefEntry& entry = entries[static_cast<size_t>(object)];
                    if (entry.used)
                        continue;
                    const pdf_xref_entry* stored = pdf_get_xref_entry_no_null(ctx_, pdf_, object);
                    entry.generation = stored->gen;
                    if (stored->type != 'n' && stored->type != 'o')
                        continue;
                    entry.offset = position + fz_buffer_storage(ctx_, buffer, nullptr);
                    entry.used = true;
                    PrintIndirectObject(ctx_, pdf_, object, entry.generation, out, &output_);
                }
                fz_close_output(ctx_, out);
            }
            fz_always(ctx_) { fz_drop_output(ctx_, out); }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        });
        if (written) {
            unsigned char* data = nullptr;
            const size_t length = fz_buffer_storage(ctx_, buffer, &data);
            written = WriteAllToFile(fd, data, length);
            position += length;
        }
        fz_drop_buffer(ctx_, buffer);
    }
    std::string trailer;
    if (written) {
        trailer = XrefTable(entries) + "trailer\n";
        // A file identifier, as MuPDF's writer gives every file (archival
        // files must have one): a digest of where every object stands.
        unsigned char identifier[16];
        fz_md5 digest;
        fz_md5_init(&digest);
        fz_md5_update(&digest, reinterpret_cast<const unsigned char*>(trailer.data()), trailer.size());
        fz_md5_update_int64(&digest, static_cast<int64_t>(position));
        fz_md5_final(&digest, identifier);
        fz_buffer* buffer = nullptr;
        written = mu_.Try([&] {
            buffer = fz_new_buffer(ctx_, 256);
            fz_output* out = fz_new_output_with_buffer(ctx_, buffer);
            pdf_obj* dict = nullptr;
            fz_var(dict);
            fz_try(ctx_)
            {
                dict = pdf_copy_dict(ctx_, pdf_trailer(ctx_, pdf_));
                pdf_dict_put_int(ctx_, dict, PDF_NAME(Size), objects);
                pdf_dict_del(ctx_, dict, PDF_NAME(Prev));
                pdf_dict_del(ctx_, dict, PDF_NAME(XRefStm));
                pdf_dict_del(ctx_, dict, PDF_NAME(Encrypt));
                if (pdf_dict_get(ctx_, dict, PDF_NAME(ID)) == nullptr) {
                    pdf_obj* id = pdf_dict_put_array(ctx_, dict, PDF_NAME(ID), 2);
                    pdf_array_push_string(ctx_, id, reinterpret_cast<const char*>(identifier), sizeof identifier);
                    pdf_array_push_string(ctx_, id, reinterpret_cast<const char*>(identifier), sizeof identifier);
                }
                pdf_print_obj(ctx_, out, dict, 1, 0);
                fz_close_output(ctx_, out);
            }
            fz_always(ctx_)
            {
                pdf_drop_obj(ctx_, dict);
                fz_drop_output(ctx_, out);
            }
            fz_catch(ctx_) { fz_rethrow(ctx_); }
        });
        if (written) {
            unsigned char* data = nullptr;
            const size_t length = fz_buffer_storage(ctx_, buffer, &data);
            trailer.append(reinterpret_cast<const char*>(data), length);
            trailer += "\nstartxref\n" + std::to_string(position) + "\n%%EOF\n";
            written = WriteAllToFile(fd, trailer.data(), trailer.size());
        }
        fz_drop_buffer(ctx_, buffer);
    }
    written = close(fd) == 0 && written;
    if (!written)
        unlink(path.c_str());
    return written;
}

}  // namespace pdfmodule
