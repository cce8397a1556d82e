/*
 * Small builders for lobby screens, each creating a child object, adding its parts and returning
 * what the caller goes on to fill. They build on one another: Panel makes the picture that
 * Picture, AddButton, RedDot and PopupFrame start from. Whether a picture catches taps is settled
 * here: Picture, RedDot and button captions let them through, while Panel leaves the image's own
 * setting.
 */
#include "ui/LobbyLayout.h"

#include "platform/engine/Resources.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UITimer.h"
#include "ui/UIOutline.h"
#include "ui/UIPopupBase.h"

namespace Brindle::LobbyLayout {

using namespace Platform;

namespace {
constexpr const char* kPanelArt = "UIResources/UILobby/Panel";
}

GameObject* Object(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    return AddPlacedChild(parent, name, at, size);
}

GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* o = parent.AddChild(name);
    o->AddComponent<RectTransform>()->SetStretch();
    return o;
}

Image* Panel(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, bool rounded) {
    auto* image = Object(parent, name, at, size)->AddComponent<Image>();
    image->color = color;
    if (rounded) {
        Resources::Get().AddSprite(kPanelArt);
        image->sprite = Resources::Get().LoadSprite(kPanelArt);
    }
    return image;
}

Image* Picture(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, bool rounded) {
    Image* image = Panel(parent, name, at, size, color, rounded);
    image->raycastTarget = false;
    return image;
}

Label* Text(GameObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize, Color color) {
    return AddPlacedLabel(parent, name, at, size, fontSize, color);
}

// Takes the Image already on the object, so that has to be added first; without it the button has
// no target graphic.
Button* MakeButton(GameObject& object) {
    auto* button = object.AddComponent<Button>();
    button->targetGraphic = object.GetComponent<Image>();
    return button;
}

CaptionedButton AddButton(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, int fontSize) {
    Image* panel = Panel(parent, name, at, size, color, true);
    Button* button = MakeButton(panel->gameObject());
    GameObject* c = Stretched(panel->gameObject(), "txtCaption");
    auto* caption = c->AddComponent<Label>();
    caption->fontSize = fontSize;
    // The caption covers the whole button, so it must let taps through to the panel beneath.
    caption->raycastTarget = false;
    c->AddComponent<UIOutline>();
    return {button, caption};
}

UITimer* Countdown(GameObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize, Color color) {
    Label* label = Text(parent, name, at, size, fontSize, color);
    auto* timer = label->gameObject().AddComponent<UITimer>();
    // The timer sits on its label's object, so hiding or destroying that object takes both.
    timer->txtTime = label;
    return timer;
}

GameObject* RedDot(GameObject& parent, const char* name, Vector2 at) {
    Image* dot = Panel(parent, name, at, {26, 26}, kRed, true);
    dot->raycastTarget = false;
    // Starts hidden; the caller activates the returned object.
    dot->gameObject().SetActive(false);
    return &dot->gameObject();
}

GameObject& PopupFrame(UIPopupBase& popup, GameObject& root, Vector2 cardSize, int sortingOrder) {
    const RewardPopupRoot base = BuildRewardPopupRoot(root, sortingOrder);
    popup.rectTransform = base.rect;
    popup.canvasGroup = base.group;
    popup.tweenScale = base.tween;
    // Picture has just turned taps off; they are turned on again so that the dim catches those
    // beside the card. It is added before the card and so lies behind it.
    Picture(root, "Dim", {0, 0}, {720, 1280}, {0, 0, 0, 0.6f}, false)->raycastTarget = true;
    return Panel(root, "Card", {0, 0}, cardSize, kCard, true)->gameObject();
}

}  // namespace Brindle::LobbyLayout
