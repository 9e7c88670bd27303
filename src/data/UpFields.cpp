#include "data/UpFields.h"

#include <algorithm>
#include <utility>

#include "data/UpRecord.h"
#include "model/ConditionNotationParser.h"

namespace {

std::unique_ptr<DataFileState> CopyOfForm(const DataFileState& form)
{
    // No data file: drawing reads the values the up hands it.
    auto copy = std::make_unique<DataFileState>();
    copy->settings = form.settings;
    copy->fields = form.fields;
    copy->jobDelimiter = form.jobDelimiter;
    copy->owner = form.owner;
    copy->formPath = form.formPath;
    return copy;
}

// The up's values read in place: the up holds them while it is drawn, and
// taking a share of them would write the count the walk's thread writes
// for every up it takes.
std::shared_ptr<const RecordValues> ReadInPlace(const std::shared_ptr<const RecordValues>& values)
{
    return {std::shared_ptr<const RecordValues>(), values.get()};
}

}  // namespace

UpFields::UpFields(RecordFields& walk, ConditionFrameState& walkConditions)
    : told_(walkConditions),
      fields_(*CopyOf(walk.Doc()).state, frame_, variables_),
      conditions_(fields_, state_, told_)
{
    fields_.TellOnceWith(walk);
    Follow(walk);
    BindConditionText();
    conditions_.ComparePreviousWith(nullptr);
}

UpFields::UpFields(const UpFields& other)
    : variables_(other.variables_), system_(other.system_), runDate_(other.runDate_), state_(other.state_),
      told_(other.told_),
      fields_(*CopyOf(other.fields_.Doc()).state, frame_, variables_),
      conditions_(fields_, state_, told_), previous_(other.previous_)
{
    // The copy is told once with the same lists as the fields it copies.
    fields_.TellOnceWith(other.fields_);
    for (const FormCopy& form : other.forms_) {
        if (form.state.get() == &other.fields_.Doc()) {
            forms_.front().source = form.source;
            forms_.front().rows = form.rows;
        } else {
            forms_.push_back({form.source, form.rows, CopyOfForm(*form.state)});
        }
    }
    frame_.outputRunActive = other.frame_.outputRunActive;
    frame_.unicodeData = other.frame_.unicodeData;
    frame_.jobMode = other.frame_.jobMode;
    fields_.SetValues(other.fields_.Values());
    fields_.currentRecord = other.fields_.currentRecord;
    fields_.switches = other.fields_.switches;
    fields_.mergeFontNumber = other.fields_.mergeFontNumber;
    fields_.record = other.fields_.record;
    fields_.pdfFileName = other.fields_.pdfFileName;
    if (other.fields_.systemVariables != nullptr) {
        fields_.systemVariables = &system_;
        if (other.system_.runDate != nullptr)
            system_.runDate = &runDate_;
    }
    BindConditionText();
    conditions_.ComparePreviousWith(previous_.get());
}

UpFields::FormCopy& UpFields::CopyOf(const DataFileState& form)
{
    for (FormCopy& copy : forms_)
        if (copy.source == &form) {
            if (copy.rows != form.fields.Count()) {
                if (rowsAsHanded_ == copy.state.get())
                    rowsAsHanded_ = nullptr;
                copy.state = CopyOfForm(form);
                copy.rows = form.fields.Count();
                fields_.BindDocument(*copy.state);
            }
            return copy;
        }
    forms_.push_back({&form, form.fields.Count(), CopyOfForm(form)});
    return forms_.back();
}

void UpFields::Follow(RecordFields& walk)
{
    fields_.BindDocument(*CopyOf(walk.Doc()).state);
    const DataFrameState& frame = walk.Frame();
    frame_.outputRunActive = frame.outputRunActive;
    frame_.unicodeData = frame.unicodeData;
    frame_.jobMode = frame.jobMode;
    fields_.mergeFontNumber = walk.mergeFontNumber;
    fields_.record = walk.record;
    fields_.pdfFileName = walk.pdfFileName;
}

void UpFields::BindConditionText()
{
    // A conditional variable's notation is decided over these fields.
    fields_.evaluateConditionText = [this](std::u16string_view text) {
        std::unique_ptr<VarConditionTree> tree;
        bool plus = false;
        if (!ParseVarConditions(fields_.record, text, tree, plus) || !tree)
            return -1;
        return conditions_.EvaluateConditionTree(tree.get(), nullptr, false, false, false, true, nullptr) >= 0 ? 1
                                                                                                            : 0;
    };
}

