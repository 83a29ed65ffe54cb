/*
 * Builds, parses and serialises XML documents through one creation helper, so Create and Load both
 * report a document that cannot be made and return false before calling anything on the pointer.
 * Finish takes a document one of them made.
 */
#include "base/settings/internal/XmlFiles.h"

#include "ed/acedads.h"

namespace settingsxml {

namespace {

bool CreateDocument(MSXML2::IXMLDOMDocumentPtr& doc, const CString& forFile)
{
    // The document is checked as well: the host's HRESULT is wider than 32 bits, so its failure codes
    // count as success there.
    if (SUCCEEDED(doc.CreateInstance()) && doc) return true;
    acutPrintf(_T("\n%s: 无法创建XML文档"), static_cast<LPCTSTR>(forFile));
    return false;
}

}  // namespace

bool Create(MSXML2::IXMLDOMDocumentPtr& doc, const CString& forFile)
{
    if (!CreateDocument(doc, forFile)) return false;
    doc->appendChild(doc->createProcessingInstruction(_T("xml"), _T("version='1.0' encoding='GB2312'")));
    return true;
}

bool Load(MSXML2::IXMLDOMDocumentPtr& doc, const CString& source, bool isPath)
{
    if (!CreateDocument(doc, isPath ? source : CString(_T("XML")))) return false;
    if (isPath)
        doc->load(source);
    else
        doc->loadXML(source);
    // The result of load or loadXML is not looked at: an unreadable file or malformed text leaves
    // no root element, so this test covers both.
    return doc->GetdocumentElement() != nullptr;
}

CString Finish(MSXML2::IXMLDOMDocumentPtr& doc, const CString& path)
{
    // Taken before the save, so a save that throws cannot cost the caller the text.
    CString text = doc->Getxml();
    if (!path.IsEmpty()) {
        try {
            doc->save(path);
        } catch (const _com_error& e) {
            acutPrintf(_T("\n保存失败: %s"), static_cast<LPCTSTR>(e.Description()));
        }
    }
    return text;
}

}  // namespace settingsxml
