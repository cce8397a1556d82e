/*
 * Builds and drives two parts of the match display: the lasting players' panel and the opening
 * show. The panel gets its names, flags, faces and character codes through setters, and brings a
 * figure up only while an emotion plays. For the show, StartSetFirstTurn starts two routines side
 * by side: OpeningProcess fills the view from GameData, GamePlayData and the Sources hooks, while
 * TimelineProcess runs the timed callbacks for sounds, coin, badge and close. They share
 * isBlueFirst, set by the first and read by the second when the coin lands, and isShowing, which
 * IsShowing reports.
 */
#include "match/UIGameOpening.h"

#include <cmath>

#include "base/Text.h"
#include "base/Utf8.h"
#include "data/GameData.h"
#include "data/LeagueAssetData.h"
#include "data/GameModeAssetData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "match/UIGameSkillButton.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

namespace {
constexpr int OPENING_ORDER = 40;  // over the display and its covers, under the menus
constexpr Color PANEL{0.1f, 0.12f, 0.2f, 0.92f}, FEVER{1, 0.42f, 0.2f, 1}, BADGE{1, 0.8f, 0.25f, 1}, COIN{1, 0.86f, 0.3f, 1};

// The pieces are views into text, so the string behind it must outlive them.
std::vector<std::string_view> Split(std::string_view text) { return Base::SplitText(text, ','); }

// What a figure shows while it plays an emotion; a figure at rest shows nothing.
std::string GlyphOf(const std::string& animation) {
    // Names are matched exactly; one that is not listed falls through to an empty glyph, and the
    // figure then comes up as a bare panel.
    if (animation == "front_emotion_happy") return "\u263a";
    if (animation == "front_emotion_confusion") return "?";
    if (animation == "front_emotion_curious") return "!";
    if (animation == "front_emotion_special") return "\u2605";
    return {};
}

UICharacterFigure Figure(GameObject& parent, const char* name, Vector2 at, int side) {
    UICharacterFigure figure;
    GameObject* view = &UIGameLooks::AddPanel(parent, name, {56, 56}, UIGameLooks::Shaded(UIGameLooks::SideColor(side), 0.7f, 1), at)->gameObject();
    figure.view = view;
    figure.glyph = AddPlacedLabel(*view, "txtEmotion", {0, 0}, {56, 56}, 40);
    view->SetActive(false);  // it comes up to play an emotion
    return figure;
}

// The preferred height of a wrapped label: its lines at 1.2 em each.
float PreferredHeight(const Platform::Label& label, float width) {
    // The width the text wants on one line, divided by the width it has and rounded up, gives the
    // lines; word breaks are not looked at, so this is an estimate. Both max calls set floors: a
    // width below 1 cannot blow up the division, and an empty label still counts as one line. Text
    // 1000 wide in 440 gives ceil(2.27) = 3 lines, at font size 22 a height of 3 * 22 * 1.2 =
    // 79.2.
    const float lines = std::max(1.0f, std::ceil(PlatformBridge::PreferredWidth(label) / std::max(1.0f, width)));
    return lines * static_cast<float>(label.fontSize) * 1.2f;
}
}  // namespace

// ---------------------------------------------------------------- UIGameCharacterInfo

