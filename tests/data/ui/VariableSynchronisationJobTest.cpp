// The variables of a job's forms brought to their union, form by form
// through the job window's document.

#include <gtest/gtest.h>

#include "model/dataTable.h"
#include "data/ui/VariableCommands.h"
#include "job/JobWindowFixture.h"

namespace {

// The row becomes a variable through isVariable alone. The current value tells otherwise equal
// rows apart, so a test can see whose row was kept.
dataTable VariableRow(const char* name, int32_t current = 0)
{
    dataTable row;
    SetRowName(row, name);
    row.isVariable = 1;
    row.current = current;
    return row;
}

class VariableSynchronisationJob : public JobWindowFixture {
protected:
    OrvexDoc_struct& Record(const char16_t* name)
    {
        OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        EXPECT_NE(record, nullptr);
        return *record;
    }
    // Names come back in stored order, so comparing the list checks the place of each row as well
    // as its presence.
    std::vector<std::string> Names(const char16_t* form)
    {
        std::vector<std::string> names;
        for (const dataTable& row : Record(form).DataSettings.definition.fields)
            names.emplace_back(RowName(row));
        return names;
    }
};

TEST_F(VariableSynchronisationJob, EveryFormGetsTheUnionBeforeItsSystemRows)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
    dataTable system;
    SetRowName(system, "PAGE");
    system.flags = kRowSystemVariable;
    // C.dtd gets no data file name, so the synchronisation must leave it without the variables of
    // the other two.
    for (const char16_t* name : {u"A.dtd", u"B.dtd"})
        Record(name).DataSettings.dataFileName = u"list.csv";
    // Var001 stands in both forms with different values, 7 here and 2 in B.dtd, so the value found
    // afterwards shows which row was taken.
    Record(u"A.dtd").DataSettings.definition.fields.Add(VariableRow("Var001", 7));
    Record(u"B.dtd").DataSettings.definition.fields.Add(VariableRow("Var001", 2));
    Record(u"B.dtd").DataSettings.definition.fields.Add(VariableRow("Var002"));
    Record(u"B.dtd").DataSettings.definition.fields.Add(system);
    window.BuildJobTreeForJob(job);

    EXPECT_EQ(SynchronizeVariablesInJob(frame_, nullptr), 2);
    // A.dtd held only Var001 and gains Var002 from B.dtd. The PAGE row of B.dtd is not part of the
    // union: it stays last in its own form and is not copied here.
    EXPECT_EQ(Names(u"A.dtd"), (std::vector<std::string>{"Var001", "Var002"}));
    EXPECT_EQ(Names(u"B.dtd"), (std::vector<std::string>{"Var001", "Var002", "PAGE"}));
    // The first form's row wins where the two differ.
    EXPECT_EQ(Record(u"B.dtd").DataSettings.definition.fields[0].current, 7);
    EXPECT_TRUE(Names(u"C.dtd").empty()) << "a form without data keeps its rows";
}

}  // namespace
