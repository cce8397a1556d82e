#pragma once
// A link from a lower library up to a higher one: the one way a library reaches code that it may not
// depend on (server communication the screens, the UI framework the lobby). Each link has a name and
// says in which scenes the shipped client needs it; only the composition roots of the executable
// (src/main) set links. Calling an unset link writes an error line naming it and does nothing (a
// value-returning link answers with its type's empty value), so a link that was never wired shows up
// in the log, in the developer build's start-up check and in the wiring test.
//
//   struct LobbyLinks {
//       inline static Platform::Link<void()> hideGetMoney{"LobbyLinks::hideGetMoney", Platform::kInLobby};
//   };
//   LobbyLinks::hideGetMoney = [] { ... };   // in a composition root
//   LobbyLinks::hideGetMoney();               // in the lobby
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brindle::Platform {

// The scenes of the shipped client, as a mask of where a link is needed.
using LinkScenes = unsigned;
inline constexpr LinkScenes kOptional = 0;          // no scene of the shipped client needs it
inline constexpr LinkScenes kOnTitle = 1;           // the title scene "1_Title"
inline constexpr LinkScenes kInLobby = 2;           // the game scene with the lobby, after the title
inline constexpr LinkScenes kInOfflineMatch = 4;    // the game scene straight into a match (--offline)
inline constexpr LinkScenes kWithWebClient = kOnTitle | kInLobby;
inline constexpr LinkScenes kInMatch = kInLobby | kInOfflineMatch;
inline constexpr LinkScenes kEverywhere = kOnTitle | kInLobby | kInOfflineMatch;

class LinkBase {
public:
    LinkBase(const LinkBase&) = delete;
    LinkBase& operator=(const LinkBase&) = delete;

    const char* name() const { return name_; }
    // The scenes in which the shipped client needs the link (kOptional: none).
    LinkScenes neededIn() const { return neededIn_; }
    virtual bool isSet() const = 0;
    // Forgets the function (tests of a library alone start from links that are all unset).
    virtual void Unset() = 0;

    // Every link of the process, in the order they were made: the libraries' static links from the
    // start, an object's links while it lives.
    static std::vector<const LinkBase*> All();
    // The names of the links that the scene needs and that are unset.
    static std::vector<std::string> UnsetIn(LinkScenes scene);
    // Writes an error line for each of them; the number of lines written.
    static std::size_t ReportUnsetIn(LinkScenes scene, const std::string& sceneName);
    // Unsets every link (tests).
    static void UnsetAll();

protected:
    LinkBase(const char* name, LinkScenes neededIn);
    virtual ~LinkBase();
    void ReportCallOfUnset() const;

private:
    const char* name_;
    LinkScenes neededIn_;
};

template <class Signature>
class Link;

template <class R, class... Args>
class Link<R(Args...)> final : public LinkBase {
public:
    using Function = std::function<R(Args...)>;

    Link(const char* name, LinkScenes neededIn) : LinkBase(name, neededIn) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Link> &&
                                                std::is_constructible_v<Function, F&&>>>
    Link& operator=(F&& function) {
        function_ = Function(std::forward<F>(function));
        return *this;
    }
    Link& operator=(std::nullptr_t) {
        function_ = nullptr;
        return *this;
    }

    bool isSet() const override { return static_cast<bool>(function_); }
    void Unset() override { function_ = nullptr; }
    // The function set (tests that watch a link pass its calls on to it).
    const Function& function() const { return function_; }
    explicit operator bool() const { return isSet(); }

    R operator()(Args... args) const {
        if (function_) return function_(std::forward<Args>(args)...);
        ReportCallOfUnset();
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    Function function_;
};

}  // namespace Brindle::Platform
