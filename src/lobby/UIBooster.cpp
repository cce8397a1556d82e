/*
 * Lets the player choose a booster and start a match, and sells boosters singly or in packs.
 * RefreshAll reads the tables afresh and drops the choice; OnSelectBooster sets
 * selectedBoosterData, which the large card, the start buttons and the tutorial routines follow.
 * PlayGame checks ownership first, then energy, and offers or sends a purchase for what is
 * lacking; each completed purchase leads back into PlayGame. The panel and the lobby take turns on
 * screen: Open hides the lobby and Close brings it back.
 */
#include "lobby/UIBooster.h"

#include <algorithm>
#include <string>

#include "base/Numbers.h"
#include "data/BoosterAssetData.h"
#include "data/CharacterAssetData.h"
#include "data/GameData.h"
#include "data/GameModeAssetData.h"
#include "data/GameOptions.h"
#include "data/LeagueAssetData.h"
#include "data/MathDatas.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UICharacter.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/UIEffect.h"
#include "ui/UIRewardBooster.h"
#include "ui/UISystemPopup.h"
#include "ui/UITutorialFinger.h"
#include "ui/UiLinks.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;

namespace {

// Clock times here count in ticks of 100 nanoseconds, while the game mode's reset time is in
// seconds, so the difference is multiplied by this before it is saved.
constexpr std::int64_t kTicksPerSecond = 10000000LL;


std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }

bool InTutorial() { return MatchTutorial::Get().IsTutorialing(); }

}  // namespace

// ---- the pack popup ----

int UIBoosterPack::PackPrice(int price, int discountRate) {
    // The discount is a percentage: 20 leaves a rate of 0.8, which is applied to the single price
    // times PACK_PRICE_FACTOR. The result is rounded to whole gold at the end, not per booster.
    const float rate = 1.0f - static_cast<float>(discountRate) * 0.01f;
    const float total = rate * static_cast<float>(price * PACK_PRICE_FACTOR);
    return MathDatas::RoundToInt(total);
}

