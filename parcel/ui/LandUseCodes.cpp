/*
 * Supplies the built-in land-use codes and the text handling around them. The tree is a flat list
 * in display order, with levels 0, 1 and 2, so an entry's parent is the nearest earlier one of a
 * lower level. Item texts have the form code, colon, name; CodeOfItem cuts out the code,
 * InitialShares gives a set of codes equal percentages, and MixedUseTexts joins codes and shares
 * into three strings.
 */
#include "parcel/ui/LandUseCodes.h"

#include "sys/Crt.h"

namespace {

std::vector<LandUseCode> BuildTree()
{
    std::vector<LandUseCode> t;
    // The three helpers append at the end, so the order of the calls below is what builds the
    // hierarchy: a small class belongs to the medium class called last before it. Moving a line
    // can move it to another parent.
    auto major = [&](const wchar_t* text) { t.push_back({0, text}); };
    auto medium = [&](const wchar_t* text) { t.push_back({1, text}); };
    auto small = [&](const wchar_t* text) { t.push_back({2, text}); };
    // The four residential classes share their small classes' names.
    static const wchar_t* const kResidential[4][5] = {
        {L"R1:一类居住用地", L"R11:住宅用地", L"R12:公共服务设施", L"R13:道路用地", L"R14:绿地"},
        {L"R2:二类居住用地", L"R21:住宅用地", L"R22:公共服务设施", L"R23:道路用地", L"R24:绿地"},
        {L"R3:三类居住用地", L"R31:住宅用地", L"R32:公共服务设施", L"R33:道路用地", L"R34:绿地"},
        {L"R4:四类居住用地", L"R41:住宅用地", L"R42:公共服务设施", L"R43:道路用地", L"R44:绿地"}};
    major(L"R:居住用地");
    for (const auto& r : kResidential) {
        // Column 0 of the row is the medium class and columns 1 to 4 are its small classes, so a
        // class added to the table must keep that order.
        medium(r[0]);
        for (int i = 1; i < 5; ++i) small(r[i]);
    }
    major(L"C:公共设施");
    medium(L"C1:行政办公用地");
    small(L"C11:市属办公用地");
    small(L"C12:非市属办公用地");
    medium(L"C2:商业金融用地");
    for (const wchar_t* s : {L"C21:商业用地", L"C22:金融保险用地", L"C23:贸易咨询用地", L"C24:服务业用地",
                             L"C25:旅馆业用地", L"C26:市场用地"})
        small(s);
    medium(L"C3:文化娱乐用地");
    for (const wchar_t* s : {L"C31:新闻出版用地", L"C32:文化艺术团体", L"C33:广播电视用地", L"C34:图书展览用地",
                             L"C35:影剧院用地", L"C36:游乐用地"})
        small(s);
    medium(L"C4:体育用地");
    small(L"C41:体育场用地");
    small(L"C42:体育训练用地");
    medium(L"C5:医疗卫生用地");
    for (const wchar_t* s : {L"C51:医院用地", L"C52:卫生防疫用地", L"C53:休疗用地"}) small(s);
    medium(L"C6:教育科研设计");
    for (const wchar_t* s : {L"C61:高等学校用地", L"C62:中等专业学校用地", L"C63:成人与业余学校用地",
                             L"C64:特殊学校学校用地", L"C65:科研设计用地"})
        small(s);
    // Medium classes without small ones, like this one, are leaves of the tree.
    medium(L"C7:文物古迹用地");
    medium(L"C9:其他公共设施");
    major(L"M:工业用地");
    for (const wchar_t* s : {L"M1:一类工业用地", L"M2:二类工业用地", L"M3:三类工业用地"}) medium(s);
    major(L"W:仓储用地");
    for (const wchar_t* s : {L"W1:普通仓库用地", L"W2:危险品仓库", L"W3:堆场用地"}) medium(s);
    major(L"T:对外交通用地");
    medium(L"T1:铁路用地");
    medium(L"T2:公路用地");
    // The commas in T22 stand after the colon, so CodeOfItem drops them; MixedUseTexts uses the
    // comma as its separator.
    for (const wchar_t* s : {L"T21:高速公路用地", L"T22:一,二,三级公路用地", L"T23:长途客运站用地"}) small(s);
    medium(L"T3:管道运输用地");
    medium(L"T4:港口用地");
    small(L"T41:海港用地");
    small(L"T42:河港用地");
    medium(L"T5:机场用地");
    major(L"S:道路广场用地");
    medium(L"S1:道路用地");
    for (const wchar_t* s : {L"S11:主干路用地", L"S12:次干路用地", L"S13:支路用地", L"S14:其他道路用地"}) small(s);
    medium(L"S2:广场用地");
    small(L"S21:交通广场用地");
    small(L"S22:游憩集会用地");
    medium(L"S3:社会停车场用地");
    small(L"S31:机动车停车场");
    small(L"S32:非机动车停车场");
    major(L"U:市政公用设施用地");
    medium(L"U1:供水设施用地");
    for (const wchar_t* s : {L"U11:供水用地", L"U12:供电用地", L"U13:供燃气用地", L"U14:供热用地"}) small(s);
    medium(L"U2:交通设施用地");
    for (const wchar_t* s : {L"U21:公共交通用地", L"U22:货运交通用地", L"U29:其他交通设施"}) small(s);
    medium(L"U3:邮电设施用地");
    medium(L"U4:环境卫生设施用地");
    small(L"U41:雨水,污水处理");
    small(L"U42:粪便垃圾处理");
    for (const wchar_t* s : {L"U5:施工维修设施", L"U6:殡葬设施用地", L"U9:其他市政设施"}) medium(s);
    major(L"G:绿地");
    medium(L"G1:公共绿地");
    small(L"G11:公园");
    small(L"G12:街头绿地");
    medium(L"G2:生产防护绿地");
    small(L"G21:园林生产绿地");
    small(L"G22:防护绿地");
    major(L"D:特殊用地");
    for (const wchar_t* s : {L"D1:军事用地", L"D2:外事用地", L"D3:保安用地"}) medium(s);
    major(L"E:水域与其他用地");
    medium(L"E1:水域");
    medium(L"E2:耕地");
    for (const wchar_t* s : {L"E21:菜地", L"E22:灌溉用地", L"E23:其它耕地"}) small(s);
    for (const wchar_t* s : {L"E3:园林", L"E4:林地", L"E5:牧草地"}) medium(s);
    medium(L"E6:村镇建设用地");
    for (const wchar_t* s : {L"E61:村镇居住用地", L"E62:村镇企业用地", L"E63:村镇公路用地", L"E69:村镇其它用地"})
        small(s);
    medium(L"E7:弃置地");
    medium(L"E8:露天矿用地");
    // The code itself contains a slash, and CodeOfItem returns it whole as "C/R".
    major(L"C/R:商居用地");
    return t;
}

}  // namespace

