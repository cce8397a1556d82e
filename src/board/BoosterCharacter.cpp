/*
 * Builds the running character and lets a show pick its skeleton, reveal it and turn it. The
 * character and its body are separate field objects: the outer one is shown and hidden, while the
 * body carries the facing, the skeleton and the effects. Init must run after the build so that
 * both register for the frame's transform updates.
 */
#include "board/BoosterCharacter.h"

#include "board/BoardResourceLookup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"

namespace Brindle {

void BoosterCharacter::Init() {
    FieldSkeletonCharacter::Init();
    // The body has its own stored transform. Without this call it would not enter the manager's
    // list, and its changed scale would not be flushed.
    if (auto* body = aniBody.get()) body->Init();
    HideAllEffects();
}

void BoosterCharacter::LoadBoosterCharacter(std::string_view boosterId) {
    // This identifier never reaches the resource lookup. If the golden skeleton is not set, the
    // current one stays.
    if (boosterId == GOLD_PICO_ID) {
        if (skelGoldPicoResource) SetSkeletonCharacter(skelGoldPicoResource);
        return;
    }
    if (auto data = BoosterSkeletonFromResources(boosterId)) SetSkeletonCharacter(std::move(data));
}

void BoosterCharacter::Show(bool isReverseDir) {
    Show();
    if (auto* body = aniBody.get()) body->scaleX(isReverseDir ? -1.0f : 1.0f);
    // Clears what an earlier show left on, so a caller must switch on its own effect after Show,
    // not before.
    HideAllEffects();
}

void BoosterCharacter::HideAllEffects() {
    for (auto* effect : {effPicoRush.get(), effKuppoRush.get(), effHipporunShield.get(), effPicoLight.get(), effKuppoLight.get()})
        if (effect) effect->SetActive(false);
}

void BuildBoosterCharacter(Platform::GameObject& root) {
    auto* character = root.AddComponent<BoosterCharacter>();
    Platform::GameObject* body = root.AddChild("AniBody");
    character->aniBody = body->AddComponent<FieldTransformObject>();
    Platform::GameObject* skeleton = body->AddChild("Skeleton");
    character->skelAni = skeleton->AddComponent<Platform::SkeletonAnimation>();
    character->skelGoldPicoResource =
        Platform::SkeletonData::Parse("GoldPico", R"({"animations": {"run": 0.6, "idle": 1.0}})");
    // Effects are children of the body, so they are mirrored with it when it turns.
    auto effect = [&](const char* name) {
        Platform::GameObject* e = body->AddChild(name);
        e->AddComponent<Platform::EffectRenderer>();
        e->SetActive(false);
        return Platform::Ref<Platform::GameObject>(e);
    };
    character->effPicoRush = effect("EffPicoRush");
    character->effKuppoRush = effect("EffKuppoRush");
    character->effHipporunShield = effect("EffHipporunShield");
    character->effPicoLight = effect("EffPicoLight");
    character->effKuppoLight = effect("EffKuppoLight");
}

}  // namespace Brindle
