/*
 * Turns plain texts or a server popup record into the values the dialog reads. A record's button
 * and close fields are each cut into a label and an action, and the presence of the close field
 * decides whether there is a Cancel button.
 */
#include "ui/UISystemPopupData.h"

namespace Brindle {

namespace {
// "label,action" -> label and action; without a comma only the label.
void SplitButton(const std::string& field, std::string& label, std::string& action) {
    const auto comma = field.find(',');
    label = field.substr(0, comma);
    if (comma != std::string::npos) {
        // A second comma ends the action, so "Go,LINK,x" gives label "Go" and action "LINK", and
        // the rest is ignored.
        const auto next = field.find(',', comma + 1);
        action = field.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    }
}
}  // namespace

void UISystemPopupData::Init() {
    _type.clear();
    _title.clear();
    _text.clear();
    _link.clear();
    _textOK.clear();
    _actionOK.clear();
    _isUseCancelButton = false;
}

UISystemPopupData::UISystemPopupData(std::string text, bool isUseCancelButton) {
    Init();
    _text = std::move(text);
    _isUseCancelButton = isUseCancelButton;
}

UISystemPopupData::UISystemPopupData(std::string title, std::string text, bool isUseCancelButton) {
    Init();
    _title = std::move(title);
    _text = std::move(text);
    _isUseCancelButton = isUseCancelButton;
}

UISystemPopupData::UISystemPopupData(const P_Popup& popup) {
    Init();
    _type = popup.type;
    _title = popup.title;
    _text = popup.text;
    _link = popup.link;
    // An empty field leaves label and action empty, which makes the dialog use its default OK text
    // and merely close.
    if (!popup.button.empty()) SplitButton(popup.button, _textOK, _actionOK);
    if (!popup.close.empty()) {
        SplitButton(popup.close, _textCancel, _actionCancel);
        _isUseCancelButton = true;
    } else {
        _isUseCancelButton = false;
    }
}

}  // namespace Brindle
