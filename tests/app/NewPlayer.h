#pragma once
// A new player in front of the shipped client: each Act looks at what the screen shows and does what
// a player does with it (closes the popup on top, follows the guide and its finger, makes the swipe
// the finger shows, plays a move of its own when the match is free), one tap or swipe at a time,
// through the hands it is given (the event system in headless tests, the window's mouse in window
// tests). Every tap is checked to land on what it aims at: a widget covered by another is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/InGameWidgets.h"
#include "match/UIGameResult.h"
#include "match/UIGameUseBooster.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "progression/UIMilestone.h"
#include "progression/UITodayLeague.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"
#include "ui/UIRewardPopup.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"

namespace Brindle::Testing {

class NewPlayer {
public:
    struct Hands {
        std::function<void(Platform::Vector2 screen)> tap;                    // press and release
        std::function<void(Platform::Vector2 from, Platform::Vector2 to)> drag;  // press, move, release
    };

    NewPlayer(Platform::Engine& engine, Hands hands) : engine_(engine), hands_(std::move(hands)) {}

    // What the player did last ("" when there was nothing to do), and every tap that reached
    // something else than its aim ("aimed at A, reached B").
    const std::string& lastAction() const { return last_; }
    const std::vector<std::string>& misses() const { return misses_; }
    std::string log;  // every action, a line each

    // One look at the screen and at most one action; false when nothing asked for one.
    bool Act() {
        last_.clear();
        if (Blocked() || engine_.clock().time() < nextTapAt_) return false;
        if (UISystemPopup* d = UISystemPopup::instance; Shown(d) && d->IsTakingTouches() && !d->isTweenPlayingClose)
            return TapOn(d->btnOK.get(), "the dialog's OK");
        if (UIRewardPopup* r = UIRewardPopup::instance; Shown(r)) {
            if (!r->IsTakingTouches() || !Shown(r->btnOK.get())) return false;  // it closes by itself
            return TapOn(r->btnOK.get(), "the reward's OK");
        }
        if (UITodayLeaguePopup* l = UITodayLeaguePopup::Get(); l && l->IsShown() && l->IsTakingTouches())
            return TapOn(l->btnClose.get(), "today's league's close");
        if (GamePlay* play = GamePlay::instance; play && play->gameObject().activeInHierarchy()) return InMatch(*play);
        if (UILobbyTutorial* overlay = LobbyOverlay(); Shown(overlay)) {
            if (Shown(overlay->btnPlay.get())) return TapOn(overlay->btnPlay.get(), "the guide's Play");
            if (Shown(overlay->btnLeague.get())) return TapOn(overlay->btnLeague.get(), "the guide's league button");
            if (Shown(overlay->tutorialBox.get()) || Shown(overlay->centerMsg.get())) {
                if (engine_.clock().time() < nextGuideTap_) return false;
                nextGuideTap_ = engine_.clock().time() + 0.6f;  // read the line first
                return TapOn(overlay->btnNext.get(), "the guide's panel");
            }
        }
        if (UIBooster* booster = UIBooster::instance.get(); Shown(booster)) return InBoosterChoice(*booster);
        if (UIMilestone* road = UIMilestone::instance.get(); Shown(road) && !road->IsBusy() && leaveTheRoad)
            return TapOn(road->btnClose.get(), "the road's close");
        return false;
    }

    // Leave the milestone road when it is at rest (the tutorial's last lesson opens it).
    bool leaveTheRoad = true;

    static bool Shown(const Platform::Component* c) { return c && !c->isDestroyed() && c->gameObject().activeInHierarchy(); }
    static bool Shown(const Platform::GameObject* o) { return o && o->activeInHierarchy(); }
    static UILobbyTutorial* LobbyOverlay() {
        TutorialManager* director = TutorialManager::instance;
        return director ? director->uILobbyTutorial.get() : nullptr;
    }
    static bool Blocked() {
        const UISystemLoading* loading = UISystemLoading::instance;
        return loading && loading->gameObject().activeInHierarchy() && loading->sprBackground &&
               loading->sprBackground->gameObject().activeInHierarchy();
    }

    // Where a widget's middle is on the screen.
    static Platform::Vector2 ScreenOf(const Platform::Component& widget) {
        auto* canvas = widget.gameObject().GetComponentInParent<Platform::Canvas>();
        if (const auto* rect = widget.gameObject().GetComponent<Platform::RectTransform>()) {
            const auto corners = rect->GetWorldCorners();
            return canvas->rootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        }
        return canvas->rootCanvas()->WorldToScreen(widget.transform().position());
    }

private:
    bool TapOn(Platform::Component* widget, const std::string& what) {
        if (!widget) return false;
        const Platform::Vector2 at = ScreenOf(*widget);
        Platform::GameObject* hit = engine_.events().Raycast(engine_, at);
        bool reaches = false;
        for (Platform::GameObject* o = hit; o && !reaches; o = o->parent()) reaches = o == &widget->gameObject();
        if (!reaches) misses_.push_back("aimed at " + widget->gameObject().path() + " (" + what + "), reached " + (hit ? hit->path() : "nothing"));
        last_ = what;
        log += what + "\n";
        nextTapAt_ = engine_.clock().time() + 0.3f;  // a player's pace: what a tap opens or closes moves first
        hands_.tap(at);
        return true;
    }

