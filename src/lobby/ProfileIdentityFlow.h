#pragma once
// The player's own name and picture apart from their popups: the nickname change after its rules,
// and the picture chooser's list and choice, both sent with ToS_CHANGE_PROFILE.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

struct NickNameChange {
    using Action = std::function<void()>;
    std::function<void(const std::string& textId)> showDialog;  // a system dialog with the UI text
    std::function<void(const std::string& text)> setInput;      // the input field's text
    Action onChanged;                                            // after a change the server accepted

    // The change button: the first rule that applies decides; a name that passes is sent with the
    // current picture. A web error puts the current name back into the input.
    void OnClickChange(const std::string& typed, const std::string& displayed);
};

// The chooser's pictures in order: the platform picture first when there is one, then the costumes.
std::vector<std::string> ProfilePictureList(std::string_view platformPictureUrl);

struct ProfilePictureChoice {
    std::vector<std::string> pictures;
    int selectIndex = -1;  // kept across openings

    // At each opening: the cell of the current picture, when one is.
    void Open(const std::string& currentPicture);
    void OnClickProfile(int index);
    bool IsMarked(int index) const { return index == selectIndex; }
    // Sends the chosen picture with the current name; with no cell chosen there is nothing to send.
    bool OnClickSelect(std::function<void()> onChanged);
};

}  // namespace Brindle
