#include "base/terrain/ESMessage.h"

#include <cstdio>

#include "sys/FileApi.h"
#include "base/terrain/TerrainHost.h"

ESMessage::ESMessage(int code, const CString& text, int mode) : m_nCode(code), m_strMessage(text), m_nMode(mode) {}

void ESMessage::report() const
{
    if (m_nMode > 0)
        dtm::terrainHost().messageBox(m_strMessage);
    else if (m_nMode < 0)
        dtm::terrainHost().commandLine(L"\n" + m_strMessage);

    // Append mode creates a missing file, never truncates and always writes at the end. A log that
    // cannot be opened is skipped: the message has been shown. The name goes through the host's
    // file calls like every other path of module code, so it lands in the process's current folder.
    if (std::FILE* log = _tfopen(L"FastError.txt", L"a")) {
        std::fputs(("\n" + m_strMessage.utf8()).c_str(), log);
        std::fclose(log);
    }
}
