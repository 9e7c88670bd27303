#include "data/UpFields.h"

#include <algorithm>
#include <utility>

#include "data/UpRecord.h"
#include "model/ConditionNotationParser.h"

UpFields::UpFields(RecordFields& walk, ConditionFrameState& walkConditions)
    : told_(walkConditions), fields_(doc_, frame_, variables_), conditions_(fields_, state_, told_)
{
    fields_.TellOnceWith(walk);
    CopyForm(walk);
    BindConditionText();
    conditions_.ComparePreviousWith(nullptr);
}

UpFields::UpFields(const UpFields& other)
    : variables_(other.variables_), system_(other.system_), runDate_(other.runDate_), state_(other.state_),
      told_(other.told_), fields_(doc_, frame_, variables_), conditions_(fields_, state_, told_),
      previous_(other.previous_)
{
    // The copy is told once with the same lists as the fields it copies.
    fields_.TellOnceWith(const_cast<RecordFields&>(other.fields_));
    doc_.settings = other.doc_.settings;
    doc_.fields = other.doc_.fields;
    doc_.jobDelimiter = other.doc_.jobDelimiter;
    doc_.owner = other.doc_.owner;
    doc_.formPath = other.doc_.formPath;
    frame_.outputRunActive = other.frame_.outputRunActive;
    frame_.unicodeData = other.frame_.unicodeData;
    frame_.jobMode = other.frame_.jobMode;
    frame_.currentValues = other.frame_.currentValues;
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
    form_ = other.form_;
    formRows_ = other.formRows_;
    BindConditionText();
    conditions_.ComparePreviousWith(previous_.get());
}

void UpFields::CopyForm(RecordFields& walk)
{
    const DataFileState& form = walk.Doc();
    doc_.settings = form.settings;
    doc_.fields = form.fields;
    doc_.jobDelimiter = form.jobDelimiter;
    doc_.owner = form.owner;
    doc_.formPath = form.formPath;
    // No data file: drawing reads the values the up hands it.
    const DataFrameState& frame = walk.Frame();
    frame_.outputRunActive = frame.outputRunActive;
    frame_.unicodeData = frame.unicodeData;
    frame_.jobMode = frame.jobMode;
    fields_.mergeFontNumber = walk.mergeFontNumber;
    fields_.record = walk.record;
    fields_.pdfFileName = walk.pdfFileName;
    form_ = &form;
    formRows_ = form.fields.Count();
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

void UpFields::Follow(RecordFields& walk)
{
    if (&walk.Doc() != form_ || walk.Doc().fields.Count() != formRows_ || walk.record != fields_.record ||
        walk.Frame().outputRunActive != frame_.outputRunActive)
        CopyForm(walk);
}

void UpFields::StandAt(UpRecord& up)
{
    fields_.currentRecord = up.record;
    fields_.SetValues(std::move(up.values));
    fields_.switches = up.switches;
    auto& rows = doc_.fields.rows;
    const int counters = std::min(rows.GetSize(), static_cast<int>(up.counters.size()));
    for (int i = 0; i < counters; ++i)
        rows[i].current = up.counters[static_cast<size_t>(i)];
    const int flags = std::min(rows.GetSize(), static_cast<int>(up.rowFlags.size()));
    for (int i = 0; i < flags; ++i)
        rows[i].flags = up.rowFlags[static_cast<size_t>(i)];
    handedCounters_ = std::move(up.counters);
    handedFlags_ = std::move(up.rowFlags);
    variables_ = std::move(up.variables);
    if (up.system) {
        system_ = std::move(*up.system);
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
    const bool tellOnce = state_.undefinedNameReported, armed = state_.numericWarningArmed;
    state_ = up.conditions;
    state_.undefinedNameReported = tellOnce;
    state_.numericWarningArmed = armed;
    previous_ = std::move(up.previous);
    conditions_.ComparePreviousWith(previous_.get());
    stored_.clear();
    fields_.storedVariables = &stored_;
    std::fill(std::begin(frame_.barcodeEncodings), std::end(frame_.barcodeEncodings), 0u);
}

UpEffects UpFields::TakeEffects()
{
    UpEffects effects;
    const auto& rows = doc_.fields.rows;
    const int counters = std::min(rows.GetSize(), static_cast<int>(handedCounters_.size()));
    for (int i = 0; i < counters; ++i)
        if (rows[i].current != handedCounters_[static_cast<size_t>(i)])
            effects.counters.emplace_back(i, rows[i].current);
    const int flags = std::min(rows.GetSize(), static_cast<int>(handedFlags_.size()));
    for (int i = 0; i < flags; ++i)
        if (rows[i].flags != handedFlags_[static_cast<size_t>(i)])
            effects.rowFlags.emplace_back(i, rows[i].flags);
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
    return effects;
}
