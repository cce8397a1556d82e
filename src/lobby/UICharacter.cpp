#include "platform/engine/Clock.h"
#include "lobby/UICharacter.h"
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
#include <map>
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
#include "data/AudioManager.h"
#include "platform/engine/Clock.h"
#include "data/PlatformBridge.h"
#include "platform/engine/Clock.h"
#include "data/ResourceManager.h"
#include "platform/engine/Clock.h"
#include "lobby/LobbyLayout.h"
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
namespace Brindle {
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
using namespace Platform;
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
namespace {
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
struct BoosterPlace {
#include "platform/engine/Clock.h"
    Vector3 position, scale;
#include "platform/engine/Clock.h"
};
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
const std::map<std::string, BoosterPlace, std::less<>>& BoosterPlaces() {
#include "platform/engine/Clock.h"
    static const std::map<std::string, BoosterPlace, std::less<>> places{
#include "platform/engine/Clock.h"
        {"BST_001", {{-14, -48, 0}, {1, 1, 1}}},        {"BST_002", {{-2, -35, 0}, {-0.9f, 0.9f, 1}}},
#include "platform/engine/Clock.h"
        {"BST_003", {{0, -47, 0}, {1, 1, 1}}},          {"BST_004", {{0, -31, 0}, {1, 1, 1}}},
#include "platform/engine/Clock.h"
        {"BST_005", {{0, -31, 0}, {1, 1, 1}}},          {"BST_006", {{-7, -42, 0}, {1, 1, 1}}},
#include "platform/engine/Clock.h"
        {"BST_007", {{0, -45, 0}, {1, 1, 1}}},          {"BST_008", {{0, -38, 0}, {-0.8f, 0.8f, 1}}},
#include "platform/engine/Clock.h"
        {"BST_009", {{0, -41, 0}, {-0.9f, 0.9f, 1}}},   {"BST_010", {{-9, -42, 0}, {0.85f, 0.85f, 0.85f}}},
#include "platform/engine/Clock.h"
        {"BST_011", {{-10, -30, 0}, {0.85f, 0.85f, 0.85f}}}, {"BST_012", {{0, -46, 0}, {0.9f, 0.9f, 0.9f}}},
#include "platform/engine/Clock.h"
    };
#include "platform/engine/Clock.h"
    return places;
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
// The stand-in figure's colour for an id, so that each booster and character looks its own.
#include "platform/engine/Clock.h"
Color FigureColor(const std::string& id) {
#include "platform/engine/Clock.h"
    static constexpr Color kColours[] = {{0.98f, 0.62f, 0.25f}, {0.45f, 0.78f, 0.98f}, {0.62f, 0.88f, 0.4f},
#include "platform/engine/Clock.h"
                                         {0.95f, 0.45f, 0.62f}, {0.75f, 0.55f, 0.95f}, {0.98f, 0.85f, 0.35f}};
#include "platform/engine/Clock.h"
    unsigned sum = 0;
#include "platform/engine/Clock.h"
    for (char c : id) sum = sum * 31 + static_cast<unsigned char>(c);
#include "platform/engine/Clock.h"
    return kColours[sum % (sizeof(kColours) / sizeof(kColours[0]))];
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
std::string VoiceCategory(const std::string& id) {
#include "platform/engine/Clock.h"
    const std::string head = id.substr(0, 4);
#include "platform/engine/Clock.h"
    for (const char* known : {"C001", "C002", "C003", "C004", "C005", "C000"})
#include "platform/engine/Clock.h"
        if (head == known) return head;
#include "platform/engine/Clock.h"
    if (head == "C503") return "C004";
#include "platform/engine/Clock.h"
    return "C001";
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
}  // namespace
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::Awake() {
#include "platform/engine/Clock.h"
    if (!materials[0]) materials[0] = Material::Make();
#include "platform/engine/Clock.h"
    if (!materials[1]) {
#include "platform/engine/Clock.h"
        materials[1] = Material::Make("Saturation");
#include "platform/engine/Clock.h"
        materials[1]->SetFloat("_Saturation", 0);
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (!materials[2]) {
#include "platform/engine/Clock.h"
        materials[2] = Material::Make("Saturation");
#include "platform/engine/Clock.h"
        materials[2]->SetFloat("_Saturation", 0.3f);
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::LoadSkeleton(const std::string& skeletonName, const std::string& skinName) {
#include "platform/engine/Clock.h"
    SkeletonGraphic* view = skeletonGraphic.get();
#include "platform/engine/Clock.h"
    if (ResourceManager* resources = ResourceManager::instance) {
#include "platform/engine/Clock.h"
        const auto asset = resources->GetSkeletonDataAsset(skeletonName);
#include "platform/engine/Clock.h"
        auto data = asset ? SkeletonData::Parse(skeletonName, asset->text) : nullptr;
#include "platform/engine/Clock.h"
        if (data) {
#include "platform/engine/Clock.h"
            if (view) {
#include "platform/engine/Clock.h"
                view->gameObject().SetActive(true);
#include "platform/engine/Clock.h"
                view->skeletonDataAsset = std::move(data);
#include "platform/engine/Clock.h"
            }
#include "platform/engine/Clock.h"
        } else if (view) {
#include "platform/engine/Clock.h"
            view->gameObject().SetActive(false);
#include "platform/engine/Clock.h"
        }
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (view) {
#include "platform/engine/Clock.h"
        view->SetSkin(skinName);
#include "platform/engine/Clock.h"
        view->Initialize(true);
#include "platform/engine/Clock.h"
        // Registered once: every load replaces the handler.
#include "platform/engine/Clock.h"
        view->state.onComplete = [self = Ref<UICharacter>(this)](TrackEntry& entry) {
#include "platform/engine/Clock.h"
            if (UICharacter* c = self.get()) c->OnCompleteAnimation(entry);
#include "platform/engine/Clock.h"
        };
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (Image* f = figure.get()) {
#include "platform/engine/Clock.h"
        f->color = FigureColor(skeletonName);
#include "platform/engine/Clock.h"
        ApplyColor();
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (Label* mark = figureMark.get()) mark->text = skeletonName.empty() ? std::string() : skeletonName.substr(0, 1);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::LoadCharacter(const std::string& id, float timeScale) {
#include "platform/engine/Clock.h"
    _id = id;
#include "platform/engine/Clock.h"
    loadedCharCate = VoiceCategory(id);
#include "platform/engine/Clock.h"
    const std::string skeleton = loadedCharCate == "C000" ? std::string("NPC_2") : id;
#include "platform/engine/Clock.h"
    LoadSkeleton(skeleton, "default");
#include "platform/engine/Clock.h"
    if (Label* mark = figureMark.get()) mark->text = id.size() > 3 ? id.substr(3, 1) : id;
#include "platform/engine/Clock.h"
    StartAnimation("front_idle", true, timeScale);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::LoadBooster(const std::string& id, bool reSize) {
#include "platform/engine/Clock.h"
    BoosterCharacterView::LoadBooster(id, reSize);
#include "platform/engine/Clock.h"
    _id = id;
#include "platform/engine/Clock.h"
    LoadSkeleton(id, id == "BST_009" ? "normal" : "default");
#include "platform/engine/Clock.h"
    if (Label* mark = figureMark.get()) {
#include "platform/engine/Clock.h"
        const auto name = id.rfind('_');
#include "platform/engine/Clock.h"
        mark->text = name != std::string::npos && name + 1 < id.size() ? id.substr(name + 1) : id;
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (reSize) RefreshBoosterSize(id);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::RefreshBoosterSize(const std::string& id) {
#include "platform/engine/Clock.h"
    const auto& places = BoosterPlaces();
#include "platform/engine/Clock.h"
    const auto it = places.find(id);
#include "platform/engine/Clock.h"
    if (it == places.end()) return;
#include "platform/engine/Clock.h"
    transform().SetLocalPosition(it->second.position);
#include "platform/engine/Clock.h"
    transform().SetLocalScale(it->second.scale);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::StartAnimation(const std::string& aniName, bool isLoop, float speed) {
#include "platform/engine/Clock.h"
    BoosterCharacterView::StartAnimation(aniName, isLoop, speed);
#include "platform/engine/Clock.h"
    if (SkeletonGraphic* view = skeletonGraphic.get()) {
#include "platform/engine/Clock.h"
        view->timeScale = speed;
#include "platform/engine/Clock.h"
        view->state.SetAnimation(0, aniName, isLoop);
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    AudioManager* sounds = AudioManager::instance.get();
#include "platform/engine/Clock.h"
    if (!sounds || isMuteSound) return;
#include "platform/engine/Clock.h"
    const int n = PlatformBridge::RandomRange(1, 3);
#include "platform/engine/Clock.h"
    std::string voice;
#include "platform/engine/Clock.h"
    if (aniName == "front_emotion_happy") voice = loadedCharCate + "_HAPPY_" + std::to_string(n);
#include "platform/engine/Clock.h"
    else if (aniName == "front_emotion_confusion") voice = loadedCharCate + "_CONFUSION_" + std::to_string(n);
#include "platform/engine/Clock.h"
    else if (aniName == "front_emotion_curious") voice = loadedCharCate + "_CURIOUS_" + std::to_string(n);
#include "platform/engine/Clock.h"
    else if (aniName == "front_emotion_special") voice = loadedCharCate + "_SPECIAL_" + std::to_string(n);
#include "platform/engine/Clock.h"
    else if (aniName == "front_lvup") voice = loadedCharCate + "_WIN";
#include "platform/engine/Clock.h"
    if (!voice.empty()) sounds->PlaySound(voice);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::AddAnimation(const std::string& aniName, bool isLoop, float delay) {
#include "platform/engine/Clock.h"
    if (SkeletonGraphic* view = skeletonGraphic.get()) view->state.AddAnimation(0, aniName, isLoop, delay);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::OnCompleteAnimation(const TrackEntry& entry) {
#include "platform/engine/Clock.h"
    const std::string& name = entry.animation;
#include "platform/engine/Clock.h"
    if (name.find("idle") != std::string::npos || name.find("front_emotion_fail") != std::string::npos ||
#include "platform/engine/Clock.h"
        name.find("front_league") != std::string::npos)
#include "platform/engine/Clock.h"
        return;
#include "platform/engine/Clock.h"
    StartAnimation("front_idle", true, 1);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::ApplyLook(const std::shared_ptr<Material>& material, bool withBackground) {
#include "platform/engine/Clock.h"
    if (Image* f = figure.get()) f->material = material;
#include "platform/engine/Clock.h"
    if (Image* bg = background.get()) bg->material = withBackground ? bgMaterial : nullptr;
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::SetSaturation(bool on) { ApplyLook(on ? materials[1] : materials[0], on); }
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::SetComingSoon(bool on) {
#include "platform/engine/Clock.h"
    if (on) ApplyLook(materials[2], true);
#include "platform/engine/Clock.h"
    else SetSaturation(false);
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::SetAlpha(float alpha) {
#include "platform/engine/Clock.h"
    if (color.a == alpha) return;
#include "platform/engine/Clock.h"
    color.a = alpha;
#include "platform/engine/Clock.h"
    ApplyColor();
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::SetColor(Color c) {
#include "platform/engine/Clock.h"
    color = c;
#include "platform/engine/Clock.h"
    ApplyColor();
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
void UICharacter::ApplyColor() {
#include "platform/engine/Clock.h"
    if (Image* f = figure.get()) {
#include "platform/engine/Clock.h"
        const Color base = FigureColor(_id.empty() ? std::string("C001") : _id);
#include "platform/engine/Clock.h"
        f->color = {base.r * color.r, base.g * color.g, base.b * color.b, color.a};
#include "platform/engine/Clock.h"
    }
#include "platform/engine/Clock.h"
    if (Label* mark = figureMark.get()) mark->color = {1, 1, 1, color.a};
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
UICharacter* UICharacter::Create(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
#include "platform/engine/Clock.h"
    GameObject* root = LobbyLayout::Object(parent, name, at, size);
#include "platform/engine/Clock.h"
    GameObject* skeleton = LobbyLayout::Stretched(*root, "Skeleton");
#include "platform/engine/Clock.h"
    auto* graphic = skeleton->AddComponent<SkeletonGraphic>();
#include "platform/engine/Clock.h"
    Image* figure = LobbyLayout::Panel(*root, "Figure", {0, 0}, size * 0.8f, Color::white(), true);
#include "platform/engine/Clock.h"
    figure->raycastTarget = false;
#include "platform/engine/Clock.h"
    Label* mark = LobbyLayout::Text(figure->gameObject(), "txtMark", {0, 0}, size * 0.7f, static_cast<int>(size.y * 0.3f));
#include "platform/engine/Clock.h"
    auto* view = root->AddComponent<UICharacter>();
#include "platform/engine/Clock.h"
    view->skeletonGraphic = graphic;
#include "platform/engine/Clock.h"
    view->figure = figure;
#include "platform/engine/Clock.h"
    view->figureMark = mark;
#include "platform/engine/Clock.h"
    return view;
#include "platform/engine/Clock.h"
}
#include "platform/engine/Clock.h"

#include "platform/engine/Clock.h"
}  // namespace Brindle
