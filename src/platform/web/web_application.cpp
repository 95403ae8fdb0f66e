/*
 * Opens vetted addresses in a browser tab and answers fetches from local files, each read whole
 * before the request is handed back.
 */
#include "platform/web/web_application.h"

#include <emscripten.h>

#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/openable_address.h"

namespace engine::web {

void WebApplication::openURL(std::string_view address) {
    if (!isOpenableAddress(address)) {
        log("Refusing to open an address that is not a plain https address");
        return;
    }
    // A string_view need not end in a zero, which UTF8ToString needs to find the end.
    std::string copy(address);
    // clang-format off
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, copy.c_str());
    // clang-format on
}

namespace {
class ReadFile final : public FetchRequest {
public:
    explicit ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened leaves ok_ false; an empty one succeeds with no bytes.
        if (!in) return;
        std::ostringstream data;
        data << in.rdbuf();
        bytes_ = data.str();
        ok_ = true;
    }
    bool done() const override { return true; }
    bool succeeded() const override { return ok_; }
    std::string bytes() const override { return bytes_; }

private:
    bool ok_ = false;
    std::string bytes_;
};
}  // namespace

std::unique_ptr<FetchRequest> WebApplication::fetch(std::string_view address) {
    std::string path(address);
    if (path.starts_with("file://")) path = path.substr(7);
    return std::make_unique<ReadFile>(path);
}

}  // namespace engine::web
