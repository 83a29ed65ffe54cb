/*
 * Works on a text file held wholly in memory. Open decodes the file into text_, ReadString walks
 * through it with next_, and WriteString adds to its end. Nothing reaches the disk until Close,
 * which encodes the text as it was found and replaces the file in one step.
 */
#include "sys/CStdioFile.h"

#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, void*)
{
    // Saves what is pending for the file opened before, while its path and text are still in
    // place.
    Close();
    if (!fileName) return FALSE;
    path_ = fileName;
    native_ = hostsys::mapPath(fileName);
    writing_ = (openFlags & (modeWrite | modeReadWrite)) != 0;
    bool create = (openFlags & modeCreate) != 0, keep = (openFlags & modeNoTruncate) != 0;
    text_.clear();
    next_ = 0;
    dirty_ = false;
    // Code page 936 applies to new and emptied files; a file that is read keeps its own encoding
    // through to Close.
    encoding_ = hostsys::TextEncoding::Ansi936;
    bool exists = hostsys::fileExists(native_);
    if (!exists && !create) return FALSE;
    if (exists && (!create || keep)) {
        std::string bytes;
        if (!hostsys::readWholeFile(native_, bytes)) return FALSE;
        hostsys::DecodedText decoded = hostsys::decodeText(bytes);
        encoding_ = decoded.encoding;
        text_ = std::move(decoded.text);
    }
    if (create && !keep) dirty_ = true;  // an emptied file is written even when nothing is added
    if (writing_) next_ = text_.size();  // writes go to the end, as after SeekToEnd
    open_ = true;
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& line)
{
    if (!open_ || next_ >= text_.size()) return FALSE;
    // For "a\r\nb" the first call finds the break at 2, returns "a" and moves next_ to 3; the
    // second returns "b", the third FALSE. A break at the very end adds no empty line.
    size_t end = text_.find(L'\n', next_);
    std::wstring l = text_.substr(next_, end == std::wstring::npos ? std::wstring::npos : end - next_);
    if (!l.empty() && l.back() == L'\r') l.pop_back();
    next_ = end == std::wstring::npos ? text_.size() : end + 1;
    line = CString(l);
    return TRUE;
}

void CStdioFile::WriteString(LPCTSTR text)
{
    if (!open_ || !writing_ || !text) return;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\n')
            text_ += L"\r\n";
        else
            text_ += *c;
    }
    next_ = text_.size();
    dirty_ = true;
}

BOOL CStdioFile::Close()
{
    if (!open_) return TRUE;
    // Cleared before the write, so a second Close does not try again.
    open_ = false;
    if (!writing_ || !dirty_) return TRUE;
    std::string bytes;
    if (!hostsys::encodeAs(text_, encoding_, bytes)) {
        // Character by character, so that only what the code page lacks becomes "?".
        bytes.clear();
        for (wchar_t c : text_) {
            std::string one;
            if (!hostsys::toCodePage936(std::wstring(1, c), one)) one = "?";
            bytes += one;
        }
        hostsys::reportProblem(path_.str() + L": 文件代码页无法表示的字符已写为 \"?\"");
    }
    std::string error;
    if (!hostsys::writeFileAtomically(native_, hostsys::byteOrderMark(encoding_) + bytes, &error)) {
        hostsys::reportProblem(path_.str() + L": cannot be written (" + hostsys::fromUtf8(error) + L")");
        return FALSE;
    }
    return TRUE;
}
