#pragma once
// The game scene of the desktop client: the board, the match controller over it, the in-game display
// on its canvas, the sound manager, the mouse on the board, and a text account of the match (turns,
// scores, result). After the title it holds the lobby root, whose battle button starts the single
// game against the bot; offline (without the title) it opens straight into that match.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

#include "main/GameSounds.h"
#include "match/InGameWidgets.h"
#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {
class Engine;
}

namespace Brindle::Client {

inline constexpr const char* GAME_SCENE = "2_Game";

// Writes one line per turn, time-up and the result; the same lines go to onLine (the window title).
class MatchReport {
public:
    explicit MatchReport(std::ostream& out, std::string opponent = "bot") : out_(&out), opponent_(std::move(opponent)) {}
    // Without a stream (a window run) the lines are developer lines of the log.
    explicit MatchReport(std::nullptr_t, std::string opponent = "bot") : opponent_(std::move(opponent)) {}

    // A match starts: its time counts from here.
    void OnMatchStart();
    void OnTurn(int turn, bool isRefresh = false);
    void OnTimeUp();
    void OnResult(GameResult result);
    // The result screen's OK: the account starts over for the next match.
    void OnNewMatch();
    // A run stopped after a number of frames: what it played.
    void OnStopped(int frames);

    bool finished() const { return finished_; }
    GameResult result() const { return result_; }
    int turns() const { return turns_; }
    std::function<void(const std::string&)> onLine;

private:
    void Write(const std::string& line);
    std::string SideName(int turn) const;
    std::string Scores() const;
    std::ostream* out_ = nullptr;
    std::string opponent_;
    bool finished_ = false;
    GameResult result_ = GameResult::NONE;
    int turns_ = 0;
    float startTime_ = 0;
};

// The in-game display with the report tapped in: every call reaches the widgets, and the turns, the
// time-ups and the result are reported as well.
class ReportedScreen : public InGameWidgets {
public:
    ReportedScreen(Platform::GameObject& canvas, std::shared_ptr<MatchReport> report);

    void SetTurn(int turn, bool isRefresh) override;
    void ShowTimeUp() override;
    void ShowGameResult(GameResult result) override;

private:
    std::shared_ptr<MatchReport> report_;
};

// Takes the one touch into the match controller: a press on the board starts a swipe, its release
// ends it. (The in-game display's board area does this in the full client.)
class BoardTouch : public Platform::Behaviour {
public:
    void Update() override;
};

// Presses the result screen's OK a moment after it came up, for a run without a player.
class AutoConfirmResult : public Platform::Behaviour {
public:
    void Update() override;

private:
    float shownSince_ = -1;
};

// Plays the local side for a run without a player: the finder's pick at its top bot level, swiped
// through the same touch path as the mouse, after a short think.
class LocalAutoPlayer : public Platform::Behaviour {
public:
    void Update() override;

private:
    int phase_ = 0;
    int from_ = 0, to_ = 0;
    float nextMoveAt_ = 0;
};

struct GameSceneOptions {
    std::shared_ptr<MatchReport> report;
    bool autoPlayLocalSide = false;
    bool pinnedDraws = false;  // the bot's finder draws from the engine's (seeded) source
    // The result screen's OK starts a new match against the bot (the stand-in for the lobby it
    // leads back to); otherwise OK only ends the screen.
    bool okStartsNewMatch = false;
    // Volumes set for this run (and kept in the stored settings for the next ones).
    SoundSettings sound{};
    // The scene as the title leads into it: the lobby root shows, and the match starts from its
    // battle button and returns to it (okStartsNewMatch is then not used).
    bool withLobby = false;
    // An online match in place of the single game: the game link and its match flow. With the lobby
    // its battle button starts matchmaking with this booster (the title brought the web client and
    // the login); without it the scene brings its own web client, logs in as a guest and searches
    // at once. onMatchEnded runs after the result screen's OK once the match's link has closed;
    // unset, the scene without the lobby searches again.
    bool online = false;
    std::string onlineBooster = "BST_001";
    std::function<void(GameResult)> onMatchEnded = nullptr;
    std::function<void(const std::string&)> onOnlineFailed = nullptr;
    // Builds more objects into the scene once its own are made (the developer tools' test player).
    std::function<void(Platform::Engine&)> addObjects = nullptr;
};

// Registers the game scene; loading it builds the objects and starts the match.
void RegisterGameScene(Platform::Engine& engine, GameSceneOptions options);

// What the result screen's OK does with okStartsNewMatch: at the start of the next frame the match
// is closed and a new one against the bot starts on the scene's own board, display and controller
// (the board view serves every match of its scene; its pool, the tables and the display are built
// once). False when the scene is not loaded.
bool StartNextMatch();

}  // namespace Brindle::Client
