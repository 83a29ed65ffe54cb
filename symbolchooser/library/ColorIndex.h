#pragma once
// 颜色索引.txt: one colour fill a line, "name  red,green,blue", in UTF-16LE (with or without its mark).
#include "sys/CString.h"

// 1 and the colour of the first line that starts with the name followed by blanks (or nothing) and three
// comma-separated numbers; 0, outputs untouched, when no line matches or the file cannot be read.
int ReadColorIndex(const CString& path, const CString& name, int& red, int& green, int& blue);
