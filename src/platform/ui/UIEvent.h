#pragma once
// A list of listeners invoked together (button clicks, value changes).
//
//   button->onClick.AddListener([this] { OnClickClose(); });
//   toggle->onValueChanged.AddListener([](bool on) { ... });
#include <functional>
#include <utility>
#include <vector>

namespace Brindle::Platform {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace Brindle::Platform
