/*
 * Hides a window on construction and flips its visibility at each call.
 */
#include "soilcalc/ui/HideWindow.h"

CHideWindow::CHideWindow(HWND window) : m_window(window) { ShowWindow(m_window, SW_HIDE); }

void CHideWindow::operator()()
{
    m_hidden = !m_hidden;
    ShowWindow(m_window, m_hidden ? SW_HIDE : SW_SHOWNORMAL);
}
