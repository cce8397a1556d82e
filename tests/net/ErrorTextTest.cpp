/*
 * Checks how socket and web error codes become messages: each code picks a text id, and the lookup
 * function handed in by the caller turns that id into the text. The two families differ in how
 * they treat a code they don't know.
 */
#include "net/protocol/ErrorText.h"

#include <gtest/gtest.h>

namespace Brindle {
namespace {

// Puts a prefix before the id, so a result shows both which id was chosen and whether it went
// through the lookup at all.
std::string Lookup(std::string_view id) { return "text of " + std::string(id); }

TEST(ErrorText, SocketCodesLookUpTheirIdsAndUnknownStaysUnlooked) {
    const std::pair<int, const char*> known[] = {{0, "TEXT_SOCKET_ERROR_DISCONNECT"},
                                                 {1, "TEXT_SOCKET_ERROR_TIMEOUT"},
                                                 {2, "TEXT_SOCKET_ERROR"},
                                                 {3, "TEXT_SOCKET_ERROR_NUMBER"},
                                                 {4, "TEXT_SOCKET_ERROR_TIMEOUT_INGAME"}};
    for (auto [code, id] : known) EXPECT_EQ(SocketErrorMsg::GetErrStr(code, Lookup), Lookup(id)) << code;
    // Codes on either side of 0 to 4 give this fixed string without the prefix.
    for (int code : {-1, 5, 7}) EXPECT_EQ(SocketErrorMsg::GetErrStr(code, Lookup), "SOCKET UNKNOWN") << code;
}

// Here unknown codes, 0 among them, get an id of their own that is still looked up. -1 is a known
// code, while -2 is not.
TEST(ErrorText, WebCodesFallBackToUnknown) {
    const std::pair<int, const char*> cases[] = {{-1, "TEXT_WEBSERVER_FAILED_DEFAULT"},
                                                 {1, "TEXT_WEBSERVER_FAILED_DISCONNECT"},
                                                 {2, "TEXT_WEBSERVER_FAILED_TIMEOUT"},
                                                 {3, "TEXT_WEBSERVER_FAILED_DATAFORMAT"},
                                                 {4, "TEXT_WEBSERVER_FAILED_SEQUENCE_ERROR"},
                                                 {5, "TEXT_WEBSERVER_FAILED_ACCESS_TOKEN_ERROR"},
                                                 {0, "TEXT_WEBSERVER_FAILED_UNKNOWN"},
                                                 {6, "TEXT_WEBSERVER_FAILED_UNKNOWN"},
                                                 {-2, "TEXT_WEBSERVER_FAILED_UNKNOWN"}};
    for (auto [code, id] : cases) EXPECT_EQ(ErrorMsg::GetErrStr(code, Lookup), Lookup(id)) << code;
}

} // namespace
} // namespace Brindle