UIGameCharacterInfo* UIGameCharacterInfo::Create(GameObject& root, std::array<Platform::Label*, 2> names,
                                                 std::array<GameObject*, 2> slowNetworkIcons) {
    GameObject* object = root.AddChild("UIGameCharacterInfo");
    object->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* info = object->AddComponent<UIGameCharacterInfo>();
    // Names and slow-network icons are passed in and only referred to here, while the other parts
    // are built below as children of this object.
    info->txtMyName = names[0];
    info->txtEnemyName = names[1];
    info->slowNetworkIcons = {slowNetworkIcons[0], slowNetworkIcons[1]};
    // Each side's figure and face sit at the outer end of its panel, the flag and badge by the name.
    struct Side {
        Vector2 figure, nation, badge, turn;
    };
    // Index 0 is the local side in the lower half (negative y), index 1 the opponent in the upper
    // half. Each entry gives figure, nation, badge and turn in the order of Side's fields.
    const Side sides[2] = {{{-300, -455}, {-205, -520}, {-150, -612}, {0, -493}}, {{300, 433}, {205, 390}, {150, 298}, {0, 412}}};
    for (int s = 0; s < 2; ++s) {
        const Side& at = sides[s];
        const bool my = s == 0;
        (my ? info->uiCharacter : info->uiCharacterEnemy) = Figure(*object, my ? "uiCharacter" : "uiCharacterEnemy", at.figure, s);
        GameObject* faceHolder = object->AddChild(my ? "uiMyFace" : "uiEnemyFace");
        UIFace::Build(*faceHolder);
        // The face sits 44 units from its figure towards the middle: x = -300 + 44 = -256 for the
        // local side and 300 - 44 = 256 for the opponent.
        UIGameLooks::Sized(*faceHolder, {40, 40}, {at.figure.x + (my ? 44.0f : -44.0f), at.figure.y});
        (my ? info->uiMyFace : info->uiEnemyFace) = faceHolder->GetComponent<UIFace>();
        faceHolder->SetActive(false);  // shown once a picture is set
        auto* nation = AddPlacedChild(*object, my ? "imgMyNation" : "imgEnemyNation", at.nation, {36, 24})->AddComponent<Platform::Image>();
        nation->raycastTarget = false;
        (my ? info->imgMyNation : info->imgEnemyNation) = nation;
        GameObject* badge = &UIGameLooks::AddPanel(*object, my ? "imgMyFirstIcon" : "imgEnemyFirstIcon", {70, 26}, BADGE, at.badge)->gameObject();
        AddPlacedLabel(*badge, "txtFirst", {0, 0}, {70, 26}, 18, PANEL)->text = "1st";
        (my ? info->imgMyFirstIcon : info->imgEnemyFirstIcon) = badge;
        auto* effect = AddPlacedChild(*object, my ? "effMyTurn" : "effEnemyTurn", at.turn, {712, 6})->AddComponent<UIEffect>();
        effect->Init();
        (my ? info->effMyTurns : info->effEnemyTurns).push_back(effect);
    }
    // Runs last because it needs the references filled in above; it hides both badges and the
    // slow-network icons, so the panel starts with neither.
    info->Init();
    return info;
}

void UIGameCharacterInfo::Init() {
    // The list holds pointers so that the loop works on the member vectors and not on copies of
    // them.
    for (auto* effects : {&effMyTurns, &effEnemyTurns})
        for (auto& e : *effects)
            if (e) e->Init();
    // Copies of the references are enough here, since SetActive acts on the object they refer to.
    for (auto& badge : {imgMyFirstIcon, imgEnemyFirstIcon})
        if (badge) badge->SetActive(false);
    for (auto& icon : slowNetworkIcons)
        if (icon) icon->SetActive(false);
}

void UIGameCharacterInfo::FitName(Platform::Label* label, const std::string& name) {
    if (!label) return;
    StartRoutine(OnUpdateName(label, name));
}

// Both parameters are taken by value because the routine goes on after FitName has returned; a
// reference to the caller's string could dangle at the first wait.
Platform::Routine UIGameCharacterInfo::OnUpdateName(Platform::Ref<Platform::Label> label, std::string name) {
    if (label) label->text = name;
    // Trimming works on whole code points, so a cut never splits a multi-byte UTF-8 character.
    std::u32string kept = Base::DecodeUtf8(name);
    // Each pass measures at the end of a frame and, if the text is wider than NAME_WIDTH, drops
    // two more code points. A ten-character name becomes its first 8 and "...", then 6 and "...",
    // until it fits. Trimming may run beyond NAME_FITTING_FRAMES; that count only sets how long a
    // fitting label is still watched, so a width that changes in the first frames is caught.
    for (int frame = 1;; ++frame) {
        co_await Platform::WaitForEndOfFrame();
        // Looked up again after each wait, as the label may have gone in the meantime.
        Platform::Label* l = label.get();
        if (!l) co_return;
        if (PlatformBridge::PreferredWidth(*l) > NAME_WIDTH && !kept.empty()) {
            // The dots are not part of kept, so they do not pile up from pass to pass. Once kept
            // is empty the condition above fails, and the loop ends through the frame count even
            // if the dots alone are too wide.
            kept.resize(kept.size() > 2 ? kept.size() - 2 : 0);
            l->text = Base::EncodeUtf8(kept) + "...";
        } else if (frame >= NAME_FITTING_FRAMES) {
            co_return;
        }
    }
}

