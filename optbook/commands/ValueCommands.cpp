// The prompts for the drawing's scale, text height and label decimals. Every answer but a cancel is
// written, Enter included, so Enter stores the value shown.
#include "ed/acedads.h"
#include "optbook/commands/Commands.h"
#include "optbook/store/DrawingValues.h"
#include "sys/CString.h"

void cmdSetDrawingScale()
{
    double scale = 1000.0;
    ReadHtBl(scale);
    CString prompt;
    prompt.Format(_T("\n比例1:?<%0.0f>:"), scale);
    if (acedGetReal(prompt, &scale) != RTCAN) WriteHtBl(scale);
}

void cmdSetTextHeight()
{
    double height = 3.0;
    ReadWzGd(height);
    CString prompt;
    prompt.Format(_T("\n字高<%0.2f>:"), height);
    if (acedGetReal(prompt, &height) != RTCAN) WriteWzGd(height);
}

void cmdSetLabelDecimals()
{
    int decimals = 3;
    ReadBzWs(decimals);
    CString prompt;
    prompt.Format(_T("\n小数点后保留位数<%d>:"), decimals);
    if (acedGetInt(prompt, &decimals) != RTCAN) WriteBzWs(decimals);
}

void cmdSetLayers() {}
void cmdWcsToEcs() {}
