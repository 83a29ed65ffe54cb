/*
 * Implements the DOM wrappers on top of libxml2 trees. Each wrapper pairs a raw node pointer with
 * a shared XmlDocState, so a document and its nodes live as long as a handle to any of them.
 * Loading parses bytes into a new state and swaps it into the document wrapper; creating a node
 * puts it on the state's floating list until appendChild links it into the tree. The XML
 * declaration is kept as text beside the tree, not as a node, and both Getxml and save write it
 * from there. Errors of use are thrown, while a failed load is recorded in parseError.
 */
#include "office/XmlDom.h"

#include <cctype>

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

namespace hostoffice {

// A document and every node made for it that is not (or no longer) in its tree: those are freed with it.
struct XmlDocState {
    xmlDocPtr doc = nullptr;
    std::wstring declaration;  // data of the "xml" instruction, as given or as read
    // Entries are not taken off when a node is linked into the tree; a non-null parent is what
    // marks them as attached.
    std::vector<xmlNodePtr> floating;
    std::wstring parseError;

    XmlDocState() : doc(xmlNewDoc(BAD_CAST "1.0")) {}
    explicit XmlDocState(xmlDocPtr parsed) : doc(parsed) {}
    ~XmlDocState()
    {
        // The roots are picked out before anything is freed. A floating node may sit below another
        // one, and its parent field could not be read once that subtree was gone. Nodes with a
        // parent are freed along with it. The document goes last because xmlFreeNode consults the
        // node's document to tell which strings it owns.
        std::vector<xmlNodePtr> roots;
        for (xmlNodePtr n : floating)
            if (!n->parent) roots.push_back(n);
        for (xmlNodePtr n : roots) xmlFreeNode(n);
        xmlFreeDoc(doc);
    }
    XmlDocState(const XmlDocState&) = delete;
    XmlDocState& operator=(const XmlDocState&) = delete;
};

}  // namespace hostoffice

namespace MSXML2 {
namespace {

using hostoffice::XmlDocState;

// Read by CreateInstance alone, so switching it off does not disturb documents that already exist.
bool g_available = true;

xmlNodePtr asNode(void* p) { return static_cast<xmlNodePtr>(p); }
std::string utf8(const CString& s) { return hostsys::toUtf8(s.str()); }
CString wide(const xmlChar* s) { return s ? CString(hostsys::fromUtf8(reinterpret_cast<const char*>(s))) : CString(); }

// Takes ownership of a string libxml2 allocated, such as the result of xmlNodeGetContent or
// xmlGetProp; null gives an empty text.
CString takeContent(xmlChar* s)
{
    CString text = wide(s);
    xmlFree(s);
    return text;
}

// No external entity, DTD or network resource is ever read.
xmlParserInputPtr refuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Must run before the first document is made or parsed, so both CreateInstance and parse call it.
// The alias and the entity loader are settings of the whole process and hold for any other use of
// libxml2 in it.
void setUpLibxml()
{
    static bool done = false;
    if (done) return;
    done = true;
    xmlInitParser();
    // Files that say "GB2312" are code page 936 in practice; GB18030 reads all of it.
    xmlAddEncodingAlias("GB18030", "GB2312");
    xmlSetExternalEntityLoader(refuseExternal);
}

// Characters XML 1.0 cannot carry in any form; writing them would make a file no reader takes.
void requireXmlText(const CString& text, const char* what)
{
    // Tab, line feed and carriage return are the only control characters below 0x20 let through.
    // The gap from 0xD800 to 0xDFFF shuts out surrogates, so a character above 0xFFFF passes only
    // as one wide value.
    for (wchar_t c : text.str())
        if (!(c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
              (c >= 0x10000 && c <= 0x10FFFF)))
            throw _com_error(E_INVALIDARG, CString(L"XML ") + CString(what) + L" holds a character XML cannot carry");
}

void requireName(const CString& name)
{
    std::string n = utf8(name);
    // xmlValidateName returns 0 for a valid name; its second argument of 0 also refuses blanks
    // around the name.
    if (n.empty() || xmlValidateName(BAD_CAST n.c_str(), 0) != 0)
        throw _com_error(E_INVALIDARG, L"\"" + name + L"\" is not an XML name");
}

std::wstring trimmed(const std::wstring& s)
{
    size_t first = s.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::wstring();
    return s.substr(first, s.find_last_not_of(L" \t\r\n") - first + 1);
}

// The pseudo-attribute's value in an xml declaration ("version='1.0' encoding='GB2312'").
std::wstring pseudoAttribute(const std::wstring& data, const std::wstring& name)
{
    // For version='1.0' encoding='GB2312' and the name encoding: the name is at 14, the opening
    // quote at 23 and the closing one at 30, so 30 - 23 - 1 = 6 characters are returned. The value
    // must close with the quote it opened with. A missing name or an unclosed value gives an empty
    // string, for which save puts in its default.
    size_t at = data.find(name);
    if (at == std::wstring::npos) return std::wstring();
    size_t quote = data.find_first_of(L"'\"", at + name.size());
    if (quote == std::wstring::npos) return std::wstring();
    size_t close = data.find(data[quote], quote + 1);
    return close == std::wstring::npos ? std::wstring() : data.substr(quote + 1, close - quote - 1);
}

// Blank-only text between elements is not part of the document, as on the platform.
void dropBlankText(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child;) {
        // The next sibling is read first because the child may be freed below. Freeing at once is
        // allowed only here, before any wrapper can refer to the nodes. Blank text that is an
        // element's whole content goes too, while a CDATA section stays because its type differs.
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            dropBlankText(child);
        }
        child = next;
    }
}

