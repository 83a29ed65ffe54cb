#pragma once
// What the three configuration-file writers and readers share: GB2312 documents made, loaded and saved
// so that a missing XML component or a failed save is reported on the command line instead of raised
// through the caller (a dialog's OK handler, base's start-up).
#include "office/XmlDom.h"
#include "sys/CString.h"

namespace settingsxml {

// A new document with the GB2312 declaration; false (reported, naming the file) without the component.
bool Create(MSXML2::IXMLDOMDocumentPtr& doc, const CString& forFile);
// The document loaded from the file (isPath) or parsed from the text; true when it has a root element.
bool Load(MSXML2::IXMLDOMDocumentPtr& doc, const CString& source, bool isPath);
// The document's XML text; saved to the path when it is not empty (a failure is reported, the text
// still returned and the file left as it was).
CString Finish(MSXML2::IXMLDOMDocumentPtr& doc, const CString& path);

}  // namespace settingsxml
