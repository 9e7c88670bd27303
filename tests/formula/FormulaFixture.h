/*
 * Gives formula tests a complete evaluation setting without a real user interface. The constructor
 * installs the main frame, resets the preferences and points the context at the fixture's own
 * members, so a test changes its conditions by changing those members before calling Eval. Message
 * boxes end up in the recording host, where Shown and ShownCount look them up, and the destructor
 * undoes the global settings.
 */
#pragma once

// A main frame, a UI host that records the message boxes shown, a small
// field table with current values, and a formula context over them.

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "data/ConditionEvaluation.h"
#include "model/DataFileState.h"
#include "data/PageRefreshState.h"
#include "data/RecordWalk.h"
#include "data/RunVariables.h"
#include "data/JobWindowState.h"
#include "model/DataFieldTable.h"
#include "model/SystemVariables.h"
#include "core/LocaleSwitches.h"
#include "formula/EvaluateFormula.h"
#include "formula/FormulaContext.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Utf.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

class RecordingHost : public platform::UiHost {
public:
    std::vector<platform::MessageBoxRequest> shown;
    // Replies are used up from the front, one per box; once none are left a box gets its default
    // result.
    std::deque<int> answers;

    platform::MessageBoxAnswer ShowMessageBox(const platform::MessageBoxRequest& request) override
    {
        shown.push_back(request);
        if (answers.empty())
            return {request.DefaultResult(), false, false};
        const int answer = answers.front();
        answers.pop_front();
        return {answer, false, false};
    }
    // An unexpected dialog throws, so that the test fails instead of going on with a made-up
    // answer.
    void RunModalDialog(CDialog&) override { throw std::logic_error("no dialogs here"); }
    void RunPropertySheet(CPropertySheet&) override { throw std::logic_error("no sheets here"); }
    bool RunFileDialog(CFileDialog&) override { return false; }
    std::optional<CString> BrowseForFolder(const platform::FolderRequest&) override { return std::nullopt; }
    UINT TrackPopupMenu(const CMenu&, CWnd*) override { return 0; }
    void Beep(platform::BeepKind) override {}
    void SetWaitCursor(bool) override {}
    platform::Clipboard& GetClipboard() override { throw std::logic_error("no clipboard here"); }
};

// The fixed part of a message text (up to its first argument).
inline CString MessageStem(uint32_t id)
{
    // A text without '%' is kept whole, because find then returns npos and substr takes
    // everything.
    const CString text = platform::LoadString(id);
    return text.substr(0, text.find(u'%'));
}

class FormulaFixture : public ::testing::Test {
protected:
    FormulaFixture() : session_(host_)
    {
        SetMainFrame(&window_);
        // Saved before the reset below, so the destructor can put the same preferences back.
        saved_ = frame_.m_Preferences;
        frame_.m_Preferences = Preferences{};
        SwitchToCLocale();
        ctx_.fields = &table_;
        ctx_.currentValues = &values_;
        ctx_.reportedNames = &reported_;
        ctx_.compileFlags = &compileFlags_;
        ctx_.invalidNumberReported = &invalidNumber_;
        ctx_.systemVariables = &sources_;
    }
    ~FormulaFixture() override
    {
        frame_.m_Preferences = saved_;
        // Undoes a switch to comma mode, which would otherwise reach later tests.
        SetNumberCharacters(u'.', u',');
        SetMainFrame(nullptr);
    }

    // A data field (or, with flags, a variable) with its current value.
    void AddField(const std::string& name, const std::u16string& value, uint32_t flags = 0,
                  const std::string& contents = {})
    {
        dataTable row;
        SetRowName(row, name);
        row.flags = flags;
        // Any nonzero flag makes the row a variable; a plain data field has none.
        if (flags)
            row.isVariable = 1;
        else
            row.isDataField = 1;
        SetRowText(row.contents, sizeof row.contents, contents);
        // Row and value are appended together, so a field's value has the same index as its row.
        table_.rows.Add(row);
        values_.push_back(value);
    }

    FormulaResult Eval(const std::u16string& text) { return EvaluateFormula(ctx_, text); }

    // Message ids shown, recognised by the fixed part of their texts.
    bool Shown(uint32_t id) const
    {
        const CString stem = MessageStem(id);
        for (const auto& box : host_.shown) {
            // rfind from position 0 can match only at the start, so this is a prefix test.
            if (box.text.rfind(stem, 0) == 0)
                return true;
        }
        return false;
    }
    size_t ShownCount() const { return host_.shown.size(); }

    // The session is built on host_, so host_ must be declared first; it is then also destroyed
    // last.
    RecordingHost host_;
    platform::UiSession session_;
    // The frame owns the workspace the tests work on (frame_).
    CMainFrame window_;
    // Refers into window_ and so must stay declared after it.
    Workspace& frame_ = window_.m_Workspace;
    Preferences saved_;
    DataFieldTable table_;
    CStringArray values_;
    CStringArray reported_;
    uint16_t compileFlags_ = 0;
    bool invalidNumber_ = false;
    SystemVariableSources sources_;
    FormulaContext ctx_;
};