std::shared_ptr<XmlDocState> parse(const std::string& bytes, const char* url, const char* encoding)
{
    setUpLibxml();
    // Clears the error of an earlier parse, which could otherwise be reported as the reason for
    // this failure.
    xmlResetLastError();
    // NOENT puts the replacement text of entities into the tree in place of reference nodes;
    // NOERROR and NOWARNING keep the parser from printing, as the message is fetched below
    // instead.
    const int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // xmlReadMemory takes the size as an int, so anything above 2147483647 bytes would be cut or
    // turn negative in the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        auto state = std::make_shared<XmlDocState>();
        state->parseError = L"文件过大";
        return state;
    }
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), url, encoding, options);
    if (!doc || !xmlDocGetRootElement(doc)) {
        // A failure still returns a state with a fresh, empty document, so the wrapper has a
        // document node to stand on. The non-empty parseError is what marks the failure.
        auto state = std::make_shared<XmlDocState>();
        const xmlError* error = xmlGetLastError();
        state->parseError = error && error->message ? L"第 " + std::to_wstring(error->line) + L" 行: " +
                                                          trimmed(hostsys::fromUtf8(error->message))
                                                    : std::wstring(L"没有文档元素");
        if (doc) xmlFreeDoc(doc);
        return state;
    }
    dropBlankText(reinterpret_cast<xmlNodePtr>(doc));
    auto state = std::make_shared<XmlDocState>(doc);
    // The declaration as written, as the platform keeps it (an ASCII-compatible file or the text itself).
    size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    // The blank after the five characters tells a declaration from an instruction such as
    // xml-stylesheet. For <?xml version="1.0"?> the end is found at 19, so 14 characters from
    // position 5 are taken and then trimmed. A UTF-16 file does not match these bytes and keeps an
    // empty declaration, so save would write it as UTF-8.
    if (bytes.compare(start, 5, "<?xml") == 0 && start + 5 < bytes.size() &&
        std::isspace(static_cast<unsigned char>(bytes[start + 5]))) {
        size_t end = bytes.find("?>", start);
        if (end != std::string::npos)
            state->declaration = trimmed(hostsys::fromUtf8(bytes.substr(start + 5, end - start - 5)));
    }
    return state;
}

