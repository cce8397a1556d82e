/*
 * Runs the mailbox: it lists mails on two tabs, claims or deletes them through the server and
 * keeps track of which ones the player has seen. Open requests the list, and the reply loads the
 * seen ids, picks a tab and fills the rows. A row's press sends a request whose completion finds
 * the mail again by id and either marks its reward taken or removes it through the popup. The
 * mails live in the two GameData lists, which rows copy from; dicOldMainID holds the seen ids
 * behind the badges and the new marks.
 */
#include "progression/UIMailPopup.h"

#include <algorithm>
#include <limits>

#include "app/Lobby.h"
#include "app/services/AdMobManager.h"
#include "base/Placeholders.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "data/UtilReward.h"
#include "net/web/WebServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/ProgressLayout.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

UIMailPopup* UIMailPopup::instance = nullptr;

namespace {

std::string Text(std::string_view id) { return TextDataManager::GetText(id, false); }

// A reward stays open until rewardFlag is 1. SaveMailUID leaves such mails out of the stored ids,
// so they go on counting as new until the reward is taken.
bool HasOpenReward(const P_Mailbox& mail) { return !mail.reward.empty() && mail.rewardFlag != 1; }

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

// The mail with the id in either list, or null.
P_Mailbox* FindMail(std::int64_t id) {
    // The normal list is searched before the notice list. The result points into the vector
    // itself, so it must not be kept across an erase or a refill.
    for (auto* list : {&GameData::lstMailBox, &GameData::lstNoticMailBox}) {
        auto it = std::find_if(list->begin(), list->end(), [id](const P_Mailbox& m) { return m.mailboxId == id; });
        if (it != list->end()) return &*it;
    }
    return nullptr;
}

// The latest seconds a calendar can hold (9999-12-31 23:59:59 UTC) and the earliest (year 1).
constexpr std::int64_t kLatestSeconds = 253402300799LL;
constexpr std::int64_t kEarliestSeconds = -62135596800LL;

}  // namespace

// ---- small widgets ----

void UIGrayScaleEffect::SetGrayScale(bool on) {
    on_ = on;
    auto* graphic = gameObject().GetComponent<Graphic>();
    // Without a graphic on the object only the flag is kept. A graphic that has no material gets
    // one here, since the saturation is set on the material.
    if (!graphic) return;
    if (!graphic->material) graphic->material = Material::Make();
    graphic->material->SetFloat("_Saturation", on ? 0.0f : 1.0f);
}

void UIMailRewardGrid::Rebuild() {
    std::vector<RectTransform*> cells;
    // RewardOrADUpdate destroys old cells shortly before this runs, and they can still be among
    // the children, so destroyed ones are skipped along with inactive ones.
    for (const auto& child : gameObject().children())
        if (!child->isDestroyed() && child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    if (cells.empty()) return;
    const float step = cells.front()->sizeDelta.x + spacing.x;
    // Centres the row on x = 0, with every step based on the first cell's width. Three cells 80
    // wide with spacing 50 give a step of 130 and x values of -130, 0 and 130.
    const float x0 = -step * static_cast<float>(cells.size() - 1) / 2;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->anchoredPosition = {x0 + step * static_cast<float>(i), 0};
}

// ---- UIMailItem ----

void UIMailItem::Awake() {
    ScrollItem::Awake();
    if (auto* b = button.get()) b->onClick.AddListener(Bind([this] { OnClick(); }));
    if (auto* b = btnDelete.get()) b->onClick.AddListener(Bind([this] { OnClickDelete(); }));
    // Both marks start hidden; RefreshNewOrGift decides which one to show once the row has a mail.
    if (auto* o = objGift.get()) o->SetActive(false);
    if (auto* o = objNew.get()) o->SetActive(false);
}

std::string UIMailItem::GetTimeString(std::int64_t span) {
    // Shows at most the two largest units and drops the rest: 93784 seconds are 1 day, 2 hours and
    // 3 minutes, and the text gives 1 day and 02 hours. Less than a minute left, or an expiry
    // already past, ends in the UI_COMMON_SECOND_2 text alone, because division truncates toward
    // zero and no part of a negative span comes out positive.
    const std::int64_t d = span / 86400, h = span % 86400 / 3600, m = span % 3600 / 60;
    const std::string remain = Text("UI_COMMON_REMAIN");
    auto two = [](std::int64_t v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); };
    if (d <= 0) {
        if (h <= 0) {
            if (m <= 0) return Text("UI_COMMON_SECOND_2");
            return std::to_string(m) + Text("UI_COMMON_MINUTE") + " " + remain;
        }
        if (m > 0) return std::to_string(h) + Text("UI_COMMON_HOUR") + " " + two(m) + Text("UI_COMMON_MINUTE") + " " + remain;
        return std::to_string(h) + Text("UI_COMMON_HOUR") + " " + remain;
    }
    if (h > 0) return std::to_string(d) + Text("UI_COMMON_DAY") + " " + two(h) + Text("UI_COMMON_HOUR") + " " + remain;
    return std::to_string(d) + Text("UI_COMMON_DAY") + " " + remain;
}

