#include "TeamClient.h"

#include "app/services/OrvaneProjectSettings.h"
#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyMenuButton.h"
#include "main/ClientWiring.h"
#include "match/MatchFlow.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "teams/TeamLink.h"
#include "teams/TeamTemplates.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamChatItem.h"
#include "ui/SystemPopupManager.h"
#include "ui/UiTemplates.h"

namespace Brindle::TeamTesting {

using Platform::GameObject;

void BuildTeamSounds(Platform::Engine& engine) {
    // Managers of earlier engines are gone (one may have stood at this address), and their last
    // sound's time is of another clock.
    AudioManager::instances.clear();
    AudioManager::instance = {};
    AudioManager::lastPlayedSound.reset();
    engine.Build("Sounds", [](GameObject& root) {
        auto* audio = root.AddComponent<AudioManager>();
        auto* data = root.AddChild("Data")->AddComponent<AudioData>();
        for (const char* name : {"Out_btn", "out_team_req_bst"}) data->AddSound(name, Platform::AudioClip::Named(name));
        audio->audioDatas.emplace_back(data);
        audio->bgmSource = root.AddChild("Bgm")->AddComponent<Platform::AudioSource>();
        GameObject* holder = root.AddChild("Channels");
        audio->soundSourceObject = holder;
        for (int i = 0; i < 4; ++i) audio->soundSource.emplace_back(holder->AddChild("S")->AddComponent<Platform::AudioSource>());
    });
}

TeamClient::TeamClient(std::string startUrl, std::unique_ptr<Platform::RenderBackend> renderer)
    : engine(std::move(renderer)), startUrl_(std::move(startUrl)) {
    Platform::Log::SetEcho(false);
    GameData::ResetMemoryState();
    GameOptions::ResetMemoryState();
    TextDataManager::ClearAll();
    Platform::LinkBase::UnsetAll();
    PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
    // The texts of the package (English), so that the screens read as they do in the client.
    if (auto text = Platform::Resources::Get().LoadText("Data/Text/data_text_en_VX")) TextDataManager::PatchText(text->text);
    if (auto text = Platform::Resources::Get().LoadText("Data/Text/data_system_text_en_VX"))
        TextDataManager::PatchSystemText(text->text);
    // The stand-ins stamp lines with the system clock: the rows' ages are counted from it.
    engine.wallClock().Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count());
    OrvaneProjectSettings::SetStartServerURL_Real(startUrl_);
    Client::WireFramework();  // the game scene's own part: the socket manager reads the user id through it
    Client::WireServices();
    RegisterUiTemplates();
    RegisterTeamTemplates();

    GameObject* essential = engine.CreateObject("EssentialObject");
    engine.DontDestroyOnLoad(essential);
    essential->AddComponent<Platform::SceneManager>();
    essential->AddComponent<TextDataManager>();  // the texts the data layer looks up too
    engine.RegisterScene(Platform::SceneManager::GAME_PLAY, [this](Platform::Engine& e) {
        e.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        e.Instantiate(SystemPopupManager::RESOURCE_PATH);
        BuildTeamSounds(e);
        e.Build("WebServer", [this](GameObject& root) {
            connector = root.AddComponent<WebServerConnector>();
            web = root.AddComponent<WebServer>();
        });
        // The socket manager as the game scene makes it: the team state hears the community link.
        auto* sockets = e.CreateObject("SocketManager")->AddComponent<SocketManager>();
        sockets->matchHost = std::make_shared<SceneMatchHost>();
        sockets->commPacketHandler = std::make_shared<TeamLink>();
        GameObject* canvas = e.CreateObject("Lobby");
        canvas->AddComponent<Platform::Canvas>();
        // The lobby root as the game scene makes it, hidden until the login: the team page is one
        // of its pages.
        lobby = UILobby::Create(*canvas);
        page = lobby->uiTeam.get();
        room = page->_teamRoom.get();
    });
    engine.LoadScene(Platform::SceneManager::GAME_PLAY);
    engine.FramesUntil([this] { return lobby != nullptr; });  // the scene comes up at the next frame
    Client::WireLobby();
}