// Writes one subtree, or the whole document when node is null. An encoding libxml2 does not know
// gives no save context, and *ok is then false.
std::string serialize(xmlDocPtr doc, xmlNodePtr node, const char* encoding, int options, bool* ok)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buffer, encoding, options);
    std::string out;
    *ok = ctxt != nullptr;
    if (ctxt) {
        long rc = node ? xmlSaveTree(ctxt, node) : xmlSaveDoc(ctxt, doc);
        *ok = rc >= 0 && xmlSaveClose(ctxt) >= 0;
        // Read only after xmlSaveClose, which flushes output still pending in the context into the
        // buffer.
        out.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                   static_cast<size_t>(xmlBufferLength(buffer)));
    }
    xmlBufferFree(buffer);
    return out;
}

}  // namespace

// The program id is ignored. On success this handle gets a new wrapper and document; copies made
// earlier keep the old one.
template <>
HRESULT XmlPtr<IXMLDOMNode>::CreateInstance(LPCWSTR)
{
    if (!g_available) {
        object_.reset();
        return REGDB_E_CLASSNOTREG;
    }
    setUpLibxml();
    auto state = std::make_shared<XmlDocState>();
    void* node = state->doc;
    object_ = std::make_shared<IXMLDOMNode>(std::move(state), node);
    return S_OK;
}

void hostSetXmlDomAvailable(bool available) { g_available = available; }

// Makes a new wrapper on each call, so two handles to the same node compare unequal: XmlPtr
// compares wrapper objects, not nodes.
IXMLDOMNodePtr IXMLDOMNode::wrap(void* node) const
{
    return node ? IXMLDOMNodePtr(std::make_shared<IXMLDOMNode>(doc_, node)) : IXMLDOMNodePtr();
}

void IXMLDOMNode::requireDocument(const char* call) const
{
    if (asNode(node_)->type != XML_DOCUMENT_NODE)
        throw _com_error(E_FAIL, CString(call) + L" is a call of the document");
}

// The cast works because libxml2 numbers these node kinds as the DOM does, for example 1 for an
// element and 9 for a document. A DTD node comes out as 14, which has no enumerator.
DOMNodeType IXMLDOMNode::GetnodeType() const { return static_cast<DOMNodeType>(asNode(node_)->type); }

CString IXMLDOMNode::GetnodeName() const
{
    xmlNodePtr n = asNode(node_);
    switch (n->type) {
        case XML_TEXT_NODE: return L"#text";
        case XML_CDATA_SECTION_NODE: return L"#cdata-section";
        case XML_COMMENT_NODE: return L"#comment";
        case XML_DOCUMENT_NODE: return L"#document";
        default: break;
    }
    CString name = wide(n->name);
    // libxml2 stores the prefix apart from the local name, so xlink:href has to be put together
    // again. The type is tested first because other kinds of node need not have an ns field at
    // that place.
    if ((n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE) && n->ns && n->ns->prefix)
        name = wide(n->ns->prefix) + L":" + name;
    return name;
}

CString IXMLDOMNode::GetnodeValue() const
{
    xmlNodePtr n = asNode(node_);
    if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE) return CString();
    return takeContent(xmlNodeGetContent(n));
}

CString IXMLDOMNode::Gettext() const
{
    xmlNodePtr n = asNode(node_);
    CString text = takeContent(xmlNodeGetContent(n));
    if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE) return CString(trimmed(text.str()));
    return text;
}

void IXMLDOMNode::Puttext(const CString& text)
{
    // Checked before anything is removed, so a refused text leaves the node as it was.
    requireXmlText(text, "text");
    xmlNodePtr n = asNode(node_);
    if (n->type != XML_ELEMENT_NODE) {
        xmlNodeSetContent(n, nullptr);
        xmlNodeAddContent(n, BAD_CAST utf8(text).c_str());
        return;
    }
    while (xmlNodePtr child = n->children) {
        xmlUnlinkNode(child);
        doc_->floating.push_back(child);  // a wrapper may still refer to it
    }
    // The element has no children left, so xmlAddChild has no neighbouring text to merge with
    // here. The text is stored raw and escaped on output; callers pass & and < as they are.
    xmlAddChild(n, xmlNewDocText(doc_->doc, BAD_CAST utf8(text).c_str()));
}

