/*
 * Gives the job tests a frame with its job window, an empty job and one shown document, with
 * helpers that fill the job and read the tree back. The window belongs to the frame and holds bare
 * pointers to the job and document, which belong to the fixture. A test first makes a job, which
 * also hooks it into the window, then registers form records if something is to be loaded, and
 * then builds the tree. The comparison and print operators at the end let whole trees be compared
 * in one expectation.
 */
#pragma once

// A job window over a job whose forms are registered in the table of open
// documents, each record marked by its page width, and the job window's
// one document.

#include <memory>
#include <vector>

#include "core/CoreFixture.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"

class JobWindowFixture : public CoreFixture {
protected:
    // The frame comes from the base class and so exists before the reference to its window is
    // bound. The window and the shown slot both start on the same document.
    JobWindowFixture() : window(frame_.m_JobWindow)
    {
        document = std::make_unique<CDravikDoc>();
        document->InitDefaults(&frame_, 1);
        window.document = document.get();
        shown = document.get();
    }
    // The job and document are destroyed before the base class's frame, so the window must forget
    // them here. The records handed out by RegisterForms are given back in the same step.
    ~JobWindowFixture() override
    {
        window.job = nullptr;
        window.document = nullptr;
        frame_.ReleaseAllOpenRecords();
    }

    // The second name is the same "<None>" that the tree build gives to additional pages.
    static _form_record Form(const char16_t* name)
    {
        _form_record form;
        form.name = name;
        form.secondName = u"<None>";
        return form;
    }

    // A page action naming `page` (replace), kept as a child of a condition.
    static JobConditionTree ConditionNaming(std::initializer_list<const char16_t*> pages)
    {
        job_condition condition;
        condition.SetCondition(u"$$CODE.", u"Equal", u"1", 0);
        // The actions are filled in before the condition is added, so the tree receives it
        // complete.
        auto& children = condition.children.Create();
        for (const char16_t* page : pages) {
            job_condition action;
            action.SetAction(kJobReplaceForm, page);
            children.Add(action);
        }
        JobConditionTree tree;
        tree.Add(condition);
        return tree;
    }

    // A plain job of the named forms.
    void MakePlainJob(std::initializer_list<const char16_t*> names)
    {
        job.name = u"Cards";
        // A plain job still has one job set, named like the job. Sets are appended, so a second
        // call in one test would add another.
        JobSet set{u"Cards", {}};
        for (const char16_t* name : names)
            set.forms.push_back(Form(name));
        job.jobSets.push_back(std::move(set));
        window.job = &job;
    }

    // A job with job sets of the given forms.
    void MakeJobSets(std::initializer_list<std::pair<const char16_t*, std::vector<const char16_t*>>> sets)
    {
        job.name = u"Mailing";
        // This switch is what sets such a job apart from a plain one, beyond the number of sets.
        job.hasOrderList = true;
        for (const auto& [setName, forms] : sets) {
            JobSet set{setName, {}};
            for (const char16_t* name : forms)
                set.forms.push_back(Form(name));
            job.jobSets.push_back(std::move(set));
        }
        window.job = &job;
    }

    // Registers a record for each design file, its page width `width + i`.
    void RegisterForms(std::initializer_list<const char16_t*> names, uint16_t width = 1000)
    {
        uint16_t i = 0;
        for (const char16_t* name : names) {
            OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
            // A failed ASSERT leaves just this helper and not the test, and it requires the
            // function to return void.
            ASSERT_NE(record, nullptr);
            record->DocumentPath = name;
            // The width tells the records apart after a load: with the default of 1000 the names
            // get 1000, 1001, 1002 and so on.
            record->PageSetup.pageWidthDots = static_cast<uint16_t>(width + i++);
            frame_.RegisterRecordPath(record, name);
        }
    }

    JobTreeDataCommandLine Entry(int16_t position, int16_t number, int16_t set, int16_t marker, int32_t state,
                                 const char16_t* name)
    {
        JobTreeDataCommandLine entry;
        entry.position = position;
        entry.formNumber = number;
        entry.jobSetIndex = set;
        entry.marker = marker;
        // One value serves both states, as a freshly built tree has them equal.
        entry.state = entry.selectedState = state;
        entry.SetName(name);
        return entry;
    }

    std::vector<int32_t> States() const
    {
        std::vector<int32_t> states;
        for (const JobTreeDataCommandLine& entry : window.tree)
            states.push_back(entry.state);
        return states;
    }

    int ShownCount() const
    {
        int count = 0;
        // An entry counts once even when both of its states are the shown one, because the
        // condition adds 0 or 1.
        for (const JobTreeDataCommandLine& entry : window.tree)
            count += entry.state == kJobTreeShownState || entry.selectedState == kJobTreeShownState;
        return count;
    }

    CVplJob job;
    JobWindowState& window;
    std::unique_ptr<CDravikDoc> document;
    CDravikDoc* shown = nullptr;  // the slot loads may replace
};

// Stands outside the class, in the entry type's own namespace, so that std::vector's comparison
// finds it by argument lookup. A field added to the entry has to be added here too, or differences
// in it go unnoticed.
inline bool operator==(const JobTreeDataCommandLine& a, const JobTreeDataCommandLine& b)
{
    return a.position == b.position && a.formNumber == b.formNumber && a.jobSetIndex == b.jobSetIndex
        && a.marker == b.marker && a.state == b.state && a.selectedState == b.selectedState
        && a.Name() == b.Name();
}

// Makes googletest print a failed comparison as fields, not raw bytes; the two states appear as
// state/selectedState.
inline std::ostream& operator<<(std::ostream& out, const JobTreeDataCommandLine& e)
{
    return out << "{" << e.position << "," << e.formNumber << "," << e.jobSetIndex << "," << e.marker << ","
               << e.state << "/" << e.selectedState << "," << platform::Utf16ToUtf8(e.Name()) << "}";
}
