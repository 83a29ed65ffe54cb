/*
 * Guards the road template file against being overwritten while it is unreadable. The public
 * function tests whether the file parses with the expected root, copies it aside if not, then
 * searches its raw text for template items and adds them to four lists in g_Optbook. It has to run
 * before those lists are written to the same path.
 */
#include "streetnet/ui/RoadBoardFile.h"

#include <cstdio>
#include <string>

#include "base/settings/DistOptbook.h"
#include "ed/acedads.h"
#include "office/XmlDom.h"
#include "sys/Encoding.h"
#include "sys/FileApi.h"

namespace {

// A failed load leaves no document element, so a broken file and one with another root element
// both answer false.
bool LoadsAsRoadBoard(const CString& path)
{
    MSXML2::IXMLDOMDocumentPtr doc;
    if (FAILED(doc.CreateInstance()) || !doc) return true;  // nothing to tell a damaged file by
    doc->load(path);
    MSXML2::IXMLDOMNodePtr root = doc->GetdocumentElement();
    return root != nullptr && CString(root->GetnodeName()) == L"Road";
}

std::wstring FileText(const CString& path)
{
    std::string bytes;
    if (FILE* f = _tfopen(path, L"rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return hostsys::decodeText(bytes).text;
}

// Every complete "<item>text</item>" of the text not in the list yet joins it.
void AddLegibleItems(const std::wstring& text, const std::wstring& item, CStringArray& list)
{
    const std::wstring open = L"<" + item + L">", close = L"</" + item + L">";
    // The search resumes behind the closing tag. An opening tag with no close after it ends the
    // search, so a cut-off last item is dropped.
    for (size_t at = text.find(open); at != std::wstring::npos; at = text.find(open, at)) {
        const size_t from = at + open.size(), to = text.find(close, from);
        if (to == std::wstring::npos) return;
        const CString entry = text.substr(from, to - from).c_str();
        // Empty entries, and those holding a '<' because a broken tag ran into the next one, count
        // as known and are skipped.
        bool known = entry.IsEmpty() || entry.Find(L'<') >= 0;
        for (INT_PTR i = 0; i < list.GetSize() && !known; ++i) known = list[i] == entry;
        if (!known) list.Add(entry);
        at = to + close.size();
    }
}

}  // namespace

void KeepDamagedRoadBoard(const CString& path)
{
    if (!PathFileExists(path) || LoadsAsRoadBoard(path)) return;
    const CString backup = path + L".bak";
    // FALSE lets the copy replace an earlier .bak.
    if (!CopyFile(path, backup, FALSE)) {
        acutPrintf(L"\n%s 无法读取,也无法备份", static_cast<LPCTSTR>(path));
        return;
    }
    acutPrintf(L"\n%s 无法读取,原文件已保存为 %s", static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(backup));
    const std::wstring text = FileText(path);
    CStringArray* lists[4] = {&g_Optbook.boardOneSections, &g_Optbook.boardTwoSections, &g_Optbook.boardThreeSections,
                              &g_Optbook.boardFourSections};
    const wchar_t* items[4] = {L"BoardOneItem", L"BoardTwoItem", L"BoardThreeItem", L"BoardFourItem"};
    for (int board = 0; board < 4; ++board) AddLegibleItems(text, items[board], *lists[board]);
}
