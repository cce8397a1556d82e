/*
 * Builds a card with a title and two further labels for a lobby page, and returns those two so
 * that the caller can set their texts.
 */
#include "lobby/LobbyPlaceholderPage.h"

#include "data/TextDataManager.h"
#include "ui/LobbyLayout.h"

namespace Brindle {

using namespace Platform;

LobbyPlaceholderLabels BuildLobbyPlaceholder(GameObject& page, const char* titleTextId, GameObject* content) {
    // Without a content object the card is attached directly to the page.
    GameObject& holder = content ? *content : page;
    Image* card = LobbyLayout::Panel(holder, "PlaceholderCard", {0, 40}, {560, 420}, LobbyLayout::kCard, true);
    Label* title = LobbyLayout::Text(card->gameObject(), "txtTitle", {0, 120}, {520, 70}, 44);
    title->text = TextDataManager::GetText(titleTextId, false);
    Label* soon = LobbyLayout::Text(card->gameObject(), "txtComingSoon", {0, 10}, {520, 60}, 36, LobbyLayout::kAccent);
    Label* update = LobbyLayout::Text(card->gameObject(), "txtUpdate", {0, -70}, {520, 60}, 26, LobbyLayout::kSoftText);
    // Both are returned with no text set here.
    return {soon, update};
}

}  // namespace Brindle