// Fills a row for one mail. The mail is copied into the row first, because RewardOrADUpdate reads
// that copy and not the parameter. The unnamed int is ignored.
void UIMailItem::SetData(int index, const P_Mailbox& mail, int, OnRemove remove) {
    SetmIndex(index);
    mailbox = mail;
    onRemove = std::move(remove);
    if (auto* l = textTitle.get()) l->text = TextDataManager::GetText(mail.title, false);
    if (auto* l = textMessage.get()) {
        const std::string text = TextDataManager::GetText(mail.text, false);
        if (mail.etc.empty()) {
            l->text = text;
        } else if (auto filled = Base::FillPlaceholders(text, mail.etc, Base::PlaceholderMiss::Fail)) {
            l->text = *filled;
        } else {
            Log::Error("error UIMailItem-SetData(" + text + ", " + Joined(mail.etc, ","));
            l->text = text;
        }
    }
    if (auto* l = textTime.get()) {
        // The expiry is the server's instant (seconds from 1970-01-01 09:00 server time, that is
        // 00:00 UTC): compared as instants, the time left reads the same in every time zone.
        const std::int64_t now = Clock::Get().UnixMillisNow() / 1000;
        // An expiry outside the calendar shows its raw number with the reason instead of a time
        // left. The check also keeps the subtraction below from overflowing on extreme values.
        if (mail.leftSec > kLatestSeconds || mail.leftSec < kEarliestSeconds) {
            const std::string why = "the expiry is outside the calendar";
            Log::Error("error " + why);
            l->text = std::to_string(mail.leftSec) + " " + why;
        } else {
            l->text = Util::AddTagText(GetTimeString(mail.leftSec - now));
        }
    }
    // This may destroy and recreate the reward cells, so the grid is laid out only afterwards.
    RewardOrADUpdate();
    if (auto* b = btnDelete.get()) b->gameObject().SetActive(mail.deleteFlag == 1);
    if (auto* g = gridReward.get()) g->Rebuild();
    temp11 = mail.reward;
}

// Copies cell 0 under the same parent and appends one entry to each of the seven parallel lists. A
// missing child or component is stored as null instead of being skipped, so that one index means
// the same cell in all lists. Returns null when there is no cell 0 or the copy fails.
GameObject* UIMailItem::NewCell() {
    if (lstBackground.empty() || !lstBackground.front()) return nullptr;
    GameObject& first = lstBackground.front()->gameObject();
    GameObject* cell = engine().Instantiate(first, first.transform().parent());
    if (!cell) return nullptr;
    lstBackground.emplace_back(cell->GetComponent<Image>());
    lstEffectBackground.emplace_back(cell->GetComponent<UIGrayScaleEffect>());
    GameObject* icon = cell->FindChild("imgIcon");
    GameObject* check = cell->FindChild("imgCheck");
    GameObject* amount = cell->FindChild("textAmount");
    lstIcon.emplace_back(icon ? icon->GetComponent<Image>() : nullptr);
    lstEffectIcon.emplace_back(icon ? icon->GetComponent<UIGrayScaleEffect>() : nullptr);
    lstCheck.emplace_back(check ? check->GetComponent<Image>() : nullptr);
    lstEggectCheck.emplace_back(check ? check->GetComponent<UIGrayScaleEffect>() : nullptr);
    lstAmount.emplace_back(amount ? amount->GetComponent<Label>() : nullptr);
    return cell;
}

