/*
 * Arranges the playable characters on a looping arc that the player turns by dragging. Each entry
 * holds only an angle, 0 being the front, and its position, size and visibility are derived from
 * that angle whenever it is placed. Init loads the rows and lays the entries out; after that a
 * press stops any running motion, drags turn all entries by the same step, and the release picks
 * an entry and glides it to the front. Entries and character rows share their order, so one index
 * names both the front entry and its character.
 */
#include "lobby/UICampDragHandler.h"

#include <algorithm>
#include <cmath>

#include "data/CharacterAssetData.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/MathDatas.h"
#include "ui/LobbyLayout.h"
#include "lobby/UICharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace Brindle {

using namespace Platform;

// ---- one entry ----

float UICampDragContent::Normalise(float a) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here. A tiny negative
    // value plus 360 can round to exactly 360, which the last line turns into 0 to keep the result
    // below 360.
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360;
    return r >= 360 ? 0 : r;
}

void UICampDragContent::SetSnappingAngle(float a) {
    // Rounding to hundredths removes the float noise of many small turns, so 89.99999 is stored as
    // 90.
    endSnappingAngle = static_cast<float>(MathDatas::RoundToInt(Normalise(a) * 100)) * 0.01f;
}

void UICampDragContent::RenderPos() {
    transform().SetLocalPosition({posX, posY, 0});
    transform().SetLocalScale({scale, scale, scale});
    const UICampDragHandler* handler = uiHandler.get();
    // An entry without a handler is always shown; otherwise it hides outside the visible arc.
    gameObject().SetActive(!handler || handler->IsValidAngle(angle));
}

void UICampDragContent::RefreshData(int i, const CharacterAssetData& row) {
    index = i;
    UICharacter* view = uiCharacter.get();
    if (!view) return;
    const std::string& characterId = row.id;
    const std::string base = characterId + "_C1";
    // An open character wears its selected costume, or the "_C1" one if none is selected. A closed
    // one gets the "_C1" costume with the saturation flag set if its row is in use, and the
    // coming-soon form if not.
    if (GameData::IsOpenCharacter(characterId)) {
        const std::string chosen = GameOptions::GetSelectedCostume(characterId);
        view->LoadCharacter(chosen.empty() ? base : chosen, 1);
        view->SetSaturation(false);
        return;
    }
    if (row.use == "Y") {
        view->LoadCharacter(base, 1);
        view->SetSaturation(true);
    } else {
        view->SetComingSoon(true);
        view->LoadCharacter(base, 0);  // the idle pose stands still
    }
}

// Only the view changes here. The next RefreshData reads the selected costume from GameOptions
// again, so a choice not stored there is lost.
void UICampDragContent::ChangeCostume(const std::string& costumeId) {
    if (UICharacter* view = uiCharacter.get()) {
        view->LoadCharacter(costumeId, 1);
        view->SetSaturation(false);
    }
}

UICampDragContent* UICampDragContent::Create(GameObject& parent) {
    GameObject* root = parent.engine().Build("UICampDragContent", [](GameObject& o) {
        o.AddComponent<RectTransform>()->sizeDelta = {240, 300};
        auto* entry = o.AddComponent<UICampDragContent>();
        LobbyLayout::Picture(o, "imgShadow", {0, -135}, {180, 30}, {0, 0, 0, 0.3f});
        entry->uiCharacter = UICharacter::Create(o, "uiCharacter", {0, 0}, {220, 270});
    }, &parent.transform());
    return root->GetComponent<UICampDragContent>();
}

// ---- the shape ----

float UICampDragHandler::GetValidAngle(float a) const {
    // The visible arc runs half its width to each side of 0. With an arc of 200, an angle of 150
    // is held at 100 and one of 200 at 260, so positions never leave the ends. IsValidAngle uses
    // the same limits and must change with this.
    const float half = arcAngle / 2;
    if (a < 180 && a > half) return half;
    if (a > 180 && a < 360 - half) return 360 - half;
    return a;
}

bool UICampDragHandler::IsValidAngle(float a) const {
    const float half = arcAngle / 2;
    return !(a < 180 && a > half) && !(a > 180 && a < 360 - half);
}

float UICampDragHandler::GetInfiniteAngle(float t) const {
    // Skips the hidden part of the circle, so an entry leaving one end comes in at the other. With
    // an arc of 200 the gap is 160: 110 becomes 270, which is 10 inside the left end at 260, and
    // 250 becomes 90.
    const float half = arcAngle / 2;
    if (t < 180 && t > half) return t + (360 - arcAngle);
    if (t > 180 && t < 360 - half) return t - (360 - arcAngle);
    return t;
}

float UICampDragHandler::GetCirclePosRate(float a) { return 30 * MathDatas::Sin(a); }

