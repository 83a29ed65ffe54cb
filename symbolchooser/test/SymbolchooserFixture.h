#pragma once
#include "testsupport/DbFixture.h"
// base started in the test process, symbolchooser's resources registered, its module folder in the test's
// root, and library drawings written into the test's folder.
#include <initializer_list>

#include "base/testing/BaseSession.h"
#include "db/AcDbBlockTableRecord.h"

class AcDbDatabase;
class AcDbEntity;

class SymbolchooserTest : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // A library drawing of the blocks (name, with a preview icon or not), each a 10 by 10 square outline.
    struct BlockSpec {
        const wchar_t* name;
        bool withIcon;
    };
    CString WriteLibrary(const char* fileName, std::initializer_list<BlockSpec> blocks);
};

// A 32 by 32 preview icon, 24 bits a pixel, of one colour.
AcDbBlockTableRecord::PreviewIcon SolidIcon(BYTE red, BYTE green, BYTE blue);