// Chooses between three layouts from the row's own mail: the ad panel for a negative id, no reward
// area for an empty reward, and otherwise a grid with one cell per reward. It can run again on the
// same row, as OnComplete does after a claim, and rebuilds the cells each time.
void UIMailItem::RewardOrADUpdate() {
    GameObject* grid = gridReward ? &gridReward->gameObject() : nullptr;
    // A mail without a reward is only read: its row is then no control (a tap would do nothing).
    if (Button* b = button.get()) b->interactable = mailbox.mailboxId < 0 || !mailbox.reward.empty();
    if (mailbox.mailboxId < 0) {
        if (auto* o = objAD.get()) o->SetActive(true);
        if (grid) grid->SetActive(false);
        if (auto* l = textFreeAD.get()) l->text = Util::AddTagText(Text("UI_MENU_FREE_GOLD"));
        const auto rewards = UtilReward::GetParser(mailbox.reward);
        // The amount is written only when the reward string holds exactly one entry; otherwise the
        // label keeps its text.
        if (rewards.size() == 1)
            if (auto* l = textFreeGold.get()) l->text = std::to_string(rewards.front().amount);
        return;
    }
    if (auto* o = objAD.get()) o->SetActive(false);
    if (mailbox.reward.empty()) {
        if (grid) grid->SetActive(false);
        return;
    }
    if (grid) grid->SetActive(true);
    const auto rewards = UtilReward::GetParser(mailbox.reward);
    if (auto* g = gridReward.get()) {
        // The gap shrinks as the number of rewards grows. With the 80-wide cells of
        // BuildRewardCell, two rewards span 260, three span 340 and four span 347, which fits the
        // 360-wide grid.
        const float x = rewards.size() == 2 ? 100.0f : rewards.size() == 3 ? 50.0f : 9.0f;
        g->spacing = {x, 40};
    }
    // Cell 0 stays as the template; the others are made anew for this mail.
    for (std::size_t i = 1; i < lstBackground.size(); ++i)
        if (lstBackground[i]) Destroy(&lstBackground[i]->gameObject());
    // All seven lists are cut to the template together. The first NewCell then lands at index 1,
    // matching reward 1, and no entry of a destroyed cell remains.
    auto keepFirst = [](auto& list) {
        if (list.size() > 1) list.resize(1);
    };
    keepFirst(lstBackground), keepFirst(lstIcon), keepFirst(lstCheck), keepFirst(lstAmount);
    keepFirst(lstEffectBackground), keepFirst(lstEffectIcon), keepFirst(lstEggectCheck);
    const bool taken = mailbox.rewardFlag == 1;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Reward 0 uses the template and each later reward needs a new cell; if the copy fails,
        // the remaining rewards are not shown. The next check covers a row that has no template at
        // all.
        if (i > 0 && !NewCell()) break;
        if (i >= lstBackground.size()) break;
        auto set = [taken](const Ref<UIGrayScaleEffect>& effect) {
            if (auto* e = effect.get()) e->SetGrayScale(taken);
        };
        set(lstEffectBackground[i]);
        set(lstEffectIcon[i]);
        set(lstEggectCheck[i]);
        if (auto* check = lstCheck[i].get()) check->gameObject().SetActive(taken);
        if (auto* amount = lstAmount[i].get()) amount->text = "X" + std::to_string(rewards[i].amount);
        if (auto* icon = lstIcon[i].get()) icon->sprite = rewards[i].icon;
        // A reward without an icon is logged by its type, while its cell and amount stay on
        // screen.
        if (!rewards[i].icon) Log::Error("error " + rewards[i].rewardType);
    }
}

