/*
 * Checks how a document record starts out and how its reset and default methods fill it from the
 * user settings, the page orientation and the current grid. The fixture registers a workspace and
 * then builds a record, and each test changes a setting or a flag before calling one method and
 * reading the fields back. Order matters in several tests: the orientation and kind default tests
 * call their method repeatedly on one record, and each later result depends on the state left by
 * the earlier calls.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"

namespace {

class DocumentRecord : public ::testing::Test {
protected:
    // Members are built in the order they are declared and destroyed in reverse, so the workspace
    // exists before it is registered and outlives doc_. Keep these three in this order.
    Workspace workspace_;
    // Registered before the record is made: its defaults read the user settings.
    const bool registered_ = [this] {
        SetWorkspace(&workspace_);
        return true;
    }();
    std::unique_ptr<OrvexDoc_struct> doc_ = std::make_unique<OrvexDoc_struct>();
};

TEST_F(DocumentRecord, ConstructionLeavesTheZeroedStateAndALiveDestroyedCell)
{
    EXPECT_EQ(doc_->StateFlags, 0u);
    EXPECT_EQ(doc_->ErrorCount, 0);
    EXPECT_EQ(doc_->NamedValues[49].record.flags, 0u);
    EXPECT_EQ(doc_->GridTable[63].cellWidth.value, 0);
    // This option starts at 1, unlike the zeroed fields around it, so clearing the whole record
    // would not give the same state.
    EXPECT_EQ(doc_->RunOptions[1], 1);
    EXPECT_FALSE(doc_->ErrorListingFile);
    ASSERT_NE(doc_->DestroyedCell(), nullptr);
    EXPECT_EQ(*doc_->DestroyedCell(), 0);
}

TEST_F(DocumentRecord, SetOrientationReappliesTheWidthsOnlyOnAChange)
{
    // The unit code goes into the bits from 28 upwards of this option word. The widths below carry
    // the same unit, which shows that SetOrientation takes it from the preferences.
    GetWorkspace()->m_Preferences.OptionWords[0] = static_cast<uint32_t>(UnitCentimetre) << 28;
    doc_->SetOrientation(0);
    EXPECT_EQ(doc_->ColumnWidthSetting.flags, 0u) << "already landscape: nothing changes";

    doc_->SetOrientation(1);
    EXPECT_TRUE(doc_->PageSetup.IsPortrait());
    EXPECT_EQ(doc_->PageSetup.Orientation(), 1u);
    EXPECT_EQ(doc_->ColumnWidthSetting.value, 1950000);
    EXPECT_EQ(doc_->ColumnWidthSetting.Unit(), UnitCentimetre);
    EXPECT_EQ(doc_->SecondWidthSetting.value, 600000);

    // Bit 27 survives the switch to landscape, so asking for orientation 0 reads back as 2.
    doc_->PageSetup.flags |= 1u << 27;  // inverse portrait stays inverse
    doc_->SetOrientation(0);
    EXPECT_EQ(doc_->PageSetup.Orientation(), 2u);
    EXPECT_EQ(doc_->ColumnWidthSetting.value, 2700000);

    // With KeepUnits set the widths are not applied again. The landscape width 2700000 stays,
    // although portrait gave 1950000 earlier.
    doc_->KeepUnits = 1;
    doc_->SetOrientation(1);
    EXPECT_EQ(doc_->ColumnWidthSetting.value, 2700000);
}

TEST_F(DocumentRecord, ObjectDefaultsTakeTheFontModeOfThePage)
{
    doc_->PageSetup.SetOrientation(3);
    // A value set beforehand shows that the reset rewrites the unit of this measurement without
    // touching its index.
    doc_->TextDefault.u7.index = 7;
    doc_->ResetObjectDefaults();
    EXPECT_EQ(doc_->TextDefault.fontMode, 3);
    EXPECT_EQ(doc_->TextDefault.u7.Unit(), UnitLinesPerInch);
    EXPECT_TRUE(doc_->TextDefault.u7.IsResolved());
    EXPECT_EQ(doc_->TextDefault.u7.index, 7) << "the third word is left alone";
    EXPECT_EQ(doc_->TextDefault.u10.Unit(), UnitCharsPerInch);
    EXPECT_EQ(doc_->LogoDefault.fontMode, 3);
    EXPECT_EQ(doc_->ImageDefault.fontMode, 3);
    EXPECT_EQ(doc_->DataBoxDefault.w20, 0x190000);
    EXPECT_EQ(doc_->GraphDefault.words[19], 140);
    EXPECT_EQ(doc_->BoxDefault.h5, 25);
    EXPECT_EQ(doc_->CircleDefault.w1, 15);
}

TEST_F(DocumentRecord, MeasurementTablesResetToTheirKindDefaults)
{
    doc_->Settings.portrait = -1;
    // Made non-zero so that the zero read back below proves the table was cleared.
    doc_->NamedValues[3].record.value = 5;
    doc_->ResetMeasurementTables();
    EXPECT_EQ(doc_->KindMeasurements[0].value, 60000);
    EXPECT_EQ(doc_->KindMeasurements[3].value, 110000);
    EXPECT_TRUE(doc_->KindMeasurements[3].IsResolved());
    EXPECT_EQ(doc_->NamedValues[3].record.value, 0);
    EXPECT_EQ(doc_->PageSetup.Orientation(), 0u);
}

TEST_F(DocumentRecord, OmrDefaultsReferToTheOmrColourSlot)
{
    GetWorkspace()->m_Preferences.OmrColour = 0x0000FF;
    doc_->ResetOmrDefaults();
    // The default keeps the reference as raw bits. The cast needs both types to have the same
    // size.
    const auto reference = std::bit_cast<ColorReference>(doc_->OmrDefault.colourSlot1);
    EXPECT_EQ(doc_->OmrDefault.colourSlot2, doc_->OmrDefault.colourSlot1);
    EXPECT_EQ(GetDocColorValue(*doc_, reference, false), 0x0000FFu);
    // Taken after the first reset, which may itself add the slot. The second reset must leave the
    // count as it is.
    const int16_t slots = doc_->Colours.colorCount;
    doc_->ResetOmrDefaults();
    EXPECT_EQ(doc_->Colours.colorCount, slots) << "the colour is found again, not added";
}

TEST_F(DocumentRecord, KindDefaultsAtTheirResetValuesTakeTheGridOrigin)
{
    doc_->ResetMeasurementTables();
    doc_->CurrentGrid.originY = value_unit::Resolved(90000, UnitInch);
    doc_->CurrentGrid.originX = value_unit::Resolved(120000, UnitInch);
    doc_->PageSetup.flags |= MultiUpSettings_record::kPortrait;
    doc_->ApplyKindDefaults(5);
    EXPECT_EQ(doc_->KindMeasurements[0].value, 90000);
    EXPECT_EQ(doc_->KindMeasurements[3].value, 120000);
    EXPECT_EQ(doc_->KindMeasurements[1].value, 75000) << "only the unit kind's default";

    // Entry 0 now holds 90000 instead of its reset value 60000, so it counts as set and the new
    // origin 1000 must not replace it.
    doc_->CurrentGrid.originY = value_unit::Resolved(1000, UnitInch);
    doc_->ApplyKindDefaults(5);
    EXPECT_EQ(doc_->KindMeasurements[0].value, 90000) << "no longer at its reset value";

    doc_->PageSetup.flags &= ~MultiUpSettings_record::kPortrait;
    doc_->ApplyKindDefaults(6);
    EXPECT_EQ(doc_->KindMeasurements[1].value, 120000) << "landscape takes the x origin";
    EXPECT_EQ(doc_->KindMeasurements[3].value, 1000);
}

}  // namespace