IXMLDOMNodeListPtr IXMLDOMNode::GetchildNodes() const
{
    std::vector<void*> children;
    xmlNodePtr n = asNode(node_);
    // libxml2 keeps an attribute's value as child nodes too; the type test hides them, so an
    // attribute reports no children.
    if (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE)
        for (xmlNodePtr c = n->children; c; c = c->next) children.push_back(c);
    return IXMLDOMNodeListPtr(std::make_shared<IXMLDOMNodeList>(doc_, std::move(children)));
}

IXMLDOMNamedNodeMapPtr IXMLDOMNode::Getattributes() const
{
    if (asNode(node_)->type != XML_ELEMENT_NODE) return IXMLDOMNamedNodeMapPtr();
    return IXMLDOMNamedNodeMapPtr(std::make_shared<IXMLDOMNamedNodeMap>(doc_, node_));
}

IXMLDOMNodePtr IXMLDOMNode::appendChild(const IXMLDOMNodePtr& child)
{
    IXMLDOMNode* c = child.operator->();
    // States are compared, so a node created before load or loadXML is refused afterwards: the
    // document wrapper has moved to a new state, while the node still holds the old one.
    if (c->doc_ != doc_) throw _com_error(E_INVALIDARG, L"the node belongs to another document");
    xmlNodePtr parent = asNode(node_), node = asNode(c->node_);
    if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE)
        throw _com_error(E_FAIL, L"this node cannot have children");
    bool declaration = node->type == XML_PI_NODE && xmlStrcasecmp(node->name, BAD_CAST "xml") == 0;
    if ((node->type != XML_ELEMENT_NODE && node->type != XML_TEXT_NODE && node->type != XML_CDATA_SECTION_NODE &&
         node->type != XML_COMMENT_NODE && node->type != XML_PI_NODE) ||
        node == parent || (declaration && parent->type != XML_DOCUMENT_NODE))
        throw _com_error(E_INVALIDARG, L"a node cannot be appended there");
    // Linking a node below itself would close a loop that serializing and freeing would follow
    // without end. The parent itself was compared above, so the walk starts one level higher.
    for (xmlNodePtr up = parent->parent; up; up = up->parent)
        if (up == node) throw _com_error(E_INVALIDARG, L"a node cannot be appended below itself");
    if (parent->type == XML_DOCUMENT_NODE) {
        // Only the instruction's data is copied; the node is never linked and does not show up
        // among the document's children. A later declaration replaces this one, and changing the
        // instruction's text afterwards has no effect on it.
        if (declaration) {
            doc_->declaration = trimmed(takeContent(xmlNodeGetContent(node)).str());
            return child;
        }
        // Appending the present document element again is allowed and moves it behind its
        // siblings.
        if (node->type == XML_ELEMENT_NODE && xmlDocGetRootElement(doc_->doc) &&
            xmlDocGetRootElement(doc_->doc) != node)
            throw _com_error(E_FAIL, L"a document has one document element only");
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            throw _com_error(E_FAIL, L"text cannot stand at the top of a document");
    }
    // A move: unlinking mends the old parent and neighbours first. It must come before
    // parent->last is read below, because a node that is already the last child would otherwise
    // become its own predecessor.
    if (node->parent) {
        xmlUnlinkNode(node);
        doc_->floating.push_back(node);
    }
    // Linked by hand: xmlAddChild would merge adjacent text and free the node a wrapper refers to.
    node->parent = parent;
    node->next = nullptr;
    node->prev = parent->last;
    if (parent->last)
        parent->last->next = node;
    else
        parent->children = node;
    parent->last = node;
    return child;
}

