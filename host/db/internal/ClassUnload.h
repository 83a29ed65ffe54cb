#pragma once
// Objects of a class about to be deleted become proxies of it (AcDbClassUnload.cpp).
class AcRxClass;
void acdbProxyInstancesOf(const AcRxClass* cls);