void UIGameCharacterInfo::SetPlayerName(const std::string& myName, const std::string& enemyName) {
    FitName(txtMyName.get(), myName);
    if (MatchTutorial::Get().IsTutorialing()) {
        // The tutorial name is written as it is, without the trimming routine; SetEnemyName does
        // the same.
        if (txtEnemyName) txtEnemyName->text = UIGame::GetText("TUTORIAL_NPC_NAME");
    } else {
        FitName(txtEnemyName.get(), enemyName);
    }
}

void UIGameCharacterInfo::SetPlayerNation(const std::string& myNation, const std::string& enemyNation) {
    // Without a ResourceManager both sprites are cleared, and the colour pass at the end then
    // makes the flags transparent. That pass has to follow the assignments, because it picks the
    // colour by whether a sprite is present.
    const bool resources = ResourceManager::instance != nullptr;
    if (imgMyNation) imgMyNation->sprite = resources ? ResourceManager::GetNationImage(myNation) : nullptr;
    if (imgEnemyNation) {
        imgEnemyNation->sprite = resources ? ResourceManager::GetNationImage(enemyNation) : nullptr;
        // The tutorial opponent has no flag; outside the tutorial the flag is switched back on.
        imgEnemyNation->gameObject().SetActive(!MatchTutorial::Get().IsTutorialing());
    }
    // A flag without a picture stays clear rather than a white box.
    for (auto* flag : {imgMyNation.get(), imgEnemyNation.get()})
        if (flag) flag->color = flag->sprite ? Color::white() : Color::clear();
}

void UIGameCharacterInfo::SetPlayerPhoto() {
    // Shared by both sides. The face object is built inactive, so it is activated before it gets
    // its data, and whether a picture arrived is checked only after SetData.
    auto set = [](UIFace* face, const std::string& photo) {
        if (!face) return;
        face->gameObject().SetActive(true);
        face->SetData(photo, "", false);
        // Without its picture the face shows nothing: neither a white box nor its coloured
        // background alone, a bare square over the board's corner cell.
        if (Platform::Image* image = face->imgPhoto.get(); image && !UIGameLooks::HasArt(*image)) {
            image->color = Color::clear();
            if (Platform::Image* back = face->imgPhotoBG.get()) back->gameObject().SetActive(false);
        }
    };
    // With no photo of their own, the local player's face is left as it was, hidden after Create.
    // The opponent's face has a fallback instead: "C000_C1" in the tutorial, "C001_C1" when no
    // photo address came with the match.
    if (!GameData::myPhotoURL.empty()) set(uiMyFace.get(), GameData::myPhotoURL);
    if (MatchTutorial::Get().IsTutorialing()) set(uiEnemyFace.get(), "C000_C1");
    else set(uiEnemyFace.get(), GamePlayData::readyEnemyPhotoUrl.empty() ? "C001_C1" : GamePlayData::readyEnemyPhotoUrl);
}

// Only records which characters the figures stand for; the views stay hidden until Play brings one
// up. The tutorial opponent is "C000", the same code its face uses.
void UIGameCharacterInfo::SetCharacter() {
    uiCharacter.character = GamePlayData::readyCharCode;
    uiCharacter.timeScale = 1;
    if (MatchTutorial::Get().IsTutorialing()) {
        uiCharacterEnemy.character = "C000";
        return;
    }
    uiCharacterEnemy.character = GamePlayData::readyEnemyCharCode;
}

// The two badge methods switch one on and the other off, so calling either again after a change of
// mind leaves a single badge showing.
void UIGameCharacterInfo::ShowMyFirstBadge() {
    if (imgMyFirstIcon) imgMyFirstIcon->SetActive(true);
    if (imgEnemyFirstIcon) imgEnemyFirstIcon->SetActive(false);
}

