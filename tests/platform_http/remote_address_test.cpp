/*
 * Runs a table of addresses through isAllowedRemoteAddress, with hosts among the refused ones that
 * only begin like a local one.
 */
#include "platform/http/remote_address.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* address;
    bool allowed;
};

TEST(RemoteAddress, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    const AddressCase cases[] = {
        {"https://config.example.com/lovelines.json", true},
        {"HTTPS://config.example.com/", true},
        {"http://127.0.0.1:8080/config", true},
        {"http://127.45.6.7/config", true},
        {"http://localhost:9000/config", true},
        {"http://[::1]:9000/config", true},
        {"http://config.example.com/config", false},
        {"http://127.0.0.1.example.com/config", false},
        {"http://localhost.example.com/config", false},
        {"http://127.0.0.1@example.com/config", false},
        {"http://128.0.0.1/config", false},
        {"http://[::2]/config", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/config", false},
        {"gopher://localhost/", false},
        {"", false},
        {"not an address", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(engine::isAllowedRemoteAddress(address), allowed) << address;
}

}  // namespace
