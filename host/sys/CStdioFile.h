#pragma once
// Text files line by line, as the platform's CStdioFile in text mode: files without a byte-order mark
// are code page 936 (GB18030 when read), a UTF-8 or UTF-16 file with its mark is read in its encoding
// and keeps it when opened to add to it; ReadString gives a line without its line end, WriteString turns
// each "\n" into CR LF. Written text reaches the file when it is closed (or destroyed), in one atomic
// replace, so a failure never leaves half a file. Paths go through the host's path mapping.
#include <string>

#include "sys/CString.h"
#include "sys/Encoding.h"

class CStdioFile {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    CStdioFile() = default;
    ~CStdioFile() { Close(); }
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;

    // FALSE when the file is missing (without modeCreate) or cannot be read; the file is not changed.
    BOOL Open(LPCTSTR fileName, UINT openFlags, void* error = nullptr);
    // The next line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    void WriteString(LPCTSTR text);
    // Writes what was written (when anything was) and closes; FALSE when the write failed, and the file
    // is then as it was. A character the file's code page cannot hold is written as "?" and reported.
    BOOL Close();
    CString GetFilePath() const { return path_; }

private:
    CString path_;
    std::string native_;
    bool open_ = false, writing_ = false, dirty_ = false;
    hostsys::TextEncoding encoding_ = hostsys::TextEncoding::Ansi936;
    std::wstring text_;  // the whole file as characters
    size_t next_ = 0;    // where ReadString goes on
};
