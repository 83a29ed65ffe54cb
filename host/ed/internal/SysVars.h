#pragma once
// The system variables the host knows, with their types and defaults. A variable can be bound to
// live state (the database's current layer, the view) through a getter and a setter.
#include <functional>
#include <map>
#include <string>

#include "db/AdsCodes.h"

namespace hosted {

struct SysVar {
    int type = RTSHORT;  // RTSHORT, RTREAL, RTSTR, RTPOINT, RT3DPOINT or RTLONG
    bool readOnly = false;
    double real = 0;
    long integer = 0;
    std::wstring text;
    double point[3] = {0, 0, 0};
    long minValue = -32768, maxValue = 32767;  // integer range the variable accepts
    std::function<void(SysVar&)> get;          // refreshes the value from live state
    std::function<bool(const SysVar&)> set;    // applies a new value; false refuses it
};

class SysVars {
public:
    static SysVars& instance();
    SysVar* find(const std::wstring& name);  // case-insensitive
    void bind(const std::wstring& name, std::function<void(SysVar&)> get, std::function<bool(const SysVar&)> set);
    // Host state read by the editor itself.
    long integer(const std::wstring& name);
    double real(const std::wstring& name);
    std::wstring text(const std::wstring& name);
    void setInteger(const std::wstring& name, long value);
    void setReal(const std::wstring& name, double value);
    void setPoint(const std::wstring& name, double x, double y, double z);
    void setText(const std::wstring& name, const std::wstring& value);
    // Back to the defaults (a new session in tests).
    void reset();

private:
    SysVars();
    std::map<std::wstring, SysVar> m_vars;
};

// Binds the variables that are the working drawing's header values (SysVarBindings.cpp).
void bindDrawingVariables(SysVars& vars);

}  // namespace hosted
