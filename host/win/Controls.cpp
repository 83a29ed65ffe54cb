// The table of built-in control classes.
#include "win/internal/Controls.h"

namespace win_internal {

std::vector<BuiltInClass> BuiltInControlClasses()
{
    return {};
}

}  // namespace win_internal
