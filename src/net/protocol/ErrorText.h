#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Brindle {

// Text lookup by id (the text tables' lookup, tagging on); passed in so that these tables
// need no engine.
using TextLookup = std::function<std::string(std::string_view textId)>;

// Socket error codes of the TCP links' popups.
struct SocketErrCode {
    static constexpr int DEFAULT = -1;
    static constexpr int DISCONNECT = 0;
    static constexpr int TIMEOUT = 1;
    static constexpr int ERROR = 2;
    static constexpr int ERROR_NUMBER = 3;
    static constexpr int TIMEOUT_INGAME = 4;
};

class SocketErrorMsg {
public:
    static constexpr std::string_view DEFAULT_ERR = "SOCKET UNKNOWN";
    // The text id of a code, or nothing for a code outside the table.
    static std::optional<std::string_view> TextId(int code);
    // The looked-up text, or DEFAULT_ERR unchanged (not looked up) for a code outside the table.
    static std::string GetErrStr(int code, const TextLookup& getText);
};

// Web error codes to system text ids; every code outside the table reads as the unknown failure.
class ErrorMsg {
public:
    static std::string_view TextId(int code);
    static std::string GetErrStr(int code, const TextLookup& getSystemText);
};

} // namespace Brindle
