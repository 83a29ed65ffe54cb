// A library that links against a plug-in but is no plug-in itself: it has no acrxEntryPoint.
extern "C" int edTestPluginValue();
extern "C" int edTestNoEntryValue() { return edTestPluginValue() + 1; }