void UIGameCharacterInfo::ShowEnemyFirstBadge() {
    if (imgEnemyFirstIcon) imgEnemyFirstIcon->SetActive(true);
    if (imgMyFirstIcon) imgMyFirstIcon->SetActive(false);
}

// Starting one side's effects stops the other side's, so callers need no separate stop when the
// turn passes.
void UIGameCharacterInfo::StartMyTurnEffect() {
    for (auto& e : effMyTurns)
        if (e) e->StartEffect();
    for (auto& e : effEnemyTurns)
        if (e) e->StopEffect();
}

void UIGameCharacterInfo::StartEnemyTurnEffect() {
    for (auto& e : effEnemyTurns)
        if (e) e->StartEffect();
    for (auto& e : effMyTurns)
        if (e) e->StopEffect();
}

void UIGameCharacterInfo::SetEnemyName(const std::string& name) {
    if (txtEnemyName) txtEnemyName->text = name;
}

// The animation name and glyph are recorded even for a figure without a view; only the showing and
// its timer need one.
void UIGameCharacterInfo::Play(UICharacterFigure& figure, const std::string& name) {
    figure.animation = name;
    figure.timeScale = 1;
    if (figure.glyph) figure.glyph->text = GlyphOf(name);
    if (!figure.view) return;
    figure.view->SetActive(true);
    // Each side has its own routine name, so the two figures' timers are kept apart. Capturing the
    // figure by reference holds because both callers pass a member of this object; a temporary
    // figure would dangle during the wait.
    StartRoutine(&figure == &uiCharacter ? "MyFigureProcess" : "EnemyFigureProcess", [this, &figure] { return FigureProcess(figure); });
}

Platform::Routine UIGameCharacterInfo::FigureProcess(UICharacterFigure& figure) {
    // Only the view is hidden after the wait: animation and glyph keep their last values until the
    // next Play.
    co_await Platform::WaitForSeconds(EMOTION_SEC);
    if (GameObject* view = figure.view.get()) view->SetActive(false);
}

// ---------------------------------------------------------------- UIGameOpening

UIGameOpening* UIGameOpening::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameOpening");
    root->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = OPENING_ORDER;
    auto* opening = root->AddComponent<UIGameOpening>();
    // A timeline of the scene: the card sound, the coin's jump and landing, the first-turn badge, the close.
    opening->timeline = {{0.8f, &UIGameOpening::BoosterCardSound_ForAnimation},
                         {2.0f, &UIGameOpening::MatchCoinJump_ForAnimation},
                         {3.0f, &UIGameOpening::MatchCoin_ForAnimation},
                         {3.4f, &UIGameOpening::PlaySound_ingame_first_ForAnimation},
                         {3.5f, &UIGameOpening::SetFirstBadge_ForAnimation},
                         {4.8f, &UIGameOpening::CloseOpening_ForAnimation}};

    // Each side's band: name, booster and its card, fever banner; the coin between them.
    for (int s = 0; s < 2; ++s) {
        const bool my = s == 0;
        // The bands mirror each other: the local one lies below the centre with its name on the
        // left and booster on the right, the opponent's above it the other way round.
        const float y = my ? -170.0f : 170.0f;
        UIGameLooks::AddPanel(*root, my ? "infoBodyMy" : "infoBodyEnemy", {680, 220}, UIGameLooks::Shaded(UIGameLooks::SideColor(s), 0.5f, 0.94f), {0, y});
        opening->txtNicknames[static_cast<std::size_t>(s)] = AddPlacedLabel(*root, my ? "txtMyNickname" : "txtEnemyNickname", {my ? -150.0f : 150.0f, y + 60}, {300, 50}, 34);
        auto card = UIGameLooks::AddPanel(*root, my ? "imgMyBoosterCard" : "imgEnemyBoosterCard", {120, 150}, UIGameLooks::kPanel, {my ? 220.0f : -220.0f, y});
        opening->boosterCardImages[static_cast<std::size_t>(s)] = card;
        opening->boosterImages[static_cast<std::size_t>(s)] = UIGameLooks::AddPanel(*root, my ? "imgMyBooster" : "imgEnemyBooster", {80, 80}, Color::white(), {my ? 220.0f : -220.0f, y});
        GameObject* fever = &UIGameLooks::AddPanel(*root, my ? "myFerverTime" : "enemyFerverTime", {200, 36}, FEVER, {my ? -150.0f : 150.0f, y - 60})->gameObject();
        AddPlacedLabel(*fever, "txtFever", {0, 0}, {200, 36}, 24)->text = "FEVER x2";
        (my ? opening->myFerverTime : opening->enemyFerverTime) = fever;
    }
    GameObject* coin = &UIGameLooks::AddPanel(*root, "skelMatchCoin", {110, 110}, COIN)->gameObject();
    opening->txtCoin = AddPlacedLabel(*coin, "txtCoin", {0, 0}, {110, 110}, 30, PANEL);

    // The league's rule under the coin.
    GameObject* rule = &UIGameLooks::AddPanel(*root, "rectGameModeInfo", {560, gameModeInfoHeight}, PANEL, {0, -360})->gameObject();
    opening->rectGameModeInfo = rule->GetComponent<Platform::RectTransform>();
    opening->imgIcon = UIGameLooks::AddPanel(*rule, "imgIcon", {64, 64}, Color::white(), {-230, 0});
    opening->textRule = AddPlacedLabel(*rule, "textRule", {40, 30}, {440, 36}, 24);
    opening->textGameModeDesc = AddPlacedLabel(*rule, "textGameModeDesc", {40, -10}, {440, gameModeDescHeight}, 22);
    // Stays hidden unless UpdateGameModeInfo finds a rule to show.
    rule->SetActive(false);

    // The lifted skill buttons, over the show's cover.
    opening->bottomBody = root->AddChild("bottomBody");
    opening->bottomBody->AddComponent<Platform::RectTransform>()->SetStretch();
    root->SetActive(false);
    return opening;
}