float UICampDragHandler::GetCircleX(float a) const { return radiusX * MathDatas::Cos(GetValidAngle(a) - 90); }

float UICampDragHandler::GetCircleY(float a) const {
    // The extra shift makes entries rise faster at the sides: at 90 the sine is taken of 30, not
    // 0, giving three quarters of radiusY where a plain ellipse would give half. The front stays
    // at pivotY.
    const float c = GetValidAngle(a);
    return pivotY + radiusY * (MathDatas::Sin(c - 90 + GetCirclePosRate(c)) + 1) / 2;
}

float UICampDragHandler::GetCircleScaleRate(float a) { return 1 - MathDatas::Sin(std::fabs(a) / 2); }

float UICampDragHandler::GetCircleScale(float a) const {
    // The front gets maxScale + addMaxScale and an entry at 180 would get minScale. Unlike the
    // position, the size uses the angle as given, without holding it to the arc.
    const float rate = (MathDatas::Cos(a) + 1) / 2;
    return minScale + (maxScale - minScale) * rate + addMaxScale * GetCircleScaleRate(a);
}

void UICampDragHandler::Place(UICampDragContent& entry, float t) const {
    entry.SetAngle(t);
    entry.SetX(GetCircleX(t));
    entry.SetY(GetCircleY(t));
    entry.SetScale(GetCircleScale(t));
    // Must come last, since it applies the values stored above.
    entry.RenderPos();
}

// ---- layout ----

void UICampDragHandler::Init(int width, int index_p, OnCompleteInit onInit, OnCompleteScroll onScroll) {
    if (RectTransform* rect = rectTrm.get()) {
        // Integer halving makes an odd width even, so 721 gives 720.
        const int half = width / 2;
        rect->sizeDelta.x = static_cast<float>(2 * half);
        rect->anchoredPosition.x = 0;
    }
    characterAssetDatas = ResourceManager::instance ? ResourceManager::instance->GetCharacterAssetDatas()
                                                    : DataList<CharacterAssetData>{};
    index = index_p;
    onCompleteInit = std::move(onInit);
    onCompleteScroll = std::move(onScroll);
    count = static_cast<int>(characterAssetDatas.size());
    // Layout calls onCompleteInit itself, so the callbacks and the count must be set before it.
    Layout();
}

void UICampDragHandler::Layout() {
    if (contents.empty() || !contents.front()) return;
    // This refers to the entry and not to its slot in the vector, so it stays valid when contents
    // grows below.
    UICampDragContent& first = *contents.front();
    while (static_cast<int>(contents.size()) < count) {
        GameObject* clone = engine().Instantiate(first.gameObject(), first.transform().parent());
        clone->SetName("UICampDragContent: " + std::to_string(contents.size()));
        clone->transform().SetLocalPosition({0, 0, 0});
        clone->transform().SetLocalScale({1, 1, 1});
        auto* entry = clone->GetComponent<UICampDragContent>();
        entry->uiHandler = this;
        contents.emplace_back(entry);
    }
    // Entries are spaced evenly over the arc, counted from the front one. With an arc of 200, five
    // characters and index 0, the angles are 0, 40, 80, then 120 and 160 wrapped to 280 and 320.
    for (int i = 0; i < count && i < static_cast<int>(contents.size()); ++i) {
        UICampDragContent* entry = contents[static_cast<std::size_t>(i)].get();
        if (!entry) continue;
        // Normalised before the wrap, so that an entry more than half the arc behind the front
        // comes round the loop instead of standing hidden until the first drag.
        const float t = GetInfiniteAngle(UICampDragContent::Normalise(arcAngle / static_cast<float>(count) *
                                                                      static_cast<float>(i - index)));
        Place(*entry, t);
        entry->RefreshData(i, *characterAssetDatas[static_cast<std::size_t>(i)]);
        // The front entry has an offset of exactly 0, so the float comparison is reliable; being
        // last among its siblings, it is drawn over its neighbours.
        if (t == 0) entry->transform().SetAsLastSibling();
    }
    if (onCompleteInit) onCompleteInit();
}

void UICampDragHandler::WarpCharacter(const std::string& characterId) {
    characterAssetDatas = ResourceManager::instance ? ResourceManager::instance->GetCharacterAssetDatas()
                                                    : DataList<CharacterAssetData>{};
    count = static_cast<int>(characterAssetDatas.size());
    for (std::size_t i = 0; i < characterAssetDatas.size(); ++i) {
        // An id that is not found leaves the index and the layout as they were and calls nothing
        // back.
        if (characterAssetDatas[i]->id != characterId) continue;
        index = static_cast<int>(i);
        Layout();
        if (onCompleteScroll) onCompleteScroll(index);
    }
}

