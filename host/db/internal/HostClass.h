/*
 * Generates the runtime type members of a class from one macro use, so that desc, isA, cast and
 * rxInit all work from the single descriptor in gpDesc. The descriptor is obtained on first
 * demand, either found by name among the registered classes or made by rxInit, which sees to the
 * parent first. The constructor macro supplies the function through which instances are created by
 * name.
 */
#pragma once
// Runtime class members of a host class: registered when libhost loads, created by name when CONSTRUCTOR is
// given (abstract classes pass nullptr), DXF name and the host's own drawing version.
#include "db/AcDb.h"
#include "db/AcRxObject.h"

// desc looks the name up before it calls rxInit, so a class already registered under that name is
// reused. rxInit calls PARENT::desc() first because initClass is given the parent only as a name,
// and the order in which static registrations of different source files run is not fixed; the call
// climbs the chain of parents as far as needed. cast gives null for a null pointer or an object of
// another kind, and it drops const, so the caller must respect the constness of what it passed.
// CLASS and PARENT also become the registered names, so spell them exactly as registered.
#define ACDB_HOST_CLASS_MEMBERS(CLASS, PARENT, DXFNAME, CONSTRUCTOR)                                                   \
    AcRxClass* CLASS::gpDesc = nullptr;                                                                                \
    AcRxClass* CLASS::desc()                                                                                           \
    {                                                                                                                  \
        if (gpDesc == nullptr) {                                                                                       \
            gpDesc = hostdb::rx::lookUpClass(ACRX_T(#CLASS));                                                          \
            if (gpDesc == nullptr) rxInit();                                                                           \
        }                                                                                                              \
        return gpDesc;                                                                                                 \
    }                                                                                                                  \
    AcRxClass* CLASS::isA() const { return CLASS::desc(); }                                                            \
    CLASS* CLASS::cast(const AcRxObject* inPtr)                                                                        \
    {                                                                                                                  \
        return (inPtr == nullptr || !inPtr->isKindOf(CLASS::desc()))                                                   \
                   ? nullptr                                                                                           \
                   : static_cast<CLASS*>(const_cast<AcRxObject*>(inPtr));                                              \
    }                                                                                                                  \
    void CLASS::rxInit()                                                                                               \
    {                                                                                                                  \
        PARENT::desc();                                                                                                \
        gpDesc = hostdb::rx::initClass(gpDesc, ACRX_T(#CLASS), ACRX_T(#PARENT), AcDb::kDHL_CURRENT,                    \
                                       AcDb::kMReleaseCurrent, 0, CONSTRUCTOR, DXFNAME, ACRX_T("Host"), nullptr);      \
    }                                                                                                                  \
    ACRX_HOST_REGISTER(CLASS)

// The lambda captures nothing and so converts to a plain function pointer. CLASS needs an
// accessible default constructor, and the caller receives the new object.
#define ACDB_HOST_CONSTRUCTOR(CLASS) ([]() -> AcRxObject* { return new CLASS(); })
