/*
 * Builds the configuration paths and loads parcel XML into the shared g_Optbook. ParcelRoot is the
 * gate for both readers: it parses the source and hands back the root only when its name fits.
 * ReadParcelConfiguration then fills the settings in two steps, first readXml, then the attributes
 * of the root element.
 */
#include "parcel/core/ConfigFiles.h"

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "office/XmlDom.h"

CString ParcelConfigPath()
{
    // Nothing is put between the root and "Sys", so the root has to end in a separator already.
    CString root;
    GetSoftPath(root);
    return root + _T("Sys\\Customer\\地块\\config.xml");
}

CString ParcelDefaultConfigPath()
{
    CString root;
    GetSoftPath(root);
    return root + _T("Sys\\Customer\\地块\\config-default.xml");
}

CString WithXmlExtension(const CString& name)
{
    // Only these two spellings count, so "plan.Xml" becomes "plan.Xml.xml".
    const CString tail = name.Right(4);
    return tail == _T(".xml") || tail == _T(".XML") ? name : name + _T(".xml");
}

namespace {

// The document's root element "Parcel", or null.
MSXML2::IXMLDOMNodePtr ParcelRoot(MSXML2::IXMLDOMDocumentPtr& doc, const CString& source, bool isPath)
{
    if (FAILED(doc.CreateInstance()) || !doc) return nullptr;
    if (isPath)
        doc->load(source);
    else
        doc->loadXML(source);
    // A source that does not parse has no document element, so root is null here and the caller
    // gets null.
    MSXML2::IXMLDOMNodePtr root = doc->GetdocumentElement();
    return root && CString(root->GetnodeName()) == _T("Parcel") ? root : nullptr;
}

// The indicator style and the six field names that the writer puts on the root element.
void ApplyRootAttributes(const MSXML2::IXMLDOMNodePtr& root)
{
    // Pairs each attribute name with the setting it fills; an attribute without a row here is
    // ignored.
    struct {
        const wchar_t* name;
        CString* member;
    } const fields[] = {{L"blkname", &g_Optbook.indicatorStyle},       {L"用地编码", &g_Optbook.parcelCodeField},
                        {L"用地性质", &g_Optbook.landUseField},        {L"用地面积", &g_Optbook.landAreaField},
                        {L"兼容用地性质", &g_Optbook.mixedUseField},   {L"建筑面积", &g_Optbook.floorAreaField},
                        {L"用地面积构成比", &g_Optbook.areaRatioField}};
    MSXML2::IXMLDOMNamedNodeMapPtr attributes = root->Getattributes();
    if (!attributes) return;
    for (long i = 0; i < attributes->Getlength(); ++i) {
        MSXML2::IXMLDOMNodePtr attribute = attributes->Getitem(i);
        const CString key = attribute->GetnodeName();
        // A setting whose attribute is absent keeps the value it had before this call.
        for (const auto& field : fields)
            if (key == field.name) *field.member = CString(attribute->GetnodeValue());
    }
}

}  // namespace

bool IsParcelConfiguration(const CString& source, bool isPath)
{
    // The MSXML wrappers throw _com_error when a call fails; that counts as not being a
    // configuration.
    try {
        MSXML2::IXMLDOMDocumentPtr doc;
        return ParcelRoot(doc, source, isPath) != nullptr;
    } catch (const _com_error&) {
        return false;
    }
}

bool ReadParcelConfiguration(const CString& source, bool isPath)
{
    try {
        MSXML2::IXMLDOMDocumentPtr doc;
        MSXML2::IXMLDOMNodePtr root = ParcelRoot(doc, source, isPath);
        // Must come before readXml, so that a source with another root leaves g_Optbook untouched.
        if (!root) return false;
        g_Optbook.readXml(source, isPath ? 1 : 0);
        // Runs after readXml, so the root's attributes have the last word on the members they
        // fill.
        ApplyRootAttributes(root);
        return true;
    } catch (const _com_error&) {
        return false;
    }
}