CString IXMLDOMNode::Getxml() const
{
    xmlNodePtr n = asNode(node_);
    bool ok = false;
    if (n->type != XML_DOCUMENT_NODE)
        return CString(hostsys::fromUtf8(serialize(doc_->doc, n, "UTF-8", XML_SAVE_NO_DECL, &ok)));
    std::wstring text;
    // The declared encoding is repeated as written although the result is wide characters; loadXML
    // ignores that name, so the text can be read back.
    if (!doc_->declaration.empty()) text = L"<?xml " + doc_->declaration + L"?>\r\n";
    for (xmlNodePtr c = n->children; c; c = c->next)
        text += hostsys::fromUtf8(serialize(doc_->doc, c, "UTF-8", XML_SAVE_NO_DECL, &ok)) + L"\r\n";
    return CString(text);
}

void IXMLDOMNode::setAttribute(const CString& name, const CString& value)
{
    xmlNodePtr n = asNode(node_);
    if (n->type != XML_ELEMENT_NODE) throw _com_error(E_FAIL, L"only elements have attributes");
    requireName(name);
    requireXmlText(value, "attribute value");
    // An attribute that exists is changed in place, which keeps its position and any handle to it.
    // The value is stored raw and escaped on output.
    xmlSetProp(n, BAD_CAST utf8(name).c_str(), BAD_CAST utf8(value).c_str());
}

CString IXMLDOMNode::getAttribute(const CString& name) const
{
    xmlNodePtr n = asNode(node_);
    if (n->type != XML_ELEMENT_NODE) return CString();
    // A missing attribute and one set to an empty value both give an empty text; getNamedItem
    // tells them apart.
    return takeContent(xmlGetProp(n, BAD_CAST utf8(name).c_str()));
}

IXMLDOMNodePtr IXMLDOMNode::createElement(const CString& tagName)
{
    requireDocument("createElement");
    requireName(tagName);
    xmlNodePtr n = xmlNewDocNode(doc_->doc, nullptr, BAD_CAST utf8(tagName).c_str(), nullptr);
    doc_->floating.push_back(n);
    return wrap(n);
}

IXMLDOMNodePtr IXMLDOMNode::createTextNode(const CString& text)
{
    requireDocument("createTextNode");
    requireXmlText(text, "text");
    xmlNodePtr n = xmlNewDocText(doc_->doc, BAD_CAST utf8(text).c_str());
    doc_->floating.push_back(n);
    return wrap(n);
}

// The target xml is accepted here, which is how a caller makes the declaration; it takes effect
// once appended to the document.
IXMLDOMNodePtr IXMLDOMNode::createProcessingInstruction(const CString& target, const CString& data)
{
    requireDocument("createProcessingInstruction");
    requireName(target);
    requireXmlText(data, "instruction");
    xmlNodePtr n = xmlNewDocPI(doc_->doc, BAD_CAST utf8(target).c_str(), BAD_CAST utf8(data).c_str());
    doc_->floating.push_back(n);
    return wrap(n);
}

IXMLDOMNodePtr IXMLDOMNode::GetdocumentElement() const
{
    requireDocument("documentElement");
    return wrap(xmlDocGetRootElement(doc_->doc));
}

