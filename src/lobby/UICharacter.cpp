/*
 * Turns a character or booster id into a skeleton, a skin and a tint, then plays animations on
 * track 0 of the skeleton view. Both load methods store _id before LoadSkeleton runs, because the
 * colour applied near its end is derived from that field. A finished one-shot comes back through
 * OnCompleteAnimation, which starts the idle loop again. Looks pass through ApplyLook, which sets
 * materials, and tints through ApplyColor, which sets colours, so changing one keeps the other.
 */
#include "lobby/UICharacter.h"

#include <map>

#include "data/AudioManager.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "ui/LobbyLayout.h"

namespace Brindle {

using namespace Platform;

namespace {

struct BoosterPlace {
    Vector3 position, scale;
};

// A negative x scale mirrors the booster left to right: BST_002 is flipped and shrunk to nine
// tenths, at (-2, -35).
const std::map<std::string, BoosterPlace, std::less<>>& BoosterPlaces() {
    static const std::map<std::string, BoosterPlace, std::less<>> places{
        {"BST_001", {{-14, -48, 0}, {1, 1, 1}}},        {"BST_002", {{-2, -35, 0}, {-0.9f, 0.9f, 1}}},
        {"BST_003", {{0, -47, 0}, {1, 1, 1}}},          {"BST_004", {{0, -31, 0}, {1, 1, 1}}},
        {"BST_005", {{0, -31, 0}, {1, 1, 1}}},          {"BST_006", {{-7, -42, 0}, {1, 1, 1}}},
        {"BST_007", {{0, -45, 0}, {1, 1, 1}}},          {"BST_008", {{0, -38, 0}, {-0.8f, 0.8f, 1}}},
        {"BST_009", {{0, -41, 0}, {-0.9f, 0.9f, 1}}},   {"BST_010", {{-9, -42, 0}, {0.85f, 0.85f, 0.85f}}},
        {"BST_011", {{-10, -30, 0}, {0.85f, 0.85f, 0.85f}}}, {"BST_012", {{0, -46, 0}, {0.9f, 0.9f, 0.9f}}},
    };
    return places;
}

// The stand-in figure's colour for an id, so that each booster and character looks its own.
Color FigureColor(const std::string& id) {
    static constexpr Color kColours[] = {{0.98f, 0.62f, 0.25f}, {0.45f, 0.78f, 0.98f}, {0.62f, 0.88f, 0.4f},
                                         {0.95f, 0.45f, 0.62f}, {0.75f, 0.55f, 0.95f}, {0.98f, 0.85f, 0.35f}};
    // Unsigned arithmetic wraps without error on long ids, and the cast keeps bytes above 127 from
    // counting as negative. BST_001 ends at 902373909, which modulo 6 picks entry 3; BST_007 is
    // six higher and gets the same colour.
    unsigned sum = 0;
    for (char c : id) sum = sum * 31 + static_cast<unsigned char>(c);
    return kColours[sum % (sizeof(kColours) / sizeof(kColours[0]))];
}

// The first four characters decide: C003_X gives C003, C503 borrows the voice of C004, and an
// unknown id falls back to C001. Shorter ids are allowed, as substr stops at the end of the
// string.
std::string VoiceCategory(const std::string& id) {
    const std::string head = id.substr(0, 4);
    for (const char* known : {"C001", "C002", "C003", "C004", "C005", "C000"})
        if (head == known) return head;
    if (head == "C503") return "C004";
    return "C001";
}

}  // namespace

// Fills empty slots alone, so materials assigned beforehand are kept. SetSaturation and
// SetComingSoon pick these slots by index, so their order has to stay.
void UICharacter::Awake() {
    if (!materials[0]) materials[0] = Material::Make();
    if (!materials[1]) {
        materials[1] = Material::Make("Saturation");
        materials[1]->SetFloat("_Saturation", 0);
    }
    if (!materials[2]) {
        materials[2] = Material::Make("Saturation");
        materials[2]->SetFloat("_Saturation", 0.3f);
    }
}

// A skeleton that is missing or fails to parse hides the view but does not end the load: the
// figure and its mark still change with the id.
void UICharacter::LoadSkeleton(const std::string& skeletonName, const std::string& skinName) {
    SkeletonGraphic* view = skeletonGraphic.get();
    if (ResourceManager* resources = ResourceManager::instance) {
        const auto asset = resources->GetSkeletonDataAsset(skeletonName);
        auto data = asset ? SkeletonData::Parse(skeletonName, asset->text) : nullptr;
        if (data) {
            if (view) {
                view->gameObject().SetActive(true);
                view->skeletonDataAsset = std::move(data);
            }
        } else if (view) {
            view->gameObject().SetActive(false);
        }
    }
    if (view) {
        view->SetSkin(skinName);
        view->Initialize(true);
        // Registered once: every load replaces the handler.
        view->state.onComplete = [self = Ref<UICharacter>(this)](TrackEntry& entry) {
            // The handler stays in the view's animation state, so the reference is tested at the
            // call before it is used.
            if (UICharacter* c = self.get()) c->OnCompleteAnimation(entry);
        };
    }
    if (Image* f = figure.get()) {
        f->color = FigureColor(skeletonName);
        ApplyColor();
    }
    if (Label* mark = figureMark.get()) mark->text = skeletonName.empty() ? std::string() : skeletonName.substr(0, 1);
}

// Characters of category C000 share the skeleton NPC_2, while _id keeps the id passed in, from
// which ApplyColor takes the colour. The animation starts after the load so that it plays on the
// new skeleton.
void UICharacter::LoadCharacter(const std::string& id, float timeScale) {
    _id = id;
    loadedCharCate = VoiceCategory(id);
    const std::string skeleton = loadedCharCate == "C000" ? std::string("NPC_2") : id;
    LoadSkeleton(skeleton, "default");
    // Replaces the first letter set by LoadSkeleton: "C003" shows "3", and an id of three
    // characters or fewer is shown whole.
    if (Label* mark = figureMark.get()) mark->text = id.size() > 3 ? id.substr(3, 1) : id;
    StartAnimation("front_idle", true, timeScale);
}

void UICharacter::LoadBooster(const std::string& id, bool reSize) {
    BoosterCharacterView::LoadBooster(id, reSize);
    _id = id;
    LoadSkeleton(id, id == "BST_009" ? "normal" : "default");
    if (Label* mark = figureMark.get()) {
        // "BST_004" shows "004". With no underscore, or with nothing after it, the whole id is
        // shown.
        const auto name = id.rfind('_');
        mark->text = name != std::string::npos && name + 1 < id.size() ? id.substr(name + 1) : id;
    }
    if (reSize) RefreshBoosterSize(id);
}

// Moves this object itself, so the figure and mark under it follow. An id outside the table leaves
// the previous position and scale in place.
void UICharacter::RefreshBoosterSize(const std::string& id) {
    const auto& places = BoosterPlaces();
    const auto it = places.find(id);
    if (it == places.end()) return;
    transform().SetLocalPosition(it->second.position);
    transform().SetLocalScale(it->second.scale);
}

void UICharacter::StartAnimation(const std::string& aniName, bool isLoop, float speed) {
    BoosterCharacterView::StartAnimation(aniName, isLoop, speed);
    if (SkeletonGraphic* view = skeletonGraphic.get()) {
        view->timeScale = speed;
        view->state.SetAnimation(0, aniName, isLoop);
    }
    AudioManager* sounds = AudioManager::instance.get();
    if (!sounds || isMuteSound) return;
    const int n = PlatformBridge::RandomRange(1, 3);
    // Stays empty for an animation without a voice, and then nothing is played. With C003 loaded
    // and n at 1, front_emotion_happy gives C003_HAPPY_1.
    std::string voice;
    if (aniName == "front_emotion_happy") voice = loadedCharCate + "_HAPPY_" + std::to_string(n);
    else if (aniName == "front_emotion_confusion") voice = loadedCharCate + "_CONFUSION_" + std::to_string(n);
    else if (aniName == "front_emotion_curious") voice = loadedCharCate + "_CURIOUS_" + std::to_string(n);
    else if (aniName == "front_emotion_special") voice = loadedCharCate + "_SPECIAL_" + std::to_string(n);
    else if (aniName == "front_lvup") voice = loadedCharCate + "_WIN";
    if (!voice.empty()) sounds->PlaySound(voice);
}

void UICharacter::AddAnimation(const std::string& aniName, bool isLoop, float delay) {
    if (SkeletonGraphic* view = skeletonGraphic.get()) view->state.AddAnimation(0, aniName, isLoop, delay);
}

// A loop reports completion at the end of a lap, so without the idle test the idle would restart
// itself again and again. The fail and league animations hold instead of returning to idle.
void UICharacter::OnCompleteAnimation(const TrackEntry& entry) {
    const std::string& name = entry.animation;
    if (name.find("idle") != std::string::npos || name.find("front_emotion_fail") != std::string::npos ||
        name.find("front_league") != std::string::npos)
        return;
    StartAnimation("front_idle", true, 1);
}

void UICharacter::ApplyLook(const std::shared_ptr<Material>& material, bool withBackground) {
    if (Image* f = figure.get()) f->material = material;
    if (Image* bg = background.get()) bg->material = withBackground ? bgMaterial : nullptr;
}

void UICharacter::SetSaturation(bool on) { ApplyLook(on ? materials[1] : materials[0], on); }

// Turning this off restores the normal look, not the grey one, so a locked character needs
// SetSaturation(true) afterwards.
void UICharacter::SetComingSoon(bool on) {
    if (on) ApplyLook(materials[2], true);
    else SetSaturation(false);
}

void UICharacter::SetAlpha(float alpha) {
    if (color.a == alpha) return;
    color.a = alpha;
    ApplyColor();
}

void UICharacter::SetColor(Color c) {
    color = c;
    ApplyColor();
}

// The tint multiplies the id's own colour, so white leaves it unchanged; the alpha comes from the
// tint alone.
void UICharacter::ApplyColor() {
    const Color base = FigureColor(_id.empty() ? std::string("C001") : _id);
    const Color shown{base.r * color.r, base.g * color.g, base.b * color.b, color.a};
    if (Image* f = figure.get()) f->color = shown;
    // The mark reads on its figure: dark letters on a light figure, white on a dark one.
    const bool light = 0.299f * shown.r + 0.587f * shown.g + 0.114f * shown.b >= 0.6f;
    // The orange (0.98, 0.62, 0.25) weighs about 0.69 and takes dark letters; tinted to half it
    // weighs 0.34 and takes white ones.
    if (Label* mark = figureMark.get()) mark->color = light ? Color{0.08f, 0.08f, 0.12f, color.a} : Color{1, 1, 1, color.a};
}

UICharacter* UICharacter::Create(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* root = LobbyLayout::Object(parent, name, at, size);
    GameObject* skeleton = LobbyLayout::Stretched(*root, "Skeleton");
    auto* graphic = skeleton->AddComponent<SkeletonGraphic>();
    Image* figure = LobbyLayout::Panel(*root, "Figure", {0, 0}, size * 0.8f, Color::white(), true);
    // Lets taps through to whatever lies behind the figure.
    figure->raycastTarget = false;
    Label* mark = LobbyLayout::Text(figure->gameObject(), "txtMark", {0, 0}, size * 0.7f, static_cast<int>(size.y * 0.3f));
    auto* view = root->AddComponent<UICharacter>();
    view->skeletonGraphic = graphic;
    view->figure = figure;
    view->figureMark = mark;
    return view;
}

}  // namespace Brindle
