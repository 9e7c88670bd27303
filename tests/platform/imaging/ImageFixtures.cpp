/*
 * Builds small GIF, TIFF and PDF files in memory, encrypts a PDF through MuPDF and manages a
 * temporary folder for tests that need files on disk. The GIF and TIFF builders append
 * little-endian values to a growing byte vector. Where a format stores offsets, they are taken
 * from the current size just before a block is appended, so moving a block is harmless only if its
 * offset is taken at the same place. The encryption helper takes finished PDF bytes and returns
 * new ones.
 */
#include "ImageFixtures.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include "platform/text/Utf.h"

namespace imaging_test {

namespace {

void Put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// LZW codes of 3 bits: a clear code before every second pixel keeps the
// code table from growing, so no compression logic is needed.
Bytes GifCodes(const std::vector<std::uint8_t>& indexes) {
  // These follow from the minimum code size of 2 that MakeGif writes: clear is 1 << 2, end is one
  // more, and codes start 3 bits wide.
  constexpr int kClear = 4, kEnd = 5;
  std::vector<int> codes;
  for (size_t i = 0; i < indexes.size(); ++i) {
    // After a clear the first pixel adds no table entry and the second adds one, number 6, so the
    // decoder never gets far enough to switch to 4-bit codes.
    if (i % 2 == 0) codes.push_back(kClear);
    codes.push_back(indexes[i]);
  }
  codes.push_back(kEnd);
  Bytes packed;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (int code : codes) {
    // Codes fill each byte from the low bit up. Indexes 1, 0 give the codes 4, 1, 0, 5, which pack
    // into 0x0C and 0x0A.
    buffer |= static_cast<std::uint32_t>(code) << bits;
    bits += 3;
    while (bits >= 8) {
      packed.push_back(static_cast<std::uint8_t>(buffer));
      buffer >>= 8;
      bits -= 8;
    }
  }
  // The remaining bits go out in a last byte, padded with zeros at the top.
  if (bits > 0) packed.push_back(static_cast<std::uint8_t>(buffer));
  return packed;
}

struct TiffEntry {
  std::uint16_t tag;
  std::uint16_t type;  // 3 short, 4 long, 5 rational
  std::uint32_t count;
  std::uint32_t value;  // value, or offset of the values
};

// Writes the entries in the order given, and TIFF wants them in ascending tag order, so callers
// list them sorted. `next` is the offset of the following directory, or 0 after the last.
void PutDirectory(Bytes& out, std::vector<TiffEntry> entries, std::uint32_t next) {
  Put16(out, static_cast<unsigned>(entries.size()));
  for (const TiffEntry& e : entries) {
    Put16(out, e.tag);
    Put16(out, e.type);
    Put32(out, e.count);
    // A lone short takes the first two bytes of the four-byte value field, and the rest is
    // padding.
    if (e.type == 3 && e.count == 1) {
      Put16(out, e.value);
      Put16(out, 0);
    } else {
      Put32(out, e.value);
    }
  }
  Put32(out, next);
}

}  // namespace

// Indexes must stay in 0 to 3, since 4 and 5 would be read as the clear and end codes.
Bytes MakeGif(int width, int height, const std::vector<COLORREF>& colours,
              const std::vector<std::uint8_t>& indexes) {
  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, width);
  Put16(out, height);
  out.push_back(0x80 | 0x10 | 1);  // global table of 4 entries
  out.push_back(0);
  out.push_back(0);
  // The header promises four entries, so a shorter colour list is filled up with black.
  for (int i = 0; i < 4; ++i) {
    const COLORREF c = i < static_cast<int>(colours.size()) ? colours[i] : 0;
    out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
  }
  out.push_back(0x2C);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, width);
  Put16(out, height);
  out.push_back(0);
  out.push_back(2);  // minimum code size
  const Bytes codes = GifCodes(indexes);
  // Data goes out in blocks of at most 255 bytes, each after its length: 300 bytes would become
  // blocks of 255 and 45. The zero after the loop ends the chain.
  for (size_t at = 0; at < codes.size(); at += 255) {
    const size_t n = std::min<size_t>(255, codes.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), codes.begin() + at, codes.begin() + at + n);
  }
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

Bytes MakeTwoPageTiff() {
  // Layout: header, pixels and values of page 0, of page 1, then the two directories.
  Bytes out{'I', 'I', 42, 0, 0, 0, 0, 0};
  const std::uint32_t pixels0 = static_cast<std::uint32_t>(out.size());
  for (std::uint8_t b : {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128}) out.push_back(b);
  const std::uint32_t bits0 = static_cast<std::uint32_t>(out.size());
  Put16(out, 8), Put16(out, 8), Put16(out, 8);
  const std::uint32_t res0 = static_cast<std::uint32_t>(out.size());
  Put32(out, 300), Put32(out, 1);
  const std::uint32_t pixels1 = static_cast<std::uint32_t>(out.size());
  for (std::uint8_t b : {0, 85, 170, 255}) out.push_back(b);
  const std::uint32_t xres1 = static_cast<std::uint32_t>(out.size());
  Put32(out, 200), Put32(out, 1);
  const std::uint32_t yres1 = static_cast<std::uint32_t>(out.size());
  Put32(out, 100), Put32(out, 1);

  const std::uint32_t directory0 = static_cast<std::uint32_t>(out.size());
  // A directory is a 2-byte count, 12 bytes for each of its 11 entries and a 4-byte link, 138
  // bytes in all. Adding an entry to page 0 means changing the 11, or the link misses page 1.
  const std::uint32_t directory1 = directory0 + 2 + 11 * 12 + 4;
  // The header's offset field stayed zero until the place of the first directory was known.
  std::memcpy(out.data() + 4, &directory0, 4);
  PutDirectory(out,
               {{256, 3, 1, 3}, {257, 3, 1, 2}, {258, 3, 3, bits0}, {259, 3, 1, 1}, {262, 3, 1, 2},
                {273, 4, 1, pixels0}, {277, 3, 1, 3}, {278, 3, 1, 2}, {279, 4, 1, 18}, {282, 5, 1, res0},
                {283, 5, 1, res0}},
               directory1);
  PutDirectory(out,
               {{256, 3, 1, 2}, {257, 3, 1, 2}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1},
                {273, 4, 1, pixels1}, {277, 3, 1, 1}, {278, 3, 1, 2}, {279, 4, 1, 4}, {282, 5, 1, xres1},
                {283, 5, 1, yres1}},
               0);
  return out;
}