void UIGameOpening::PlaySound(const std::string& name) {
    // Without the hook the show is silent; it does not turn to the AudioManager itself.
    if (sources.playSound) sources.playSound(name);
}

// Keeps the coin's state in the public fields and mirrors it in the label. The text is seen from
// the local player: "blue" reads "1st", "red" reads "2nd", and "idle" blanks it while the coin
// spins.
void UIGameOpening::Coin(const char* animation, bool loop, float timeScale) {
    coinAnimation = animation;
    coinLoop = loop;
    coinTimeScale = timeScale;
    if (txtCoin) txtCoin->text = coinAnimation == "blue" ? "1st" : coinAnimation == "red" ? "2nd" : "";
    if (txtCoin) txtCoin->color = coinAnimation == "red" ? UIGameLooks::kEnemySide : UIGameLooks::kMySide;
}

void UIGameOpening::StartSetFirstTurn() {
    // Hidden first because UpdateGameModeInfo only ever turns the panel on and may return early; a
    // rule from an earlier show would otherwise stay visible.
    if (rectGameModeInfo) rectGameModeInfo->gameObject().SetActive(false);
    Show();
    StartRoutine("OpeningProcess", [this] { return OpeningProcess(); });
    StartRoutine("TimelineProcess", [this] { return TimelineProcess(); });
}

// Cuts the show short. With the timeline stopped its closing entry cannot run, so isShowing is
// cleared and the view hidden here. Stopped before 3.5 s, the show has not called showFirstBadge,
// and the badge is then up to the caller.
void UIGameOpening::StopOpening() {
    StopRoutine("OpeningProcess");
    StopRoutine("TimelineProcess");
    isShowing = false;
    Hide();
}

void UIGameOpening::FerverOff() {
    for (auto& banner : {myFerverTime, enemyFerverTime})
        if (banner) banner->SetActive(false);
}

void UIGameOpening::SetFirstBadge_ForAnimation() {
    if (sources.showFirstBadge) sources.showFirstBadge();
}

void UIGameOpening::CloseOpening_ForAnimation() {
    // Runs from inside TimelineProcess as its last entry, at 4.8 s, so it ends the show without
    // stopping any routine.
    isShowing = false;
    Hide();
}

