/*
 * Holds one process-wide set of ports, built on first call.
 */
#include "platform/ports.h"

namespace engine {

Ports& ports() {
    static Ports current;
    return current;
}

}  // namespace engine
