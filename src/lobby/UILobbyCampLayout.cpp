// The camp page's layout: the carousel over the ground, the name area, the costume cell, the two
// skill cells and the action buttons, and the emotion chooser.
#include "ui/LobbyLayout.h"
#include "lobby/UICampDragHandler.h"
#include "lobby/UILobbyCamp.h"
#include "platform/engine/Resources.h"
#include "ui/UIEffect.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// The carousel's shape on the reference canvas. The turn and snap rates replace defaults that would
// not move the carousel: 200 degrees per screen width of drag, 3 degrees per frame of the snap.
constexpr float kRadiusX = 280, kRadiusY = 150, kPivotY = -150, kArcAngle = 180;
constexpr float kMinScale = 0.45f, kMaxScale = 0.85f, kAddMaxScale = 0.25f;
constexpr float kSensibility = 200, kSnapStep = 3;
constexpr Color kGround{0.95f, 0.45f, 0.55f, 1};
constexpr Color kGroundGray{0.45f, 0.45f, 0.5f, 1};

// Builds one skill card inside the given parent and binds each widget that UILobbyCampSkill
// declares, so its RefreshData has nothing left to look up. Only x differs between cards; name,
// description and icon get no content here.
UILobbyCampSkill* SkillCell(GameObject& parent, const char* name, float x) {
    Image* bg = Panel(parent, name, {x, 0}, {320, 150}, kInset, true);
    // The card has no action of its own. Taking it out of raycasts lets a touch on it reach
    // whatever lies beneath instead of ending here.
    bg->raycastTarget = false;
    auto* cell = bg->gameObject().AddComponent<UILobbyCampSkill>();
    cell->imgBg = bg;
    cell->imgIcon = Picture(bg->gameObject(), "imgIcon", {-115, 10}, {74, 74}, {0.95f, 0.8f, 0.45f, 1});
    cell->txtName = Text(bg->gameObject(), "txtName", {40, 45}, {220, 40}, 24, kAccent);
    cell->txtName->alignment = Label::Alignment::MiddleLeft;
    cell->txtDesc = Text(bg->gameObject(), "txtDesc", {40, -20}, {220, 80}, 18, kSoftText);
    cell->txtDesc->alignment = Label::Alignment::UpperLeft;
    GameObject* lock = &Picture(bg->gameObject(), "objLock", {120, 45}, {30, 30}, kDisabled)->gameObject();
    cell->objLock = lock;
    // The trophy icon and its count lie inside the rectangle of txtDesc and are created after it,
    // so showing them together with a description draws them over the text.
    cell->imgTrophy = Picture(bg->gameObject(), "imgTrophy", {20, -30}, {30, 30}, kAccent);
    cell->txtTrophy = Text(bg->gameObject(), "txtTrophy", {80, -30}, {90, 34}, 22, kAccent);
    cell->txtUnlock = Text(bg->gameObject(), "txtUnlock", {40, -60}, {220, 30}, 18, kSoftText);
    Resources& resources = Resources::Get();
    // The order matters: bgSprites is read by position, 0 for active and 1 for inactive. The
    // function runs once per card, so AddSprite meets both paths again on the second card and has
    // to accept that.
    for (const char* art : {"UIResources/UILobby/SkillActive", "UIResources/UILobby/SkillInactive"}) {
        resources.AddSprite(art);
        cell->bgSprites.push_back(resources.LoadSprite(art));
    }
    return cell;
}

// Builds the emotion chooser as a panel with four face buttons in two rows and a close button in
// its corner, and returns it hidden. It only binds the buttons; no click action is attached here.
UILobbyEmoticon* Emoticons(GameObject& page) {
    GameObject* root = &Panel(page, "uILobbyEmoticon", {190, 300}, {300, 330}, kBar, true)->gameObject();
    auto* chooser = root->AddComponent<UILobbyEmoticon>();
    static const char* const kFaces[] = {"\u263a", "?", "!", "\u2605"};
    // The component has four separate members rather than a list, so this table of pointers lets
    // the loop fill them. Its order must follow the numbers in the names: i = 0 fills
    // btnEmoticon1.
    Ref<Button>* fields[] = {&chooser->btnEmoticon1, &chooser->btnEmoticon2, &chooser->btnEmoticon3, &chooser->btnEmoticon4};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "btnEmoticon" + std::to_string(i + 1);
        // The remainder picks the column and i < 2 the row: 0 lands at (-65, 70), 1 at (65, 70), 2
        // at (-65, -60) and 3 at (65, -60). Positions are 130 apart and buttons 110 wide, which
        // leaves gaps of 20.
        CaptionedButton b = AddButton(*root, name.c_str(), {i % 2 == 0 ? -65.0f : 65.0f, i < 2 ? 70.0f : -60.0f},
                                      {110, 110}, kCard, 44);
        b.caption->text = kFaces[i];
        *fields[i] = b.button;
    }
    CaptionedButton close = AddButton(*root, "btnClose", {125, 140}, {48, 48}, kInset, 26);
    close.caption->text = "\u2715";
    chooser->btnClose = close.button;
    // The panel overlaps the carousel area, so it has to start closed or it would cover characters
    // as soon as the page shows.
    root->SetActive(false);
    return chooser;
}