void UIMailItem::OnClick() {
    PlayClick();
    // Id and callback are copied for the lambdas, which call static methods: by the time an answer
    // arrives, this row may show another mail or be destroyed.
    const std::int64_t id = mailbox.mailboxId;
    const OnRemove remove = onRemove;
    // In this scene the completion runs straight away, with no request and no video.
    if (engine().activeSceneName() == "MailScene") {
        OnComplete(id, remove);
        return;
    }
    if (mailbox.reward.empty()) return;
    // A negative id marks a mail whose reward is paid for watching a video; the server is asked
    // only after the video, in OnADComplete.
    if (id < 0) {
        if (AdMobManager* ads = AdMobManager::instance) ads->ShowRewardBasedVideo([id, remove] { OnADComplete(id, remove); }, nullptr);
        return;
    }
    if (WebServer* web = WebServer::instance)
        web->SendMailOpen(id, [id, remove] { OnComplete(id, remove); },
                          [id, remove](const std::optional<P_Popup>&) { OnFail(id, remove); });
}

void UIMailItem::OnClickDelete() {
    PlayClick();
    const std::int64_t id = mailbox.mailboxId;
    const OnRemove remove = onRemove;
    // The delete button is shown only for mails with deleteFlag 1, and OnComplete passes those on
    // to the remove callback.
    if (WebServer* web = WebServer::instance)
        web->SendMailDelete(id, [id, remove] { OnComplete(id, remove); },
                            [id, remove](const std::optional<P_Popup>&) { OnFail(id, remove); });
}

void UIMailItem::OnComplete(std::int64_t id, const OnRemove& remove) {
    P_Mailbox* mail = FindMail(id);
    if (!mail) return;  // already dropped by a failure
    // A mail of type 1 with deleteFlag 0 stays in the list with its reward marked as taken; any
    // other mail is removed through the callback. The flag is set in GameData before the popup is
    // looked up, so it holds even if the popup is gone.
    if (mail->type == 1 && mail->deleteFlag == 0) {
        mail->rewardFlag = 1;
        UIMailPopup* popup = UIMailPopup::instance;
        if (!popup) return;
        popup->AddOldMailID(id);
        // The row is searched anew by id, as the mail may have moved to another row or be off the
        // screen. Rows hold a copy of the mail, so the flag has to be set there too before the
        // cells are redrawn.
        if (UIMailItem* row = popup->RowOf(id)) {
            row->mailbox.rewardFlag = 1;
            row->RewardOrADUpdate();
            if (auto* g = row->gridReward.get()) g->Rebuild();
            if (auto* gift = row->objGift.get()) gift->SetActive(false);
        }
        return;
    }
    if (remove) remove(id);
}

void UIMailItem::OnFail(std::int64_t id, const OnRemove& remove) {
    if (UISystemPopup* dialog = UISystemPopup::instance)
        dialog->Open(TextDataManager::GetSystemText("TEXT_10511", true), nullptr);
    // After a failure the mail is dropped from the lists too, not just reported. A completion that
    // comes later for the same id finds nothing in FindMail and ends there.
    if (remove) remove(id);
}

void UIMailItem::OnADComplete(std::int64_t id, const OnRemove& remove) {
    // The video only earns the right to claim: the reward itself goes through the same
    // SendMailOpen request as an ordinary mail, with its own completion.
    if (WebServer* web = WebServer::instance)
        web->SendMailOpen(id, [id, remove] { OnADServerComplete(id, remove); },
                          [id, remove](const std::optional<P_Popup>&) { OnFail(id, remove); });
}

void UIMailItem::OnADServerComplete(std::int64_t id, const OnRemove& remove) {
    // A mail that has already left the lists is not removed twice, but the lobby's gold is
    // refreshed either way.
    if (remove && FindMail(id)) remove(id);
    if (Lobby* lobby = Lobby::instance) lobby->RefreshGold();
}

void UIMailItem::NotDeleteAndGetReward() {
    mailbox.deleteFlag = 0;
    mailbox.rewardFlag = 1;
    RewardOrADUpdate();
}

void UIMailItem::Test() {
    // The developer's look at a mail's reward; nothing calls it.
    Log::Info("UIMailItem reward " + temp11);
}

// ---- UIMailPopup ----