void UICampDragHandler::PlayEmoticon(const std::string& aniName) {
    if (index < 0 || index >= static_cast<int>(contents.size())) return;
    if (UICampDragContent* entry = contents[static_cast<std::size_t>(index)].get())
        if (UICharacter* view = entry->uiCharacter.get()) view->StartAnimation(aniName, false, 1);
}

// ---- touches ----

namespace {
float ScreenFraction(float x) {
    const int width = Screen::Get().width();
    if (width <= 0) return 0;
    return std::clamp(x / static_cast<float>(width), 0.0f, 1.0f);
}
}  // namespace

void UICampDragHandler::OnPointerDown(PointerEventData& e) { Press(true, ScreenFraction(e.position.x)); }
void UICampDragHandler::OnBeginDrag(PointerEventData& e) { Press(true, ScreenFraction(e.position.x)); }
// Drag takes the raw pixel position and converts it itself, whereas Press expects a fraction of
// the screen width.
void UICampDragHandler::OnDrag(PointerEventData& e) { Drag(false, e.position.x); }
void UICampDragHandler::OnEndDrag(PointerEventData&) { Snapping(); }

void UICampDragHandler::Press(bool isPress, float x) {
    if (!isPress) {
        Snapping();
        return;
    }
    lastEventX = x;
    // Clearing the last step means that a release without movement counts as a leftward drag in
    // Snapping.
    lastDragValue = 0;
    coSnappingProcess.Stop();
    isSnapping = false;
    if (onStartScroll) onStartScroll();
}

void UICampDragHandler::Turn(float step) {
    dragValue = step;
    for (const auto& ref : contents)
        if (UICampDragContent* entry = ref.get()) Place(*entry, GetInfiniteAngle(entry->angle + step));
    if (onScrolling) onScrolling();
}

void UICampDragHandler::Drag(bool isAutoSpin, float value) {
    if (isAutoSpin) {
        Turn(value);
        return;
    }
    const float x = ScreenFraction(value);
    // A drag across the full screen width turns the arc by SENSIBILITY degrees.
    const float step = (x - lastEventX) * SENSIBILITY;
    lastEventX = x;
    lastDragValue = step;
    Turn(step);
}

void UICampDragHandler::Snapping() {
    minValue = 999;
    snappingType = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const UICampDragContent* entry = contents[i].get();
        if (!entry) continue;
        nowValue = entry->transform().localPosition().x;
        // Only entries that still have to travel in the direction of the drag qualify. After a
        // drag to the right with entries at x -30 and 20, the one at -30 wins although the other
        // is nearer. If none qualifies, the index stays.
        const bool candidate = (lastDragValue > 0 && nowValue <= 0) || (lastDragValue <= 0 && nowValue >= 0);
        if (candidate && std::fabs(nowValue) < minValue) {
            minValue = std::fabs(nowValue);
            index = static_cast<int>(i);
        }
    }
    coSnappingProcess.Stop();
    coSnappingProcess = StartRoutine("SnappingProcess", [this] { return SnappingProcess(); });
}

Routine UICampDragHandler::SnappingProcess() {
    if (index < 0 || index >= static_cast<int>(contents.size()) || !contents[static_cast<std::size_t>(index)])
        co_return;
    isSnapping = true;
    const float a = contents[static_cast<std::size_t>(index)]->angle;
    // Takes the short way to the front: an angle of 350 needs +10, one of 20 needs -20. Every
    // entry's final angle is fixed now, before the turning adds rounding errors.
    const float delta = (a > 180 ? 360.0f : 0.0f) - a;
    for (const auto& ref : contents)
        if (UICampDragContent* entry = ref.get()) entry->SetSnappingAngle(entry->angle + delta);
    const float step = lastDragValue > 0 ? SNAPPING_DRAG_VALUE : -SNAPPING_DRAG_VALUE;
    lastDragValue = step;
    for (;;) {
        Turn(step);
        const UICampDragContent* front = contents[static_cast<std::size_t>(index)].get();
        if (!front) co_return;
        const float x = front->transform().localPosition().x;
        // One fixed step is made per frame until the chosen entry reaches or passes the centre, so
        // it may overshoot by less than a step; the exact angles stored earlier then correct this.
        if ((step > 0 && x >= 0) || (step < 0 && x <= 0)) break;
        co_await NextFrame();
    }
    for (const auto& ref : contents)
        if (UICampDragContent* entry = ref.get()) Place(*entry, GetInfiniteAngle(entry->endSnappingAngle));
    isSnapping = false;
    if (onCompleteScroll) {
        onCompleteScroll(index);
        // The entry is looked up again because the callback may have changed the index, as
        // WarpCharacter does.
        if (UICampDragContent* front = contents[static_cast<std::size_t>(index)].get())
            front->transform().SetAsLastSibling();
    }
}

}  // namespace Brindle
