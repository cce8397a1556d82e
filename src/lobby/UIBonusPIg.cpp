/*
 * Keeps a small skeletal figure on its looping idle animation and colours a plain panel to match
 * its skeleton. Replacing the skeleton rebuilds the view, so callers ask for Idle again after
 * SetSkeletonDataAsset.
 */
#include "lobby/UIBonusPIg.h"

#include "ui/LobbyLayout.h"

namespace Brindle {

using namespace Platform;

namespace {
// The colour follows from part of the skeleton's name: "pig_red" gives red, "pig_skull" a pale
// grey, any other name gold, and no skeleton at all a mid grey.
Color BodyColor(const SkeletonData* data) {
    if (!data) return {0.5f, 0.5f, 0.5f, 1};
    if (data->name.find("red") != std::string::npos) return {0.9f, 0.25f, 0.3f, 1};
    if (data->name.find("skull") != std::string::npos) return {0.75f, 0.75f, 0.8f, 1};
    return {1, 0.8f, 0.2f, 1};
}
}  // namespace

void UIBonusPIg::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<SkeletonGraphic>();
    Idle();
}

void UIBonusPIg::QueueIdle() {
    // Added behind whatever track 0 is playing, with no delay, instead of cutting it off.
    if (SkeletonGraphic* view = skeleton.get()) view->state.AddAnimation(0, "idle", true, 0);
}

void UIBonusPIg::Idle() {
    if (skeleton) {
        QueueIdle();
        return;
    }
    StartRoutine(IdleProcess());
}

Routine UIBonusPIg::IdleProcess() {
    // Gives a view that is set later in the same frame time to arrive; if there is still none,
    // QueueIdle does nothing.
    co_await WaitForEndOfFrame();
    QueueIdle();
}

void UIBonusPIg::Selected() { QueueIdle(); }

void UIBonusPIg::SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) {
    if (Image* body = imgBody.get()) body->color = BodyColor(data.get());
    if (SkeletonGraphic* view = skeleton.get()) {
        view->skeletonDataAsset = std::move(data);
        // Forces a rebuild, since the view may already be set up from the former skeleton.
        view->Initialize(true);
    }
}

UIBonusPIg* UIBonusPIg::Create(GameObject& parent, const char* name, Vector2 size) {
    GameObject* root = LobbyLayout::Object(parent, name, {0, 0}, size);
    auto* graphic = LobbyLayout::Stretched(*root, "Skeleton")->AddComponent<SkeletonGraphic>();
    Image* body = LobbyLayout::Picture(*root, "imgBody", {0, 0}, size, BodyColor(nullptr));
    auto* pig = root->AddComponent<UIBonusPIg>();
    pig->skeleton = graphic;
    pig->imgBody = body;
    return pig;
}

}  // namespace Brindle
