#pragma once
// The player's part of the login in a run without a player (--headless): it accepts the terms,
// presses the start button (a guest account), closes the server's notices, and notes where the run
// ends: in the lobby, or at a dialog that stops the login. It also prints each title state.
//
//   Client::HeadlessLogin* login = Client::HeadlessLogin::Install(engine, std::cout);
//   ... frames ...
//   if (login->reached()) std::cout << login->LobbyLine();
#include <iosfwd>
#include <string>

#include "app/Title.h"
#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {
class Engine;
}

namespace Brindle::Client {

// "title: Init TEXT_DEVICE_INIT"
std::string TitleLine(Title::LoginState state, const std::string& textId);
// "4.8 s"
std::string Seconds(double seconds);

class HeadlessLogin : public Platform::Behaviour {
public:
    // A root object kept across scene loads.
    static HeadlessLogin* Install(Platform::Engine& engine, std::ostream& out);

    void OnState(Title::LoginState state, const std::string& textId);
    void Update() override;

    bool reached() const { return reached_; }
    const std::string& failure() const { return failure_; }
    bool done() const { return reached_ || !failure_.empty(); }
    // "lobby: Guest100001 (trophies 0, gold 1,000, energy 30)"
    std::string LobbyLine() const;
    // The player's way into a match from the lobby: the battle page's Play, the booster's card in
    // the booster choice (another owned one where that one is not owned), then its Play. False while the lobby does not take it yet (a reward it
    // claims on entry, the loading overlay): call again on a later frame.
    static bool PlayFromLobby(const std::string& boosterId);
    // A run without a player plays as one past the tutorial: the new player it would lead through
    // its lessons is not there. Ends a running lesson, or marks the tutorial done before it starts.
    static void PutTutorialAway();

private:
    void Write(const std::string& line);
    std::ostream* out_ = nullptr;
    bool accepted_ = false;
    bool reached_ = false;
    std::string failure_;
};

}  // namespace Brindle::Client