// Makes one action button at its parent's origin with a fixed size, so buttons made under the same
// parent cover each other exactly.
CaptionedButton ActionButton(GameObject& parent, const char* name, Color color) {
    return AddButton(parent, name, {0, 0}, {300, 86}, color, 30);
}

}  // namespace

// Adds the component to the page, creates the widgets beneath it and fills the component's
// references to them. Creation order is also drawing order, so moving a block changes what covers
// what. Each call adds a new component and a new set of widgets, so call it once per page.
UILobbyCamp* UILobbyCamp::Build(GameObject& page) {
    auto* camp = page.AddComponent<UILobbyCamp>();

    // The ground under the front character, its effects, then the carousel over them.
    camp->charGround = Picture(page, "charGround", {0, 120}, {380, 90}, kGround);
    // The gray ground has the same place and size as the coloured one and lies over it, so going
    // from one to the other needs only a change of colour or visibility, not of position.
    camp->charGroundGray = Picture(page, "charGroundGray", {0, 120}, {380, 90}, kGroundGray);
    camp->fx_Char_Ground_Shiny = &Picture(page, "fx_Char_Ground_Shiny", {0, 120}, {440, 120}, {1, 0.9f, 0.6f, 0.25f})->gameObject();
    camp->fx_Chr_Sel_Light_01 = &Picture(page, "fx_Chr_Sel_Light_01", {0, 260}, {300, 360}, {1, 0.85f, 0.4f, 0.18f})->gameObject();
    camp->fx_Chr_Sel_Light_02 = &Picture(page, "fx_Chr_Sel_Light_02", {0, 260}, {340, 400}, {1, 1, 0.8f, 0.12f})->gameObject();
    // Of the ground and light effects, this is the one that starts hidden; the others are active
    // from the start.
    camp->fx_Chr_Sel_Light_02->SetActive(false);
    camp->fx_Chr_Sel_Light_03 = &Picture(page, "fx_Chr_Sel_Light_03", {0, 260}, {300, 360}, {0.6f, 0.7f, 1, 0.12f})->gameObject();

    GameObject* area = Object(page, "uiDragHandler", {0, 300}, {720, 460});
    // A bare object offers the pointer nothing to hit. The fully transparent image makes the whole
    // 720 by 460 area catch drags without drawing anything.
    area->AddComponent<Image>()->color = Color::clear();
    auto* drag = area->AddComponent<UICampDragHandler>();
    drag->rectTrm = area->GetComponent<RectTransform>();
    drag->radiusX = kRadiusX;
    drag->radiusY = kRadiusY;
    drag->pivotY = kPivotY;
    drag->arcAngle = kArcAngle;
    drag->minScale = kMinScale;
    drag->maxScale = kMaxScale;
    drag->addMaxScale = kAddMaxScale;
    drag->SENSIBILITY = kSensibility;
    drag->SNAPPING_DRAG_VALUE = kSnapStep;
    GameObject* holder = Object(*area, "Contents", {0, 0}, {720, 460});
    // One carousel entry is built here. Create receives just the holder, so the links in both
    // directions are made by hand: the entry learns its handler, and the handler's list gets the
    // entry.
    UICampDragContent* first = UICampDragContent::Create(*holder);
    first->uiHandler = drag;
    drag->contents.emplace_back(first);
    camp->uiDragHandler = drag;

    CaptionedButton emoticon = AddButton(page, "btnEmoticon", {300, 480}, {76, 76}, kCard, 40);
    emoticon.caption->text = "\u263a";
    camp->btnEmoticon = emoticon.button;
    camp->uILobbyEmoticon = Emoticons(page);

    // Name area, and its coming-soon twin.
    GameObject* names = Object(page, "contentSize", {0, 30}, {600, 110});
    // Both name groups hang under this object, so moving or resizing it affects whichever of them
    // is showing.
    camp->contentSize = names->GetComponent<RectTransform>();
    GameObject* nameRoot = Object(*names, "objNameRoot", {0, 0}, {600, 110});
    camp->objNameRoot = nameRoot;
    camp->txtCostumeName = Text(*nameRoot, "txtCostumeName", {0, 30}, {560, 36}, 24, kSoftText);
    camp->txtCharacterName = Text(*nameRoot, "txtCharacterName", {-40, -18}, {420, 52}, 38);
    // The energy box is a child of objNameRoot and disappears with it; the coming-soon group has
    // no counterpart for it.
    GameObject* energy = &Picture(*nameRoot, "objEnergy", {200, -18}, {120, 46}, kInset)->gameObject();
    camp->objEnergy = energy;
    Picture(*energy, "imgEnergy", {-36, 0}, {30, 30}, {0.4f, 0.85f, 1, 1});
    camp->txtCharacterEnergy = Text(*energy, "txtCharacterEnergy", {16, 0}, {70, 40}, 26, {0.4f, 0.85f, 1, 1});
    GameObject* soonRoot = Object(*names, "objComingSoonNameRoot", {0, 0}, {600, 110});
    camp->objComingSoonNameRoot = soonRoot;
    camp->txtComingSoonCostumeName = Text(*soonRoot, "txtComingSoonCostumeName", {0, 30}, {560, 36}, 24, kDisabled);
    camp->txtComingSoonCharacterName = Text(*soonRoot, "txtComingSoonCharacterName", {0, -18}, {560, 52}, 38, kDisabled);
    soonRoot->SetActive(false);

    // Costume cell.
    GameObject* costumes = Object(page, "objCostumeRoot", {0, -95}, {640, 110});
    camp->objCostumeRoot = costumes;
    camp->txtCostume = Text(*costumes, "txtCostume", {-230, 50}, {180, 30}, 22, kSoftText);
    GameObject* cells = Object(*costumes, "Cells", {-220, 13}, {100, 100});
    // uiCostumes is a list but gets this one cell, so code that fills it must stop at the list's
    // size, whatever number of costumes a character has.
    Image* bg = Panel(*cells, "UILobbyCampCostume", {0, -20}, {84, 84}, Color::white(), true);
    auto* costume = bg->gameObject().AddComponent<UILobbyCampCostume>();
    costume->imgBg = bg;
    costume->button = MakeButton(bg->gameObject());
    costume->uiGradientBg = bg->gameObject().AddComponent<UIGradient>();
    costume->imgFace = Picture(bg->gameObject(), "imgFace", {0, 0}, {70, 70}, Color::white());
    // The cell keeps its own material with saturation at 0, which takes the colour out of what is
    // drawn with it. It is only stored here; the face starts without it.
    costume->grayMaterial = Material::Make("Saturation");
    costume->grayMaterial->SetFloat("_Saturation", 0);
    camp->uiCostumes.emplace_back(costume);
    GameObject* reward = Object(*costumes, "objReward", {120, -10}, {360, 60});
    camp->objReward = reward;
    camp->txtReward = Text(*reward, "txtReward", {-90, 0}, {170, 40}, 22, kSoftText);
    camp->txtRewardValue = Text(*reward, "txtRewardValue", {90, 0}, {170, 40}, 22, kAccent);
    reward->SetActive(false);

    // Skills, and the coming-soon group in their place.
    GameObject* skills = Object(page, "objSkillRoot", {0, -255}, {680, 190});
    camp->objSkillRoot = skills;
    camp->txtSkill = Text(*skills, "txtSkill", {-250, 95}, {160, 30}, 22, kSoftText);
    // List order is screen order: index 0 is the left card, index 1 the right. They stand 336
    // apart and are 320 wide, leaving 16 between them.
    camp->uiSkills.emplace_back(SkillCell(*skills, "uiSkill1", -168));
    camp->uiSkills.emplace_back(SkillCell(*skills, "uiSkill2", 168));
    GameObject* soon = &Panel(page, "objComingSoonData", {0, -255}, {600, 170}, kInset, true)->gameObject();
    camp->objComingSoonData = soon;
    camp->txtComingSoon = Text(*soon, "txtComingSoon", {0, 28}, {560, 50}, 34, kAccent);
    camp->txtUpdates = Text(*soon, "txtUpdates", {0, -30}, {560, 40}, 24, kSoftText);
    // It occupies the same place as objSkillRoot, so showing it has to go together with hiding the
    // skills.
    soon->SetActive(false);

    // The action buttons share one place; one shows at most.
    GameObject* buttons = Object(page, "Buttons", {0, -420}, {320, 90});
    CaptionedButton gold = ActionButton(*buttons, "btnPurchaseGold", kGreen);
    camp->btnPurchaseGold = gold.button;
    // This button needs two lines, a label above a price, so the single caption that AddButton
    // makes is hidden and two texts are added. The trophy button below does the same.
    gold.caption->gameObject().SetActive(false);
    camp->txtPurchase = Text(gold.button->gameObject(), "txtPurchase", {0, 18}, {280, 34}, 24);
    camp->txtPurchaseGold = Text(gold.button->gameObject(), "txtPurchaseGold", {0, -20}, {280, 40}, 30, kAccent);
    CaptionedButton trophy = ActionButton(*buttons, "btnPurchaseTrophy", kDisabled);
    camp->btnPurchaseTrophy = trophy.button;
    trophy.caption->gameObject().SetActive(false);
    camp->txtUnlock = Text(trophy.button->gameObject(), "txtUnlock", {0, 18}, {280, 34}, 24);
    camp->txtPurchaseTrophy = Text(trophy.button->gameObject(), "txtPurchaseTrophy", {0, -20}, {280, 40}, 30, kAccent);
    CaptionedButton selected = ActionButton(*buttons, "btnSelected", kInset);
    camp->btnSelected = selected.button;
    selected.button->interactable = false;  // it shows the choice made; it has no action of its own
    camp->txtSelected = selected.caption;
    CaptionedButton select = ActionButton(*buttons, "btnSelect", kPlay);
    camp->btnSelect = select.button;
    camp->txtSelect = select.caption;
    // No action is offered until a refresh has decided which one fits the front character.
    for (Button* b : {gold.button, trophy.button, selected.button, select.button}) b->gameObject().SetActive(false);
    return camp;
}

}  // namespace Brindle
