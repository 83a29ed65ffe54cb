#pragma once
// The text rules of the settings dialogs, on plain strings and colours: the scale that follows a unit
// switch, positive numbers, the layer standard's colour texts and values, layer names and aliases.
#include "db/AcCmColor.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// Unit index 0 is "m m", 1 and 2 are millimetre drawings: leaving 0 gives "1000", coming back to 0 gives
// "1", a switch between 1 and 2 keeps the scale.
CString ScaleAfterUnitChange(int previousUnit, int unit, const CString& scale);

// True for a text that is a whole decimal number greater than 0 (blanks around it allowed).
bool IsPositiveNumber(const CString& text);

// A colour text that splits at "," into exactly three parts is a true colour of their leading integers;
// anything else is the colour index of its leading integer.
AcCmColor ColourOfText(const CString& text);
// The colour of a text as the cell shows it (0x00BBGGRR): a true colour's components, an index's palette.
COLORREF CellColourOfText(const CString& text);
// The text a chosen colour is written as: "r,g,b" for a true colour, the index for an index colour.
CString TextOfColour(const AcCmColor& color);

// The layer standard's value of the eight fields (name, colour, line width, linetype, off, frozen, VPDFLT,
// locked), each followed by two blanks.
CString LayerValue(const CStringArray& fields);

// A layer name the layer standard can hold: not empty, without blanks or tabs.
bool IsStorableLayerName(const CString& name);
// An alias the alias file can hold: no blank, tab, ",", "*" or ";".
bool IsStorableAlias(const CString& alias);