UIMailPopup* UIMailPopup::Get() {
    static Ref<UIMailPopup> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UIMailPopup::Awake() {
    UIPopupBase::Awake();
    // A second popup leaves the pointer with the first one, and OnDestroy clears it only for the
    // popup that holds it.
    if (!instance) instance = this;
    if (auto* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (auto* b = btnNoticeOff.get()) b->onClick.AddListener(Bind([this] { OnClickNoticeTab(); }));
    if (auto* b = btnNormalOff.get()) b->onClick.AddListener(Bind([this] { OnClickNormalTab(); }));
}

void UIMailPopup::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Returns the shared GameData list itself, not a copy, so an erase through it changes the mails
// for everything that reads GameData.
std::vector<P_Mailbox>& UIMailPopup::MailOf(TAB_TYPE tab) {
    return tab == TAB_TYPE::NOTICE ? GameData::lstNoticMailBox : GameData::lstMailBox;
}

std::vector<P_Mailbox>& UIMailPopup::lstSelectMail() const { return MailOf(tabType); }

UIMailItem* UIMailPopup::RowOf(std::int64_t id) const {
    if (!scrollDrag) return nullptr;
    // Looks through the rows the list holds now. Null means that no live row shows the mail, which
    // is normal for a mail on the other tab.
    for (ScrollItem* row : scrollDrag->lstItem) {
        auto* item = dynamic_cast<UIMailItem*>(row);
        if (item && !item->isDestroyed() && item->mailbox.mailboxId == id) return item;
    }
    return nullptr;
}

void UIMailPopup::Open() {
    UIPopupBase::Open();
    // The old rows go before the request is sent, so the popup does not show the previous list
    // while it waits for the reply.
    if (auto* list = scrollDrag.get()) list->RemoveAll();
    lstMailItem.clear();
    if (WebServer* web = WebServer::instance) web->SendMailList(Bind([this] { OnCompleteMailList(); }));
    if (auto* l = textNullMail.get()) l->text = Util::AddTagText(Text("UI_MAIL_NULL"));
    if (auto* l = textTitle.get()) l->text = Util::AddTagText(Text("UI_MENU_MAIL"));
    for (auto* l : {textNoticeOn.get(), textNoticeOff.get()})
        if (l) l->text = Util::AddTagText(Text("UI_MAIL_TITLE_NOTICE"));
    for (auto* l : {textNormalOn.get(), textNormalOff.get()})
        if (l) l->text = Util::AddTagText(Text("UI_MAIL_TITLE_NORMAL"));
}

void UIMailPopup::LoadMainUID() {
    dicOldMainID.clear();
    // An id stored under any one of the three keys counts as seen. The set is cleared first, so
    // ids added only in memory by AddOldMailID last until the next load unless SaveMailUID has
    // stored them.
    for (const char* key : {NOTICE_KEY, NORMAL_KEY, MAIN_KEY}) {
        const std::string stored = PlatformBridge::GetString(key, "");
        for (std::string_view piece : Util::SplitView(stored, ',')) dicOldMainID.insert(Util::ParseLong(piece));
    }
}

void UIMailPopup::SaveMailUID(TAB_TYPE tab) {
    std::string text;
    // Replaces the tab's stored ids with those of the mails now in its list, so ids of removed
    // mails drop out. With mail 5 without a reward, mail 7 with an open one and mail 9 with a
    // taken one, the text is "5,9,".
    for (const P_Mailbox& mail : MailOf(tab))
        if (!HasOpenReward(mail)) text += std::to_string(mail.mailboxId) + ",";
    PlatformBridge::SetString(tab == TAB_TYPE::NOTICE ? NOTICE_KEY : NORMAL_KEY, text);
}

int UIMailPopup::GetNewMailCount(TAB_TYPE tab) const {
    int count = 0;
    for (const P_Mailbox& mail : MailOf(tab))
        if (!dicOldMainID.count(mail.mailboxId)) ++count;
    return count;
}

void UIMailPopup::RefreshCountUI() {
    auto show = [](const Ref<Label>& label, int count) {
        Label* l = label.get();
        if (!l) return;
        l->text = std::to_string(count);
        // The badge is the label's direct parent and hides at zero, so the label must stay
        // immediately under its badge panel as Build places it.
        if (Transform* badge = l->transform().parent()) badge->gameObject().SetActive(count > 0);
    };
    show(textMeshNewNoticeCount, GetNewMailCount(TAB_TYPE::NOTICE));
    show(textMeshNewNormalCount, GetNewMailCount(TAB_TYPE::NORMAL));
}

void UIMailPopup::AddOldMailID(std::int64_t id) {
    dicOldMainID.insert(id);
    RefreshCountUI();
}

void UIMailPopup::FillList() {
    if (auto* list = scrollDrag.get()) list->RemoveAll();
    lstMailItem.clear();
    const int count = static_cast<int>(lstSelectMail().size());
    if (auto* o = nullMail.get()) o->SetActive(count == 0);
    if (auto* list = scrollDrag.get()) {
        // SetItems is given the callback that fills a row by its index in the selected tab's list,
        // so tabType must be set before this runs. Its returned rows are kept in lstMailItem.
        for (ScrollItem* row : list->SetItems(count, [this](int i, ScrollItem* row) { OnUpdateItem(i, row); }))
            if (auto* item = dynamic_cast<UIMailItem*>(row)) lstMailItem.push_back(item);
    }
}

void UIMailPopup::SetTabButtons() {
    const bool notice = tabType == TAB_TYPE::NOTICE;
    auto show = [](const Ref<Button>& b, bool on) {
        if (auto* button = b.get()) button->gameObject().SetActive(on);
    };
    show(btnNoticeOn, notice);
    show(btnNoticeOff, !notice);
    show(btnNormalOn, !notice);
    show(btnNormalOff, notice);
}

void UIMailPopup::OnCompleteMailList() {
    Log::Info("UIMailPopup:OnCompleteMailList Count : " + std::to_string(lstSelectMail().size()));
    // The seen ids must be loaded first, since the tab choice, the badges and the new marks all
    // depend on them.
    LoadMainUID();
    // The notice tab opens only if it has something new; otherwise the normal tab opens, even when
    // that one has nothing new either.
    tabType = GetNewMailCount(TAB_TYPE::NOTICE) == 0 ? TAB_TYPE::NORMAL : TAB_TYPE::NOTICE;
    RefreshCountUI();
    FillList();
    SetTabButtons();
    // Stores the shown mails as seen but does not reload the set, so the badge keeps its number
    // until a tab press or the next opening loads the ids again.
    SaveMailUID(tabType);
}

void UIMailPopup::ShowTab(TAB_TYPE tab) {
    tabType = tab;
    // The rows are filled while dicOldMainID still has the earlier ids, so unseen mails can show
    // their new mark. Only then are the tab's ids saved and loaded back, which lowers the badge.
    // Saving and loading first would take the marks away before the player sees them.
    FillList();
    SaveMailUID(tab);
    LoadMainUID();
    RefreshCountUI();
    SetTabButtons();
}

void UIMailPopup::OnClickNoticeTab() { ShowTab(TAB_TYPE::NOTICE); }
void UIMailPopup::OnClickNormalTab() { ShowTab(TAB_TYPE::NORMAL); }

void UIMailPopup::OnUpdateItem(int index, ScrollItem* row) {
    auto* item = dynamic_cast<UIMailItem*>(row);
    const auto& mails = lstSelectMail();
    if (!item || index < 0 || index >= static_cast<int>(mails.size())) {
        Log::Error("초과 idx" + std::to_string(index) + " / " + std::to_string(mails.size()));
        return;
    }
    item->SetData(index, mails[static_cast<std::size_t>(index)], static_cast<int>(TAB_TYPE::NOTICE),
                  [self = Ref<UIMailPopup>(this)](std::int64_t id) {
                      if (UIMailPopup* popup = self.get()) popup->OnRemoveMail(id);
                  });
    RefreshNewOrGift(index, *item);
}

void UIMailPopup::RefreshNewOrGift(int, UIMailItem& row) {
    const P_Mailbox& mail = row.mailbox;
    const bool hasReward = !mail.reward.empty();
    // The marks exclude each other, as Build puts them at the same spot: an unseen mail without a
    // reward shows the new mark, and a mail with a reward shows the gift until it is taken.
    if (auto* o = row.objNew.get()) o->SetActive(!hasReward && !dicOldMainID.count(mail.mailboxId));
    if (auto* o = row.objGift.get()) o->SetActive(hasReward && mail.rewardFlag != 1);
}

void UIMailPopup::OnRemoveMail(std::int64_t id) {
    for (TAB_TYPE tab : {TAB_TYPE::NORMAL, TAB_TYPE::NOTICE}) {
        auto& list = MailOf(tab);
        auto it = std::find_if(list.begin(), list.end(), [id](const P_Mailbox& m) { return m.mailboxId == id; });
        if (it == list.end()) continue;
        // The index is taken before the erase, which invalidates the iterator. A mail third in the
        // list gives index 2, and that same index then removes its row.
        const int index = static_cast<int>(it - list.begin());
        list.erase(it);
        // Only the list on screen holds rows for this tab's indexes.
        if (tab == tabType)
            if (auto* drag = scrollDrag.get()) drag->RemoveIndex(index);
    }
    // Removing the last mail of the tab on screen brings up the empty-list text without a refill.
    if (auto* o = nullMail.get()) o->SetActive(lstSelectMail().empty());
    RefreshCountUI();
}

void UIMailPopup::Delete_MAIN_ID_LIST() { PlatformBridge::SetString(NORMAL_KEY, ""); }

// ---- builders ----

namespace {

using namespace ProgressLayout;

// Builds the template that NewCell copies. NewCell finds the parts by the names imgIcon, imgCheck
// and textAmount, so a renamed child would leave null entries in the copies. The check mark starts
// hidden and is shown for a taken reward.
void BuildRewardCell(GameObject& cell) {
    cell.AddComponent<RectTransform>()->sizeDelta = {80, 80};
    cell.AddComponent<Image>()->color = kTabOffColor;
    cell.AddComponent<UIGrayScaleEffect>();
    GameObject* icon = AddPlacedChild(cell, "imgIcon", {0, 6}, {60, 60});
    icon->AddComponent<Image>()->raycastTarget = false;
    icon->AddComponent<UIGrayScaleEffect>();
    GameObject* check = AddPlacedChild(cell, "imgCheck", {24, 24}, {30, 30});
    check->AddComponent<Image>()->color = {0.3f, 0.9f, 0.3f, 1};
    check->AddComponent<UIGrayScaleEffect>();
    check->SetActive(false);
    AddText(cell, "textAmount", {0, -30}, {80, 26}, 20);
}

}  // namespace

void UIMailItem::Build(GameObject& root) {
    RowRect(root, {620, 176});
    GameObject& bg = AddPanel(root, "Body", {0, 0}, {610, 166}, kRowColor)->gameObject();
    auto* item = root.AddComponent<UIMailItem>();
    item->button = bg.AddComponent<Button>();
    item->button->targetGraphic = bg.GetComponent<Image>();
    item->imgMail = AddPanel(bg, "imgMail", {-255, 30}, {70, 70}, kTabOnColor);
    item->textTitle = AddText(bg, "textTitle", {-20, 52}, {380, 40}, 26);
    item->textTitle->alignment = Label::Alignment::MiddleLeft;
    item->textMessage = AddText(bg, "textMessage", {-20, 12}, {380, 40}, 20);
    item->textMessage->alignment = Label::Alignment::MiddleLeft;
    item->textTime = AddText(bg, "textTime", {-175, -58}, {240, 30}, 18);
    CaptionButton del = AddButton(bg, "btnDelete", {255, 52}, {80, 50}, kBadgeColor, 20);
    del.label->text = "DEL";
    item->btnDelete = del.button;
    GameObject* grid = AddPlacedChild(bg, "gridReward", {110, -38}, {360, 90});
    item->gridReward = grid->AddComponent<UIMailRewardGrid>();
    // This is cell 0: its parts become the first entry of each parallel list, and RewardOrADUpdate
    // needs that entry to show any reward.
    GameObject* cell = Engine::Get().Build("Cell", BuildRewardCell, &grid->transform());
    item->lstBackground.emplace_back(cell->GetComponent<Image>());
    item->lstEffectBackground.emplace_back(cell->GetComponent<UIGrayScaleEffect>());
    item->lstIcon.emplace_back(cell->FindChild("imgIcon")->GetComponent<Image>());
    item->lstEffectIcon.emplace_back(cell->FindChild("imgIcon")->GetComponent<UIGrayScaleEffect>());
    item->lstCheck.emplace_back(cell->FindChild("imgCheck")->GetComponent<Image>());
    item->lstEggectCheck.emplace_back(cell->FindChild("imgCheck")->GetComponent<UIGrayScaleEffect>());
    item->lstAmount.emplace_back(cell->FindChild("textAmount")->GetComponent<Label>());
    item->objGift = &AddPanel(bg, "objGift", {-290, 70}, {36, 36}, kTabOnColor)->gameObject();
    item->objNew = &AddPanel(bg, "objNew", {-290, 70}, {36, 36}, kBadgeColor)->gameObject();
    // The ad panel has the same place and size as the reward grid; RewardOrADUpdate never leaves
    // both active.
    GameObject* ad = AddPlacedChild(bg, "objAD", {110, -38}, {360, 90});
    item->textFreeAD = AddText(*ad, "textFreeAD", {-60, 0}, {200, 40}, 24);
    item->textFreeGold = AddText(*ad, "textFreeGold", {100, 0}, {120, 40}, 26, {1, 0.85f, 0.3f, 1});
    item->objAD = ad;
}

void UIMailPopup::Build(GameObject& root) {
    Frame frame = BuildPopupFrame(root, {680, 1080});
    GameObject& panel = *frame.panel;
    auto* popup = root.AddComponent<UIMailPopup>();
    frame.BindTo(*popup);
    popup->textTitle = frame.title;
    popup->btnClose = frame.close;
    // Each tab is a pair of buttons at one position, one for the selected look and one for the
    // other. SetTabButtons shows one of each pair, and Awake gives a listener only to the
    // unselected one.
    auto tab = [&panel](const char* name, Vector2 at, Color color, Ref<Button>& button, Ref<Label>& label) {
        CaptionButton b = AddButton(panel, name, at, {300, 70}, color, 26);
        button = b.button;
        label = b.label;
    };
    tab("btnNoticeOn", {-155, 400}, kTabOnColor, popup->btnNoticeOn, popup->textNoticeOn);
    tab("btnNoticeOff", {-155, 400}, kTabOffColor, popup->btnNoticeOff, popup->textNoticeOff);
    tab("btnNormalOn", {155, 400}, kTabOnColor, popup->btnNormalOn, popup->textNormalOn);
    tab("btnNormalOff", {155, 400}, kTabOffColor, popup->btnNormalOff, popup->textNormalOff);
    // Each badge centre lies 20 inside its tab's right edge: the notice tab is centred at -155 and
    // 300 wide, so it ends at -5 and the badge sits at -25.
    GameObject& noticeBadge = AddPanel(panel, "NoticeBadge", {-25, 430}, {40, 40}, kBadgeColor)->gameObject();
    popup->textMeshNewNoticeCount = AddText(noticeBadge, "textMeshNewNoticeCount", {0, 0}, {40, 40}, 22);
    GameObject& normalBadge = AddPanel(panel, "NormalBadge", {285, 430}, {40, 40}, kBadgeColor)->gameObject();
    popup->textMeshNewNormalCount = AddText(normalBadge, "textMeshNewNormalCount", {0, 0}, {40, 40}, 22);
    popup->scrollDrag = AddList(panel, "scrollDrag", {0, -60}, {640, 860}, UIMailItem::Build);
    // Stays null when the list has no template row or the template is of another type.
    popup->uIMailItem = popup->scrollDrag->scrollItem ? dynamic_cast<UIMailItem*>(popup->scrollDrag->scrollItem.get()) : nullptr;
    GameObject* empty = AddPlacedChild(panel, "nullMail", {0, 0}, {500, 80});
    popup->textNullMail = AddText(*empty, "textNullMail", {0, 0}, {500, 80}, 28);
    popup->nullMail = empty;
    empty->SetActive(false);
}

// Ties Build to the same path that Get hands to LoadOnce.
void UIMailPopup::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