TeamClient::~TeamClient() {
}

bool TeamClient::Idle() { return FramesUntil([this] { return connector->GetRequestListCount() == 0; }); }

bool TeamClient::Login() {
    bool done = false;
    web->SendAuth([&] { done = true; }, nullptr);
    if (!FramesUntil([&] { return done; })) return false;
    done = false;
    web->SendInit([&] { done = true; }, nullptr);
    if (!FramesUntil([&] { return done; })) return false;
    // Shown and refreshed as the lobby object does once the account is in; the pages off the strip
    // put themselves away after their first frame.
    lobby->gameObject().SetActive(true);
    lobby->RefreshData(true);
    return FramesUntil([this] { return !page->gameObject().activeSelf(); });
}

void TeamClient::SelectTeamPage() {
    engine.TapOn(lobby->MenuButton(UILobbyTeam::PAGE_INDEX)->button->gameObject());
    engine.Frame();
}

bool TeamClient::OpenTeam() {
    if (GameData::myGuildId <= 0) return false;
    bool detailed = false;
    web->SendGuildDetailInfo(GameData::myGuildId, [&] {
        detailed = true;
        SocketManager::instance->CommSocketConnect();
    });
    if (!FramesUntil([&] { return detailed && SocketManager::instance->isCommPing; })) return false;
    return ReopenTeam();
}

bool TeamClient::ReopenTeam() {
    // A player on the team page goes to the home page and back: the same button again does nothing.
    if (lobby->CurrentPage() == UILobbyTeam::PAGE_INDEX) {
        engine.TapOn(lobby->MenuButton(UILobby::HOME_PAGE)->button->gameObject());
        engine.RunFor(0.5f);
    }
    SelectTeamPage();
    engine.RunFor(0.25f);
    return FramesUntil([&] {
        return page->_teamRoom->gameObject().activeInHierarchy() && connector->GetRequestListCount() == 0;
    });
}

void TeamClient::Tap(const GameObject& target) {
    engine.TapOn(target);
    engine.Frame();
}

bool TeamClient::Say(const std::string& text) {
    // A tap lands only when nothing covers the button (a loading overlay, a toast): tap again until
    // the keyboard is up, as a player would.
    if (!FramesUntil([&] {
            Tap(room->_btnChat->gameObject());
            return Platform::TouchScreenKeyboard::Visible() != nullptr;
        }))
        return false;
    auto keyboard = Platform::TouchScreenKeyboard::Visible();
    keyboard->TypeText(text);
    keyboard->Submit();
    engine.Frame();
    return !room->_keyboard;
}

std::int64_t TeamClient::userId() const { return GameData::myData ? GameData::myData->userId : -1; }

std::shared_ptr<GuildChatData> TeamClient::Line(const std::string& text) const {
    for (const auto& record : room->_chatDataList)
        if (record->chatType == GuildChatType::chat && record->message == text) return record;
    return nullptr;
}

UITeamChatItem* TeamClient::RowOf(const std::shared_ptr<GuildChatData>& record) const {
    Scrolldrag_TeamLobby* list = room->scrollDrag_TeamLobby.get();
    if (!record || !list) return nullptr;
    for (ScrollItem* item : list->lstItem) {
        const int index = item->mIndex();
        if (index >= 0 && static_cast<std::size_t>(index) < room->_chatDataList.size() &&
            room->_chatDataList[static_cast<std::size_t>(index)] == record)
            return static_cast<UITeamChatItem*>(item);
    }
    return nullptr;
}

std::shared_ptr<GuildChatData> TeamClient::RequestOf(std::int64_t requester) const {
    for (const auto& record : room->_chatDataList)
        if (record->chatType == GuildChatType::booster && record->bUserId == requester) return record;
    return nullptr;
}

UITeamChatBooster* TeamClient::CardOf(std::int64_t requester) const {
    UITeamChatItem* row = RowOf(RequestOf(requester));
    return row ? row->_booster.get() : nullptr;
}

}  // namespace Brindle::TeamTesting
