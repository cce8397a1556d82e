// One rule for what of a text may leave the device: web replies in the log and the service log
// uploads, and the lines of the log mail.
#include "base/Redaction.h"

#include <gtest/gtest.h>

namespace Brindle::Base {
namespace {

// Names decide, not values: "password" as the value of "text" stays, while the value under a
// secret name becomes ***. Quotes around a value are kept, and an unquoted number such as 12345 is
// replaced without adding any.
TEST(Redaction, SecretValuesAndChatAreRedactedAndEverythingElseIsKept) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    // The value's end depends on its form. A quoted one runs to its closing quote, past escaped
    // quotes as in a\"b, and an unterminated one runs to the end and gains a closing quote. An
    // unquoted one stops at a blank or comma. After a chat name everything goes, so the "n":1
    // behind guildChat is lost too. The word key followed by a blank is ordinary text.
    for (const Case& c : {
             // JSON replies and records.
             Case{R"({"userId":"7","password":"hunter2"})", R"({"userId":"7","password":"***"})"},
             Case{R"({"accessToken" : "a\"b", "n":1})", R"({"accessToken" : "***", "n":1})"},
             Case{R"({"commSvrKey":12345,"gameSvrKey":"k"})", R"({"commSvrKey":***,"gameSvrKey":"***"})"},
             Case{R"(broken {"platformAccessToken":"unterminated)", R"(broken {"platformAccessToken":"***")"},
             Case{R"({"text":"password","title":"a token"})", R"({"text":"password","title":"a token"})"},
             Case{R"({"nested":{"deviceToken":"x"}})", R"({"nested":{"deviceToken":"***"}})"},
             Case{R"({"receipt":"{\"Payload\":1}","signedData":"d","signature":"s","transactionID":"GPA.1","price":"1"})",
                  R"({"receipt":"***","signedData":"***","signature":"***","transactionID":"***","price":"1"})"},
             Case{R"({"userPw":"x","n":2})", R"({"userPw":"***","n":2})"},
             Case{"no json here", "no json here"},
             // Log lines.
             Case{"login userId=100001 password=hunter2 done", "login userId=100001 password=*** done"},
             Case{R"({"userId":"7","accessToken":"abc.def","seq":3})", R"({"userId":"7","accessToken":"***","seq":3})"},
             Case{"gameSvrKey: k3y-value, port 1", "gameSvrKey: ***, port 1"},
             Case{"Authorization = 'Bearer x'", "Authorization = '***'"},
             Case{"receipt=abc userPw=pw1 n=3", "receipt=*** userPw=*** n=3"},
             Case{"CS2C_GuildChat 100002|hello, meet at 9", "CS2C_GuildChat ***"},
             Case{"StartChat 1 see you", "StartChat ***"},
             Case{R"({"guildChat":"meet at 9","n":1})", R"({"guildChat ***)"},
             Case{"the link's key is not UTF-8 text", "the link's key is not UTF-8 text"},
             Case{"round 2/4, turn 3: you to move", "round 2/4, turn 3: you to move"},
         }) {
        EXPECT_EQ(RedactSecrets(c.text), c.redacted) << c.text;
    }
    // The same names in isolation. Both "commSvrKey" and "key_id" count, so the position of "key"
    // in the name does not matter.
    for (const char* name : {"password", "accessToken", "key_id", "commSvrKey", "userPw", "Authorization", "receipt"})
        EXPECT_TRUE(IsSecretName(name)) << name;
    // "power" guards against a match on the first letters of "password" that is too short.
    for (const char* name : {"userId", "nickname", "price", "power"}) EXPECT_FALSE(IsSecretName(name)) << name;
}

}  // namespace
}  // namespace Brindle::Base