Bytes MakeCcittTiff() {
  Bytes out{'I', 'I', 42, 0, 0, 0, 0, 0};
  const std::uint32_t pixels = static_cast<std::uint32_t>(out.size());
  // Codes 1000 (white 3), 11 (black 2), 1000; then 10011 (white 8); each row byte-aligned.
  for (std::uint8_t b : {0x8E, 0x00, 0x98}) out.push_back(b);
  const std::uint32_t resolution = static_cast<std::uint32_t>(out.size());
  Put32(out, 600), Put32(out, 1);
  const std::uint32_t directory = static_cast<std::uint32_t>(out.size());
  std::memcpy(out.data() + 4, &directory, 4);
  // The strip is 3 bytes long: the ten bits of row 0 take two bytes and the five bits of row 1
  // take one.
  PutDirectory(out,
               {{256, 3, 1, 8}, {257, 3, 1, 2}, {258, 3, 1, 1}, {259, 3, 1, 2}, {262, 3, 1, 0},
                {273, 4, 1, pixels}, {277, 3, 1, 1}, {278, 3, 1, 2}, {279, 4, 1, 3}, {282, 5, 1, resolution},
                {283, 5, 1, resolution}},
               0);
  return out;
}

Bytes MakeOnePagePdf() {
  // PDF's y axis points up, so the green square starting at y = 36 is the top-left quarter.
  const std::string content = "1 0 0 rg 0 0 72 72 re f 0 1 0 rg 0 36 36 36 re f 0 0 1 rg 72 0 72 72 re f\n";
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 144 72] /CropBox [0 0 72 72] /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < std::size(objects); ++i) {
    // The offset is noted before the object is appended, so it points at the object's number.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  // Five entries: the free entry 0 and the four objects.
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // Each entry must be exactly 20 bytes, which is why a blank stands before the line end.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return Bytes(pdf.begin(), pdf.end());
}

Bytes EncryptPdf(const Bytes& pdf, const std::string& userPassword) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_buffer* source = nullptr;
  fz_buffer* target = nullptr;
  fz_stream* stream = nullptr;
  fz_output* output = nullptr;
  pdf_document* doc = nullptr;
  // MuPDF reports errors by a long jump; fz_var keeps these pointers' values dependable in the
  // blocks that run after it.
  fz_var(source);
  fz_var(target);
  fz_var(stream);
  fz_var(output);
  fz_var(doc);
  pdf_write_options options = pdf_default_write_options;
  options.do_encrypt = PDF_ENCRYPT_AES_128;
  std::snprintf(options.upwd_utf8, sizeof options.upwd_utf8, "%s", userPassword.c_str());
  std::snprintf(options.opwd_utf8, sizeof options.opwd_utf8, "%s", "owner-secret");
  // All permission bits set.
  options.permissions = -1;
  fz_try(ctx) {
    source = fz_new_buffer_from_copied_data(ctx, pdf.data(), pdf.size());
    stream = fz_open_buffer(ctx, source);
    doc = pdf_open_document_with_stream(ctx, stream);
    target = fz_new_buffer(ctx, 1024);
    output = fz_new_output_with_buffer(ctx, target);
    pdf_write_document(ctx, doc, output, &options);
    // Closing finishes the output, so it comes before the buffer is read.
    fz_close_output(ctx, output);
  }
  // Runs after success and failure alike; dropping a null pointer does nothing. The target is
  // kept, since its bytes are still to be copied.
  fz_always(ctx) {
    fz_drop_output(ctx, output);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, stream);
    fz_drop_buffer(ctx, source);
  }
  fz_catch(ctx) {}
  Bytes result;
  // Null if the error came before the buffer was made; the result is then empty.
  if (target) {
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, target, &data);
    // `data` points into the buffer, so the bytes are copied before it is dropped.
    result.assign(data, data + size);
    fz_drop_buffer(ctx, target);
  }
  fz_drop_context(ctx);
  return result;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "torvanis-imaging-XXXXXX").string();
  folder_ = mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports failure instead of throwing, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

CString ScratchFolder::Path(const std::string& name) const { return platform::Utf8ToUtf16((folder_ / name).string()); }

void ScratchFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  // Replaces a file of the same name; it is closed when the function returns, so it can be read
  // straight away.
  std::ofstream file(folder_ / name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace imaging_test
