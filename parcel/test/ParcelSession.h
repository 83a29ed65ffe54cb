#pragma once
// base started in the test process with parcel's command table registered, the installed layer standard
// and parcel configuration in the test's root, and the current drawing set up as parcel sets it up.
#include "base/testing/BaseSession.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class ParcelSession : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;
};

// "<handle N>" picking the entity.
std::wstring Pick(AcDbObjectId id);
