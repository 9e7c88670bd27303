#pragma once

// The statement reader of ink catalogue files: palette statements and
// colour definitions over the file's 8-bit text, with the line counter the
// error messages show.

#include <cstddef>
#include <cstdint>
#include <string>

#include "colours/ink_definition.h"

enum class IcfStatement {
    Definition,  // a colour definition was read
    Palette,     // a palette statement; `paletteName` and `paletteNamed` tell which
    End,         // the end of the file
    Error,       // a syntax error at `line`
};

class IcfReader {
public:
    explicit IcfReader(const std::string& text) : text_(text) {}

    void SeekTo(size_t offset, int line);
    size_t Offset() const { return pos_; }
    int Line() const { return line_; }

    // Reads the next statement. A definition fills `definition`.
    IcfStatement Next(ink_definition& definition);
    std::string paletteName;
    bool paletteNamed = false;

private:
    int Peek() const;
    int Get();
    bool AtEnd() const;
    // Blanks and comments; false at a "/" that starts no comment.
    bool SkipBlanksAndComments();
    std::string ReadQuotedName();
    std::string ReadWord();
    IcfStatement ReadDefinition(ink_definition& definition);
    bool ReadItem(ink_definition& definition);
    bool ReadIntegerList(uint16_t* values, int count);
    bool ReadDecimal(fixed_number& value);
    bool ReadDecimalList(fixed_number* values, int count);
    bool ReadHexList(uint8_t* values);
    // Past the next "}" after a malformed list.
    void SkipPastBrace();

    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
};

// The scrambled HCMYK number of component `component` (0..3) as stored,
// and its plain value.
uint16_t ScrambleHcmyk(int component, uint16_t value);
uint16_t UnscrambleHcmyk(int component, uint16_t stored);
