#pragma once
// Shared pieces of the UI tests, which test the UI framework alone: a frame-driven engine with the
// back-key stack and the shared templates, a fake match controller with a sound manager standing for
// the match above this layer (its links), and system texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"
#include "ui/UiLinks.h"
#include "ui/UiTemplates.h"

namespace Brindle::UiTesting {

// Stands in for the match controller: counts board touches and owns a sound manager with the
// close sound.
class FakeMatch : public Platform::Behaviour {
public:
    int downs = 0, ups = 0;
    AudioManager* audio = nullptr;
    void Awake() override {
        UiLinks::touchDownMyTurn = [this] { ++downs; };
        UiLinks::touchUpMyTurn = [this] { ++ups; };
        UiLinks::matchAudioManager = [this] { return audio; };
    }
    void OnDestroy() override {
        UiLinks::touchDownMyTurn = nullptr;
        UiLinks::touchUpMyTurn = nullptr;
        UiLinks::matchAudioManager = nullptr;
    }
};

class UiFixture : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    Platform::AndroidBackKey* backKey = nullptr;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        Platform::LinkBase::UnsetAll();  // the UI framework alone: nothing above it is wired
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English
        ASSERT_TRUE(TextDataManager::PatchSystemText(
            R"({"name":["ID","en"],"TEXT_COMMON_OK":["TEXT_COMMON_OK","OK"],)"
            R"("TEXT_COMMON_CANCEL":["TEXT_COMMON_CANCEL","Cancel"],)"
            R"("TEXT_COMMON_UPDATE":["TEXT_COMMON_UPDATE","Update"],)"
            R"("TEXT_QUIT_APPLICATION":["TEXT_QUIT_APPLICATION","Quit?"],)"
            R"("TEXT_FMT":["TEXT_FMT","{0} beats {1}"],"TEXT_A":["TEXT_A","Red"],"TEXT_B":["TEXT_B","Blue"],)"
            R"("TEXT_LATER":["TEXT_LATER","Later"],)"
            R"("TEXT_LOADING_NETWORK_DISCONNECT":["TEXT_LOADING_NETWORK_DISCONNECT","Connection lost"],)"
            R"("TEXT_LOADING_ENEMY_NETWORK_DISCONNECT":["TEXT_LOADING_ENEMY_NETWORK_DISCONNECT","Opponent lost"]})"));
        RegisterUiTemplates();
        GameObject* keys = engine.CreateObject("BackKey");
        engine.DontDestroyOnLoad(keys);
        backKey = keys->AddComponent<Platform::AndroidBackKey>();
        engine.Frame();
    }

    void TearDown() override {
        TextDataManager::ClearAll();
        Platform::LinkBase::UnsetAll();
        Platform::Log::SetEcho(true);
    }

    FakeMatch* MakeMatch() {
        FakeMatch* match = nullptr;
        engine.Build("GamePlay", [&](Platform::GameObject& root) {
            match = root.AddComponent<FakeMatch>();
            GameObject* audio = root.AddChild("Audio");
            match->audio = audio->AddComponent<AudioManager>();
            auto* data = audio->AddChild("Data")->AddComponent<AudioData>();
            data->AddSound("Out_btn", Platform::AudioClip::Named("Out_btn"));
            match->audio->audioDatas.emplace_back(data);
            match->audio->bgmSource = audio->AddChild("Bgm")->AddComponent<Platform::AudioSource>();
            auto* holder = audio->AddChild("Sounds");
            match->audio->soundSourceObject = holder;
            match->audio->soundSource.emplace_back(holder->AddChild("S0")->AddComponent<Platform::AudioSource>());
        });
        return match;
    }

    int CloseSounds() { return engine.audioLog().Played("Out_btn"); }

    bool HasBackEntry(const Platform::GameObject& o) const {
        for (const auto& e : backKey->list)
            if (e.obj.get() == &o) return true;
        return false;
    }

    using GameObject = Platform::GameObject;
};

}  // namespace Brindle::UiTesting