VARIANT_BOOL IXMLDOMNode::load(const CString& path)
{
    requireDocument("load");
    std::string native = hostsys::mapPath(path.str());
    std::string bytes, error;
    std::shared_ptr<XmlDocState> state;
    if (!hostsys::readWholeFile(native, bytes, &error)) {
        state = std::make_shared<XmlDocState>();
        state->parseError = L"无法读取 (" + hostsys::fromUtf8(error) + L")";
    } else {
        // With no encoding given, the parser goes by the byte order mark or the declaration. The
        // native path serves only as the document's name.
        state = parse(bytes, native.c_str(), nullptr);
        if (!state->parseError.empty())
            hostsys::reportProblem(path.str() + L": 不是格式正确的 XML 文件: " + state->parseError);
    }
    // Both fields change together, since node_ must belong to the document doc_ owns. This happens
    // on failure too, so the earlier content is gone from this wrapper and from every copy of its
    // handle. Node handles taken before keep the old state alive.
    doc_ = state;
    node_ = state->doc;
    return doc_->parseError.empty() ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT_BOOL IXMLDOMNode::loadXML(const CString& text)
{
    requireDocument("loadXML");
    // The text is already characters: whatever encoding its declaration names does not apply.
    doc_ = parse(utf8(text), "text", "UTF-8");
    // The declaration is still kept as given, so a text that names GB2312 is parsed as UTF-8 here
    // but written as GB2312 by a later save.
    node_ = doc_->doc;
    if (!doc_->parseError.empty()) hostsys::reportProblem(L"XML 文本格式不正确: " + doc_->parseError);
    return doc_->parseError.empty() ? VARIANT_TRUE : VARIANT_FALSE;
}

void IXMLDOMNode::save(const CString& path)
{
    requireDocument("save");
    std::wstring encoding = pseudoAttribute(doc_->declaration, L"encoding");
    if (encoding.empty()) encoding = L"UTF-8";
    // Real GB2312 on output (libxml2 writes character references for the rest), whatever the alias.
    std::string writer = hostsys::sameNameNoCase(encoding, L"GB2312") ? "EUC-CN" : hostsys::toUtf8(encoding);
    bool ok = false;
    // libxml2's own declaration is left out because it would carry the writer's name, EUC-CN,
    // where the file has to say GB2312. An encoding that cannot be used throws below, before the
    // file is touched.
    std::string body = serialize(doc_->doc, nullptr, writer.c_str(), XML_SAVE_NO_DECL, &ok);
    if (!ok) throw _com_error(E_FAIL, path + L": cannot be written in the encoding \"" + CString(encoding) + L"\"");
    std::string version = hostsys::toUtf8(pseudoAttribute(doc_->declaration, L"version"));
    // The declaration is rebuilt from version and encoding alone, so version='1.0'
    // encoding='GB2312' is written with double quotes and anything else in it is dropped.
    std::string bytes = "<?xml version=\"" + (version.empty() ? std::string("1.0") : version) + "\" encoding=\"" +
                        hostsys::toUtf8(encoding) + "\"?>\r\n" + body;
    std::string error;
    if (!hostsys::writeFileAtomically(hostsys::mapPath(path.str()), bytes, &error))
        throw _com_error(E_FAIL, path + L": cannot be written (" + CString(hostsys::fromUtf8(error)) + L")");
}

CString IXMLDOMNode::GetparseErrorReason() const { return CString(doc_->parseError); }

IXMLDOMNodePtr IXMLDOMNodeList::Getitem(long index) const
{
    if (index < 0 || index >= Getlength()) return IXMLDOMNodePtr();
    return IXMLDOMNodePtr(std::make_shared<IXMLDOMNode>(doc_, nodes_[static_cast<size_t>(index)]));
}

// Counted on the live element at each call, so attributes set after the map was taken are
// included, unlike the node list's snapshot.
long IXMLDOMNamedNodeMap::Getlength() const
{
    long n = 0;
    for (xmlAttrPtr a = asNode(element_)->properties; a; a = a->next) ++n;
    return n;
}

IXMLDOMNodePtr IXMLDOMNamedNodeMap::Getitem(long index) const
{
    xmlAttrPtr a = asNode(element_)->properties;
    for (long i = 0; a && i < index; ++i) a = a->next;
    // A negative index skips the loop and leaves a on the first attribute, so it needs its own
    // test; an index past the end has run a to null.
    if (index < 0 || !a) return IXMLDOMNodePtr();
    return IXMLDOMNodePtr(std::make_shared<IXMLDOMNode>(doc_, a));
}

IXMLDOMNodePtr IXMLDOMNamedNodeMap::getNamedItem(const CString& name) const
{
    xmlAttrPtr a = xmlHasProp(asNode(element_), BAD_CAST utf8(name).c_str());
    return a ? IXMLDOMNodePtr(std::make_shared<IXMLDOMNode>(doc_, a)) : IXMLDOMNodePtr();
}

}  // namespace MSXML2
