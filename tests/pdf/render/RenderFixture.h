#pragma once
// A document with colour slots, a generator drawing into a call recorder,
// and helpers that add slots of each kind.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : doc_(std::make_unique<OrvexDoc_struct>()), generator_(pdf_, *doc_)
    {
        // Black and white in slots 0 and 1, as every document starts.
        CreateDocColorSlot(*doc_, PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(*doc_, PackRgb(255, 255, 255), 0, false);
        SyncFormColors();
    }

    // A new slot; the form colour list follows the document, RGB for every
    // slot as the form loader keeps it.
    int AddRgb(uint32_t rgb, int tint = 0) { return Added(CreateDocColorSlot(*doc_, rgb, tint, false)); }
    int AddCmyk(uint32_t cmyk, int tint = 0) { return Added(CreateDocColorSlot(*doc_, cmyk, tint, true)); }

    void SyncFormColors()
    {
        generator_.formColors.clear();
        for (int slot = 0; slot < doc_->Colours.colorCount; ++slot)
            generator_.formColors.push_back(GetDocColorValue(*doc_, ColorReference{static_cast<uint8_t>(slot)}, false));
    }

    std::unique_ptr<OrvexDoc_struct> doc_;
    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;

private:
    int Added(int slot)
    {
        EXPECT_GE(slot, 0);
        SyncFormColors();
        return slot;
    }
};
