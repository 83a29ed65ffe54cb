#pragma once
// A point file read as text (code page 936, or UTF-8 / UTF-16 with their mark) into its lines.
#include "sys/AfxColl.h"
#include "sys/CString.h"

// The file's lines (ended by CR, LF or CR LF), trimmed, blank lines kept but those at its end; false when
// it cannot be read.
bool ReadPointFileLines(const CString& path, CStringArray& lines);
