// The ten per-drawing parameters of g_Optbook, kept in the active drawing's named-object dictionary.
#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "sys/Crt.h"

namespace {

// Ties a dictionary name and key to a member of CDistOptbook. ReadXtcs and WriteXtcs both go
// through these entries, which keeps the stored names and the members matched in both directions.
struct StringEntry {
    const wchar_t* dictName;
    const wchar_t* key;
    CString CDistOptbook::*member;
};

// As StringEntry, for integers; they are stored as decimal text and converted on the way in and
// out.
struct IntEntry {
    const wchar_t* dictName;
    const wchar_t* key;
    int CDistOptbook::*member;
};

const StringEntry kTextHeight = {L"文字高度", L"高度数据", &CDistOptbook::textHeight};
const StringEntry kDrawScale = {L"绘图比例1", L"比例数据", &CDistOptbook::drawScale};
const IntEntry kIntEntries[] = {
    {L"标注位数", L"位数内容", &CDistOptbook::dimDecimals},
    {L"单位换算", L"换算类型", &CDistOptbook::unitConversion},
    {L"图例符号", L"图例符号", &CDistOptbook::legendFromDrawing},
    {L"区位关系", L"区位关系", &CDistOptbook::withLocationMap},
    {L"缩放文字", L"缩放文字", &CDistOptbook::scaleText},
    {L"缩放线宽", L"缩放线宽", &CDistOptbook::scaleLineWidth},
};
const StringEntry kTextLayers = {L"文字图层", L"文字图层", &CDistOptbook::textLayers};
const StringEntry kLineWidthLayers = {L"线宽图层", L"线宽图层", &CDistOptbook::lineWidthLayers};

}  // namespace

// Defaults are set first, so an integer or layer list the drawing doesn't hold keeps its default
// instead of the previous drawing's value.
void CDistOptbook::ReadXtcs()
{
    InitXtcs();
    for (const StringEntry* entry : {&kTextHeight, &kDrawScale})
        dist_dwg_ReadDiction(this->*entry->member, entry->dictName, entry->key);
    for (const IntEntry& entry : kIntEntries) {
        CString text;
        // A stored "3" for dimDecimals replaces the default 2. Text that doesn't start with a
        // number becomes 0.
        if (dist_dwg_ReadDiction(text, entry.dictName, entry.key)) this->*entry.member = _ttoi(text);
    }
    for (const StringEntry* entry : {&kTextLayers, &kLineWidthLayers}) {
        // Reading into a local keeps the member unchanged unless the entry was found.
        CString text;
        if (dist_dwg_ReadDiction(text, entry->dictName, entry->key)) this->*entry->member = text;
    }
}

// Stores current values, defaults included, so a later read finds them whatever the defaults are
// by then.
void CDistOptbook::WriteXtcs()
{
    for (const StringEntry* entry : {&kTextHeight, &kDrawScale})
        dist_dwg_WriteDiction(this->*entry->member, entry->dictName, entry->key);
    for (const IntEntry& entry : kIntEntries) {
        CString text;
        text.Format(_T("%d"), this->*entry.member);
        dist_dwg_WriteDiction(text, entry.dictName, entry.key);
    }
    for (const StringEntry* entry : {&kLineWidthLayers, &kTextLayers})
        dist_dwg_WriteDiction(this->*entry->member, entry->dictName, entry->key);
}
