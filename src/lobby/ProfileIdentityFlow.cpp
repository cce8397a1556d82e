/*
 * Sends the player's name and picture to the web server as a pair: a name change carries the
 * current picture, a picture choice the current name. Both need WebServer::instance and send
 * nothing without it.
 */
#include "lobby/ProfileIdentityFlow.h"

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "lobby/LobbyLinks.h"
#include "lobby/NickNameRules.h"
#include "net/web/WebServer.h"

namespace Brindle {

void NickNameChange::OnClickChange(const std::string& typed, const std::string& displayed) {
    const NickNameVerdict verdict = JudgeNickName(typed, displayed, TextDataManager::IsContainsInvalidWords(typed));
    if (verdict != NickNameVerdict::Send) {
        if (showDialog) showDialog(std::string(NickNameDialogText(verdict)));
        // Only Invalid resets the field; Banned and TooLong leave the typed text there to be
        // edited.
        if (verdict == NickNameVerdict::Invalid && setInput) setInput(GameData::myNickname);
        return;
    }
    LobbyLinks::PlaySound("Out_btn");
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The callbacks hold copies of onChanged and setInput, not this object, so a reply may arrive
    // after the NickNameChange is gone.
    web->SendRequestChangeNickName(
        typed, GameData::myPhotoURL,
        [onChanged = onChanged] {
            GameData::nickNameChangeFlag = 0;
            if (onChanged) onChanged();
        },
        [setInput = setInput](const auto&) {
            if (setInput) setInput(GameData::myNickname);
        });
}

std::vector<std::string> ProfilePictureList(std::string_view platformPictureUrl) {
    std::vector<std::string> list;
    // A platform picture takes index 0 and moves each costume up by one: C001_C1 is 1 with it and
    // 0 without.
    if (!platformPictureUrl.empty()) list.emplace_back(platformPictureUrl);
    for (const char* id : {"C001_C1", "C001_C2", "C002_C1", "C002_C2", "C003_C1", "C003_C2", "C503_C1",
                           "C503_C2", "C005_C1", "C005_C2", "C001_C3", "C001_C4", "C001_C5", "C001_C6",
                           "C001_C7", "C002_C3", "C002_C4", "C002_C5", "C002_C6", "C002_C7", "C003_C3",
                           "C003_C4", "C003_C5", "C003_C6", "C003_C7", "C005_C3", "C005_C4", "C005_C5"})
        list.emplace_back(id);
    return list;
}

void ProfilePictureChoice::Open(const std::string& currentPicture) {
    // With no match the earlier selectIndex stays; if the picture is listed twice, the last one
    // wins.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i] == currentPicture) selectIndex = static_cast<int>(i);
}

void ProfilePictureChoice::OnClickProfile(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < pictures.size()) selectIndex = index;
}

bool ProfilePictureChoice::OnClickSelect(std::function<void()> onChanged) {
    LobbyLinks::PlaySound("Out_btn");
    // selectIndex outlives openings, so it is checked against the present list: the initial -1 or
    // an index past the end sends nothing.
    if (selectIndex < 0 || static_cast<std::size_t>(selectIndex) >= pictures.size()) return false;
    WebServer* web = WebServer::instance;
    if (!web) return false;
    web->SendRequestChangeNickName(GameData::myNickname, pictures[static_cast<std::size_t>(selectIndex)],
                                   std::move(onChanged), nullptr);
    return true;
}

}  // namespace Brindle
