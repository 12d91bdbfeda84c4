/*
 * Ends the program after printing the control's actual class to stderr.
 */
#include "platform/display/shared/ViewTable.h"
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

void NoViewFor(const TControl &control) {
    const char *mangled = typeid(control).name();
    int status = 0;
    char *name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails, the raw type name is printed instead.
    std::fprintf(stderr, "The display has no view for a control of kind %s\n",
                 status == 0 && name ? name : mangled);
    std::free(name);
    std::abort();
}
