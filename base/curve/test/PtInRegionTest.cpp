#include "CurveFixture.h"
