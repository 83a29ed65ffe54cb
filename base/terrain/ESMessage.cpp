#include "terrain/ESMessage.h"

#include <cstdio>

#include "terrain/TerrainHost.h"

ESMessage::ESMessage(int code, const CString& text, int mode) : m_nCode(code), m_strMessage(text), m_nMode(mode) {}

void ESMessage::report() const
{
    if (m_nMode > 0)
        dtm::terrainHost().messageBox(m_strMessage);
    else if (m_nMode < 0)
        dtm::terrainHost().commandLine(L"\n" + m_strMessage);

    // Append mode creates a missing file, never truncates and always writes at the end. A log that
    // cannot be opened is skipped: the message has been shown.
    if (std::FILE* log = std::fopen("FastError.txt", "a")) {
        std::fputs(("\n" + m_strMessage.utf8()).c_str(), log);
        std::fclose(log);
    }
}
