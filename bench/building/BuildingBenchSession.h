#pragma once
// base started once in a benchmark over a root of its own that carries the installed layer standard, with
// the road class registered.
void StartBase();
