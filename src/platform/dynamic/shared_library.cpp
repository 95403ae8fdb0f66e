#include "platform/dynamic/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    std::string why;
    for (const char* name : names) {
        // Local, so its symbols never stand in for another library's of the same name; lazy, as
        // for a library linked in: what is never called is never looked up.
        handle_ = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
        if (handle_) {
            name_ = name;
            return;
        }
        const char* reason = dlerror();
        if (!why.empty()) why += "; ";
        why += reason ? reason : name;
    }
    error_ = "could not be opened (" + why + ")";
}

void* SharedLibrary::find(const char* symbol) {
    if (!handle_) return nullptr;
    dlerror();
    void* found = dlsym(handle_, symbol);
    if (!found && error_.empty()) error_ = name_ + " has no " + symbol;
    return found;
}

}  // namespace engine
