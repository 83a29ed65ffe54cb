#pragma once
// One scripted input and its parsing: the forms a script line can take.
#include <optional>
#include <string>

#include "ge/AcGePoint.h"

namespace hosted {

struct Input {
    enum Kind {
        kText,       // anything typed: a number, a point, a keyword, a text, a command name
        kEnter,      // a blank line
        kEscape,     // <esc>
        kHandle,     // <handle 2A>: a pick of the entity with that handle
        kPick,       // <pick x,y[,z]>: a click at a point
        kDrag,       // <drag x,y[,z]>: a cursor sample of a jig or a drag
        kHover,      // <hover x,y[,z]>: the cursor rests at a point (input-point monitors)
        kDblClick,   // <dblclick x,y[,z]> or <dblclick handle>: a double-click in the drawing view
        kDialog,     // <dialog ...>: an action for the window model (dialogs, message boxes)
        kWorkbooks,  // <workbooks save>: the spreadsheet application's open workbooks saved and closed
        kName,       // an entity or selection-set name passed by acedCommand
    };
    Kind kind = kText;
    std::wstring text;           // what was typed, or the argument of a bracketed form
    long long name[2] = {0, 0};  // kName: the ads_name
    bool selectionSet = false;   // kName: a selection set rather than an entity
    size_t line = 0;             // the script line it came from (0: split from one or sent by a program)
};

// Classifies one script line (comment lines are dropped before this).
Input parseLine(const std::wstring& line);

// "x,y" or "x,y,z", relative "@dx,dy[,dz]" and polar "d<angle" / "@d<angle" (degrees) against
// the last point.
std::optional<AcGePoint3d> parsePoint(const std::wstring& text, const AcGePoint3d& lastPoint);
// A whole number or real as the host reads it: leading and trailing blanks allowed, nothing else.
std::optional<double> parseReal(const std::wstring& text);
std::optional<long> parseInt(const std::wstring& text);

std::wstring upper(std::wstring text);
std::wstring trim(const std::wstring& text);

}  // namespace hosted