    bool InMatch(GamePlay& play) {
        auto* widgets = play.uiGame ? dynamic_cast<InGameWidgets*>(&play.uiGame->screen()) : nullptr;
        if (!widgets) return false;
        if (UIGameResult* result = widgets->uiGameResult.get(); Shown(result) && Shown(result->btnOk.get()) && result->IsTakingTouches()) {
            if (engine_.clock().time() < nextGuideTap_) return false;
            nextGuideTap_ = engine_.clock().time() + 1.0f;
            return TapOn(result->btnOk.get(), "the result's OK");
        }
        TutorialManager* director = TutorialManager::instance;
        UIGameTutorial* overlay = director ? director->uiGameTutorial.get() : nullptr;
        if (overlay && Shown(overlay->coverClicker.get())) {
            if (engine_.clock().time() < nextGuideTap_) return false;
            nextGuideTap_ = engine_.clock().time() + 0.6f;
            return TapOn(overlay->coverClicker.get(), "the match guide's panel");
        }
        MatchBoard* board = play.gameBoard.get();
        if (!board || !play.IsMyTurn() || !board->IsTouchable() || !play.IsInputTouchPossible()) return false;
        const auto& input = GameInput::GetInstance();
        const bool swipeShown = !input.tutorial_direction.empty() && input.tutorial_TouchX >= 0 && input.tutorial_TouchX < 7 &&
                                input.tutorial_TouchY >= 0 && input.tutorial_TouchY < 7;
        // The finger shows either the swipe to make or, without one, the booster button.
        auto* booster = widgets->useBooster ? widgets->useBooster->btnUseBooster.get() : nullptr;
        if (!swipeShown && Shown(booster) && Shown(widgets->uiTutorialFinger.get()))
            return TapOn(booster, "the booster button the finger shows");
        const bool scripted = director && director->IsTutorialStep(TUTORIAL_STEP::STEP_2_GAME);
        if (engine_.clock().time() < nextMoveAt_) return false;
        int from = -1, to = -1;
        if (swipeShown) {
            from = input.tutorial_TouchX + 7 * input.tutorial_TouchY;
            const char d = input.tutorial_direction[0];
            to = from + (d == 'U' ? 7 : d == 'D' ? -7 : d == 'L' ? -1 : 1);
        } else if (!scripted && play.GetTurnEnergy(true) > 0) {
            const auto move = board->finder().GetSwappableBlockFromAI(3, play.IsIamBlue(), false);
            if (!move) return false;
            from = move->movingBlockIndex;
            to = move->movingTargetIndex;
        } else {
            return false;
        }
        nextMoveAt_ = engine_.clock().time() + 1.0f;
        last_ = "a swipe from cell " + std::to_string(from) + " to " + std::to_string(to);
        log += last_ + "\n";
        hands_.drag(CellOnScreen(play, from), CellOnScreen(play, to));
        return true;
    }

    bool InBoosterChoice(UIBooster& booster) {
        if (!booster.selectedBoosterData) {
            // The card under the guide's finger, else the first owned one.
            UIBoosterCard* pick = nullptr;
            float best = 1e9f;
            const bool pointed = Shown(booster.tutorialBooster.get());
            for (const auto& row : booster.uiBoosterContents)
                for (const auto& card : row->uiBossters) {
                    if (!card || !Shown(card.get()) || !card->mData) continue;
                    float d = 0;
                    if (pointed) {
                        const auto a = card->transform().position(), b = booster.tutorialBooster->transform().position();
                        d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
                    }
                    if (!pick || d < best) {
                        pick = card.get();
                        best = d;
                    }
                    if (!pointed) break;
                }
            return pick && TapOn(pick->btnBooster.get(), "the booster card " + pick->mData->id);
        }
        Platform::Button* play = Shown(booster.btnPlayGame.get()) ? booster.btnPlayGame.get() : booster.btnPlayGameEnergyZero.get();
        if (!Shown(play) || engine_.clock().time() < nextGuideTap_) return false;
        nextGuideTap_ = engine_.clock().time() + 1.0f;
        return TapOn(play, "the booster choice's Play");
    }

public:
    // Where a board cell's middle is on the screen, through the match camera.
    static Platform::Vector2 CellOnScreen(const GamePlay& play, int cell) {
        const MatchBoard& board = *play.gameBoard;
        const auto pos = board.position();
        const auto scale = board.scale();
        const float wx = pos.x + scale.x * (board.blockStartX() + board.blockDx() * static_cast<float>(cell % 7));
        const float wy = pos.y + scale.y * (board.blockStartY() + board.blockDy() * static_cast<float>(cell / 7));
        const auto& screen = Platform::Screen::Get();
        return play.cam.WorldToScreen({wx, wy}, static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    }

private:
    Platform::Engine& engine_;
    Hands hands_;
    std::string last_;
    std::vector<std::string> misses_;
    float nextGuideTap_ = 0, nextMoveAt_ = 0, nextTapAt_ = 0;
};

}  // namespace Brindle::Testing