// Puts copies of the live skill buttons above the show and leaves the originals untouched. Slots 0
// and 1 are the local player's, 2 and 3 the opponent's, so slot 3 takes EnemySkill(1).
void UIGameOpening::CopySkillButtons() {
    if (!sources.skillButtons || !bottomBody) return;
    const auto live = sources.skillButtons();
    for (std::size_t i = 0; i < btns.size(); ++i) {
        // Copies from an earlier show go first, and the slot is emptied before the live button is
        // checked, so a missing button leaves a null slot and not a stale one.
        if (UIGameSkillButton* old = btns[i].get()) Platform::Destroy(&old->gameObject());
        btns[i] = nullptr;
        UIGameSkillButton* button = live[i];
        if (!button) continue;
        UIGameSkillButton* copy = UIGameSkillButton::Create(*bottomBody, button->gameObject().name() + "_Opening");
        copy->transform().SetPosition(button->transform().position());
        copy->transform().SetLocalScale(button->transform().localScale());
        const std::string skill = i < 2 ? GamePlayData::MySkill(static_cast<int>(i)) : GamePlayData::EnemySkill(static_cast<int>(i) - 2);
        // A slot without a skill keeps the look Create gave it. The second argument is true for
        // the opponent's slots.
        if (!skill.empty()) copy->SetSkillIcon(skill, i >= 2);
        copy->SetActiveButton(true);
        // Its own layer: drawn over the show's cover.
        auto* layer = copy->gameObject().AddComponent<Platform::Canvas>();
        layer->overrideSorting = true;
        // One above the show's own canvas: 41 against 40.
        layer->sortingOrder = OPENING_ORDER + 1;
        btns[i] = copy;
    }
}

// Everything up to the first wait fills the view in one go; after that only the booster sound is
// left.
Platform::Routine UIGameOpening::OpeningProcess() {
    isShowing = true;
    GamePlay* play = GamePlay::instance;
    // Turn 0 is the local side. Without a GamePlay this is false, and the coin lands on "red",
    // "2nd".
    isBlueFirst = play && play->GetFirstTurn() == 0;
    if (myFerverTime) myFerverTime->SetActive(GameData::feverEffect);
    if (enemyFerverTime) enemyFerverTime->SetActive(GameData::enemyfeverEffect);
    CopySkillButtons();
    if (sources.boosterIcons) {
        const auto icons = sources.boosterIcons();
        // Only the picture is taken from the live booster button; its size and place stay those of
        // the show.
        for (std::size_t s = 0; s < 2; ++s)
            if (boosterImages[s] && icons[s]) boosterImages[s]->sprite = icons[s]->sprite;
    }
    if (ResourceManager::instance) {
        // Index 0 is the local side, as in the other pairs here. OrPlaceholder gets the loaded
        // card together with a name made from the id, such as "BoosterCard/BST_010".
        const std::string ids[2] = {GamePlayData::readyBoosterID, GamePlayData::readyEnemyBoosterID};
        for (std::size_t s = 0; s < 2; ++s)
            if (boosterCardImages[s])
                boosterCardImages[s]->sprite = UIGameLooks::OrPlaceholder(ResourceManager::instance->GetBoosterCardImage(ids[s], true),
                                                                        "BoosterCard/" + ids[s]);
    }
    const std::string& enemyBooster = GamePlayData::readyEnemyBoosterID;
    const bool unmirrored = enemyBooster == "BST_010" || enemyBooster == "BST_003" || enemyBooster == "BST_006";
    // An x scale of -1 flips the opponent's booster picture to face the other way; the three ids
    // above keep it unflipped. The scale is written in both cases, so a flip from an earlier show
    // does not linger.
    if (boosterImages[1]) boosterImages[1]->transform().SetLocalScale({unmirrored ? 1.0f : -1.0f, 1, 1});
    if (sources.names) {
        const auto names = sources.names();
        for (std::size_t s = 0; s < 2; ++s) Util::ResizeNickName(txtNicknames[s].get(), names[s], playerNameSize);
    }
    // Puts the coin back to spinning, since an earlier show left it on "blue" or "red".
    Coin("idle", true, 1);
    UpdateGameModeInfo();
    // The booster sound falls at 0.2 s, ahead of the timeline's card sound at 0.8 s. Both waits
    // add up to SHOW_SEC, 0.2 + 4.8 = 5.0, a little past the timeline's close at 4.8 s.
    co_await Platform::WaitForSeconds(0.2f);
    PlaySound("ingame_showbooster");
    co_await Platform::WaitForSeconds(4.8f);
    co_await Platform::NextFrame();
}

