#include "db/geometry/AcDbHatchPatterns.h"

#include <cwctype>
#include <string>

namespace {

// The standard acad.pat set and the ISO ones.
const wchar_t* const kNames[] = {
    L"SOLID",
    L"ANGLE",
    L"ANSI31",
    L"ANSI32",
    L"ANSI33",
    L"ANSI34",
    L"ANSI35",
    L"ANSI36",
    L"ANSI37",
    L"ANSI38",
    L"AR-B816",
    L"AR-B816C",
    L"AR-B88",
    L"AR-BRELM",
    L"AR-BRSTD",
    L"AR-CONC",
    L"AR-HBONE",
    L"AR-PARQ1",
    L"AR-RROOF",
    L"AR-RSHKE",
    L"AR-SAND",
    L"BOX",
    L"BRASS",
    L"BRICK",
    L"BRSTONE",
    L"CLAY",
    L"CORK",
    L"CROSS",
    L"DASH",
    L"DOLMIT",
    L"DOTS",
    L"EARTH",
    L"ESCHER",
    L"FLEX",
    L"GOST_GLASS",
    L"GOST_GROUND",
    L"GOST_WOOD",
    L"GRASS",
    L"GRATE",
    L"GRAVEL",
    L"HEX",
    L"HONEY",
    L"HOUND",
    L"INSUL",
    L"LINE",
    L"MUDST",
    L"NET",
    L"NET3",
    L"PLAST",
    L"PLASTI",
    L"SACNCR",
    L"SQUARE",
    L"STARS",
    L"STEEL",
    L"SWAMP",
    L"TRANS",
    L"TRIANG",
    L"ZIGZAG",
    L"ACAD_ISO02W100",
    L"ACAD_ISO03W100",
    L"ACAD_ISO04W100",
    L"ACAD_ISO05W100",
    L"ACAD_ISO06W100",
    L"ACAD_ISO07W100",
    L"ACAD_ISO08W100",
    L"ACAD_ISO09W100",
    L"ACAD_ISO10W100",
    L"ACAD_ISO11W100",
    L"ACAD_ISO12W100",
    L"ACAD_ISO13W100",
    L"ACAD_ISO14W100",
    L"ACAD_ISO15W100",
};

}  // namespace

bool acdbIsPredefinedHatchPattern(const ACHAR* name)
{
    if (!name) return false;
    std::wstring up;
    for (const ACHAR* p = name; *p; ++p) up += static_cast<wchar_t>(std::towupper(*p));
    for (const wchar_t* known : kNames)
        if (up == known) return true;
    return false;
}
