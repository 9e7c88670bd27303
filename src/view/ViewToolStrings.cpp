// Status texts and tooltips of the drawing tools, and their tips and warnings.

#include "platform/strings/StringTable.h"

namespace {

// Holds the texts that go with drawing and placing objects: captions, command prompts, and the
// longer tips and warnings. ViewTools.cpp repeats several of these ids as constants and loads the
// texts by number, among them 15583, 24043 to 24045, 61282, 61284 and 61300 to 61302, so an id
// must change in both places. Many command rows hold a longer prompt and a short name, separated
// by a line feed. Rows 61206 and 61207 take an argument, the first a number and the second a
// string. Long texts are written as adjacent literals that the language joins, so spaces and line
// feeds at the seams have to be written out.
constexpr platform::StringRow kViewToolStringsRows[] = {
    {15583, u"Invalid crease placement"},
    {24043, u"Inserted Object Tip"},
    {24044, u"Rule Based Object Tip"},
    {24045, u"Crease/Perforation message"},
    {33136, u"Select object with left mouse button\nSelect object"},
    {33224, u"Draw rectangle on page for placement of conditional image\nConditional image"},
    {33225, u"Draw rectangle on page for placement of conditional text\nConditional text"},
    {33350, u"Edit conditions of selected conditional image\nEdit conditions"},
    {33351, u"Add new conditional text onto page\nNew conditional text"},
    {33352, u"Edit conditions of selected conditional text\nEdit conditions"},
    {33518, u"Use left mouse and drag to draw box\nBox Draw"},
    {33519, u"Use left mouse and drag to draw horizontal or vertical line\nLine Draw"},
    {33520, u"Click left mouse for each point, double click to stop drawing lines\nPath Draw"},
    {33521, u"Use left mouse to position center and drag to draw circle\nCircle Draw"},
    {33523, u"Use left mouse to place text or drag to define column width\nText/Data Draw"},
    {33525, u"Draw a conditional text area\nConditional Text"},
    {33567, u"Specify placement of crease using left mouse\nLocate crease"},
    {33568, u"Specify placement of perforation using left mouse\nLocate perforation"},
    {57345, u"Ready"},
    {59394, u"Double click left mouse button at last point to end path"},
    {61206, u"Cursor #%d could not be found"},
    {61207, u"Cursor %s could not be found"},
    {61282, u"Click left mouse button where you desire your conditional item to be placed.\n"
            u"Drag mouse diagonally to create rectangular area to specify width and height\n"
            u"for the conditional item"},
    {61284, u"Click and release left mouse button where you desire your barcode item to be placed."},
    {61300, u"Crease placement is non-acceptable. Must be .98\"/25mm from cut edge; try again"},
    {61301, u"Perforation placement is non-acceptable.  1st perforation must be .79\"/20mm from cut edge and "
            u"2nd perforation must be 1.97\"/50mm from 1st; try again"},
    {61302, u"Perforation placement is non-acceptable.  1st perforation must be .39\"/10mm from cut edge and "
            u"2nd perforation must be 1.97\"/50mm from 1st; try again"},
};

// Refers to the array above, which lasts for the whole run of the program.
const platform::StringTableRows kViewToolStrings(kViewToolStringsRows);

}  // namespace
