#include "base/terrain/ProgressPrinter.h"

#include <algorithm>

#include "base/terrain/TerrainHost.h"

ProgressPrinter::ProgressPrinter(int start, int end, const CString& title, bool showPercent, double stepWidth)
    : m_start(start), m_end(end), m_current(start), m_title(title), m_showPercent(showPercent), m_stepWidth(stepWidth)
{
    dtm::terrainHost().commandLine(L"\n" + m_title + L"...");
}

void ProgressPrinter::step(int position)
{
    if (position <= m_current) return;
    if (m_stepWidth < 1e-7) m_stepWidth = 1.0;
    double percent = std::clamp((position - m_start) * 100.0 / (m_end - m_start), 0.0, 100.0);
    // A value already shown is not drawn again: a build calls this once per point, and redrawing
    // the same figure for each of a million points would flood the command line.
    if (m_lastShown >= percent) return;
    for (bool last = false; !last;) {
        if (m_lastShown > percent) {
            m_lastShown = percent;
            last = true;
        }
        show();
        if (!last) m_lastShown += m_stepWidth;
    }
}

void ProgressPrinter::finish()
{
    if (m_lastShown >= 100) return;
    m_lastShown = 100;
    show();
}

void ProgressPrinter::show()
{
    static const wchar_t* const kBar[4] = {L"|", L"/", L"-", L"\\"};
    CString figure(L"   ");
    if (m_showPercent) {
        figure.Format(L"%3.0f", m_lastShown);
        figure += L"%   ";
    }
    dtm::terrainHost().commandLine(L"\r " + m_title + L"...  " + figure + kBar[m_barState] + L"           .");
    m_barState = (m_barState + 1) % 4;
}
