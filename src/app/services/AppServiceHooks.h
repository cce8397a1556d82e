#pragma once
// What the lobby root reaches of a service that is not part of this layer yet: the community link.
// The socket layer sets the hook when it starts; unset, the lobby logs a line and goes on.
//
//   AppServiceHooks::commSocketConnect = [] { SocketManager::instance->CommSocketConnect(); };
#include <functional>

namespace Brindle {

struct AppServiceHooks {
    using Action = std::function<void()>;

    // SocketManager::CommSocketConnect
    static inline Action commSocketConnect;

    static void Reset() { commSocketConnect = nullptr; }
};

}  // namespace Brindle
