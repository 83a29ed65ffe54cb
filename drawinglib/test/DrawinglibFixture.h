#pragma once
// base started in the test process, drawinglib's resources registered, its module folder in the test's
// root, and a small library below the root's Sys\Customer\图库中心.
#include <initializer_list>
#include <string>

#include "base/testing/BaseSession.h"

class DrawinglibTest : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // A library drawing below 图库中心 (path with "\" or "/", with ".dwg") holding 10 by 10 square blocks;
    // a name starting with "-" gets no preview icon (the "-" is dropped).
    CString WriteLibraryDrawing(const std::string& relative, std::initializer_list<const wchar_t*> blocks);
    void MakeFolder(const std::string& relative);
    std::filesystem::path LibraryFolder() const { return m_root / "Sys" / "Customer" / "图库中心"; }
};

// The tree's items as "text(children...)" from the first top-level item on.
std::string TreeShape(class CTreeCtrl& tree);
// The texts of the list's items in order, joined by ",".
std::string ListTexts(class CListCtrl& list);
