// Writing a document some of whose objects are in its spill file: the file
// is ours, not MuPDF's writer's: the header, the spilled objects copied as
// they stand, the objects in memory, then the cross-reference table and the
// trailer.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pdflib/module/Document.h"
#include "platform/pdflib/module/ObjectPrinter.h"

namespace pdfmodule {

namespace {
// Objects in memory are printed this many at a time.
constexpr int kObjectsPerBatch = 256;

// One write call may take only part of the data, so the rest is offered again until none is left.
// On failure errno is left as write set it, for SaveWithSpilled to report.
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

// Where an object held in memory was written; spilled objects are found
// through the spill file's own offsets, so a long run keeps no entry of its
// own for them.
struct XrefEntry {
    int object = 0;
    int generation = 0;
    uint64_t offset = 0;
    // Stays false for an entry that holds no object; the table then lists its number as free, with
    // its generation.
    bool used = false;
};

// The cross-reference table and the word "trailer" after it, written as it
// is made, a block at a time, with the digest of every byte: a table of a
// million objects is never held whole.
class XrefWriter {
public:
    // The descriptor is borrowed: SaveWithSpilled opens and closes it.
    explicit XrefWriter(int fd) : fd_(fd) { fz_md5_init(&digest_); }

    // Goes through the object numbers once, moving a cursor along inMemory beside them, so
    // inMemory must be in ascending order of object number. Offsets from spilledAtOf count from
    // the start of the spill file, and spillStart turns them into offsets in the saved file: with
    // a 16-byte header, a spilled object at 500 is listed at 516.
    template <typename SpilledAtOf>
    bool Write(size_t objects, const SpilledAtOf& spilledAtOf, uint64_t spillStart, const std::vector<XrefEntry>& inMemory)
    {
        Add("xref\n0 " + std::to_string(objects) + "\n");
        auto memory = inMemory.begin();
        char line[32];
        for (size_t object = 0; object < objects; ++object) {
            while (memory != inMemory.end() && static_cast<size_t>(memory->object) < object)
                ++memory;
            const bool held = memory != inMemory.end() && static_cast<size_t>(memory->object) == object;
            // An object found in memory is not looked up in the spill file; a number found in
            // neither place is listed as free.
            const auto spilledAt = held ? std::nullopt : spilledAtOf(static_cast<int>(object));
            // Object 0 heads the list of free entries and has generation 65535 by the format's
            // rule. Each line made here must be exactly 20 bytes, line end included, because
            // readers find an entry by multiplying its number.
            if (object == 0)
                std::snprintf(line, sizeof line, "0000000000 65535 f\r\n");
            else if (spilledAt)
                std::snprintf(line, sizeof line, "%010llu 00000 n\r\n",
                              static_cast<unsigned long long>(spillStart + *spilledAt));
            else if (held && memory->used)
                std::snprintf(line, sizeof line, "%010llu %05d n\r\n", static_cast<unsigned long long>(memory->offset),
                              memory->generation);
            else
                std::snprintf(line, sizeof line, "0000000000 %05d f\r\n", held ? memory->generation : 0);
            Add(line);
            if (block_.size() >= kXrefBlockBytes && !Drain())
                return false;
        }
        Add("trailer\n");
        // Sends out what is left below the block size, the word "trailer" included.
        return Drain();
    }

    // Comes after Write, once: it adds the table's position to the digest of the table's bytes and
    // then closes the digest.
    void Digest(uint64_t position, unsigned char identifier[16])
    {
        fz_md5_update_int64(&digest_, static_cast<int64_t>(position));
        fz_md5_final(&digest_, identifier);
    }

private:
    static constexpr size_t kXrefBlockBytes = 64 * 1024;

    void Add(const std::string& text) { block_ += text; }
    void Add(const char* text) { block_ += text; }

    bool Drain()
    {
        fz_md5_update(&digest_, reinterpret_cast<const unsigned char*>(block_.data()), block_.size());
        const bool written = WriteAllToFile(fd_, block_.data(), block_.size());
        block_.clear();
        return written;
    }

