#pragma once
// The three values each drawing keeps in its named-object dictionary: label decimals ("标注位数"/"位数内容",
// group 1070), text height ("文字高度"/"高度数据", 1040) and the scale denominator ("绘图比例"/"比例数据", 1040).
// base writes the first two as text, so readers also take a text item and writers replace one. Each call
// locks the current document for its whole duration; the caller must not hold the dictionary open.
#include "optbook/OptbookExport.h"

// 1 when the record exists (the value set from its first item when that is typed or text), else 0 with the
// value untouched.
int ReadBzWs(int& decimals);
int ReadWzGd(double& height);
int ReadHtBl(double& scale);
// Create or update the record; always 1.
int WriteBzWs(int decimals);
int WriteWzGd(double height);
int WriteHtBl(double scale);
