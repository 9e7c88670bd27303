#pragma once

// What the Multiple Up Settings dialog decides apart from its controls: the
// snapshots Cancel restores, the change flags, the preset conversion
// warning, the sheet size limits, the quarter turn of a cutter layout and
// what Apply writes into the job.

#include <cstdint>
#include <optional>

#include "job/MultiUpJobValues.h"
#include "imposition/MultiUpSheetFit.h"

struct MultiUpChangeFlags {
    bool changed = false;
    bool orderChanged = false;
    bool geometryChanged = false;
    bool paperChanged = false;
    bool applied = false;
    bool converted = false;  // a preset job turned into a ManuSet one

    // What a saved template keeps changed: the layout of the ups (margins,
    // pitches, counts, bleed, background forms) or the template's kind of
    // numbering.
    bool TemplateChanged() const { return geometryChanged || converted; }
};

struct SheetSideRefusal {
    uint32_t messageId = 0;  // 17042 width, 17052 height
    bool maximum = false;    // "maximum" or "minimum"
    int32_t limit = 0;
};

class MultiUpSettingsModel {
public:
    MultiUpChangeFlags flags;

    // Taken when the dialog opens; Cancel puts them back.
    void TakeSnapshots(const MultiUpJobValues& job, const MultiUpSettings_record& form, uint32_t viewOrientation);
    void RestoreSnapshots(MultiUpJobValues& job, MultiUpSettings_record& form, uint32_t& viewOrientation) const;
    bool HasSnapshots() const { return snapshot_.has_value(); }

    // True the first time: the default button moves from Cancel to OK.
    bool MarkChanged();

    // The message of the first geometry change of a preset VoruVod job
    // (15648 with a number, else 15685), then the job counts as converted;
    // 0 when none is due.
    uint32_t PresetConversionWarning(bool voruVod, int32_t templateNumber, bool noConversionNeeded);

    // A sheet side outside 210 mm..75 in (VoruVod: the model's sheet limit).
    static std::optional<SheetSideRefusal> CheckSheetSide(int32_t value, bool width, bool voruVod,
                                                          const VoruVodSizeLimits& limits, uint32_t orientation);

    // A cutter layout turned between portrait and landscape (the sheet is
    // swapped by the caller): counts, page sizes and pitches swap, the direction flips and the margins turn a
    // quarter (forward when the new orientation number is larger).
    static void TurnCutterLayout(MultiUpLayout& layout, int& direction, uint32_t newOrientation);

    // Apply: the job takes the layout (margins and gaps less the bleed), the
    // sheet and the bleed.
    static void WriteLayoutToJob(const MultiUpLayout& layout, MultiUpJobValues& job);

private:
    struct Snapshot {
        MultiUpJobValues job;
        MultiUpSettings_record form;
        uint32_t viewOrientation = 0;
    };
    std::optional<Snapshot> snapshot_;
};
