#include "progression/ProgressionScreens.h"

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "net/web/WebServer.h"
#include "platform/ui/Widgets.h"
#include "progression/ProgressLayout.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

namespace {

}  // namespace

void RegisterProgressionTemplates(Resources& resources) {
    UIMailPopup::RegisterTemplate(resources);
    UIRanking::RegisterTemplate(resources);
    UIPlayerInfo::RegisterTemplate(resources);
    UIPlayerInfoFriend::RegisterTemplate(resources);
    UIFriends::RegisterTemplate(resources);
    UISetting::RegisterTemplate(resources);
}

void ProgressionScreens::OpenMail() {
    PlayClick();
    if (UIMailPopup* popup = UIMailPopup::Get()) popup->Open();
}

void ProgressionScreens::OpenRanking() {
    PlayClick();
    if (WebServer* web = WebServer::instance)
        web->SendRequestRanking([] {
            PlayClick();
            if (UIRanking* screen = UIRanking::Get()) screen->Open();
        });
}

void ProgressionScreens::OpenFriends() {
    PlayClick();
    if (UIFriends* popup = UIFriends::Get()) popup->Open();
}

void ProgressionScreens::OpenSetting() {
    PlayClick();
    if (UISetting* popup = UISetting::Get()) popup->Open();
}

void ProgressionScreens::OpenMyDetails() {
    PlayClick();
    UIPlayerInfo* info = UIPlayerInfo::Get();
    if (!info) return;
    info->Open();
    if (GameData::myData) info->SetData(*GameData::myData, true);
    else info->SetDataMissing();
}

GameObject* AddProgressionEntries(GameObject& parent) {
    using namespace ProgressLayout;
    GameObject& strip = AddPanel(parent, "ProgressionEntries", {0, -330}, {700, 110}, {0.07f, 0.09f, 0.2f, 0.8f})->gameObject();
    struct Entry {
        const char* name;
        const char* textId;
        void (*open)();
    };
    const Entry entries[] = {{"btnMail", "UI_MENU_MAIL", &ProgressionScreens::OpenMail},
                             {"btnRanking", "UI_MENU_RANKING", &ProgressionScreens::OpenRanking},
                             {"btnFriend", "UI_MENU_FRIEND", &ProgressionScreens::OpenFriends},
                             {"btnSetting", "UI_MENU_SETTING", &ProgressionScreens::OpenSetting},
                             {"btnPlayer", "UI_PLAYER_INFO_TITLE", &ProgressionScreens::OpenMyDetails}};
    float x = -276;
    for (const Entry& e : entries) {
        CaptionButton b = AddButton(strip, e.name, {x, 0}, {130, 90}, kTabOffColor, 20);
        b.label->text = TextDataManager::GetText(e.textId, true);
        b.button->onClick.AddListener(e.open);
        x += 138;
    }
    return &strip;
}

}  // namespace Brindle