void UpFields::StandAt(const UpRecord& up)
{
    fields_.currentRecord = up.record;
    if (up.values) {
        fields_.ShowValues(ReadInPlace(up.values));
    } else {
        fields_.ShowValues(nullptr);
        fields_.ValuesToFill().clear();
    }
    fields_.switches = up.switches;
    StandRowsAt(up);
    variables_ = up.variables;
    if (up.system) {
        AssignSystemVariableSources(system_, *up.system);
        system_.runDate = nullptr;
        if (up.runDate) {
            runDate_ = *up.runDate;
            system_.runDate = &runDate_;
        }
        fields_.systemVariables = &system_;
    } else {
        fields_.systemVariables = nullptr;
    }
    handedDate_ = up.runDate;
    // Its told-once flags are not read: those are the walk's.
    state_ = up.conditions;
    previous_ = ReadInPlace(up.previous);
    conditions_.ComparePreviousWith(previous_.get());
    stored_.clear();
    fields_.storedVariables = &stored_;
    written_.clear();
    fields_.rowsWritten = &written_;
    writesNoted_ = true;
    std::fill(std::begin(frame_.barcodeEncodings), std::end(frame_.barcodeEncodings), 0u);
}

void UpFields::StandRowsAt(const UpRecord& up)
{
    auto& rows = fields_.Doc().fields.rows;
    const int size = rows.GetSize();
    // Rows written since the effects were taken no longer stand as handed.
    const bool asHanded = rowsAsHanded_ == &fields_.Doc() && written_.empty() &&
                          handedCounters_.size() == up.counters.size() &&
                          handedFlags_.size() == up.rowFlags.size() && up.counters.size() == static_cast<size_t>(size) &&
                          up.rowFlags.size() == static_cast<size_t>(size);
    rowsAsHanded_ = nullptr;
    writesNoted_ = false;
    if (asHanded) {
        // The rows stand as the up before handed them (and drawing left
        // them): a row is written only where this up's differ, so the
        // table's rows, a cache line each, are not all touched for each up.
        for (int i = 0; i < size; ++i) {
            const auto at = static_cast<size_t>(i);
            if (up.counters[at] != handedCounters_[at])
                rows[i].current = handedCounters_[at] = up.counters[at];
            if (up.rowFlags[at] != handedFlags_[at])
                rows[i].flags = handedFlags_[at] = up.rowFlags[at];
        }
        return;
    }
    const int counters = std::min(size, static_cast<int>(up.counters.size()));
    for (int i = 0; i < counters; ++i)
        rows[i].current = up.counters[static_cast<size_t>(i)];
    const int flags = std::min(size, static_cast<int>(up.rowFlags.size()));
    for (int i = 0; i < flags; ++i)
        rows[i].flags = up.rowFlags[static_cast<size_t>(i)];
    handedCounters_ = up.counters;
    handedFlags_ = up.rowFlags;
}

void UpFields::Leave()
{
    // What the up lent is not read once it is let go.
    fields_.ShowValues(nullptr);
    fields_.ValuesToFill().clear();
    previous_.reset();
    conditions_.ComparePreviousWith(nullptr);
}

UpEffects UpFields::TakeEffects()
{
    UpEffects effects;
    const auto& rows = fields_.Doc().fields.rows;
    const int counters = std::min(rows.GetSize(), static_cast<int>(handedCounters_.size()));
    const int flags = std::min(rows.GetSize(), static_cast<int>(handedFlags_.size()));
    const auto compare = [&](int i) {
        if (i < counters && rows[i].current != handedCounters_[static_cast<size_t>(i)])
            effects.counters.emplace_back(i, rows[i].current);
        if (i < flags && rows[i].flags != handedFlags_[static_cast<size_t>(i)])
            effects.rowFlags.emplace_back(i, rows[i].flags);
    };
    if (writesNoted_) {
        // Nothing but the fields writes the rows while an up is drawn, and
        // they noted each row they wrote.
        std::sort(written_.begin(), written_.end());
        written_.erase(std::unique(written_.begin(), written_.end()), written_.end());
        for (const int i : written_)
            if (i >= 0)
                compare(i);
    } else {
        for (int i = 0; i < std::max(counters, flags); ++i)
            compare(i);
    }
    written_.clear();
    effects.variables = std::exchange(stored_, {});
    if (handedDate_ && system_.runDate == &runDate_ && runDate_ != *handedDate_)
        effects.runDate = runDate_;
    std::copy(std::begin(frame_.barcodeEncodings), std::end(frame_.barcodeEncodings),
              effects.barcodeEncodings.begin());
    // Taken once: what drawing changes from here on is measured from here.
    std::fill(std::begin(frame_.barcodeEncodings), std::end(frame_.barcodeEncodings), 0u);
    for (const auto& [row, current] : effects.counters)
        handedCounters_[static_cast<size_t>(row)] = current;
    for (const auto& [row, flags] : effects.rowFlags)
        handedFlags_[static_cast<size_t>(row)] = flags;
    if (effects.runDate)
        handedDate_ = runDate_;
    if (writesNoted_)
        rowsAsHanded_ = &fields_.Doc();
    writesNoted_ = false;
    return effects;
}
