/*
 * Codes one-bit rows by the positions where the colour changes, relative to the changes in the row
 * above. For each step the row coder picks pass, vertical or horizontal mode and sends the
 * matching bit string to a writer that packs bits into bytes. Run lengths are spelled out only in
 * horizontal mode. The writer is shared across rows, so rows follow each other without byte
 * alignment, and only the end of the data is padded.
 */
#include "platform/imaging/CcittGroup4Encoder.h"

#include <string_view>

namespace platform {

namespace {

// Modified Huffman codes of run lengths, as bit strings: terminating codes
// for 0-63, make-up codes for multiples of 64 up to 1728, and the make-up
// codes from 1792 to 2560 that both colours share.
constexpr std::string_view kWhiteTerminating[64] = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100",
};

constexpr std::string_view kBlackTerminating[64] = {
    "0000110111",   "010",          "11",           "10",           "011",          "0011",
    "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
    "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
    "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
    "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111",
};

// 64, 128, ... 1728.
constexpr std::string_view kWhiteMakeUp[27] = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011",
};

constexpr std::string_view kBlackMakeUp[27] = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",  "000000110100",
    "000000110101",  "0000001101100", "0000001101101", "0000001001010", "0000001001011", "0000001001100",
    "0000001001101", "0000001110010", "0000001110011", "0000001110100", "0000001110101", "0000001110110",
    "0000001110111", "0000001010010", "0000001010011", "0000001010100", "0000001010101", "0000001011010",
    "0000001011011", "0000001100100", "0000001100101",
};

// 1792, 1856, ... 2560.
constexpr std::string_view kSharedMakeUp[13] = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111",
};

// Pass mode skips a pair of changes in the reference row that has no counterpart in the coded row.
constexpr std::string_view kPassCode = "0001";
constexpr std::string_view kHorizontalCode = "001";
// Vertical codes for a1 - b1 from -3 to 3.
constexpr std::string_view kVerticalCodes[7] = {"0000010", "000010", "010", "1", "011", "000011", "0000011"};
// Written twice in a row, this forms the end-of-block mark.
constexpr std::string_view kEndOfLine = "000000000001";
constexpr int kLongestMakeUp = 2560;

// Collects bits highest first; between calls fewer than 8 bits are pending, since a full byte is
// flushed at once.
class FaxBitWriter {
 public:
  void Put(std::string_view bits) {
    for (const char bit : bits) {
      current_ = static_cast<std::uint8_t>(current_ << 1 | (bit == '1' ? 1 : 0));
      if (++filled_ == 8) Flush();
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (filled_ > 0) {
      // Moves the pending bits to the top of the byte: 101 is stored as 10100000.
      current_ = static_cast<std::uint8_t>(current_ << (8 - filled_));
      Flush();
    }
    // Moves the buffer out, so the writer is spent after this call.
    return std::move(bytes_);
  }

 private:
  void Flush() {
    bytes_.push_back(current_);
    current_ = 0;
    filled_ = 0;
  }
  std::vector<std::uint8_t> bytes_;
  std::uint8_t current_ = 0;
  int filled_ = 0;
};

// Writes make-up codes for the multiples of 64 and then one terminating code. A white run of 200
// is 192 + 8: 010111 followed by 10011.
void PutRunLength(FaxBitWriter& out, int length, bool black) {
  // Up to 2623 one make-up code and a terminating code suffice. A run of 3000 first emits 2560,
  // leaving 440, which is 384 + 56.
  while (length > kLongestMakeUp + 63) {
    out.Put(kSharedMakeUp[12]);
    length -= kLongestMakeUp;
  }
  if (length >= 64) {
    const int steps = length / 64;  // 1..40
    if (steps <= 27)
      out.Put(black ? kBlackMakeUp[steps - 1] : kWhiteMakeUp[steps - 1]);
    else
      out.Put(kSharedMakeUp[steps - 28]);
    length -= steps * 64;
  }
  // Needed even when nothing remains: a run of 64 ends with the code for 0, because only a
  // terminating code closes a run.
  out.Put(black ? kBlackTerminating[length] : kWhiteTerminating[length]);
}

// One row of pixels; positions outside read as white (the imaginary pixel
// before the first included).
class FaxRow {
 public:
  FaxRow(const std::uint8_t* bits, int width) : bits_(bits), width_(width) {}
  bool Black(int x) const {
    // A null row pointer stands for the all-white row above the first one.
    if (!bits_ || x < 0 || x >= width_) return false;
    // Pixel 10 is in byte 1, shifted down by 5.
    return (bits_[x >> 3] >> (7 - (x & 7))) & 1;
  }
  // The first pixel after `from` whose colour differs from the one before it;
  // the width when none.
  int NextChange(int from) const {
    // Starting from -1 compares pixel 0 with the white pixel before it, so a row that begins black
    // has its first change at 0.
    for (int x = from + 1; x < width_; ++x)
      if (Black(x) != Black(x - 1)) return x;
    return width_;
  }

 private:
  const std::uint8_t* bits_;
  int width_;
};

// Walks a0 from before the row to its end, and each mode moves it forward. An all-white row under
// another all-white row has a1 and b1 both at the width, so it costs the single bit 1.
void EncodeRow(FaxBitWriter& out, const FaxRow& coding, const FaxRow& reference, int width) {
  // Stands on the imaginary white pixel before the row, so that a change at pixel 0 can be found.
  int a0 = -1;
  bool black = false;  // the colour at a0
  while (a0 < width) {
    const int a1 = coding.NextChange(a0);
    // b1: the first change on the reference row after a0 to the colour
    // opposite a0's.
    int b1 = reference.NextChange(a0);
    // A change to a0's own colour is the wrong kind; changes alternate, so the next one fits.
    if (b1 < width && reference.Black(b1) == black) b1 = reference.NextChange(b1);
    const int b2 = reference.NextChange(b1);
    if (b2 < a1) {
      out.Put(kPassCode);
      // The colour stays as it is, since the coded row has not changed by b2. The test above is
      // strict: a1 equal to b2 does not pass.
      a0 = b2;
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      // With a1 at 10 and b1 at 12 the difference is -2, which picks entry 1, 000010.
      out.Put(kVerticalCodes[a1 - b1 + 3]);
      a0 = a1;
      black = !black;
    } else {
      // Two runs are written together, so the colour at a2 is again that at a0 and needs no flip.
      // If a1 is already the width, the second run has length 0.
      const int a2 = coding.NextChange(a1);
      out.Put(kHorizontalCode);
      // The imaginary pixel is not counted: from a0 = -1 to a1 = 5 the run is 5, not 6.
      PutRunLength(out, a1 - (a0 < 0 ? 0 : a0), black);
      PutRunLength(out, a2 - a1, !black);
      a0 = a2;
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeCcittGroup4(const std::vector<std::uint8_t>& rows, int width, int height,
                                            int rowBytes) {
  FaxBitWriter out;
  // If a row cannot hold the width or the buffer is too short, no row is coded and the result is
  // just the end mark, 00 10 01.
  if (width > 0 && rowBytes * 8 >= width && rows.size() >= static_cast<size_t>(rowBytes) * height) {
    for (int y = 0; y < height; ++y) {
      const FaxRow coding(rows.data() + static_cast<size_t>(y) * rowBytes, width);
      const FaxRow reference(y > 0 ? rows.data() + static_cast<size_t>(y - 1) * rowBytes : nullptr, width);
      EncodeRow(out, coding, reference, width);
    }
  }
  out.Put(kEndOfLine);
  out.Put(kEndOfLine);
  return out.Finish();
}

}  // namespace platform
