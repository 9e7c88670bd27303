/*
 * Places the static's text by insetting the client rectangle and centring the text in what
 * remains.
 */
#include "colours/ui/CFOCustomStatic.h"

RECT CFOCustomStatic::GetContentRect(const RECT& client) const
{
    return {client.left + kMargin, client.top + kMargin, client.right - kMargin, client.bottom - kMargin};
}

RECT CFOCustomStatic::TextRect(const RECT& client, SIZE textSize) const
{
    const RECT content = GetContentRect(client);
    // Text too wide for the content overhangs it by about the same amount on both sides.
    const int left = content.left + (content.right - content.left - textSize.cx) / 2;
    const int top = content.top + (content.bottom - content.top - textSize.cy) / 2;
    return {left, top, left + textSize.cx, top + textSize.cy};
}
