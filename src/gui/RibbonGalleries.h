#pragma once

// The drop-down menus of the Page Layout tab: the preset commands that the
// Margins, Orientation and Size buttons of the page and of the paper open,
// and the paper's Duplex button.

#include "app/FrameCommandIds.h"
#include "gui/RibbonLayout.h"
#include "view/ViewCommandIds.h"

namespace gui {

constexpr RibbonMenuItem kMarginsGallery[] = {
    {33359, u"No margins"},       {33083, u"Normal margins"}, {33084, u"Narrow margins"},
    {33085, u"Moderate margins"}, {33086, u"Wide margins"},   {33087, u"Custom margins..."},
};

constexpr RibbonMenuItem kPageOrientationGallery[] = {
    {33092, u"Landscape"},
    {33093, u"Portrait"},
    {33094, u"Inverse-Landscape"},
    {33095, u"Inverse-Portrait"},
};

constexpr RibbonMenuItem kPaperOrientationGallery[] = {
    {33131, u"Landscape"},
    {33132, u"Portrait"},
    {33133, u"Inverse-Landscape"},
    {33134, u"Inverse-Portrait"},
};

constexpr RibbonMenuItem kEnvelopeSizes[] = {
    {33281, u"Standard 6 1/4 (6\"x3.5\")"},    {33282, u"Standard 6 3/4 (6.5\"x3.63\")"},
    {33283, u"Standard 7 3/4 (7.5\"x3.88\")"}, {33284, u"Standard 8 5/8 (8.63\"x3.63\")"},
    {33277, u"Standard 9 (8.88\"x3.88\")"},    {33278, u"Standard 10 (9.5\"x4.13\")"},
    {33279, u"Standard 11 (10.38\"x4.5\")"},   {33362, u"Standard 12 (11\"x4.75\")"},
    {33502, u"Standard 14 (11.5\"x5\")"},      {33503, u"Standard 16 (12\"x6\")"},
};

constexpr RibbonMenuItem kCardSizes[] = {
    {33269, u"Business card 2\"x3.5\""}, {33916, u"Business card 55x85mm"}, {33917, u"Business card 50x85mm"},
    {33918, u"Business card 55x90mm"},   {33919, u"Business card 50x90mm"}, {33270, u"Postcard 4.25\"x5.5\""},
    {33271, u"Postcard 4\"x6\""},         {33272, u"Postcard 4.25\"x6\""},    {33273, u"Postcard 5\"x7\""},
    {33274, u"Postcard 5.5\"x8.5\""},     {33275, u"Postcard 6\"x8.5\""},     {33276, u"Postcard 6\"x9\""},
};

constexpr RibbonMenuItem kPageSizeGallery[] = {
    {33098, u"US Letter (8.5\"x11\")"},
    {33100, u"US Legal (8.5\"x14\")"},
    {33102, u"Ledger (11\"x17\")"},
    {33324, u"14\"x17\""},
    {33323, u"17\"x17\""},
    {33101, u"ArchA (9\"x12\")"},
    {33104, u"ArchB (12\"x18\")"},
    {33103, u"ArchC (18\"x24\")"},
    {33325, u"SuperB (13\"x19\")"},
    {33106, u"A3 (297x420mm)"},
    {33108, u"A4 (210x297mm)"},
    {33868, u"A5 (148x210mm)"},
    {33869, u"A6 (105x148mm)"},
    {33110, u"B4 (250x353mm)"},
    {33112, u"B5 (176x250mm)"},
    {33870, u"B6 (125x176mm)"},
    {ID_ENVELOPE_GROUP, u"Envelope", kEnvelopeSizes},
    {ID_POSTCARD_GROUP, u"Card", kCardSizes},
    {33257, u"More page sizes..."},
};

// One-sided output, or two sides flipped on the long edge (Duplex) or on
// the short edge, the back turned half round (Tumble duplex).
constexpr RibbonMenuItem kDuplexGallery[] = {
    {ID_OUTPUT_SIMPLEX, u"Simplex"},
    {ID_OUTPUT_DUPLEX, u"Duplex"},
    {ID_OUTPUT_TUMBLE, u"Tumble duplex"},
};

// The sheet the pages are laid out on is sized with the multiple-up layout.
constexpr RibbonMenuItem kPaperSizeGallery[] = {
    {ID_MULTIUP_SETTINGS, u"Multiple-Up Settings..."},
};

}  // namespace gui
