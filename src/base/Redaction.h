#pragma once
// What of a text may leave the device in a log or a mail: the values of secrets and the words of
// chat never do. One rule for every such place.
#include <string>
#include <string_view>

namespace Brindle::Base {

// Names whose values are secrets, in any case: those holding "password", "passwd", "token",
// "secret", "auth" or "key" ("accessToken", "commSvrKey", "key_id"), ending in "pw", and a purchase's
// receipt, signature, signed data and transaction id.
bool IsSecretName(std::string_view name);

// The text with the value of every secret name written as a setting ("name": value, name=value,
// quoted or not, JSON or not) replaced by "***", and everything after a word holding "chat" (a chat
// message's name, the line being what somebody said) replaced by " ***".
std::string RedactSecrets(std::string_view text);

}  // namespace Brindle::Base
