#pragma once

// ListJobResources: every file a document depends on, in stages (data files,
// the design file's form entry, fonts, images, barcode symbologies), for
// saving the design file with its resources or handing the output run its
// lists.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"
#include "resources/ResourceListsForOutput.h"

struct OrvexDoc_struct;

// The list's length after each stage, in this order.
struct ResourceStageCounts {
    uint16_t afterData = 0;
    uint16_t afterDesign = 0;
    uint16_t afterFonts = 0;
    uint16_t afterImages = 0;
    uint16_t afterBarcodes = 0;
};

// Flags of ListJobResources.
inline constexpr uint32_t kListOutputResources = 0x1;  // the output branch runs
inline constexpr uint32_t kListForArchive = 0x2;       // data file apart, faces without file, every form
inline constexpr uint32_t kListViewFiles = 0x4;        // the view branch alone
inline constexpr uint32_t kListResourceFiles = 0x8;    // the files themselves, by font slot and image
inline constexpr uint32_t kListNoDefinitions = 0x10;   // no data-definition files
inline constexpr uint32_t kListImageNames = 0x20;      // images' further file names, as for archives
// Output mode in which nothing beyond the data files, the form entry and the
// barcode symbologies is listed.
inline constexpr int kResourceNoFiles = 8;

// Fills the list (emptied first) and the stage counts; `extra` takes the
// data-definition files (and, with kListForArchive, the data file). True
// when the view branch or the output branch ran.
bool ListJobResources(std::vector<resource_name>& list, OrvexDoc_struct& doc, ResourceStageCounts& counts,
                      CStringArray& extra, int mode, bool allVariants, uint32_t flags);

// The data definition's files of a base name: forms folder + base + ".dbm"
// and + ".jdt".
void AddDataDefinitionFiles(const OrvexDoc_struct& doc, std::u16string_view base, CStringArray& files);
