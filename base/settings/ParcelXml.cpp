// The parcel configuration (config.xml) and the road cross-section lists (RoadBoard.xml): one reader for
// either file or for XML text kept in a drawing, and a writer for each.
#include "base/string/StringUtils.h"
#include "base/settings/DistOptbook.h"
#include "base/settings/internal/XmlFiles.h"
#include "base/util/HostWrappers.h"
#include "sys/Crt.h"

namespace {

// A colour name that GetColorIndex knows becomes its number; any other value stays as it is.
CString ColorNumberOf(const CString& value)
{
    unsigned int index = 0;
    // Text that is not a known name is kept, so writeXml can put it back unchanged.
    if (!GetColorIndex(value, index)) return value;
    CString number;
    number.Format(_T("%u"), index);
    return number;
}

// The members of a hatch record by attribute name; null for a name the record does not have.
CString* HatchMember(ParCelHatch& hatch, const CString& name)
{
    // Entry i here belongs to entry i of kNames, so a new attribute needs a place in both arrays
    // and a higher loop bound. The pointer returned leads into the caller's record and is valid
    // only as long as that record.
    CString* const members[] = {&hatch.name,        &hatch.parentname,   &hatch.pattern,      &hatch.scale,
                                &hatch.angle,       &hatch.colorindex,   &hatch.patternindex, &hatch.explain,
                                &hatch.colorswitch, &hatch.patternswitch};
    static const wchar_t* const kNames[] = {L"name",        L"parentname",   L"pattern",      L"scale",
                                            L"angle",       L"colorindex",   L"patternindex", L"explain",
                                            L"colorswitch", L"patternswitch"};
    for (int i = 0; i < 10; ++i)
        if (name == kNames[i]) return members[i];
    return nullptr;
}

// The order must match the members array in DefaultAttMember. The writer also runs through these
// names and dereferences each result without a null test, so every name here needs a member.
const wchar_t* const kDefaultAttNames[] = {L"name", L"ljl", L"jzmd", L"ldl", L"jzxg", L"zxc", L"jdc", L"hs", L"hjrs"};

CString* DefaultAttMember(ParCelDefaultAtt& att, const CString& name)
{
    CString* const members[] = {&att.name, &att.ljl, &att.jzmd, &att.ldl, &att.jzxg,
                                &att.zxc,  &att.jdc, &att.hs,   &att.hjrs};
    for (int i = 0; i < 9; ++i)
        if (name == kDefaultAttNames[i]) return members[i];
    return nullptr;
}

// One index, 0 to 3, links a container name, its item name and the list in BoardSections: index 1
// gives BoardTwo, BoardTwoItem and boardTwoSections.
const wchar_t* const kBoardContainers[] = {L"BoardOne", L"BoardTwo", L"BoardThree", L"BoardFour"};
const wchar_t* const kBoardItems[] = {L"BoardOneItem", L"BoardTwoItem", L"BoardThreeItem", L"BoardFourItem"};

CStringArray* BoardSections(CDistOptbook& book, int board)
{
    // The index is not checked, so callers must stay within 0 to 3.
    CStringArray* const lists[] = {&book.boardOneSections, &book.boardTwoSections, &book.boardThreeSections,
                                   &book.boardFourSections};
    return lists[board];
}

// Applies one node and then walks its children: attributes into fresh records, the record appended by
// element name, the list emptied when the node is its container.
void ApplyNode(CDistOptbook& book, const MSXML2::IXMLDOMNodePtr& node)
{
    // Nodes are recognised by name alone, not by their place in the tree, so a known element has
    // its effect at whatever depth it stands.
    CString name = node->GetnodeName();
    MSXML2::IXMLDOMNamedNodeMapPtr attributes = node->Getattributes();
    // Text and comment nodes have no attribute map and skip this block. An element without
    // attributes still has an empty map, so it goes through.
    if (attributes) {
        // New records for each node keep values from leaking between siblings. An attribute that
        // is absent leaves the constructor's value: a kinditem without colorswitch keeps "1".
        ParCelHatch hatch;
        ParCelDefaultAtt defaults;
        CParcelAttribute entry;
        CString topicName;
        bool isHatchItem = name == _T("kinditem") || name == _T("attitem");
        for (long i = 0; i < attributes->Getlength(); ++i) {
            MSXML2::IXMLDOMNodePtr attribute = attributes->Getitem(i);
            CString key = attribute->GetnodeName(), value = attribute->GetnodeValue();
            // Element and attribute names are tested together because the same attribute differs
            // by element: type sets hatchByLandUse on hatch but mixedUseColorMode on kind. Text
            // that is not a number becomes 0 through _ttoi. Attributes that match no branch are
            // ignored.
            if (name == _T("hatch") && key == _T("type"))
                book.hatchByLandUse = _ttoi(value);
            else if (name == _T("kind") && key == _T("type"))
                book.mixedUseColorMode = _ttoi(value);
            else if (name == _T("att") && key == _T("name"))
                book.hatchAttribute = value;
            else if (name == _T("att") && key == _T("matching"))
                book.hatchMatchMode = _ttoi(value);
            else if (name == _T("topicitem") && key == _T("name"))
                topicName = value;
            else if (isHatchItem && HatchMember(hatch, key))
                *HatchMember(hatch, key) =
                    key == _T("colorindex") || key == _T("patternindex") ? ColorNumberOf(value) : value;
            else if (name == _T("parcelattitem") && DefaultAttMember(defaults, key))
                *DefaultAttMember(defaults, key) = value;
            else if (name == _T("attlistitem") && key == _T("name"))
                entry.name = entry.tag = value;
        }
        // The record is added even when no attribute matched, so an element without attributes
        // still makes a row with default values.
        if (name == _T("topicitem")) {
            CSpecialTopicItem topic;
            topic.name = topicName;
            book.topics.Add(topic);
        } else if (name == _T("kinditem")) {
            book.kindHatches.Add(hatch);
        } else if (name == _T("attitem")) {
            book.attHatches.Add(hatch);
        } else if (name == _T("parcelattitem")) {
            book.parcelDefaults.Add(defaults);
        } else if (name == _T("attlistitem")) {
            // The name attribute has filled both name and tag, and flag is still the constructor's
            // 1.
            book.parcelAttributes.Add(entry);
        }
        // Board items carry their value as element text rather than as an attribute, and are added
        // in document order.
        for (int board = 0; board < 4; ++board)
            if (name == kBoardItems[board]) BoardSections(book, board)->Add(node->Gettext());
    }
    // Emptying comes before the children are walked, so their rows replace the old ones. With
    // three workbook rows in parcelDefaults and a parcelatt holding two items, two rows remain. A
    // list whose container is absent from the XML keeps its content.
    if (name == _T("topic"))
        book.topics.RemoveAll();
    else if (name == _T("kind"))
        book.kindHatches.RemoveAll();
    else if (name == _T("att"))
        book.attHatches.RemoveAll();
    else if (name == _T("parcelatt"))
        book.parcelDefaults.RemoveAll();
    else if (name == _T("attlist"))
        book.parcelAttributes.RemoveAll();
    // The four section lists follow the same rule, each emptied only by its own container.
    for (int board = 0; board < 4; ++board)
        if (name == kBoardContainers[board]) BoardSections(book, board)->RemoveAll();

    // Recursion must stay after the emptying above, or a container would delete the rows its own
    // children had just added.
    MSXML2::IXMLDOMNodeListPtr children = node->GetchildNodes();
    for (long i = 0; i < children->Getlength(); ++i) ApplyNode(book, children->Getitem(i));
}

CString IntText(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

MSXML2::IXMLDOMNodePtr AppendElement(MSXML2::IXMLDOMDocumentPtr& doc, MSXML2::IXMLDOMNodePtr parent, LPCTSTR tag)
{
    // The document itself can be the parent, which makes the new element the root. The element is
    // returned so that the caller can set attributes or hang children on it.
    MSXML2::IXMLDOMNodePtr element = doc->createElement(tag);
    parent->appendChild(element);
    return element;
}

// These names must match those in HatchMember, otherwise a value written here would be ignored on
// the next read.
void SetHatchAttributes(MSXML2::IXMLDOMNodePtr& element, const ParCelHatch& hatch, bool withParent)
{
    element->setAttribute(_T("name"), hatch.name);
    if (withParent) element->setAttribute(_T("parentname"), hatch.parentname);
    element->setAttribute(_T("pattern"), hatch.pattern);
    element->setAttribute(_T("scale"), hatch.scale);
    element->setAttribute(_T("angle"), hatch.angle);
    element->setAttribute(_T("colorindex"), hatch.colorindex);
    element->setAttribute(_T("patternindex"), hatch.patternindex);
    element->setAttribute(_T("explain"), hatch.explain);
    element->setAttribute(_T("colorswitch"), hatch.colorswitch);
    element->setAttribute(_T("patternswitch"), hatch.patternswitch);
}

}  // namespace

void CDistOptbook::readXml(CString xml, int isPath)
{
    MSXML2::IXMLDOMDocumentPtr doc;
    // A failed load returns before any list is touched, so the current settings stay in force.
    if (!settingsxml::Load(doc, xml, isPath != 0)) return;
    MSXML2::IXMLDOMNodePtr root = doc->GetdocumentElement();
    CString rootName = root->GetnodeName();
    // Both kinds of file go through the same walk; any other root leaves the settings unchanged.
    if (rootName != _T("Parcel") && rootName != _T("Road")) return;
    // The walk starts below the root, so the root's own attributes never reach ApplyNode.
    MSXML2::IXMLDOMNodeListPtr children = root->GetchildNodes();
    for (long i = 0; i < children->Getlength(); ++i) ApplyNode(*this, children->Getitem(i));
}

CString CDistOptbook::writeXml(CString path)
{
    MSXML2::IXMLDOMDocumentPtr doc;
    // An empty string is returned when no document could be created.
    if (!settingsxml::Create(doc, path)) return CString();
    MSXML2::IXMLDOMNodePtr parcel = AppendElement(doc, doc, _T("Parcel"));
    parcel->setAttribute(_T("blkname"), indicatorStyle);
    parcel->setAttribute(_T("用地编码"), parcelCodeField);
    parcel->setAttribute(_T("用地性质"), landUseField);
    parcel->setAttribute(_T("用地面积"), landAreaField);
    parcel->setAttribute(_T("兼容用地性质"), mixedUseField);
    parcel->setAttribute(_T("建筑面积"), floorAreaField);
    parcel->setAttribute(_T("用地面积构成比"), areaRatioField);
    // The nesting is hatch, then kind and att inside it; the parcelatt and attlist elements hang
    // directly on the root.
    MSXML2::IXMLDOMNodePtr hatch = AppendElement(doc, parcel, _T("hatch"));
    hatch->setAttribute(_T("type"), IntText(hatchByLandUse));
    MSXML2::IXMLDOMNodePtr kind = AppendElement(doc, hatch, _T("kind"));
    kind->setAttribute(_T("type"), IntText(mixedUseColorMode));
    MSXML2::IXMLDOMNodePtr att = AppendElement(doc, hatch, _T("att"));
    att->setAttribute(_T("name"), hatchAttribute);
    att->setAttribute(_T("matching"), IntText(hatchMatchMode));
    // Containers are created before their lists are looked at, so an empty list still leaves its
    // element. On reading, that element empties the list; without it the old rows would survive.
    MSXML2::IXMLDOMNodePtr parcelatt = AppendElement(doc, parcel, _T("parcelatt"));
    MSXML2::IXMLDOMNodePtr attlist = AppendElement(doc, parcel, _T("attlist"));

    // Colour names were turned into numbers on reading, so those values go out as numbers.
    for (int i = 0; i < kindHatches.GetSize(); ++i) {
        MSXML2::IXMLDOMNodePtr item = AppendElement(doc, kind, _T("kinditem"));
        SetHatchAttributes(item, kindHatches[i], true);
    }
    for (int i = 0; i < attHatches.GetSize(); ++i) {
        MSXML2::IXMLDOMNodePtr item = AppendElement(doc, att, _T("attitem"));
        // Attribute hatches are written without parentname; reading them back leaves that member
        // empty.
        SetHatchAttributes(item, attHatches[i], false);
    }
    for (int i = 0; i < parcelDefaults.GetSize(); ++i) {
        MSXML2::IXMLDOMNodePtr item = AppendElement(doc, parcelatt, _T("parcelattitem"));
        ParCelDefaultAtt& defaults = parcelDefaults[i];
        // Looping over the shared name table keeps the written attributes equal to those the
        // reader accepts.
        for (const wchar_t* key : kDefaultAttNames) item->setAttribute(key, *DefaultAttMember(defaults, key));
    }
    for (int i = 0; i < parcelAttributes.GetSize(); ++i) {
        MSXML2::IXMLDOMNodePtr item = AppendElement(doc, attlist, _T("attlistitem"));
        // Only the name is written; the reader takes tag from it as well.
        item->setAttribute(_T("name"), parcelAttributes[i].name);
    }
    return settingsxml::Finish(doc, path);
}

CString CDistOptbook::writeRoadBoardXml(CString)
{
    // The target is fixed here, whatever the caller passes, and is the file that Init reads at
    // start-up. The parts are joined directly, so GetSoftPath must supply the trailing separator.
    CString path;
    GetSoftPath(path);
    path += _T("Sys\\Customer\\道路\\RoadBoard.xml");
    MSXML2::IXMLDOMDocumentPtr doc;
    if (!settingsxml::Create(doc, path)) return CString();
    MSXML2::IXMLDOMNodePtr road = AppendElement(doc, doc, _T("Road"));
    for (int board = 0; board < 4; ++board) {
        // A container is written for each board even when it has no sections, so that reading the
        // file empties that list too.
        MSXML2::IXMLDOMNodePtr container = AppendElement(doc, road, kBoardContainers[board]);
        // The reference leads to the member list itself, so the sections are written in list order
        // without copying them.
        const CStringArray& sections = *BoardSections(*this, board);
        for (int i = 0; i < sections.GetSize(); ++i)
            AppendElement(doc, container, kBoardItems[board])->Puttext(sections[i]);
    }
    return settingsxml::Finish(doc, path);
}
