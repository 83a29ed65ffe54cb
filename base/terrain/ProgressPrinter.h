#pragma once
// A command-line progress display for one terrain build: a title, a per-cent figure and a turning
// bar, redrawn in place with a carriage return.
#include "sys/CString.h"

class ProgressPrinter {
public:
    // Prints a new line, the title and "...".
    ProgressPrinter(int start, int end, const CString& title, bool showPercent, double stepWidth);

    // Shows the position when its per-cent value has grown past the last one shown, in steps of
    // the step width up to the value itself.
    void step(int position);
    // Shows 100 % unless it was the last value shown.
    void finish();

private:
    void show();

    int m_start;
    int m_end;
    int m_current;  // the start value; the printer never advances it
    CString m_title;
    bool m_showPercent;
    double m_stepWidth;
    double m_lastShown = 0.0;
    int m_barState = 0;
};
