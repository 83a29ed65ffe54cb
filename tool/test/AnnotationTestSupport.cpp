/*
 * Runs annotation tests inside a base session and gives them ways to store, file, draw and pick
 * entities. The fixtures start the base first, then register classes, commands and, for dialogs,
 * templates, and undo these steps in reverse order. A test either keeps an entity in memory and
 * studies its exploded pieces, its recorded drawing or a copy read back from a filer, or appends
 * it and works on by its id alone.
 */
#include "tool/test/AnnotationTestSupport.h"

#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "tool/app/ToolCommands.h"
#include "tool/entities/AnnotationClasses.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/VODimension.h"
#include "tool/entities/VOText.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

// optbook's label decimals, bound by the plug-in; the tests' drawings have 3.
extern "C" void GetBzWs(int& decimals) { decimals = 3; }

void AnnotationSession::SetUp()
{
    BaseSession::SetUp();
    RegisterAnnotationClasses();
    RegisterToolCommands(nullptr);
}

void AnnotationSession::TearDown()
{
    RemoveToolCommands();
    BaseSession::TearDown();
}

void DialogSession::SetUp()
{
    AnnotationSession::SetUp();
    RegisterToolResources(nullptr);
}

void DialogSession::TearDown()
{
    win::UnregisterResources(nullptr);
    AnnotationSession::TearDown();
}

std::wstring HandleInput(AcDbObjectId id)
{
    ACHAR text[32] = {0};
    id.handle().getIntoAsciiBuffer(text);
    return std::wstring(L"<handle ") + text + L">";
}

Pieces::~Pieces()
{
    // The list holds void pointers, so each is cast back to AcDbEntity, whose virtual destructor
    // frees the real class. An entity already added to a database must not be in the list.
    for (void* item : items) delete static_cast<AcDbEntity*>(item);
}

template <class T>
std::unique_ptr<T> DwgCopy(const T& source, Acad::ErrorStatus* es)
{
    AcDbDwgMemoryFiler filer;
    EXPECT_EQ(Acad::eOk, source.dwgOutFields(&filer));
    filer.rewind();
    std::unique_ptr<T> copy(new T());
    const Acad::ErrorStatus read = copy->dwgInFields(&filer);
    // A caller that passes es judges the status itself, so a failed read is no test failure there;
    // without es, eOk is required.
    if (es != nullptr)
        *es = read;
    else
        EXPECT_EQ(Acad::eOk, read);
    EXPECT_TRUE(read != Acad::eOk || filer.atEnd()) << "the record is read to its end";
    return copy;
}

// The template body is in this file, so a class needs a line here before other files can link
// DwgCopy for it.
template std::unique_ptr<VOText> DwgCopy(const VOText&, Acad::ErrorStatus*);
template std::unique_ptr<VODimension> DwgCopy(const VODimension&, Acad::ErrorStatus*);
template std::unique_ptr<AsdkDczEntity> DwgCopy(const AsdkDczEntity&, Acad::ErrorStatus*);
template std::unique_ptr<AsdkModusDimEntity> DwgCopy(const AsdkModusDimEntity&, Acad::ErrorStatus*);
template std::unique_ptr<AsdkTmDimEntity> DwgCopy(const AsdkTmDimEntity&, Acad::ErrorStatus*);
template std::unique_ptr<AsdkYcDimEntity> DwgCopy(const AsdkYcDimEntity&, Acad::ErrorStatus*);

AcDbObjectId Append(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    AddEntToDb(pEnt, id, AcDbObjectId::kNull);
    return id;
}

std::vector<AcGiPrimitive> Drawn(AcDbEntity* pEnt)
{
    AcGiRecorder recorder;
    recorder.drawTop(pEnt);
    return recorder.primitives();
}