const std::vector<LandUseCode>& LandUseCodeTree()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<LandUseCode> tree = BuildTree();
    return tree;
}

CString CodeOfItem(const CString& text)
{
    const int colon = text.Find(_T(':'));
    // Cuts at the first colon: "R11:住宅用地" gives "R11". Text without a colon is taken as a code
    // already and returned unchanged.
    return colon < 0 ? text : text.Left(colon);
}

std::vector<MixedShare> InitialShares(const std::vector<CString>& codes)
{
    std::vector<MixedShare> shares;
    // Also keeps the division below from dividing by zero.
    if (codes.empty()) return shares;
    CString share;
    // Integer division drops the remainder: two codes get 50 each, three get 33 each, which adds
    // up to 99.
    share.Format(_T("%d"), 100 / static_cast<int>(codes.size()));
    for (const CString& code : codes) shares.push_back({code, share});
    return shares;
}

// The order of the shares matters, because the first code is left out of the mixed text. R2 with
// 60 and C2 with 40 give "R2=60,C2=40,", "R2C2" and "C2,". The comma after the last entry stays,
// and no shares give three empty texts.
void MixedUseTexts(const std::vector<MixedShare>& shares, CString& composition, CString& combined, CString& mixed)
{
    composition.Empty();
    combined.Empty();
    mixed.Empty();
    for (size_t i = 0; i < shares.size(); ++i) {
        composition += shares[i].code + _T("=") + shares[i].share + _T(",");
        combined += shares[i].code;
        if (i > 0) mixed += shares[i].code + _T(",");
    }
}
