#pragma once
// The camp's carousel: one entry per character of the character table on an elliptic arc, the
// current one at the front (angle 0: centre, lowest, largest). A horizontal drag turns every entry
// together; at the drag's end the carousel turns on by itself until the next entry in the drag's
// direction reaches the front, then reports its index. The arc closes into a loop: an entry pushed
// past one end comes back at the other. Entries outside the arc are hidden.
//
//   drag->Init(width, index, nullptr, [this](int i) { OnChangeCharacterByDrag(i); });
//   drag->WarpCharacter("C003");          // jumps there and reports it
//
// Angles are degrees, 0 the front, positive to the right. The shape (radii, arc, scales) is the
// layout's; SENSIBILITY is degrees of turn per screen width of drag and SNAPPING_DRAG_VALUE degrees
// per frame of the snap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class CharacterAssetData;
class UICampDragHandler;
class UICharacter;

class UICampDragContent : public Platform::Behaviour {
public:
    Platform::Ref<UICampDragHandler> uiHandler;
    Platform::Ref<UICharacter> uiCharacter;
    float posX = 0, posY = 0;
    float scale = 1;
    float angle = 0;      // in [0, 360)
    float initAngle = 0;  // nothing reads it
    int index = 0;
    float endSnappingAngle = 0;

    void SetX(float x) { posX = x; }
    void SetY(float y) { posY = y; }
    void SetScale(float s) { scale = s; }
    void SetAngle(float a) { angle = Normalise(a); }
    void SetInitAngle(float a) { initAngle = Normalise(a); }
    // Normalised and rounded to 0.01 degree.
    void SetSnappingAngle(float a);
    float GetX() const { return posX; }
    float GetY() const { return posY; }
    float GetScale() const { return scale; }
    float GetAngle() const { return angle; }
    float GetSnappingAngle() const { return endSnappingAngle; }
    int GetIndex() const { return index; }

    // Places the entry and shows it exactly when its angle lies on the arc.
    void RenderPos();
    // The look of character i: open (chosen costume), locked (grey) or coming soon (frozen).
    void RefreshData(int i, const CharacterAssetData& row);  // row: the entry's character
    void ChangeCostume(const std::string& costumeId);

    static float Normalise(float a);
    // A template entry (its builder is kept, so that the handler clones it).
    static UICampDragContent* Create(Platform::GameObject& parent);
};

class UICampDragHandler : public Platform::Behaviour,
                          public Platform::PointerDownHandler,
                          public Platform::BeginDragHandler,
                          public Platform::DragHandler,
                          public Platform::EndDragHandler {
public:
    using OnCompleteInit = std::function<void()>;
    using OnCompleteScroll = std::function<void(int index)>;
    using OnStartScroll = std::function<void()>;
    using OnScrolling = std::function<void()>;

    // The shape, from the layout.
    float radiusX = 0, radiusY = 0, pivotY = 0;
    float arcAngle = 0;
    float minScale = 0, maxScale = 0, addMaxScale = 0;
    std::vector<Platform::Ref<UICampDragContent>> contents;  // the first is the template
    Platform::Ref<Platform::RectTransform> rectTrm;
    float SENSIBILITY = 1;
    float SNAPPING_DRAG_VALUE = 0.01f;

    int index = 0;
    int count = 0;
    DataList<CharacterAssetData> characterAssetDatas;
    float tmpAngle = 0;
    float dragValue = 0;
    float lastEventX = 0;
    float lastDragValue = 0;
    Platform::RoutineHandle coSnappingProcess;
    float nowValue = 0, minValue = 0;
    int snappingType = 0;
    bool isSnapping = false;

    OnCompleteInit onCompleteInit;
    OnCompleteScroll onCompleteScroll;
    OnStartScroll onStartScroll;
    OnScrolling onScrolling;

    void Init(int width, int index_p, OnCompleteInit onInit, OnCompleteScroll onScroll);
    void WarpCharacter(const std::string& characterId);
    void PlayEmoticon(const std::string& aniName);
    int GetIndex() const { return index; }

    void OnPointerDown(Platform::PointerEventData& e) override;
    void OnBeginDrag(Platform::PointerEventData& e) override;
    void OnDrag(Platform::PointerEventData& e) override;
    void OnEndDrag(Platform::PointerEventData& e) override;

    void Press(bool isPress, float x);
    // With isAutoSpin the carousel turns by value degrees; otherwise value is the pointer's x in pixels.
    void Drag(bool isAutoSpin, float value);
    void Snapping();

    // The shape functions.
    float GetValidAngle(float a) const;
    bool IsValidAngle(float a) const;
    float GetInfiniteAngle(float t) const;
    float GetCircleX(float a) const;
    float GetCircleY(float a) const;
    static float GetCirclePosRate(float a);
    float GetCircleScale(float a) const;
    static float GetCircleScaleRate(float a);

private:
    void Layout();
    void Turn(float step);
    void Place(UICampDragContent& entry, float t) const;
    Platform::Routine SnappingProcess();
};

}  // namespace Brindle