Platform::Routine UIGameOpening::TimelineProcess() {
    float at = 0;
    for (const auto& [time, callback] : timeline) {
        // Each wait covers the gap to the previous entry: 0.8, then 2.0 - 0.8 = 1.2, then 1.0,
        // 0.4, 0.1 and 1.3 s. The loop holds references into timeline across the waits, so the
        // vector must not be changed while the show runs.
        co_await Platform::WaitForSeconds(time - at);
        at = time;
        (this->*callback)();
    }
}

// Chooses the picture by what the id contains: "BOOSTER_" leads to a reward icon, "BST_" to a
// single booster's image, and other ids to a game mode image.
std::shared_ptr<const Platform::Sprite> UIGameOpening::FindGameModeSprite(const std::string& id) {
    if (!ResourceManager::instance) return nullptr;
    if (const auto at = id.find("BOOSTER_"); at != std::string::npos) {
        std::string grade = id;
        // Removes the 8 characters of "BOOSTER_" and keeps the rest as the grade, so "BOOSTER_X"
        // would ask for "X".
        grade.erase(at, 8);
        return UtilReward::GetBoosterRewardIcon(grade);
    }
    if (id.find("BST_") != std::string::npos) return ResourceManager::GetBoosterImage(id);
    return ResourceManager::GetGameModeImage(id);
}

void UIGameOpening::UpdateGameModeInfo() {
    // The panel is shown only when no todayGameMode is set and the league of the current trophies
    // lists at least two modes, separated by commas; a single one leaves it hidden.
    if (GameData::todayGameMode || !ResourceManager::instance || !rectGameModeInfo) return;
    const auto league = ResourceManager::instance->GetLeagueAssetData(GameData::trophy);
    if (!league || Split(league->gameMode_a).size() <= 1) return;
    rectGameModeInfo->gameObject().SetActive(true);
    // The id used when no gameModeID is set. With one, the first entry of that mode's modeInfo
    // decides both picture and text.
    std::string id = "GD_BONUS_SPOT";
    if (!GameData::gameModeID.empty()) {
        const auto mode = ResourceManager::instance->FindGameModeData(GameData::gameModeID);
        // Copied into a string at once, because the pieces are views and the id is needed after
        // mode has gone out of scope.
        id = mode ? std::string(Split(mode->modeInfo).front()) : std::string();
    }
    if (imgIcon) imgIcon->sprite = FindGameModeSprite(id);
    if (textRule) textRule->text = UIGame::GetText("UI_INGAME_RULES_BTN");
    if (textGameModeDesc) {
        // Booster ids share one text that takes the id as its argument, while the others have a
        // text each: "GD_BONUS_SPOT" reads "TXT_GAMEMODE_DESC_GD_BONUS_SPOT".
        textGameModeDesc->text = id.find("BST_") != std::string::npos
                                     ? (TextDataManager::instance ? TextDataManager::GetText("TXT_GAMEMODE_DESC_BST_XXX", true, std::array{id}) : id)
                                     : UIGame::GetText("TXT_GAMEMODE_DESC_" + id);
        // 440 is the description label's width from Create, and the two must stay equal. Two lines
        // need 52.8, which fits in 75, so the panel keeps its 110; three lines need 79.2, and it
        // grows to 79.2 - 75 + 110 + 35 = 149.2.
        const float height = PreferredHeight(*textGameModeDesc, 440);
        rectGameModeInfo->sizeDelta.y = height > gameModeDescHeight ? height - gameModeDescHeight + gameModeInfoHeight + gameModeDescIntv
                                                                    : gameModeInfoHeight;
    }
}

}  // namespace Brindle
