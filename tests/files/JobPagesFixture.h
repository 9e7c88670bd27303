#pragma once

// Jobs need pages on disk: letter-size forms in the local Forms folder.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/SaveForms.h"
#include "model/CFormBox.h"

class JobPagesFixture : public FilesFixture {
protected:
    // A letter page named `name` with `boxes` boxes in a row.
    void WritePage(const char16_t* name, int boxes)
    {
        CDravikDoc page;
        page.InitDefaults(&frame_, 1);
        page.PageSetup.pageWidth = value_unit::Resolved(2550000, 0);
        page.PageSetup.pageHeight = value_unit::Resolved(3300000, 0);
        page.PageWidth = 2550000;
        page.PageHeight = 3300000;
        page.PageWidthDots = 2550;
        page.PageHeightDots = 3300;
        for (int i = 0; i < boxes; ++i) {
            CFormBox* box = page.AddNewBox(0);
            box->x = value_unit::Resolved(100000 * (i + 1), 0);
            box->y = value_unit::Resolved(100000, 0);
            box->width = value_unit::Resolved(50000, 0);
            box->height = value_unit::Resolved(50000, 0);
        }
        page.DocumentPath = name;
        ASSERT_TRUE(SaveForm(page));
    }
};
