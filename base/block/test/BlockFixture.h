#pragma once
#include "testsupport/DbFixture.h"
// A fresh drawing per test, and a block library drawing written into the test's folder:
//   SYMBOL: a line (0,0)-(10,0), a circle at (50,50) r 2 set invisible, attribute definitions CODE
//           (default "R1", at (1,1)), NUM (default "0", at (1,3)), HID (invisible, default "h") and the
//           constant KIND ("K"), and a reference of INNER at (20,0);
//   INNER:  a circle at (0,0) r 1.
// Model space of the library holds a line (0,0)-(1,1).
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

class AcDbDatabase;
class AcDbEntity;

class BlockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the library drawing and answers its path.
    CString WriteLibrary(const char* fileName = "lib.dwg");
    CString PathIn(const char* fileName) const;
    std::wstring Transcript();

    std::filesystem::path m_dir;
};

AcDbDatabase* WorkingDb();
AcDbObjectId BlockId(AcDbDatabase* pDb, const wchar_t* name);
AcDbObjectId AddToSpace(AcDbEntity* pEnt);
// SYMBOL brought into the working drawing.
AcDbObjectId ImportSymbol(const CString& libPath);
struct Texts : CStringArray {
    Texts(std::initializer_list<const wchar_t*> texts)
    {
        for (const wchar_t* t : texts) Add(t);
    }
};
// Entities of the model space of the working drawing, in order.
AcDbObjectIdArray ModelSpaceIds();
