/*
 * Maps numeric error codes to text ids and, through a lookup the caller passes in, to the text
 * shown. The two tables treat unknown codes differently: the socket table has no id for them and
 * falls back to a fixed string, while the web table has an id for every code.
 */
#include "net/protocol/ErrorText.h"

namespace Brindle {

std::optional<std::string_view> SocketErrorMsg::TextId(int code) {
    switch (code) {
    case SocketErrCode::DISCONNECT: return "TEXT_SOCKET_ERROR_DISCONNECT";
    case SocketErrCode::TIMEOUT: return "TEXT_SOCKET_ERROR_TIMEOUT";
    case SocketErrCode::ERROR: return "TEXT_SOCKET_ERROR";
    case SocketErrCode::ERROR_NUMBER: return "TEXT_SOCKET_ERROR_NUMBER";
    case SocketErrCode::TIMEOUT_INGAME: return "TEXT_SOCKET_ERROR_TIMEOUT_INGAME";
    // DEFAULT (-1) has no case of its own, so it lands here and GetErrStr gives "SOCKET UNKNOWN".
    default: return std::nullopt;
    }
}

std::string SocketErrorMsg::GetErrStr(int code, const TextLookup& getText) {
    auto id = TextId(code);
    if (!id) return std::string(DEFAULT_ERR);
    // An empty std::function would throw when called, so without a lookup the id itself is
    // returned.
    return getText ? getText(*id) : std::string(*id);
}

std::string_view ErrorMsg::TextId(int code) {
    switch (code) {
    case -1: return "TEXT_WEBSERVER_FAILED_DEFAULT";
    case 1: return "TEXT_WEBSERVER_FAILED_DISCONNECT";
    case 2: return "TEXT_WEBSERVER_FAILED_TIMEOUT";
    case 3: return "TEXT_WEBSERVER_FAILED_DATAFORMAT";
    case 4: return "TEXT_WEBSERVER_FAILED_SEQUENCE_ERROR";
    case 5: return "TEXT_WEBSERVER_FAILED_ACCESS_TOKEN_ERROR";
    default: return "TEXT_WEBSERVER_FAILED_UNKNOWN";
    }
}

std::string ErrorMsg::GetErrStr(int code, const TextLookup& getSystemText) {
    auto id = TextId(code);
    return getSystemText ? getSystemText(id) : std::string(id);
}

} // namespace Brindle
