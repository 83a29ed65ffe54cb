// The tree-species table (szconfig.xml): six of each species' texts, as attributes of one element each.
#include "base/settings/DistOptbook.h"
#include "base/settings/internal/XmlFiles.h"

namespace {

// Attribute names in the order they are written, with the member each one holds.
const wchar_t* const kNames[] = {L"块名", L"拉丁文名", L"树种名", L"冠幅", L"树高", L"胸径"};

CString* Member(SZParam& species, int i)
{
    // The order follows kNames, not the class: the Latin name is at 1 and the species name at 2.
    // Index i must be 0 to 5.
    CString* const members[] = {&species.blockName,  &species.latinName,  &species.speciesName,
                                &species.crownWidth, &species.treeHeight, &species.trunkDiameter};
    return members[i];
}

}  // namespace

void CDistOptbook::readSzcsXml(CString path)
{
    MSXML2::IXMLDOMDocumentPtr doc;
    // The argument is always taken as a file path here, never as XML text.
    if (!settingsxml::Load(doc, path, true)) return;
    MSXML2::IXMLDOMNodePtr root = doc->GetdocumentElement();
    if (root->GetnodeName() != _T("Tree")) return;
    // Child elements are not checked by name, so each one with an attribute map becomes a species.
    MSXML2::IXMLDOMNodeListPtr children = root->GetchildNodes();
    for (long c = 0; c < children->Getlength(); ++c) {
        MSXML2::IXMLDOMNamedNodeMapPtr attributes = children->Getitem(c)->Getattributes();
        // Text and comment nodes have no attribute map and would otherwise add blank species.
        if (!attributes) continue;
        SZParam species;
        for (long a = 0; a < attributes->Getlength(); ++a) {
            MSXML2::IXMLDOMNodePtr attribute = attributes->Getitem(a);
            CString name = attribute->GetnodeName();
            // Unknown attributes match nothing and are dropped; members without an attribute stay
            // empty.
            for (int i = 0; i < 6; ++i)
                if (name == kNames[i]) *Member(species, i) = attribute->GetnodeValue();
        }
        // Rows are appended without emptying the list first, so a second read adds its species
        // after the existing ones.
        treeSpecies.Add(species);
    }
}

CString CDistOptbook::writeSzcsXml(CString path)
{
    MSXML2::IXMLDOMDocumentPtr doc;
    if (!settingsxml::Create(doc, path)) return CString();
    MSXML2::IXMLDOMNodePtr tree = doc->createElement(_T("Tree"));
    doc->appendChild(tree);
    for (int s = 0; s < treeSpecies.GetSize(); ++s) {
        MSXML2::IXMLDOMNodePtr item = doc->createElement(_T("TreeItem"));
        // Empty texts are written too, so each element carries all six attributes.
        for (int i = 0; i < 6; ++i) item->setAttribute(kNames[i], *Member(treeSpecies[s], i));
        tree->appendChild(item);
    }
    return settingsxml::Finish(doc, path);
}
