#pragma once
// The web client as the match sees it (its match link), for match tests without a web server: the
// end-of-match reports with their scores (answered at once, by the failures the test queues first),
// the game-server search held until the test answers it, the game-log uploads, the review check and
// the advert rewards. Install() puts it in the web client's place for a scope; the rest of the wiring
// stays the shipped one.
//
//   Testing::FakeWebClient web;
//   const auto installed = web.Install();
//   web.endGameErrors = {"busy"};   // the first report fails with this text, the next succeeds
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "net/web/MatchWebLink.h"
#include "support/FakeLinkGuard.h"

namespace Brindle::Testing {

class FakeWebClient : public MatchWebLink {
public:
    std::vector<int> endGameScores;         // the score of each end-of-match report, in order
    std::deque<std::string> endGameErrors;  // the texts the next reports fail with
    bool answersEndGame = true;             // false: reports are never answered
    int finds = 0;                          // game-server searches asked for
    std::function<void()> pendingFind;      // the last search's completion, for the test to run
    std::vector<std::pair<std::string, std::string>> uploads;  // game logs: type, text
    std::string userId = "100007";
    std::vector<int> ads;                   // advert rewards asked for, by type
    int reviews = 0;

    [[nodiscard]] FakeLinkGuard<MatchWebLink> Install() { return {MatchWebLink::current, this}; }

    void SendEndGame(const std::string&, const std::string&, bool, int myScore, std::function<void()> onComplete,
                     std::function<void(const std::string&)> onError) override {
        endGameScores.push_back(myScore);
        if (!answersEndGame) return;
        if (!endGameErrors.empty()) {
            const std::string text = std::move(endGameErrors.front());
            endGameErrors.pop_front();
            if (onError) onError(text);
        } else if (onComplete) {
            onComplete();
        }
    }
    void SendFindGameServer(const std::string&, bool, std::function<void()> onComplete) override {
        ++finds;
        pendingFind = std::move(onComplete);
    }
    bool SendPublicLog(const std::string& type, const std::string& log) override {
        uploads.emplace_back(type, log);
        return true;
    }
    std::string UserId() const override { return userId; }
    void SendReviewPopup(std::function<void()> onComplete) override {
        ++reviews;
        if (onComplete) onComplete();
    }
    void SendAd(int type, std::function<void()> onComplete) override {
        ads.push_back(type);
        if (onComplete) onComplete();
    }
};

}  // namespace Brindle::Testing