    int fd_;
    fz_md5 digest_;
    std::string block_;
};
}  // namespace

// Returns true only when the complete file was written and closed. Any failure after the file is
// opened removes it.
bool Document::SaveWithSpilled(const std::string& path)
{
    // Pieces still queued or with the workers must reach the spill file before it is copied, or
    // the copy would lack objects that the table lists.
    FinishSpillWrites();
    if (!spilled_.file.Flush())
        return false;
    int objects = 0, version = 17;
    if (!mu_.Try([&] {
            objects = pdf_xref_len(ctx_, pdf_);
            version = pdf_version(ctx_, pdf_);
        }))
        return false;
    std::vector<XrefEntry> inMemory;
    char header[64];
    // The version is held as a number, so 17 is written as 1.7. The bytes above 127 in the second
    // line mark the file as binary for programs that transfer it.
    std::snprintf(header, sizeof header, "%%PDF-%d.%d\n%%\xC2\xB5\xC2\xB6\n\n", version / 10, version % 10);
    const uint64_t headerLength = std::char_traits<char>::length(header);
    // This empties a file already at the path, so the steps above that can fail without needing
    // the output come first.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        mu_.NoteSystemError(std::string("cannot open file '") + path + "': " + std::strerror(errno));
        return false;
    }
    // The spill file goes in directly after the header, unchanged, so a spilled object's place is
    // its spill offset plus the header's length.
    bool written = WriteAllToFile(fd, header, headerLength) && spilled_.file.CopyTo(fd);
    uint64_t position = headerLength + spilled_.file.size();
    for (int first = 1; written && first < objects; first += kObjectsPerBatch) {
        // The upper bound is exclusive: 600 objects go as 1 to 256, 257 to 512 and 513 to 599.
        const int last = std::min(objects, first + kObjectsPerBatch);
        fz_buffer* buffer = nullptr;
        inMemory.reserve(inMemory.size() + static_cast<size_t>(last - first));  // nothing allocated in fz_try
        written = mu_.Try([&] {
            buffer = fz_new_buffer(ctx_, 64 * 1024);
            fz_output* out = fz_new_output_with_buffer(ctx_, buffer);
            fz_try(ctx_)
            {
                for (int object = first; object < last; ++object) {
                    // Already in the output, as part of the copied spill file.
                    if (SpilledAt(object))
                        continue;
                    const pdf_xref_entry* stored = pdf_get_xref_entry_no_null(ctx_, pdf_, object);
                    XrefEntry& entry = inMemory.emplace_back();
                    entry.object = object;
                    entry.generation = stored->gen;
                    if (stored->type != 'n' && stored->type != 'o')
                        continue;
                    // Taken before the object is printed: the batch's place in the file plus what
                    // the buffer holds so far. With the batch at 10000 and 340 bytes printed, the
                    // object starts at 10340.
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
        // Declared outside the Try and dropped here, so the buffer is released whether printing
        // succeeded or not.
        fz_drop_buffer(ctx_, buffer);
    }
    if (written) {
        // A file identifier, as MuPDF's writer gives every file (archival
        // files must have one): a digest of where every object stands.
        XrefWriter xref(fd);
        // From here on position no longer moves: it is where the table begins, the value used for
        // both the digest and startxref.
        written = xref.Write(
            static_cast<size_t>(objects), [this](int object) { return SpilledAt(object); }, headerLength, inMemory);
        unsigned char identifier[16];
        xref.Digest(position, identifier);
        fz_buffer* buffer = nullptr;
        written = written && mu_.Try([&] {
            buffer = fz_new_buffer(ctx_, 256);
            fz_output* out = fz_new_output_with_buffer(ctx_, buffer);
            pdf_obj* dict = nullptr;
            fz_var(dict);
            fz_try(ctx_)
            {
                // The changes are made to a copy, so the trailer of the open document stays as it
                // is.
                dict = pdf_copy_dict(ctx_, pdf_trailer(ctx_, pdf_));
                pdf_dict_put_int(ctx_, dict, PDF_NAME(Size), objects);
                // Prev and XRefStm would point to other cross-reference sections, but this file
                // has a single table covering every object.
                pdf_dict_del(ctx_, dict, PDF_NAME(Prev));
                pdf_dict_del(ctx_, dict, PDF_NAME(XRefStm));
                pdf_dict_del(ctx_, dict, PDF_NAME(Encrypt));
                // An identifier the document already has is kept; a new one has the same digest in
                // both halves.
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
            std::string trailer(reinterpret_cast<const char*>(data), length);
            // The word "trailer" was already written by XrefWriter, so only the dictionary and the
            // closing lines follow it.
            trailer += "\nstartxref\n" + std::to_string(position) + "\n%%EOF\n";
            written = WriteAllToFile(fd, trailer.data(), trailer.size());
        }
        fz_drop_buffer(ctx_, buffer);
    }
    // The system's word for a failed write is kept for the run to name.
    const int writeError = errno;
    // Closing can report a write error that came late, so a failed close counts as a failed save.
    // It may also change errno, which is why the value was saved first.
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        // A message noted earlier is kept, as it is closer to the cause than errno is by now.
        if (mu_.LastError().empty())
            mu_.NoteSystemError(std::string("cannot write to file: ") + std::strerror(closed ? writeError : errno));
        unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace pdfmodule
