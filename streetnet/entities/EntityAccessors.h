/*
 * Generates matching declarations and definitions of field accessors that check the access before
 * they touch the member. One macro goes into the class body, the other into a source file with the
 * same type and names plus the member behind them.
 */
#pragma once
// The get/set pairs of the road entities' fields: each getter checks the read access, each setter the write
// access, and both answer eOk.
#include "db/AcadErrorStatus.h"

// The last declaration carries no semicolon, so the use supplies it. A TYPE containing a comma
// would be split into two macro arguments and needs an alias.
#define STREETNET_ACCESSORS(TYPE, GETTER, SETTER)                                                                      \
    Acad::ErrorStatus GETTER(TYPE& value) const;                                                                       \
    Acad::ErrorStatus SETTER(TYPE value)

// The write check stands before the assignment because it also records the object's state for
// undo; assigning first would record the new value as the old one.
#define STREETNET_DEFINE_ACCESSORS(CLASS, TYPE, GETTER, SETTER, MEMBER)                                                \
    Acad::ErrorStatus CLASS::GETTER(TYPE& value) const                                                                 \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        value = MEMBER;                                                                                                \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::SETTER(TYPE value)                                                                        \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        MEMBER = value;                                                                                                \
        return Acad::eOk;                                                                                              \
    }
