#pragma once
// A shared library opened while the game runs rather than before it starts, for what only some
// players use: a library linked into the game is loaded, with everything it pulls in, before the
// first frame. Opening it costs a few milliseconds on the thread that first needs it; when it is
// missing, error() says which file and why, and the feature it serves stays off. Once opened it
// stays until the process ends: its own threads and exit handlers may outlive the object.
#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens the first of `names` (sonames, tried in turn) that loads.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opened, and every function asked of it so far found.
    bool usable() const { return handle_ && error_.empty(); }
    const std::string& error() const { return error_; }

    // The library's `symbol` as a function of that type, or null noting the first one missing.
    template <class Function>
    Function* function(const char* symbol) {
        return reinterpret_cast<Function*>(find(symbol));
    }

private:
    void* find(const char* symbol);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

}  // namespace engine

// Declares `member`, the library's function `symbol` typed as its header declares it: one line a
// function in a struct whose SharedLibrary `library` is declared before them.
#define LIBRARY_FUNCTION(member, symbol) \
    decltype(symbol)* member = library.function<decltype(symbol)>(#symbol)