void UIBoosterPack::Awake() {
    UIPopupBase::Awake();
    if (Button* b = btnBuy.get()) b->onClick.AddListener(Bind([this] { OnClickOK(); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
}

void UIBoosterPack::SetData(const BoosterAssetData& b) {
    // Keeps a copy of the row, so that the popup doesn't depend on how long the caller's object
    // lives.
    boosterData = std::make_shared<const BoosterAssetData>(b);
    if (Label* l = txtTitle.get())
        l->text = TextDataManager::GetText(b.name, false) + " " + TextDataManager::GetText("TEXT_BOOSTER_PACK", false);
    // Stored rather than worked out again on the tap, so the gold check uses the same price that
    // is on display.
    boosterPackPrice = PackPrice(b.price, GameData::boosterDiscountRate);
    if (UICharacter* figure = uiBoosterAni.get()) {
        figure->LoadBooster(b.id, true);
        figure->StartAnimation("idle", true, 1);
        if (b.id == "BST_004") figure->transform().SetLocalPosition({0, 0, 0});
        else if (b.id == "BST_003") figure->transform().SetLocalPosition({0, -51, 0});
        else if (b.id == "BST_006") figure->transform().SetLocalPosition({-7, -25, 0});
    }
    const int tier = b.GetTierIndex();
    if (Image* icon = imgBoosterCard.get()) icon->sprite = ResourceManager::GetIconImage("Icon_Shop_booster" + std::to_string(tier));
    if (Label* l = txtCount.get()) l->text = "x" + std::to_string(BOOSTER_PACK_COUNT);
    if (Label* l = txtDiscountRate.get()) l->text = std::to_string(GameData::boosterDiscountRate) + "%";
    if (Label* l = txtPrice.get()) l->text = std::to_string(boosterPackPrice);
    SetBackground(tier);
    gameObject().SetActive(true);
}

// Dresses the pack for tiers 1 to 4. Any other tier is logged and leaves the look as it was.
void UIBoosterPack::SetBackground(int tier) {
    if (tier < 1 || tier > 4) {
        Log::Info("UIBoosterPack : no pack look for grade " + std::to_string(tier));
        return;
    }
    // A tier without a title material leaves both labels with the one they have.
    if (const auto& font = titleMaterials[static_cast<std::size_t>(tier - 1)]) {
        if (Label* l = txtTitle.get()) l->material = font;
        if (Label* l = txtCount.get()) l->material = font;
    }
    struct Look {
        const char *gradient1, *gradient2;
        std::array<std::array<int, 4>, 3> images;
    };
    // One entry for each of tiers 1 to 3: two hex colours for the gradient, then red, green, blue
    // and alpha from 0 to 255 for each of three background images.
    static constexpr Look kLooks[3] = {
        {"9A6956", "714738", {{{215, 127, 100, 178}, {117, 57, 43, 76}, {108, 57, 42, 127}}}},
        {"7E9BB6", "506682", {{{136, 171, 211, 178}, {41, 84, 120, 76}, {38, 74, 123, 127}}}},
        {"E19831", "BF7413", {{{255, 180, 62, 178}, {154, 89, 36, 76}, {146, 79, 0, 127}}}},
    };
    // Tier 4 changes the title material and nothing else. It has to leave here, because kLooks
    // ends at index 2 and tier 4 would read index 3.
    if (tier == 4) return;
    const Look& look = kLooks[tier - 1];
    if (UIGradient* gradient = uiGradientBackGround.get()) {
        gradient->SetEnabled(false);
        gradient->m_color1 = Util::HexToColor(look.gradient1).ToColor();
        gradient->m_color2 = Util::HexToColor(look.gradient2).ToColor();
        gradient->SetEnabled(true);
    }
    // Stops at the shorter of the two lists, so a layout with fewer or more than three images is
    // still handled.
    for (std::size_t i = 0; i < imgCommonBackGroundList.size() && i < look.images.size(); ++i)
        if (Image* image = imgCommonBackGroundList[i].get()) {
            const auto& c = look.images[i];
            image->color = Color32{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                   static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[3])}
                               .ToColor();
        }
}

void UIBoosterPack::OnClickOK() {
    // The reply holds this pointer, so it rewards the booster that was bought even if SetData has
    // put another one into the popup in the meantime.
    const auto b = boosterData;
    if (!b || !GameData::IsEnoughGold(boosterPackPrice)) return;
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendPurchaseBooster(b->id, BOOSTER_PACK_COUNT, 1, Bind([this, b] {
        // The panel is refreshed first so that counts and gold include the purchase; RefreshAll
        // also drops the current choice. The popup then closes before the reward appears.
        if (UIBooster* panel = UIBooster::instance.get()) panel->RefreshAll();
        OnClickClose();
        const auto rewards = UtilReward::GetParser("BOOSTER:" + b->id + "*" + std::to_string(BOOSTER_PACK_COUNT));
        if (rewards.empty()) return;
        if (UIRewardBooster* popup = WebReplyPopups::RewardBooster())
            popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, rewards, false, -1, "");
    }));
}

// ---- the panel ----

void UIBooster::Awake() {
    instance = this;
    if (Button* b = btnGold.get()) b->onClick.AddListener(Bind([this] { OnClickGold(); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    // Both buttons lead to the same handler; RefreshStartButton decides which of them is visible.
    for (Button* b : {btnPlayGame.get(), btnPlayGameEnergyZero.get()})
        if (b) b->onClick.AddListener(Bind([this] { OnClickPlayGame(); }));
    SetShown(btnSinglePlayGame, false);
    SetShown(btnSinglePlayGame6, false);
    // Without loaded text tables the labels keep the text they were built with.
    if (TextDataManager::textDatas) {
        if (Label* l = txtSkill.get()) l->text = TextDataManager::GetText("UI_BATTLE_SKILL", false);
        if (Label* l = txtBooster.get()) l->text = TextDataManager::GetText("UI_BATTLE_BOOKSTER", false);
        if (Label* l = txtSelectBooster.get()) l->text = TextDataManager::GetText("UI_BATTLE_SELECT_BOOSTER", false);
        for (const auto& label : txtPlays)
            if (Label* l = label.get()) l->text = TextDataManager::GetText("UI_BATTLE_BTN_PLAY", false);
        const int language = GameOptions::GetLanguageCode();
        // The two Chinese settings use their own places for the play captions: the first label
        // moves to x = -64 and the second to 0, both at y = 15.
        if (language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL) {
            const Vector2 places[2] = {{-64, 15}, {0, 15}};
            for (std::size_t i = 0; i < txtPlays.size() && i < 2; ++i)
                if (Label* l = txtPlays[i].get())
                    if (RectTransform* rt = l->rectTransform()) rt->anchoredPosition = places[i];
        }
    }
}

void UIBooster::OnDestroy() {
    // A newer panel may have taken over the instance already; then it must stay registered when
    // the old one goes.
    if (instance.get() != this) return;
    instance.Reset();
}

void UIBooster::OnEnable() {
    // The back key is handled while the panel is enabled, and OnDisable takes the handler away
    // again. It is filed under this object, which is what the removal looks it up by.
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

void UIBooster::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UIBooster::Open(bool isTodayGameMode_p) {
    // Set before RefreshAll, because the card rows read it, and so does the limit notice further
    // down.
    isTodayGameMode = isTodayGameMode_p;
    if (UILobby* lobby = UILobby::instance.get()) lobby->gameObject().SetActive(false);
    gameObject().SetActive(true);
    LobbyLinks::hideGetMoney();
    RefreshAll();

    const ResourceManager* tables = ResourceManager::instance;
    const auto league = tables ? tables->GetLeagueAssetData(GameData::trophy) : nullptr;
    // The user id is part of the key, so each account has its own mark for having had the lesson.
    const std::string key = "TUTORIAL_BOOSTER_DECREASE" + UserId();
    // Not while the tutorial leads: its own booster row waits on the same panel taps, which the booster
    // lesson would take from it (neither could go on). The lesson comes at a later opening.
    if (league && league->id.size() == 2 && league->id[0] == 'B' && PlatformBridge::GetInt(key, 0) == 0 && !InTutorial()) {
        // Marked before the lesson begins, so leaving it halfway doesn't bring it up again. It is
        // offered in leagues whose id is B and one more character, such as "B1".
        PlatformBridge::SetInt(key, 1);
        LobbyLinks::setNextTutorial(false);
        LobbyLinks::startBoosterTutorial();
    }

    const std::string notice = GetNoticString_BoosterLimit();
    if (!notice.empty())
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(notice, UISystemPopup::OnClickSystemButton{});
}

// Returns the text about the mode's booster limit, or nothing if there is none to show. Returning
// a text also saves the time until which it stays quiet, so asking twice in a row gives it just
// once while the mode's reset lies ahead.
std::string UIBooster::GetNoticString_BoosterLimit() {
    const std::int64_t quietUntil = Base::ParseInt64(PlatformBridge::GetString("ModeResetTime", ""), 0);
    const std::int64_t now = UILobbyBattle::UtcNowTicks();
    // Quiet while the saved time is still to come, and also when the panel was not opened for
    // today's mode.
    if ((quietUntil > 0 && quietUntil > now) || !isTodayGameMode) return {};
    const ResourceManager* tables = ResourceManager::instance;
    const auto mode = tables ? tables->FindGameModeData(GameData::gameModeID) : nullptr;
    if (!mode) {
        Log::Info("UIBooster : no game mode " + GameData::gameModeID);
        return {};
    }
    const std::string& u = mode->useBooster;
    if (u.empty()) return {};
    // A limit that names a booster, such as "BST_004", leads to TXT_GAMEMODE_DESC_BST_004; any
    // other value, say "ONE", leads to TXT_GAMEMODE_DESC_BOOSTER_ONE.
    const std::string text = u.find("BST_") != std::string::npos ? TextDataManager::GetText("TXT_GAMEMODE_DESC_" + u, false)
                                                                 : TextDataManager::GetText("TXT_GAMEMODE_DESC_BOOSTER_" + u, false);
    // The bounds keep the sum below between 0 and the largest 64-bit value. With 3600 seconds
    // left, now + 36,000,000,000 ticks is saved; a reset that has already passed saves a time in
    // the past, so the notice can come again at the next opening.
    const std::int64_t left = std::clamp<std::int64_t>(GameData::gameModeResetTime - GameData::WholeSecondsSinceStartup(),
                                                       -now / kTicksPerSecond, (INT64_MAX - now) / kTicksPerSecond);
    PlatformBridge::SetString("ModeResetTime", std::to_string(now + left * kTicksPerSecond));
    return text;
}

// The order counts: the rows and the character's energy are read before the parts that draw them.
// The choice is cleared as well, so the start area ends up disabled until a new pick.
void UIBooster::RefreshAll() {
    boosterAssetDatas.clear();
    if (const ResourceManager* tables = ResourceManager::instance)
        for (const auto& b : tables->GetBoosterAssetDatas()) boosterAssetDatas.push_back(b);
    // Rounds up, so a partly filled last row counts. If a row held 3 cards, 7 boosters would give
    // (7 + 2) / 3 = 3 rows.
    contentCount = static_cast<int>((boosterAssetDatas.size() + CARDS_PER_ROW - 1) / CARDS_PER_ROW);
    selectedBoosterData.reset();

    if (UICharacter* character = uiCharacter.get()) character->LoadCharacter(GameOptions::GetMyCharacterCostume(), 1);
    const ResourceManager* tables = ResourceManager::instance;
    const auto character = tables ? tables->GetCharacterAssetData(GameOptions::GetMyCharacter()) : nullptr;
    if (character) {
        myCharacterEnergy = character->energy;
        if (Image* i = imgFirstSkill.get()) i->sprite = ResourceManager::GetSkillImage(character->skill1, false);
        if (Image* i = imgSecondSkill.get()) i->sprite = ResourceManager::GetSkillImage(character->skill2, false);
    } else {
        // Without a character row the cost falls to zero, and a later pick shows the button for
        // play without energy.
        myCharacterEnergy = 0;
        Log::Info("UIBooster : no character row for " + GameOptions::GetMyCharacter());
    }
    if (Label* l = txtCharacterEnergy.get()) l->text = "-" + std::to_string(myCharacterEnergy);
    RefreshGold();
    RefreshEnergy();
    RefreshSelectedBooster();
    RefreshBoosterContent();
    RefreshStartButton();
}

void UIBooster::RefreshGold() {
    if (Label* l = txtGold.get()) l->text = Util::GetCommaString(GameData::gold);
    // The lobby shows the same gold, so it is brought up to date here too, even while hidden.
    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshGold();
}

void UIBooster::RefreshEnergy() {
    if (Label* l = txtEnergy.get()) l->text = Util::GetCommaString(GameData::energy);
}

void UIBooster::RefreshSelectedBooster() {
    UIBoosterCard* card = uiBoosterCard.get();
    if (selectedBoosterData) {
        if (card) {
            card->gameObject().SetActive(true);
            card->RefreshData(*selectedBoosterData, false, false);
            card->StartSelect02Effect();
        }
        // Withdraws a hint that was requested but has not played yet, so that it can't open after
        // a booster has been chosen.
        if (Animator* hint = aniSelectBooster.get()) hint->ResetTrigger("OPEN");
    } else {
        if (card) card->gameObject().SetActive(false);
        if (Animator* hint = aniSelectBooster.get()) hint->SetTrigger("OPEN");
    }
}

// The first row is the pattern that further rows are cloned from. Rows are added as needed and
// never destroyed: surplus ones are hidden and serve again when the table grows.
void UIBooster::RefreshBoosterContent() {
    if (uiBoosterContents.empty() || !uiBoosterContents.front()) {
        Log::Error("UIBooster : no first card row");
        return;
    }
    GameObject& first = uiBoosterContents.front()->gameObject();
    Transform* parent = first.transform().parent();
    while (static_cast<int>(uiBoosterContents.size()) < contentCount) {
        GameObject* clone = engine().Instantiate(first, parent);
        UIBoosterContent* row = clone ? clone->GetComponent<UIBoosterContent>() : nullptr;
        if (!row) {
            Log::Error("UIBooster : a card row could not be made");
            // Leaving the loop is necessary, since the number of rows would not grow and the
            // condition would hold for ever.
            break;
        }
        // The count before the new row is added is that row's index, so row 2 is placed two row
        // heights down.
        clone->transform().SetLocalPosition({0, -ROW_HEIGHT * static_cast<float>(uiBoosterContents.size()), 0});
        clone->transform().SetLocalScale({1, 1, 1});
        uiBoosterContents.emplace_back(row);
    }
    for (std::size_t r = 0; r < uiBoosterContents.size(); ++r) {
        UIBoosterContent* row = uiBoosterContents[r].get();
        if (!row) continue;
        const bool shown = static_cast<int>(r) < contentCount;
        row->gameObject().SetActive(shown);
        if (!shown) continue;
        std::vector<std::shared_ptr<const BoosterAssetData>> boosters;
        for (std::size_t k = 0; k < CARDS_PER_ROW; ++k)
            if (const std::size_t i = r * CARDS_PER_ROW + k; i < boosterAssetDatas.size()) boosters.push_back(boosterAssetDatas[i]);
        // The last row may get fewer boosters than it has cards.
        row->RefreshData(static_cast<int>(r), boosters, isTodayGameMode);
    }
    if (RectTransform* c = content.get()) {
        c->sizeDelta = {c->sizeDelta.x, static_cast<float>(contentCount) * ROW_HEIGHT};
        const RectTransform* view = scrollView ? scrollView->gameObject().GetComponent<RectTransform>() : nullptr;
        const Vector3 p = c->transform().localPosition();
        c->transform().SetLocalPosition({p.x, view ? view->size().y / 2 : 0, p.z});
        // Puts the list back where it was scrolled to when PlayGame last started a match.
        c->anchoredPosition = {0, saveScrollPosY};
    }
}

// Exactly one of the three is shown: the disabled cover without a choice, otherwise the play
// button for a character that costs energy or the one for a cost of zero or less.
void UIBooster::RefreshStartButton() {
    const bool chosen = selectedBoosterData != nullptr;
    SetShown(btnPlayGameEnergyZero, chosen && myCharacterEnergy <= 0);
    SetShown(btnPlayGame, chosen && myCharacterEnergy > 0);
    SetShown(objDisable, !chosen);
}

void UIBooster::OnSelectBooster(const BoosterAssetData& b) {
    // A second tap on the chosen card does nothing, so the tutorial is not moved on twice for one
    // pick.
    if (selectedBoosterData && selectedBoosterData->id == b.id) return;
    selectedBoosterData = std::make_shared<const BoosterAssetData>(b);
    for (const auto& row : uiBoosterContents)
        if (UIBoosterContent* r = row.get()) r->RefreshSelect(b.id);
    RefreshSelectedBooster();
    RefreshStartButton();
    LobbyLinks::setNextTutorial(true);
}

void UIBooster::OnCancelBooster() {
    selectedBoosterData.reset();
    for (const auto& row : uiBoosterContents)
        if (UIBoosterContent* r = row.get()) r->RefreshSelect("");
    RefreshSelectedBooster();
    RefreshStartButton();
}

// ---- play ----

void UIBooster::OnClickPlayGame() {
    LobbyLinks::PlaySound("Out_btn");
    PlayGame(false);
}

// Goes through ownership, energy and gold in that order and starts the match once the first two
// hold. Whatever is lacking ends this call; the completed purchase calls it again. The flag tells
// that a booster has just been bought.
void UIBooster::PlayGame(bool afterBoosterPurchase) {
    const auto b = selectedBoosterData;
    if (!b) return;
    if (GameData::GetBoosterCount(b->id) > 0) {
        if (GameData::energy >= myCharacterEnergy) {
            LobbyLinks::StartMatch(*b, isTodayGameMode);
            if (GamePlay* play = GamePlay::instance) play->gameObject().SetActive(true);
            HideFingers();
            // Saved as the match starts, for RefreshBoosterContent to restore.
            if (const RectTransform* c = content.get()) saveScrollPosY = c->anchoredPosition.y;
            return;
        }
        // Just the shortfall is sold: a cost of 10 with 4 left is 6 missing, and at 5 gold each
        // that makes 30 gold. The product is taken in 64 bits so that a large shortfall can't
        // overflow an int.
        const std::int64_t missing = myCharacterEnergy - GameData::energy;
        const std::int64_t gold = static_cast<std::int64_t>(GameData::goldPerEnergy) * missing;
        if (!GameData::IsEnoughGold(gold)) return;
        UISystemPopup* dialog = UISystemPopup::instance;
        if (!dialog) return;
        const std::vector<std::string> args{std::to_string(gold), std::to_string(missing)};
        dialog->Open(srpPurchaseEnergy, TextDataManager::GetText("UI_POPUP_TITLE_LACK_OF_ENERGY", false),
                     TextDataManager::GetText("UI_POPUP_DESC_LACK_OF_ENERGY", false, args),
                     TextDataManager::GetText("UI_ACCOUNT_BTN_CANCEL", false), UISystemPopup::OnClickSystemButton{},
                     TextDataManager::GetText("UI_CHARACTER_BUY", false), Bind([this] { OnCompleteOk(); }));
        return;
    }
    // Without this stop, a purchase that left the count at zero would be followed by another,
    // again and again.
    if (afterBoosterPurchase) {
        // Bought, and still none: the purchase is not tried again.
        Log::Error("UIBooster : " + b->id + " is not owned after its purchase");
        return;
    }
    if (!GameData::IsEnoughGold(b->price)) return;
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The booster is captured with the request, since the player may choose another or none before
    // the reply comes.
    web->SendPurchaseBooster(b->id, 1, 1, Bind([this, b] { OnCompletePurchaseBooster(b); }));
}

void UIBooster::OnCompletePurchaseBooster(const std::shared_ptr<const BoosterAssetData>& b) {
    RefreshGold();
    // Chooses the bought booster again if the choice changed during the wait; if it is still
    // chosen, this does nothing.
    OnSelectBooster(*b);
    PlayGame(true);
}

void UIBooster::OnCompleteOk() {
    // Worked out anew, because energy may have changed while the dialog was open.
    const std::int64_t addEnergy = myCharacterEnergy - GameData::energy;
    if (addEnergy <= 0) {
        PlayGame(false);  // the energy came meanwhile
        return;
    }
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendPurchaseEnergy(3, GameData::ClampToInt(addEnergy), Bind([this] { OnCompletePurchaseEnergy(); }));
}

void UIBooster::OnCompletePurchaseEnergy() {
    RefreshGold();
    RefreshEnergy();
    // Runs all the checks again, so if energy is still short the dialog comes back instead of the
    // match starting.
    PlayGame(false);
}

// ---- close ----

void UIBooster::OnClickClose() {
    // Closing is refused during the tutorial, as it is for the back key and the gold button, so
    // the guided steps keep their panel.
    if (InTutorial()) return;
    LobbyLinks::PlaySound("Out_btn");
    Close();
}

void UIBooster::OnBack() {
    if (InTutorial()) return;
    Close();
}

void UIBooster::OnClickGold() {
    if (InTutorial()) return;
    LobbyLinks::PlaySound("Out_btn");
    // The panel closes first, because that switches the lobby back on, and the shop is opened from
    // the lobby.
    Close();
    if (UILobby* lobby = UILobby::instance.get()) lobby->OnClickShop(true);
}

void UIBooster::Close() {
    gameObject().SetActive(false);
    HideFingers();
    if (UILobby* lobby = UILobby::instance.get()) {
        // Open switched the lobby off; it is activated before its data is refreshed.
        lobby->gameObject().SetActive(true);
        lobby->RefreshData(true);
    }
}

void UIBooster::OpenBoosterPack(const BoosterAssetData& b) {
    UIBoosterPack* pack = uiBoosterPack.get();
    if (!pack) return;
    pack->Open();
    pack->SetData(b);
}

void UIBooster::HideFingers() {
    SetShown(tutorialBooster, false);
    SetShown(tutorialPlay, false);
}

// ---- tutorial and developer entries ----

void UIBooster::PlayTutorialSingleGame() {
    gameObject().SetActive(false);
    // The reset has to come before the new values are set, or it would wipe them.
    GamePlayData::ResetAllDatas();
    const ResourceManager* tables = ResourceManager::instance;
    if (auto booster = tables ? tables->GetBoosterAssetData("BST_012") : nullptr) selectedBoosterData = booster;
    // The match gets the fixed booster id even if the table has no such row; in that case just the
    // panel's own choice stays as it was.
    GamePlayData::SetGamePlayDatas("NORMAL", 4, 5, GameOptions::GetMyCharacter(), "BST_012");
    LobbyLinks::lobbyToIngame(true);
}

void UIBooster::ActivationTutorialBooster() {
    // Stops an earlier run, so that a single routine moves the finger.
    StopRoutine(coTutorialBooster);
    coTutorialBooster = StartRoutine("TutorialBoosterProcess", [this] { return TutorialBoosterProcess(); });
}

// Points the finger at the tutorial's card, then looks once per frame for a choice and hides the
// finger when there is one. With a booster already chosen it ends without showing anything. If no
// row holds that card, the finger appears where it last stood.
Routine UIBooster::TutorialBoosterProcess() {
    if (selectedBoosterData) co_return;
    if (UITutorialFinger* finger = tutorialBooster.get()) {
        // On the card the tutorial lets the player choose (the others refuse its tap).
        for (const auto& row : uiBoosterContents) {
            if (!row) continue;
            for (const auto& card : row->uiBossters)
                if (card && card->mData && card->mData->id == UIBoosterCard::TUTORIAL_BOOSTER_ID)
                    finger->transform().SetPosition(card->transform().position());
        }
        // Moved to the end of its siblings so that it is drawn over them.
        finger->transform().SetAsLastSibling();
        finger->StartAppear(true);
    }
    while (!selectedBoosterData) co_await NextFrame();
    SetShown(tutorialBooster, false);
    coTutorialBooster = {};
}

void UIBooster::ActivationTutorialBtnPlay() {
    StopRoutine(coTutorialPlay);
    coTutorialPlay = StartRoutine("TutorialPlayProcess", [this] { return TutorialPlayProcess(); });
}

// Holds the finger back until a booster is chosen, since both play buttons are hidden before that.
Routine UIBooster::TutorialPlayProcess() {
    while (!selectedBoosterData) co_await NextFrame();
    if (UITutorialFinger* finger = tutorialPlay.get()) finger->StartAppear(true);
    coTutorialPlay = {};
}

void UIBooster::PlaySingleGame(int rounds, int colours) {
    const auto b = selectedBoosterData;
    GamePlay* play = GamePlay::instance;
    // Checked before anything is hidden, so a call without a choice or without a match object
    // leaves the panel open.
    if (!b || !play) return;
    gameObject().SetActive(false);
    HideFingers();
    UiLinks::closeLobby();
    GameData::matchPartnerType = 2;
    // The match object is switched on before the single game starts on it. Ownership and energy
    // are not checked on this path.
    play->gameObject().SetActive(true);
    StartSingleGame(*play, rounds, colours, b->id);
}

}  // namespace Brindle
