#pragma once
// The XML DOM as the modules drive it: a document, processing instruction, elements, attributes, text,
// save, load from a file or from text, child and attribute walks. Wrappers are shared handles like the
// platform's smart pointers: copying one refers to the same node, and a call through an empty one raises
// _com_error(E_POINTER). Property reads are Get<name>() and writes Put<name>(), as the platform's
// generated wrappers name them.
//
// Behaviour kept from the platform: attributes stay in the order they were set or read; blank-only text
// between elements is not kept when loading; `text` is the node's text with its descendants', trimmed;
// a processing instruction "xml" appended to the document is its declaration, and save writes the
// declared encoding. Files declared "GB2312" are read as GB18030, so GBK characters such as U+33A1 read;
// they are written as real GB2312 with character references for what it cannot hold. Nothing is fetched
// from the network and no external entity is read. A load that fails leaves an empty document (no
// document element) and reports the file and the parser's message; a save that fails raises _com_error
// and leaves the file on disk as it was.
#include <memory>
#include <vector>

#include "office/ComError.h"

namespace hostoffice {
struct XmlDocState;
}

namespace MSXML2 {

enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
};

class IXMLDOMNode;
class IXMLDOMNodeList;
class IXMLDOMNamedNodeMap;

// A shared handle; empty after default construction, and when a call finds nothing.
template <class T>
class XmlPtr {
public:
    XmlPtr() = default;
    XmlPtr(std::nullptr_t) {}
    explicit XmlPtr(std::shared_ptr<T> object) : object_(std::move(object)) {}
    T* operator->() const
    {
        if (!object_) throw _com_error(E_POINTER, L"call through an empty XML wrapper");
        return object_.get();
    }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(std::nullptr_t) const { return !object_; }
    bool operator!=(std::nullptr_t) const { return object_ != nullptr; }
    bool operator==(const XmlPtr& other) const { return object_ == other.object_; }
    T* GetInterfacePtr() const { return object_.get(); }
    void Release() { object_.reset(); }
    // Makes a new, empty document; REGDB_E_CLASSNOTREG while the component is switched off (tests).
    HRESULT CreateInstance(LPCWSTR progId = L"Msxml2.DOMDocument");

private:
    std::shared_ptr<T> object_;
};

typedef XmlPtr<IXMLDOMNode> IXMLDOMNodePtr;
typedef IXMLDOMNodePtr IXMLDOMDocumentPtr;
typedef IXMLDOMNodePtr IXMLDOMElementPtr;
typedef IXMLDOMNodePtr IXMLDOMProcessingInstructionPtr;
typedef IXMLDOMNodePtr IXMLDOMAttributePtr;
typedef IXMLDOMNodePtr IXMLDOMTextPtr;
typedef XmlPtr<IXMLDOMNodeList> IXMLDOMNodeListPtr;
typedef XmlPtr<IXMLDOMNamedNodeMap> IXMLDOMNamedNodeMapPtr;
template <>
HRESULT XmlPtr<IXMLDOMNode>::CreateInstance(LPCWSTR progId);

// One node: the document, an element, an attribute, text, a comment or a processing instruction.
class IXMLDOMNode {
public:
    IXMLDOMNode(std::shared_ptr<hostoffice::XmlDocState> doc, void* node) : doc_(std::move(doc)), node_(node) {}

    // Any node.
    DOMNodeType GetnodeType() const;
    CString GetnodeName() const;
    CString GettagName() const { return GetnodeName(); }
    CString GetnodeValue() const;  // attribute value, text, comment or instruction data; empty for elements
    CString Gettext() const;
    void Puttext(const CString& text);
    IXMLDOMNodeListPtr GetchildNodes() const;
    // Null for every node but an element.
    IXMLDOMNamedNodeMapPtr Getattributes() const;
    // Appends (or moves) the child; raises _com_error when the child belongs to another document, or
    // when a document would get a second document element.
    IXMLDOMNodePtr appendChild(const IXMLDOMNodePtr& child);
    CString Getxml() const;

    // Elements.
    void setAttribute(const CString& name, const CString& value);
    CString getAttribute(const CString& name) const;  // empty when missing

    // The document.
    IXMLDOMNodePtr createElement(const CString& tagName);
    IXMLDOMNodePtr createTextNode(const CString& text);
    IXMLDOMNodePtr createProcessingInstruction(const CString& target, const CString& data);
    IXMLDOMNodePtr GetdocumentElement() const;
    // Path through the installation's path mapping; VARIANT_FALSE when it does not load.
    VARIANT_BOOL load(const CString& path);
    VARIANT_BOOL loadXML(const CString& text);
    // Raises _com_error on failure; the file is then unchanged.
    void save(const CString& path);
    // The reason the last load failed (empty after a good load).
    CString GetparseErrorReason() const;

private:
    friend class IXMLDOMNodeList;
    friend class IXMLDOMNamedNodeMap;
    IXMLDOMNodePtr wrap(void* node) const;
    void requireDocument(const char* call) const;
    std::shared_ptr<hostoffice::XmlDocState> doc_;
    void* node_;  // the libxml2 node; the document node for a document
};

// A snapshot of a node's children, in document order.
class IXMLDOMNodeList {
public:
    IXMLDOMNodeList(std::shared_ptr<hostoffice::XmlDocState> doc, std::vector<void*> nodes)
        : doc_(std::move(doc)), nodes_(std::move(nodes))
    {}
    long Getlength() const { return static_cast<long>(nodes_.size()); }
    // Empty for an index out of range, as the platform's.
    IXMLDOMNodePtr Getitem(long index) const;

private:
    std::shared_ptr<hostoffice::XmlDocState> doc_;
    std::vector<void*> nodes_;
};

// An element's attributes in document order.
class IXMLDOMNamedNodeMap {
public:
    IXMLDOMNamedNodeMap(std::shared_ptr<hostoffice::XmlDocState> doc, void* element)
        : doc_(std::move(doc)), element_(element)
    {}
    long Getlength() const;
    IXMLDOMNodePtr Getitem(long index) const;
    IXMLDOMNodePtr getNamedItem(const CString& name) const;

private:
    std::shared_ptr<hostoffice::XmlDocState> doc_;
    void* element_;
};

// Switches the component off (tests of the "component missing" paths) or on again.
void hostSetXmlDomAvailable(bool available);

}  // namespace MSXML2
