#pragma once
// A document in an output run with fonts of known metrics, a text object
// made of runs, and a generator drawing into a call recorder; messages of the
// run are collected as run errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFont.h"
#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "core/CoreFixture.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/CFormText.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/text/Utf.h"

class TextFixture : public CoreFixture {
protected:
    TextFixture() : generator_(pdf_, doc())
    {
        CreateDocColorSlot(doc(), PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(doc(), PackRgb(255, 255, 255), 0, false);
        SyncFormColors();
        doc().InOutputRun = 1;
        frame_.OutputRunActive = true;
        frame_.m_Preferences.OptionWords[0] |= Preferences::kShowWarnings;
    }

    // A font of codes 0x20..0xFF, every character `width` dots wide at 300 dpi.
    font_record& PutFont(int number, uint16_t width, uint16_t height = 40, uint16_t ascent = 30)
    {
        return PutTestFont(doc(), number, {width, height, ascent});
    }
    static void SetWidth(font_record& r, char16_t code, uint16_t width)
    {
        r.widths[static_cast<size_t>(code - r.firstCode)] = width;
    }

    static text_data_record Run(std::u16string text, uint32_t flags = 0, int16_t font = 0)
    {
        text_data_record run;
        run.flags = flags | (font != 0 ? text_data_record::kSetsFont : 0);
        run.fontNumber = font;
        run.text = std::move(text);
        run.length = static_cast<uint16_t>(run.text.size());
        return run;
    }
    // Runs each ending a line, the first in `font`.
    static void SetLines(CFormText& text, const std::vector<std::u16string>& lines, int16_t font = 1)
    {
        text.runs.RemoveAll();
        for (size_t i = 0; i < lines.size(); ++i)
            text.runs.Add(Run(lines[i], text_data_record::kHardLineEnd, i == 0 ? font : 0));
    }
    static value_unit Internal(int32_t value)
    {
        value_unit v;
        v.flags = value_unit::kResolved;
        v.value = value;
        return v;
    }

    void SyncFormColors()
    {
        generator_.formColors.clear();
        for (int slot = 0; slot < doc().Colours.colorCount; ++slot)
            generator_.formColors.push_back(
                GetDocColorValue(doc(), ColorReference{static_cast<uint8_t>(slot)}, false));
    }

    std::vector<std::string> RunErrors() const
    {
        std::vector<std::string> out;
        for (const CString& e : frame_.RunErrors())
            out.push_back(platform::Utf16ToUtf8(e));
        return out;
    }

    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;
};
